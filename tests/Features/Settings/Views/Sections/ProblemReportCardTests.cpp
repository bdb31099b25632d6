/*
 * Drives the problem report card and its form through real clicks and key presses, over a real
 * model whose log loads and sends are held back in vectors until a test answers them. A click or
 * key changes the model, the model changes the widgets, and the checks read both ends. Time is
 * virtual, so animations and theme changes need settle() before final sizes, visibility or colours
 * are read. Several steps also save an image of the card or form, and only require that the saving
 * gives a non-empty result.
 */
#include "Features/Settings/Views/Sections/ProblemReportCard.h"
#include "Features/Settings/Views/Sections/ProblemReportForm.h"
#include "Features/Settings/Views/Sections/SwitchDependentRow.h"

#include "Core/Localization/Loc.h"
#include "Features/Settings/ProblemReportModel.h"
#include "SettingsCardStage.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinCardHeader.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinPrimaryButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSecondaryButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinTextField.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinToggle.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace {

using Status = ProblemReportModel::Status;
using tavrin::testing::saveViewImage;

// Texts from loc() and the model are std::string, while the widgets hand back QString;
// fromStdString reads the bytes as UTF-8, so translated texts compare correctly.
QString q(const std::string& text) {
    return QString::fromStdString(text);
}

// The card over the real model, whose log loads and sends end when the test
// says so, as the about page of an 800-point hub window holds it.
class ProblemReportCardTest : public tavrin::testing::SettingsCardStage {
protected:
    // The sender completes nothing itself. It files the report and its completion at the same
    // index, so sends[0] answers the report in sent[0], and a send stays in progress until the
    // test calls it.
    ProblemReportCardTest() {
        model.setSender([this](const ProblemReport& report, ReportSendCompletion done) {
            sent.push_back(report);
            sends.push_back(std::move(done));
        });
    }

    // place() puts the card into the host window's layout, which makes the window its owner, so no
    // test deletes it.
    ProblemReportCard& make() { return *place(new ProblemReportCard(model)); }
    // The card with its form open, as the header's button opens it.
    ProblemReportForm& open(ProblemReportCard& card) {
        clickAt(card.toggleButton());
        settle();
        EXPECT_NE(card.form(), nullptr);
        return *card.form();
    }
    // The appearance only labels the saved image. It doesn't switch the theme, so useLight() has
    // to run before a call that says "light".
    void render(ProblemReportCard& card, const QString& state, const QString& appearance) {
        // At rest, without the focus ring the clicked button keeps.
        if (auto* focused = QApplication::focusWidget()) {
            focused->clearFocus();
        }
        settle();
        EXPECT_FALSE(
            saveViewImage(renderOnWindow(card), QStringLiteral("ProblemReportCard"), state, appearance)
                .isEmpty());
    }
    // Unlike the card's overload this leaves the focus where it is, so the image shows the form as
    // the last click or key left it.
    void render(ProblemReportForm& form, const QString& state) {
        settle();
        EXPECT_FALSE(
            saveViewImage(renderOnWindow(form), QStringLiteral("ProblemReportForm"), state).isEmpty());
    }
    // Nothing switches back, so every later image and colour check in the same test sees the light
    // theme. The settle() lets the resolver's change reach the window before the check.
    void useLight() {
        settings.edit([](TavrinSettings& s) { s.zodizTheme = "light"; });
        settle();
        ASSERT_NE(theme().appearance, TavrinAppearance::dark);
    }
    // The keys go to the line edit inside the field, since that is the widget that handles typing.
    void typeInto(TavrinTextField* field, const QString& text) {
        QTest::keyClicks(field->findChild<QLineEdit*>(), text);
        settle();
    }
    void typeMessage(ProblemReportForm& form, const QString& text) {
        QTest::keyClicks(form.messageEditor(), text);
        settle();
    }
    // A hidden block gives an empty string whatever text it still holds, so one comparison with
    // QString() covers both a hidden hint and an empty one. Visibility is judged relative to the
    // window.
    static QString shown(const PlainTextBlock* block) {
        return block->isVisibleTo(block->window()) ? block->text() : QString();
    }
    QColor colorOf(TavrinRGB role) const { return toQColor(role); }

