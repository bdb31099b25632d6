/*
 * Exercises the Qt preview panel, the alert boxes and the focus report with real widgets. The
 * panel reads paths from a data source that the tests fill, and turns pages or closes on key
 * events sent straight to it. The alert tests look at a box without showing it, then run one
 * through the modal presenter and answer it from work posted to the main loop. Each test calls
 * qtTestApp() before it makes a widget.
 */
#include "Core/SystemServices/ModalPresenter.h"
#include "Platform/Linux/Qt/QtAlerts.h"
#include "Platform/Linux/Qt/QtApplicationActivity.h"
#include "Platform/Linux/Qt/QtQuickLookPanel.h"
#include "Platform/Linux/Qt/QtRunLoop.h"
#include "Support/FoundationFixtures.h"
#include "Support/QtTestApp.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>

namespace fs = std::filesystem;

namespace {

class Files final : public platform::QuickLookDataSource {
public:
    std::vector<fs::path> items;
    std::size_t numberOfPreviewItems() const override { return items.size(); }
    fs::path previewItem(std::size_t index) const override {
        // An index past the end gives an empty path, so the panel can be pointed out of range
        // without reading beyond the vector.
        return index < items.size() ? items[index] : fs::path();
    }
};

class QuickLookPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        tavrin::testing::qtTestApp();
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::red);
        ASSERT_TRUE(picture.save(QString::fromStdString((dir / "photo.png").string())));
        std::ofstream(dir / "notes.txt") << "<b>not bold</b> & plain";
        // The length of 12 is needed: built from the bare literal, the string would stop at the
        // first NUL and hold only "MZ", which looks like text.
        std::ofstream(dir / "fake.txt", std::ios::binary) << std::string("MZ\0\0\x90\0binary", 12);
        std::ofstream(dir / "archive.bin", std::ios::binary) << std::string("\x1f\x8b\x08\0\0\0", 6);
        // The order matters: the tests walk through it with the right arrow, from index 0 to 3.
        files.items = {dir / "photo.png", dir / "notes.txt", dir / "fake.txt", dir / "archive.bin"};
        panelOwner = std::make_unique<platform::QtQuickLookPanel>();
        panelOwner->setDataSource(&files);
    }

    void press(int key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        // sendEvent() delivers before it returns and needs no keyboard focus, so tests can check
        // the panel right after press().
        QApplication::sendEvent(panelOwner.get(), &event);
    }

    tavrin::testing::TempDir dir;
    // Declared before panelOwner and so destroyed after it: the panel was given a pointer to this
    // object.
    Files files;
    // Made in SetUp: a widget needs the application first.
    std::unique_ptr<platform::QtQuickLookPanel> panelOwner;
    platform::QtQuickLookPanel& panel() { return *panelOwner; }
};

TEST_F(QuickLookPanelTest, ShowsImagesTextAsPlainTextAndOtherFilesByName) {
    using platform::PreviewKind;
    panel().setCurrentPreviewItemIndex(0);
    panel().reloadData();
    EXPECT_EQ(panel().currentKind(), PreviewKind::image);
    EXPECT_EQ(panel().imageLabel()->pixmap().size(), QSize(40, 30));

    press(Qt::Key_Right);
    EXPECT_EQ(panel().currentKind(), PreviewKind::text);
    EXPECT_EQ(panel().textLabel()->textFormat(), Qt::PlainText);
    EXPECT_EQ(panel().textLabel()->text(), QStringLiteral("<b>not bold</b> & plain"));

    press(Qt::Key_Right);
    // The .txt ending is the same as for notes.txt, so the content decides the kind, not the name.
    EXPECT_EQ(panel().currentKind(), PreviewKind::generic) << "NUL bytes: binary despite the name";
    EXPECT_EQ(panel().nameLabel()->text(), QStringLiteral("fake.txt"));
    press(Qt::Key_Right);
    press(Qt::Key_Right); // stays on the last one
    // Four presses from index 0 would reach 4, but with four items the last index is 3 and the
    // panel does not wrap round.
    EXPECT_EQ(panel().currentIndex(), 3u);
    EXPECT_EQ(panel().nameLabel()->textFormat(), Qt::PlainText);
    EXPECT_EQ(panel().windowTitle(), QStringLiteral("archive.bin"));
}

TEST_F(QuickLookPanelTest, LongTextIsCutAtTheLimitWithoutSplittingACharacter) {
    // One byte short of the limit, then a two-byte character across it.
    std::ofstream(dir / "long.txt") << std::string(platform::QtQuickLookPanel::kTextLimit - 1, 'a')
                                    << "ñ and more";
    files.items = {dir / "long.txt"};
    panel().setCurrentPreviewItemIndex(0);
    panel().reloadData();
    const auto text = panel().textLabel()->text();
    // The limit counts UTF-8 bytes: the first byte of ñ is the last one that fits and its second
    // falls outside. The half character is dropped, which leaves limit - 1 letters before the line
    // break and the ellipsis.
    EXPECT_EQ(text,
              QString(platform::QtQuickLookPanel::kTextLimit - 1, QLatin1Char('a')) + QStringLiteral("\n…"));
}

