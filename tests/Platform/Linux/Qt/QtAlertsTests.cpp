/*
 * Drives QtAlerts in two ways. One test opens real modal boxes and answers them with keys and
 * clicks, checking that the callback runs once, with the right response, and that the box is then
 * deleted. The others take a box from makeBox, which they own themselves, and check the accessory
 * text view, its place in the layout and the rendered picture. All of them build on the alert from
 * crashPreview(), which holds a sample crash report as its accessory text.
 */
#include "Platform/Linux/Qt/QtAlerts.h"
#include "Support/QtTestApp.h"
#include "Support/ViewRendering.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFontInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {

using platform::AlertContent;
using platform::kFirstButton;
using platform::QtAlerts;

// A raw string, so the quotes and line breaks reach the view as written. Its JSON line is far
// longer than the others and gives the preview something to wrap.
const char* const kSampleReport = R"(Tavrin crash report
Tavrin: 1.4.0 (212)
Linux: Debian GNU/Linux 12 (bookworm); kernel 6.1.0-18-amd64
Language: en

{"app_name":"Tavrin","bug_type":"309","incident_id":"7B0E5D2A-91C4-4F0B-8E53-2C6A1D9F4B10","timestamp":"2026-12-30 03:12:44.00 +0000","app_version":"1.4.0","build_version":"212"}
Exception: SIGSEGV at 0x0000000000000000
Termination: signal 11 (Segmentation fault)
Crashed thread: 0

Thread 0 crashed:
0   tavrin                 0x00000000004a1f3c  +0x0a1f3c
1   tavrin                 0x00000000004a2210  +0x0a2210
2   libQt6Core.so.6        0x00007f3e1c2b9d41  +0x2b9d41
3   libQt6Widgets.so.6     0x00007f3e1c8a0f12  +0x1a0f12
4   libc.so.6              0x00007f3e1b829d90  +0x029d90

Images:
0   tavrin                 0x0000000000400000 - 0x00000000006fffff  <home>/.local/bin/tavrin
1   libQt6Core.so.6        0x00007f3e1c000000 - 0x00007f3e1c5fffff  /usr/lib/x86_64-linux-gnu/libQt6Core.so.6
)";

// cancelButton is an index into buttons, so 1 makes "Don't Send" the answer to Escape. Tests that
// add a button must put it after these two to keep that index right.
AlertContent crashPreview() {
    AlertContent alert;
    alert.messageText = "Tavrin quit unexpectedly";
    alert.informativeText = "This is the report that would be sent. It holds no personal files or texts.";
    alert.buttons = {"Send Report", "Don't Send"};
    alert.cancelButton = 1;
    alert.accessoryText = kSampleReport;
    return alert;
}

// Finds the view by its object name among all descendants of the box. The result is null when the
// alert made no such view, and the box keeps ownership.
QPlainTextEdit* accessoryOf(QWidget& box) {
    return box.findChild<QPlainTextEdit*>(QString::fromLatin1(QtAlerts::kAccessoryName));
}

TEST(QtAlerts, AnOpenedBoxAnswersReturnEscapeAndClicksOnce) {
    tavrin::testing::qtTestApp();
    struct Case {
        const char* what;
        bool focusOnText;
        std::optional<Qt::Key> key;
        int clicked; // a button to click when no key
        platform::ModalResponse expected;
    };
    // Responses count up from kFirstButton in the order of the buttons, so the third button, index
    // 2, answers kFirstButton + 2. The two cases with focus in the text make sure the view does
    // not swallow Return or Escape.
    const Case cases[] = {
        {"Return", false, Qt::Key_Return, -1, kFirstButton},
        {"Escape", false, Qt::Key_Escape, -1, kFirstButton + 1},
        {"Return in the text", true, Qt::Key_Return, -1, kFirstButton},
        {"Escape in the text", true, Qt::Key_Escape, -1, kFirstButton + 1},
        {"third button", false, std::nullopt, 2, kFirstButton + 2},
    };
    for (const auto& c : cases) {
        // Each case gets its own QtAlerts and its own counters, so an answer cannot carry over
        // from the case before.
        QtAlerts alerts;
        auto alert = crashPreview();
        alert.buttons = {"Send Report", "Don't Send", "Show Report"};
        int calls = 0;
        std::optional<platform::ModalResponse> answer;
        alerts.open(alert, [&](platform::ModalResponse r) {
            ++calls;
            answer = r;
        });
        // It returned at once, with the box up and nothing answered.
        EXPECT_EQ(calls, 0) << c.what;
        // open() hands back no box, so it is looked up as the active modal widget. QPointer turns
        // null when the box is deleted, which is what the wait below looks for.
        QPointer<QMessageBox> box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr) << c.what;
        ASSERT_TRUE(box->isVisible()) << c.what;
        if (c.focusOnText) {
            accessoryOf(*box)->setFocus();
        }
        if (c.key) {
            // Keys go to the widget that has the focus, as they would from a keyboard; the box
            // itself takes them when nothing inside has it.
            QWidget* target = box->focusWidget() != nullptr ? box->focusWidget() : box.data();
            QTest::keyClick(target, *c.key);
        } else {
            const auto buttons = box->findChild<QDialogButtonBox*>()->buttons();
            for (auto* button : buttons) {
                // Buttons are matched by their text because the button box may order them
                // differently from alert.buttons.
                if (button->text() ==
                    QString::fromStdString(alert.buttons[static_cast<std::size_t>(c.clicked)])) {
                    QTest::mouseClick(button, Qt::LeftButton);
                }
            }
        }
        // Spins the event loop so that a deferred deletion can take place. The call count is read
        // only afterwards, so a second answer given while closing would be counted too.
        EXPECT_TRUE(tavrin::testing::processEventsUntil([&] { return box.isNull(); }, 2000)) << c.what;
        EXPECT_EQ(calls, 1) << c.what;
        EXPECT_EQ(answer, c.expected) << c.what;
        // When the box did not go away it is deleted here, so that the next case does not find it
        // as the active modal widget.
        if (box) {
            delete box.data();
        }
    }
}