    // One entry for each log the model asked for, in the order of asking. A test can therefore
    // answer them late, or an old one after a newer one was requested.
    std::vector<std::function<void(std::string)>> loads;
    std::vector<ProblemReport> sent;
    std::vector<ReportSendCompletion> sends;
    // Declared after the vectors its callbacks and the sender write to, so they exist before the
    // model is built and outlive it when the members are destroyed in reverse order. The two
    // context lines are fixed so the report's text can be checked word for word.
    ProblemReportModel model{
        [] {
            return std::vector<ReportContextLine>{{"Tavrin", "1.4 (12)"}, {"macOS", "Test OS 1"}};
        },
        [this](std::function<void(std::string)> done) { loads.push_back(std::move(done)); }};
};

TEST_F(ProblemReportCardTest, TheHeaderOpensAndClosesTheFormAndTheModelDoesToo) {
    auto& card = make();
    EXPECT_EQ(card.header()->title(), q(loc("problemReport.title")));
    EXPECT_EQ(card.header()->subtitle(), q(loc("problemReport.subtitle")));
    EXPECT_EQ(card.toggleButton()->title(), q(loc("problemReport.write")));
    EXPECT_EQ(card.toggleButton()->systemImage(), QStringLiteral("chevron.down"));
    EXPECT_FALSE(card.formReveal()->isVisible());
    EXPECT_FALSE(card.confirmationReveal()->isVisible());
    // Taken with both the form and the confirmation hidden, and compared again after closing to
    // show that no leftover space remains.
    const int closedHeight = card.height();
    expectTextsFit(card);
    render(card, QStringLiteral("closed"), QStringLiteral("dark"));

    auto& form = open(card);
    EXPECT_TRUE(model.isFormShown().get());
    EXPECT_EQ(card.toggleButton()->systemImage(), QStringLiteral("chevron.up"));
    EXPECT_TRUE(form.isVisibleTo(&card));
    // The message box alone accounts for kMessageHeight, so a correct card must grow by more than
    // that once the other fields are in.
    EXPECT_GT(card.height(), closedHeight + ProblemReportForm::kMessageHeight)
        << "the card grows with its form";
    expectTextsFit(card);
    render(card, QStringLiteral("form"), QStringLiteral("dark"));
    useLight();
    render(card, QStringLiteral("form"), QStringLiteral("light"));

    // The menu item closes nothing, but a send does: from outside, the card follows.
    model.isFormShown().set(false);
    // Read before settle(), which would run the closing animation to its end and leave nothing to
    // observe.
    EXPECT_TRUE(card.isAnimating());
    settle();
    EXPECT_FALSE(card.formReveal()->isVisible());
    EXPECT_EQ(card.toggleButton()->systemImage(), QStringLiteral("chevron.down"));
    EXPECT_EQ(card.height(), closedHeight);
    render(card, QStringLiteral("closed"), QStringLiteral("light"));
}

TEST_F(ProblemReportCardTest, UnderReduceMotionTheFormComesAndGoesWithTheShortEase) {
    auto& card = make();
    clickAt(card.toggleButton());
    // A single step of 0.16 s instead of settle(), whose twenty steps of 0.1 s would finish either
    // kind of animation. At this point the spring still runs, while the short ease used below is
    // already over.
    loop.advance(0.16);
    EXPECT_TRUE(card.formReveal()->isAnimating()) << "the spring is still moving";
    settle();

    // Installed only after the first opening has settled, so that opening runs on the spring and
    // the close and reopening below run with reduced motion.
    Installation reduced = ViewTiming::installReducesMotion([] { return true; });
    model.isFormShown().set(false);
    loop.advance(0.16);
    // Delivers what the last step queued, since the loop was advanced by hand and not through
    // settle().
    QCoreApplication::processEvents();
    EXPECT_FALSE(card.formReveal()->isAnimating());
    clickAt(card.toggleButton());
    loop.advance(0.16);
    QCoreApplication::processEvents();
    EXPECT_FALSE(card.formReveal()->isAnimating());
}

