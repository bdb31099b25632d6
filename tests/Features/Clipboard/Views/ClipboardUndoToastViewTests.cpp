/*
 * Checks the toast that offers to undo a clipboard removal, first its wording and then its life on
 * screen. The tests act on a real history service: a removal becomes pending, the toast follows it
 * and shows a banner, and the banner goes when the removal is undone or its time runs out. Time
 * comes from two places: the run loop moves the fades along, while the boot-time timers end the
 * chance to undo.
 */
#include "Features/Clipboard/Views/ClipboardUndoToast.h"

#include "ClipboardViewStage.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinButtonBase.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinToast.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinWindowToast.h"

#include <gtest/gtest.h>

namespace {

using tavrin::testing::renderWidget;
using tavrin::testing::saveViewImage;

class ClipboardUndoToastTest : public ::testing::Test, protected clipboardviewtest::ClipboardViewStage {
protected:
    // In a host, as the pages hold it.
    ClipboardUndoToast* make(bool isWindow) {
        auto host = std::make_unique<QWidget>();
        host->resize(360, 48);
        auto* toast = new ClipboardUndoToast(*service, isWindow, host.get());
        toast->setGeometry(0, 0, 360, 48);
        host->show();
        hosts.push_back(std::move(host));
        return toast;
    }

    // Each host is the Qt parent of its toast and deletes it. The hosts are members of the derived
    // class, so they go before the service in the base, which the toasts refer to.
    std::vector<std::unique_ptr<QWidget>> hosts;
};

TEST_F(ClipboardUndoToastTest, SaysWhatWentForOneTextOneImageOrMany) {
    ClipboardRemoval removal;
    removal.id = "r";
    removal.texts.push_back({0, text("a", "uno")});
    EXPECT_EQ(ClipboardUndoToast::text(removal), "Text removed");
    removal.texts.clear();
    removal.images.push_back({0, image("i")});
    EXPECT_EQ(ClipboardUndoToast::text(removal), "Image removed");
    removal.images.clear();
    for (int i = 0; i < 7; ++i) {
        removal.texts.push_back({i, text(std::to_string(i), "t")});
    }
    EXPECT_EQ(ClipboardUndoToast::text(removal), "7 items removed");
}

TEST_F(ClipboardUndoToastTest, ShowsWhileARemovalIsPendingAndUndoesIt) {
    setTexts({text("a", "uno", 10), text("b", "dos", 20)});
    auto toast = make(false);
    EXPECT_FALSE(toast->isVisibleTo(toast->parentWidget()));
    // An empty size hint keeps a layout from reserving room for a toast that is not there.
    EXPECT_EQ(toast->sizeHint(), QSize(0, 0));
    EXPECT_EQ(toast->toast(), nullptr);

    service->removeItem("a");
    ASSERT_NE(toast->toast(), nullptr);
    EXPECT_EQ(toast->shownRemovalID(), service->pendingRemoval().get()->id);
    EXPECT_EQ(toast->toast()->kind(), TavrinToast::Kind::info);
    EXPECT_EQ(toast->toast()->actionTitle(), QStringLiteral("Undo"));
    EXPECT_EQ(qobject_cast<TavrinWindowToast*>(toast->banner()), nullptr);
    loop.advance(1.0);
    saveViewImage(renderWidget(*toast), QStringLiteral("ClipboardUndoToast"), QStringLiteral("notch"));

    // A newer removal: a new toast, the old one fading out.
    const QWidget* first = toast->banner();
    // The service holds one pending removal at a time, so removing "b" makes the removal of "a"
    // final.
    service->removeItem("b");
    EXPECT_NE(toast->banner(), first);
    EXPECT_EQ(toast->leavingBanner(), first);
    EXPECT_EQ(service->items().get().size(), 0U);

    toast->toast()->actionButton()->click();
    // Undo brings back only "b". The list had reached zero items, and "a" is no longer part of
    // what can be undone.
    EXPECT_EQ(service->items().get().size(), 1U);
    EXPECT_EQ(service->items().get().front().id, "b");
    EXPECT_EQ(toast->toast(), nullptr);
    // The old banner stays as the leaving one until its fade has run on the manual loop.
    loop.advance(1.0);
    EXPECT_EQ(toast->leavingBanner(), nullptr);
    EXPECT_FALSE(toast->isVisibleTo(toast->parentWidget()));
}

TEST_F(ClipboardUndoToastTest, TheWindowDrawsTheSameToastInItsOwnLook) {
    setTexts({text("a", "uno", 10)});
    auto notch = make(false);
    auto window = make(true);
    // Both toasts follow the same service, so one removal raises both.
    service->removeItem("a");
    ASSERT_NE(qobject_cast<TavrinWindowToast*>(window->banner()), nullptr);
    EXPECT_EQ(window->toast()->text(), notch->toast()->text());
    EXPECT_EQ(window->toast()->actionTitle(), notch->toast()->actionTitle());
    loop.advance(1.0);
    saveViewImage(renderWidget(*window), QStringLiteral("ClipboardUndoToast"), QStringLiteral("window"));
    // The undo window ends: the removal is committed and both toasts go.
    bootTimers.advance(5.0);
    // Nobody pressed Undo: five seconds on the boot-time timers were enough to end the removal,
    // and both looks react to it.
    EXPECT_EQ(window->toast(), nullptr);
    EXPECT_EQ(notch->toast(), nullptr);
}

} // namespace
