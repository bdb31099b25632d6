/*
 * Drives the list of excluded apps and its app picker offscreen, with a fake workspace for the
 * installed apps and a plain vector for the stored ids. The view reaches that vector through a
 * binding: one function reads it, one replaces it and one listens for changes. Each write through
 * the binding sends a signal, and the view answers a signal by reading the ids again. Tests fill
 * the vector before they build the view; a change made behind its back needs a signal of its own.
 */
#include "Features/Clipboard/Views/ClipboardExcludedAppsView.h"

#include "ClipboardViewStage.h"
#include "Features/Clipboard/Views/ClipboardAppPicker.h"
#include "Platform/Testing/FakeWorkspace.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinCardHeader.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinPrimaryButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSecondaryButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinTextField.h"
#include "Support/QtTestApp.h"
#include "Support/ViewRendering.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QShortcut>
#include <gtest/gtest.h>

namespace {

using tavrin::testing::renderWidget;
using tavrin::testing::saveViewImage;

// The stage is a base class, so its Qt application, clock and run loop exist before the members
// below. Tests keep their views as locals, so a view is gone before the workspace and the ids it
// works on.
class ClipboardExcludedAppsViewTest : public ::testing::Test,
                                      protected clipboardviewtest::ClipboardViewStage {
protected:
    ClipboardExcludedAppsViewTest() {
        auto icon = std::make_shared<platform::RGBAImage>();
        icon->width = 4;
        icon->height = 4;
        // Sixteen pixels of four bytes make 64 bytes. The loop visits the first byte of each pixel
        // and leaves green and blue at zero, which gives the pure red that the icon check reads
        // back.
        icon->pixels.assign(4 * 4 * 4, 0);
        for (std::size_t i = 0; i < icon->pixels.size(); i += 4) {
            icon->pixels[i] = 255;     // red
            icon->pixels[i + 3] = 255; // opaque
        }
        // The names cover a capital, a small letter and markup, so that sorting and plain display
        // can both be told apart. org.example.Gone is not entered, so a stored id of that name has
        // no installed app behind it.
        workspace.installed["org.example.Zeta"] = {"/apps/org.example.Zeta.desktop", "Zeta", icon};
        workspace.installed["org.example.alpha"] = {"/apps/org.example.alpha.desktop", "alpha", nullptr};
        workspace.installed["org.example.Markup"] = {"/apps/org.example.Markup.desktop", "<b>Bold</b> app",
                                                     nullptr};
    }

    ClipboardExcludedAppsView::Binding binding() {
        return {[this] { return stored; },
                [this](const std::vector<std::string>& ids) {
                    // The ids are replaced before the signal goes out, because a listener reads
                    // them again at once. The other way round it would show the old list.
                    stored = ids;
                    ++writes;
                    changed.send({});
                },
                [this](std::function<void()> onChange) {
                    // The signal carries no ids, so it is reduced to a call without arguments and
                    // the listener has to ask the binding for the list.
                    return changed.subscribe(
                        [onChange = std::move(onChange)](const platform::Signal&) { onChange(); });
                }};
    }
    std::unique_ptr<ClipboardExcludedAppsView> make() {
        auto view = std::make_unique<ClipboardExcludedAppsView>(binding(), workspace);
        view->resize(420, 200);
        view->show();
        return view;
    }

    platform::testing::FakeWorkspace workspace;
    std::vector<std::string> stored;
    // Counts calls of the binding's write function, so a test can tell one write with several
    // changes from several writes, or from none.
    int writes = 0;
    platform::Subject<platform::Signal> changed;
};

TEST_F(ClipboardExcludedAppsViewTest, ShowsTheStoredListInItsOrderWithNamesAndIcons) {
    stored = {"org.example.alpha", "org.example.Gone", "org.example.Zeta", "org.example.Markup"};
    auto view = make();
    EXPECT_EQ(view->header()->title().toStdString(), "Excluded apps");
    EXPECT_EQ(view->header()->subtitle().toStdString(), "What you copy in these apps is never saved.");
    EXPECT_EQ(view->rowName(0).toStdString(), "alpha");
    // With no installed app to take a name from, the row falls back to the id itself.
    EXPECT_EQ(view->rowName(1).toStdString(), "org.example.Gone");
    EXPECT_EQ(view->rowName(2).toStdString(), "Zeta");
    // An app's name is shown as written, never as markup.
    EXPECT_EQ(view->rowName(3).toStdString(), "<b>Bold</b> app");
    EXPECT_EQ(tavrin::testing::toolTipAsShown(view->removeButton(0)->toolTip()).toStdString(),
              "Remove from the list");
    EXPECT_EQ(view->removeButton(0)->accessibleName().toStdString(), "Remove from the list");
    const QImage zeta = ClipboardExcludedAppsView::icon("org.example.Zeta", workspace, 16);
    // The source icon is one flat colour, so a point just inside the scaled image is still exactly
    // red.
    EXPECT_EQ(zeta.pixelColor(1, 1), QColor(255, 0, 0));
    // No icon: the "app" symbol is drawn.
    const QImage gone = ClipboardExcludedAppsView::icon("org.example.Gone", workspace, 16);
    // A valid rectangle of opaque pixels proves that something was drawn without tying the test to
    // the symbol's shape.
    EXPECT_TRUE(tavrin::testing::opaqueBounds(gone).isValid());
    saveViewImage(renderWidget(*view), QStringLiteral("ClipboardExcludedAppsView"), QStringLiteral("rows"));
}

TEST_F(ClipboardExcludedAppsViewTest, RemovingTakesEveryCopyOfTheIdThroughTheBinding) {
    stored = {"b", "a", "b", "c"};
    auto view = make();
    // Repeated ids are not merged for display: both copies of "b" get a row.
    ASSERT_EQ(view->shownIDs().size(), 4U);
    // Row 0 is the first "b". Removing it also drops the one at index 2, so b, a, b, c becomes a,
    // c in a single write.
    view->removeButton(0)->click();
    EXPECT_EQ(stored, (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(view->shownIDs(), stored);
    // A change made elsewhere shows at once.
    stored = {"z"};
    changed.send({});
    EXPECT_EQ(view->shownIDs(), (std::vector<std::string>{"z"}));
}

TEST_F(ClipboardExcludedAppsViewTest, ThePickerAddsSeveralAppsSortedAndStartsNone) {
    stored = {"org.example.alpha", "org.example.alpha"};
    auto view = make();
    view->addButton()->click();
    auto* picker = view->picker();
    ASSERT_NE(picker, nullptr);
    // The excluded app is not offered again; the rest read as a person sorts them.
    EXPECT_EQ(picker->shownIDs(), (std::vector<std::string>{"org.example.Markup", "org.example.Zeta"}));
    EXPECT_EQ(picker->list()->item(0)->text().toStdString(), "<b>Bold</b> app");
    // Nothing is checked yet, so there is nothing to add. The button turns on further down, once
    // two apps are checked.
    EXPECT_FALSE(picker->addButton()->isEnabled());
    EXPECT_EQ(picker->searchField()->placeholder().toStdString(), "Search apps (Ctrl+F)");
    saveViewImage(renderWidget(*picker, QSize(380, 440)), QStringLiteral("ClipboardAppPicker"),
                  QStringLiteral("open"));

    // A search keeps what was checked before it.
    picker->setChecked("org.example.Zeta", true);
    // Zeta is checked before this search hides its row, and the only row left is Markup, which
    // makes item 0 below the right one to check.
    picker->setQuery(QStringLiteral("bold"));
    EXPECT_EQ(picker->shownIDs(), (std::vector<std::string>{"org.example.Markup"}));
    picker->list()->item(0)->setCheckState(Qt::Checked);
    picker->setQuery({});
    // Clearing the query loses neither choice. Zeta comes first here although the list shows
    // Markup first.
    EXPECT_EQ(picker->checkedIDs(), (std::vector<std::string>{"org.example.Zeta", "org.example.Markup"}));
    ASSERT_TRUE(picker->addButton()->isEnabled());
    picker->addButton()->click();
    QApplication::processEvents();

    // Repeats collapse, code point order by name: "<b>…" < "Zeta" < "alpha".
    EXPECT_EQ(stored,
              (std::vector<std::string>{"org.example.Markup", "org.example.Zeta", "org.example.alpha"}));
    // Two added apps and the collapsed repeat of alpha reach storage together, as one write.
    EXPECT_EQ(writes, 1);
    EXPECT_TRUE(workspace.actions.empty());
}

TEST_F(ClipboardExcludedAppsViewTest, CtrlFPutsTheKeyboardInThePickersSearch) {
    auto view = make();
    view->chooseApp();
    auto* picker = view->picker();
    ASSERT_NE(picker, nullptr);
    auto* find = picker->findChild<QShortcut*>();
    ASSERT_NE(find, nullptr);
    EXPECT_EQ(find->key(), QKeySequence(QKeySequence::Find));
    EXPECT_EQ(find->key().toString(QKeySequence::NativeText).toStdString(), "Ctrl+F");
    // Focus goes to the list first, so the check below cannot pass merely because the search field
    // had the keyboard from the start.
    picker->list()->setFocus();
    Q_EMIT find->activated();
    auto* input = picker->searchField()->findChild<QLineEdit*>();
    ASSERT_NE(input, nullptr);
    // Asks the picker for its own focus child, which Qt keeps even while the window is not the
    // active one, as can happen offscreen.
    EXPECT_EQ(picker->focusWidget(), input);

    // Cancelled: nothing is written.
    picker->cancelButton()->click();
    QApplication::processEvents();
    EXPECT_EQ(writes, 0);
}

} // namespace