TEST_F(ProblemReportCardTest, AnEmptyFormShowsThePlaceholderAndAZeroCounterAndCannotSend) {
    auto& card = make();
    auto& form = open(card);
    EXPECT_EQ(form.messageBox()->height(), ProblemReportForm::kMessageHeight);
    EXPECT_TRUE(form.placeholder()->isVisibleTo(&form));
    EXPECT_EQ(form.placeholder()->text(), q(loc("problemReport.message.placeholder")));
    EXPECT_EQ(form.messageEditor()->accessibleName(), q(loc("problemReport.message.placeholder")));
    // The counter reads count/limit, and the limit of 5000 is the same one the over-limit test
    // crosses.
    EXPECT_EQ(form.counter()->text(), QStringLiteral("0/5000"));
    EXPECT_EQ(form.counter()->color(), theme().textTertiary());
    EXPECT_EQ(form.nameField()->placeholder(), q(loc("problemReport.name.placeholder")));
    EXPECT_EQ(form.emailField()->placeholder(), q(loc("problemReport.email.placeholder")));
    EXPECT_EQ(form.logSwitch()->label(), loc("problemReport.log.title"));
    EXPECT_FALSE(form.logSwitch()->isOn());
    EXPECT_EQ(form.previewButton()->title(), q(loc("problemReport.preview")));
    EXPECT_EQ(form.sendButton()->title(), q(loc("problemReport.send")));
    EXPECT_FALSE(form.sendButton()->isEnabled());
    EXPECT_EQ(shown(form.statusHint()), QString());
    EXPECT_EQ(shown(form.emailHint()), QString());
    EXPECT_EQ(model.status().get(), Status::editing) << "showing the form is no edit";
    render(form, QStringLiteral("empty"));
    // Under increased contrast the placeholder and the counter move up to the secondary text
    // colour; before, the counter used the tertiary one.
    appearance.setIncreaseContrast(true);
    settle();
    ASSERT_TRUE(theme().increaseContrast);
    EXPECT_EQ(form.placeholder()->color(), theme().textSecondary());
    EXPECT_EQ(form.counter()->color(), theme().textSecondary());

    // The editor's border follows its focus; Tab leaves it for the name.
    host.activateWindow();
    // Qt gives keyboard focus only within an active window, so the focus checks below would fail
    // for the wrong reason without this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    clickAt(form.placeholder());
    EXPECT_TRUE(form.isEditorFocused()) << "a click on the placeholder reaches the editor";
    // Tab has to move the focus on and not land in the text, which is why the message is checked
    // to be still empty afterwards.
    QTest::keyClick(form.messageEditor(), Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_FALSE(form.isEditorFocused());
    EXPECT_EQ(model.message().get(), "");

    // Blanks hide the placeholder but count nothing.
    typeMessage(form, QStringLiteral("  "));
    // The editor now holds two spaces and a line break, three characters in all, yet the counter
    // stays at 0: blank text counts as no message and can't be sent.
    QTest::keyClick(form.messageEditor(), Qt::Key_Return);
    EXPECT_FALSE(form.placeholder()->isVisibleTo(&form));
    EXPECT_EQ(form.counter()->text(), QStringLiteral("0/5000"));
    EXPECT_FALSE(form.sendButton()->isEnabled());
}

TEST_F(ProblemReportCardTest, TheCounterTurnsToDangerPastTheLimitAndBackAndReturnBreaksTheLine) {
    auto& card = make();
    auto& form = open(card);
    typeMessage(form, QStringLiteral("Hi"));
    QTest::keyClick(form.messageEditor(), Qt::Key_Return);
    typeMessage(form, QStringLiteral("there"));
    // Return adds a line break that counts like any other character: 2 for "Hi", 1 for the break
    // and 5 for "there" make the 8 shown by the counter.
    EXPECT_EQ(model.message().get(), "Hi\nthere");
    EXPECT_TRUE(model.isFormShown().get()) << "no key sends or closes";
    EXPECT_TRUE(sends.empty());
    EXPECT_EQ(form.counter()->text(), QStringLiteral("8/5000"));
    EXPECT_TRUE(form.sendButton()->isEnabled());

    // Selecting everything first makes the insertion replace the old text, so the length is
    // exactly 5001, one past the limit. Inserting in one go also spares 5001 key events.
    form.messageEditor()->selectAll();
    form.messageEditor()->insertPlainText(QString(5001, QLatin1Char('a')));
    settle();
    EXPECT_EQ(model.message()->size(), 5001u) << "typing is never cut off";
    EXPECT_EQ(form.counter()->text(), QStringLiteral("5001/5000"));
    EXPECT_EQ(form.counter()->color(), theme().dangerText());
    EXPECT_FALSE(form.sendButton()->isEnabled());
    render(form, QStringLiteral("over-limit"));

    // One character less gives 5000, which is still allowed: the limit itself is inclusive, and
    // both the colour and the button recover without any other action.
    QTest::keyClick(form.messageEditor(), Qt::Key_Backspace);
    settle();
    EXPECT_EQ(form.counter()->text(), QStringLiteral("5000/5000"));
    EXPECT_EQ(form.counter()->color(), theme().textTertiary());
    EXPECT_TRUE(form.sendButton()->isEnabled());
}

TEST_F(ProblemReportCardTest, AnUnacceptableAddressWarnsAndALongNameOnlyBlocks) {
    auto& card = make();
    auto& form = open(card);
    typeMessage(form, QStringLiteral("It froze"));
    // The domain has no dot, which is enough for the address to be refused. The model keeps the
    // text as typed; only the hint and the send button react.
    typeInto(form.emailField(), QStringLiteral("ana@example"));
    EXPECT_EQ(model.email().get(), "ana@example");
    EXPECT_EQ(shown(form.emailHint()), q(loc("problemReport.email.invalid")));
    EXPECT_EQ(form.emailHint()->color(), theme().warningText());
    EXPECT_FALSE(form.sendButton()->isEnabled());
    expectTextsFit(card);

    // The button inside the field clears it. An empty address is acceptable because the reply
    // address is optional, so the hint goes and sending is possible again.
    clickAt(form.emailField()->findChild<QAbstractButton*>());
    settle();
    EXPECT_EQ(model.email().get(), "");
    EXPECT_EQ(shown(form.emailHint()), QString());
    EXPECT_TRUE(form.sendButton()->isEnabled());

    // 101 characters block the send and 100 do not, as the single Backspace below shows. No hint
    // explains the block, so both hint lines are checked to stay empty.
    typeInto(form.nameField(), QString(101, QLatin1Char('n')));
    EXPECT_FALSE(form.sendButton()->isEnabled());
    EXPECT_EQ(shown(form.emailHint()), QString());
    EXPECT_EQ(shown(form.statusHint()), QString());
    QTest::keyClick(form.nameField()->findChild<QLineEdit*>(), Qt::Key_Backspace);
    settle();
    EXPECT_TRUE(form.sendButton()->isEnabled());
}

TEST_F(ProblemReportCardTest, ThePreviewShowsTheExactTextAndFollowsOnlyTheLatestLogLoad) {
    auto& card = make();
    auto& form = open(card);
    typeMessage(form, QStringLiteral("It froze"));
    EXPECT_FALSE(form.previewArea()->isVisibleTo(&card));
    clickAt(form.previewButton());
    settle();
    EXPECT_TRUE(form.isPreviewShown());
    EXPECT_EQ(form.previewButton()->systemImage(), QStringLiteral("chevron.up"));
    EXPECT_EQ(form.previewArea()->height(), ProblemReportForm::kPreviewHeight);
    EXPECT_EQ(form.previewReveal()->height(), ProblemReportForm::kPreviewHeight) << "all of it shows";
    // Compared with the model's own report text, so what the user reads in the preview can't drift
    // from what would be sent.
    EXPECT_EQ(form.previewText()->toPlainText(), q(model.report().text));
    EXPECT_TRUE(form.previewText()->isReadOnly());
    EXPECT_TRUE(form.previewText()->textInteractionFlags() & Qt::TextSelectableByMouse);
    expectTextsFit(card);

    // On, off and on again: the loading note until the last load is back.
    clickAt(form.logSwitch());
    EXPECT_TRUE(model.includesLog().get());
    EXPECT_EQ(form.previewText()->toPlainText(), q(loc("problemReport.log.loading")));
    // A report that should carry the log can't go out before the log has arrived, so sending is
    // blocked while it loads.
    EXPECT_FALSE(form.sendButton()->isEnabled());
    clickAt(form.logSwitch());
    clickAt(form.logSwitch());
    settle();
    // Three clicks but two loads: switching off asks for nothing, and switching on again asks anew
    // without reusing the pending request.
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_TRUE(form.logSwitch()->isOn());
    // The answer to the abandoned first request comes in while the second is pending. It must
    // neither fill the preview nor end the loading state.
    loads[0]("09:00:00 [App] stale");
    EXPECT_EQ(form.previewText()->toPlainText(), q(loc("problemReport.log.loading")));
    loads[1]("09:00:01 [App] fresh");
    settle();
    const QString text = form.previewText()->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("fresh"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("stale")));
    // Each context pair becomes a "label: value" line, so {"Tavrin", "1.4 (12)"} from the fixture
    // turns up in this form.
    EXPECT_TRUE(text.contains(QStringLiteral("Tavrin: 1.4 (12)")));
    EXPECT_TRUE(form.sendButton()->isEnabled());
    render(form, QStringLiteral("preview"));

    // Closed and opened again: the inputs stay, the preview starts closed.
    clickAt(card.toggleButton());
    settle();
    // The message and the log choice live in the model and survive the closing, while the
    // preview's open state belongs to the view and starts over.
    auto& again = open(card);
    EXPECT_FALSE(again.isPreviewShown());
    EXPECT_EQ(again.messageEditor()->toPlainText(), QStringLiteral("It froze"));
    EXPECT_TRUE(again.logSwitch()->isOn());
}