// orderOut() is the program hiding the panel and sends no willClose, while a key press is the user
// closing it and sends one. One orderOut() and two keys therefore give 2.
TEST_F(QuickLookPanelTest, SpaceAndEscapeCloseAsTheUserHidingDoesNot) {
    int closes = 0;
    auto sub = panel().willClose().subscribe([&](const platform::Signal&) { ++closes; });
    panel().reloadData();
    panel().makeKeyAndOrderFront();
    ASSERT_TRUE(panel().isVisible());
    panel().orderOut();
    EXPECT_FALSE(panel().isVisible());
    EXPECT_EQ(closes, 0);

    for (int key : {Qt::Key_Space, Qt::Key_Escape}) {
        // Shown again for each key, as the one before has hidden it.
        panel().makeKeyAndOrderFront();
        press(key);
        EXPECT_FALSE(panel().isVisible());
    }
    EXPECT_EQ(closes, 2);
}

TEST_F(QuickLookPanelTest, OutOfRangeAndMissingFilesShowTheGenericPage) {
    files.items = {dir / "gone.txt"};
    // Index 5 with a single item has no path at all; index 0 below has a path whose file does not
    // exist. Both must end on the generic page, and the second still shows its name.
    panel().setCurrentPreviewItemIndex(5);
    panel().reloadData();
    EXPECT_EQ(panel().currentKind(), platform::PreviewKind::generic);
    panel().setCurrentPreviewItemIndex(0);
    panel().reloadData();
    EXPECT_EQ(panel().currentKind(), platform::PreviewKind::generic);
    EXPECT_EQ(panel().nameLabel()->text(), QStringLiteral("gone.txt"));
}

TEST(QtAlerts, TextsArePlainAndButtonsKeepTheirOrder) {
    tavrin::testing::qtTestApp();
    platform::AlertContent alert;
    alert.style = platform::AlertStyle::warning;
    alert.messageText = "<i>informe</i>";
    alert.informativeText = "<a href='x'>enlace</a>";
    alert.buttons = {"Enviar", "Ver", "Cancelar"};
    // An index into buttons: 2 is "Cancelar", which must become the escape button, while the first
    // one stays the default.
    alert.cancelButton = 2;
    std::unique_ptr<QMessageBox> box(platform::QtAlerts::makeBox(alert));
    // Goes through every label in the box, as the informative text sits in a label of its own and
    // Qt would otherwise detect the link as rich text.
    for (auto* label : box->findChildren<QLabel*>()) {
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
    }
    EXPECT_EQ(box->text(), QStringLiteral("<i>informe</i>"));
    ASSERT_NE(box->defaultButton(), nullptr);
    EXPECT_EQ(box->defaultButton()->text(), QStringLiteral("Enviar"));
    ASSERT_NE(box->escapeButton(), nullptr);
    EXPECT_EQ(box->escapeButton()->text(), QStringLiteral("Cancelar"));
}

TEST(QtAlerts, TheAlertComesFromTheMainLoopAndPostedWorkRunsWhileItIsUp) {
    tavrin::testing::qtTestApp();
    platform::QtRunLoop loop;
    platform::QtAlerts alerts;
    platform::AlertContent alert;
    alert.messageText = "¿Enviar?";
    alert.buttons = {"Enviar", "No enviar"};

    std::optional<platform::ModalResponse> answer;
    // Set only after run() has returned, so the check in the callback fails if the alert is shown
    // and answered inside run().
    bool handlerFinished = false;
    ModalPresenter::run(loop, alerts, alert, [&](platform::ModalResponse r) {
        EXPECT_TRUE(handlerFinished);
        answer = r;
    });
    handlerFinished = true;
    // Work scheduled now runs inside the alert's own loop: it answers it.
    ModalPresenter::outsideMainQueue(loop, [] {
        // The box is found as the active modal widget because the presenter hands out no pointer
        // to it. A failed ASSERT here leaves only this lambda; the wait below then reports the
        // missing answer.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr) << "the alert should be up";
        for (auto* button : box->buttons()) {
            if (button->text() == QStringLiteral("No enviar")) {
                button->click();
            }
        }
    });
    ASSERT_TRUE(tavrin::testing::processEventsUntil([&] { return answer.has_value(); }));
    // Answers count up from kFirstButton in the order of the buttons, so "No enviar" at index 1 is
    // kFirstButton + 1.
    EXPECT_EQ(*answer, platform::kFirstButton + 1);
}

TEST(QtApplicationActivity, AWindowTakingFocusIsReported) {
    tavrin::testing::qtTestApp();
    platform::ApplicationActivity activity;
    // Nothing calls it directly: it has to exist before the window is shown, so that it can pass
    // the focus change on to activity.
    platform::QtApplicationActivity feed(activity);
    int keyWindows = 0;
    auto sub = activity.windowDidBecomeKey().subscribe([&](const platform::Signal&) { ++keyWindows; });
    QWidget window;
    window.show();
    window.activateWindow();
    // Focus is granted by the window system after activateWindow() has returned, so the signal is
    // waited for.
    EXPECT_TRUE(tavrin::testing::processEventsUntil([&] { return keyWindows > 0; }, 2000));
}

} // namespace