TEST(QtAlerts, TheAccessoryTextIsAFixedPitchReadOnlySelectableWrappingView) {
    tavrin::testing::qtTestApp();
    auto alert = crashPreview();
    // The tags show whether the text is taken literally: read as HTML, they would be missing from
    // toPlainText(). The 400 characters without a space can only fit by breaking inside the word.
    alert.accessoryText = std::string("<b>not bold</b> ") + std::string(400, 'x') + "\nsecond line";
    // makeBox gives a box that is not shown yet, and the test owns it. The view belongs to the box
    // and must not be used after it.
    std::unique_ptr<QMessageBox> box(QtAlerts::makeBox(alert));
    auto* view = accessoryOf(*box);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->toPlainText().toStdString(), *alert.accessoryText);
    EXPECT_EQ(view->size(), QSize(560, 320));
    EXPECT_TRUE(view->isReadOnly());
    EXPECT_TRUE(view->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
    EXPECT_TRUE(view->textInteractionFlags().testFlag(Qt::TextSelectableByKeyboard));
    EXPECT_FALSE(view->textInteractionFlags().testFlag(Qt::TextEditable));
    EXPECT_TRUE(QFontInfo(view->font()).fixedPitch());
    EXPECT_EQ(view->font().pointSize(), 11);
    EXPECT_NE(view->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(view->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(view->lineWrapMode(), QPlainTextEdit::WidgetWidth);

    // Laid out below the texts and above the buttons, at its size, the long
    // line wrapped rather than scrolled.
    box->show();
    // The geometry checks below need a finished layout, which the box gets when it is shown.
    ASSERT_TRUE(tavrin::testing::processEventsUntil([&] { return box->isVisible(); }, 2000));
    EXPECT_EQ(view->size(), QSize(560, 320));
    // Two lines of text, the first many times wider than the view.
    EXPECT_GT(view->document()->documentLayout()->documentSize().height(), 4.0);
    // A maximum of 0 means there is nothing to scroll to sideways. The hidden scroll bar alone
    // would not prove that, since the text could still run past the edge.
    EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0);
    const auto* buttons = box->findChild<QDialogButtonBox*>();
    QLabel* informative = nullptr;
    for (auto* label : box->findChildren<QLabel*>()) {
        // The informative text has no object name to search for here, so its label is found by
        // comparing texts.
        if (label->text() == QString::fromStdString(alert.informativeText)) {
            informative = label;
        }
    }
    ASSERT_NE(informative, nullptr);
    EXPECT_GE(view->geometry().top(), informative->geometry().bottom());
    EXPECT_LE(view->geometry().bottom(), buttons->geometry().top());
    box->hide();
}

TEST(QtAlerts, RendersTheCrashReportPreview) {
    tavrin::testing::qtTestApp();
    std::unique_ptr<QMessageBox> box(QtAlerts::makeBox(crashPreview()));
    box->show();
    ASSERT_TRUE(tavrin::testing::processEventsUntil([&] { return box->isVisible(); }, 2000));
    const QImage image = tavrin::testing::renderWidget(*box);
    // The picture must be at least as large as the 560 by 320 view that it contains.
    EXPECT_GE(image.width(), 560);
    EXPECT_GE(image.height(), 320);
    EXPECT_FALSE(tavrin::testing::saveViewImage(image, QStringLiteral("CrashOffer-alert")).isEmpty());
    box->hide();
}

} // namespace