TEST_F(ProblemReportCardTest, SendingShowsProgressThenTheCardConfirmsAndTheReopenedFormIsEmpty) {
    auto& card = make();
    auto& form = open(card);
    typeMessage(form, QStringLiteral("It froze"));
    typeInto(form.nameField(), QStringLiteral("Ana"));
    typeInto(form.emailField(), QStringLiteral("ana@example.com"));
    clickAt(form.sendButton());
    // Checked with ASSERT because sent[0] and sends[0] are read below and would be out of range if
    // the click had sent nothing.
    ASSERT_EQ(sends.size(), 1u);
    EXPECT_EQ(sent[0].replyEmail, "ana@example.com");
    EXPECT_TRUE(form.sendButton()->isLoading());
    EXPECT_FALSE(form.sendButton()->isEnabled());
    EXPECT_EQ(shown(form.statusHint()), QString());
    // A second click during the send must not produce a second report, so the count stays at 1.
    clickAt(form.sendButton());
    EXPECT_EQ(sends.size(), 1u);
    render(form, QStringLiteral("sending"));

    // No error means success. The model then closes the form and the card shows its confirmation
    // line in the form's place.
    sends[0](std::nullopt);
    settle();
    EXPECT_FALSE(card.formReveal()->isVisible());
    ASSERT_TRUE(card.confirmationReveal()->isVisible());
    auto* line = card.confirmation()->findChild<PlainTextBlock*>();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(), q(loc("problemReport.sent")));
    EXPECT_EQ(line->color(), theme().textSecondary());
    expectTextsFit(card);
    render(card, QStringLiteral("sent"), QStringLiteral("dark"));
    useLight();
    render(card, QStringLiteral("sent"), QStringLiteral("light"));

    auto& again = open(card);
    EXPECT_FALSE(card.confirmationReveal()->isVisible()) << "the open form hides the line";
    EXPECT_EQ(again.messageEditor()->toPlainText(), QString());
    EXPECT_EQ(again.nameField()->text(), QString());
    EXPECT_FALSE(again.logSwitch()->isOn());
    // The sent status outlives the reopening, so the news moves from the card's line into the
    // form's hint. The fields are already empty, since a successful send clears them.
    EXPECT_EQ(shown(again.statusHint()), q(loc("problemReport.sent")));
    EXPECT_EQ(again.statusHint()->color(), theme().successText());
    // The first edit returns the status to editing, which takes the hint away.
    typeMessage(again, QStringLiteral("a"));
    EXPECT_EQ(model.status().get(), Status::editing);
    EXPECT_EQ(shown(again.statusHint()), QString());
}

TEST_F(ProblemReportCardTest, AFailureStaysInTheFormUntilTheNextEditButNotAFlipOfTheLog) {
    auto& card = make();
    auto& form = open(card);
    typeMessage(form, QStringLiteral("It froze"));
    clickAt(form.sendButton());
    // An error leaves the form open with its hint, and the button is enabled again so the same
    // report can be retried.
    sends[0](ReportSendError{500, "status 500"});
    settle();
    EXPECT_TRUE(form.isVisibleTo(&card));
    EXPECT_EQ(shown(form.statusHint()), q(loc("problemReport.failed")));
    EXPECT_EQ(form.statusHint()->color(), theme().dangerText());
    EXPECT_TRUE(form.sendButton()->isEnabled());
    EXPECT_FALSE(card.confirmationReveal()->isVisible());

    // Turning the log on starts a load, which is answered here so that the hint is checked after
    // the whole flip and not just halfway through it.
    clickAt(form.logSwitch());
    loads[0]("log");
    settle();
    EXPECT_EQ(shown(form.statusHint()), q(loc("problemReport.failed")));
    typeMessage(form, QStringLiteral("!"));
    EXPECT_EQ(shown(form.statusHint()), QString());

    // Closed from the model and not by the button, to check that the card shows its confirmation
    // only after a successful send.
    model.isFormShown().set(false);
    settle();
    EXPECT_FALSE(card.confirmationReveal()->isVisible()) << "a failure gives the card no line";
}

} // namespace
