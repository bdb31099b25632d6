/*
 * Builds each kind of button that takes a caller's title with the text `R&D`, and checks that the
 * ampersand is shown, read out by accessibility and never turned into a shortcut. A table of
 * factories hides the different constructors, so one loop can treat all the controls alike. For
 * each control the loop compares the texts, presses Alt+D in the active host window, expects no
 * run, and then clicks to see one run. The control is deleted before the next is built.
 */
#include "ButtonViewTestSupport.h"

#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinChip.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinPrimaryButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSecondaryButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSidebarRow.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSuggestionBar.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinTextButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinToast.h"
#include "Support/QtTestApp.h"

#include <QAccessible>
#include <QTest>
#include <functional>

namespace {

using tavrin::testing::processEventsUntil;

// A caller's title is data: an `&` in it is a letter, never a mnemonic that
// an Alt chord would press, in every button that shows outside text.
class ButtonCaptionTests : public ButtonViewTest {
protected:
    struct Built final {
        // The control, the button in it that carries the title, and the
        // text that button shows.
        QWidget* view;
        // The same object as `view` for a plain button, but a part of it for the toast and the
        // suggestion bar.
        QAbstractButton* button;
        QString shown;
    };
    using Make = std::function<Built(const QString& title, TavrinButtonBase::Action action, QWidget* parent)>;

    // Shows the control in an active window and presses Alt+`key` there
    // through the toolkit's shortcut handling, as a user's keyboard does.
    void pressAltChord(Qt::Key key) {
        host.show();
        host.activateWindow();
        // Shortcuts are matched against the active window, so a chord sent too early would pass
        // the test without proving anything. The assertion returns from this function on failure,
        // which is why it gives back nothing.
        ASSERT_TRUE(processEventsUntil([this] { return host.isActiveWindow(); }));
        // Sent to the host rather than the button, so only a registered shortcut could bring it to
        // the action.
        QTest::keyClick(&host, key, Qt::AltModifier);
        // A mnemonic clicks a moment later, as an animated click.
        QTest::qWait(300);
    }

    int runs = 0;
};

TEST_F(ButtonCaptionTests, AnAmpersandInATitleIsShownAndReadAndNoAltChordRunsTheAction) {
    const struct Case {
        const char* name;
        Make make;
    } cases[] = {
        {"sidebar row",
         [](const QString& title, TavrinButtonBase::Action action, QWidget* parent) {
             auto* row = new TavrinSidebarRow(title, QStringLiteral("folder"), std::nullopt, false, false,
                                              std::move(action), parent);
             row->resize(240, row->sizeHint().height());
             return Built{row, row, row->shownTitle()};
         }},
        {"toast action",
         [](const QString& title, TavrinButtonBase::Action action, QWidget* parent) {
             auto* toast = new TavrinToast(QStringLiteral("Borrado"), TavrinToast::Kind::info, title,
                                           std::move(action), parent);
             // The toast is what gets sized, shown and deleted; its action button is what gets
             // read and clicked.
             return Built{toast, toast->actionButton(), toast->actionButton()->text()};
         }},
        {"primary button",
         [](const QString& title, TavrinButtonBase::Action action, QWidget* parent) {
             auto* button = new TavrinPrimaryButton(title, std::move(action), parent);
             return Built{button, button, *button->title()};
         }},
        {"secondary button",
         [](const QString& title, TavrinButtonBase::Action action, QWidget* parent) {
             auto* button = new TavrinSecondaryButton(title, std::move(action), parent);
             return Built{button, button, *button->title()};
         }},
        {"suggestion bar action",
         [](const QString& title, TavrinButtonBase::Action action, QWidget* parent) {
             auto* bar = new TavrinSuggestionBar(QStringLiteral("Hay espacio que liberar"),
                                                 QStringLiteral("lightbulb"), title, std::move(action),
                                                 QStringLiteral("Descartar"), {}, parent);
             return Built{bar, bar->actionButton(), *bar->actionButton()->title()};
         }},
        {"text button",
         [](const QString& title, TavrinButtonBase::Action action, QWidget* parent) {
             auto* button = new TavrinTextButton(title, std::move(action), parent);
             return Built{button, button, button->text()};
         }},
        {"chip",
         [](const QString& title, TavrinButtonBase::Action action, QWidget* parent) {
             auto* chip = new TavrinChip(title, std::nullopt, false, std::move(action), parent);
             return Built{chip, chip, chip->text()};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The counter belongs to the fixture and is shared by all the cases, so each starts again
        // from zero.
        runs = 0;
        const Built built = c.make(
            QStringLiteral("R&D"), [this] { ++runs; }, &host);
        ASSERT_NE(built.button, nullptr);
        // At least 240 by 40, so a control with a small hint has room for its title: a hint of 90
        // by 28 would become 240 by 40.
        built.view->resize(built.view->sizeHint().expandedTo({240, 40}));
        // From the second case on the host is already visible, and a child added to a visible
        // parent stays hidden until it is shown itself.
        built.view->show();
        EXPECT_EQ(built.shown, QStringLiteral("R&D"));
        EXPECT_EQ(QAccessible::queryAccessibleInterface(built.button)->text(QAccessible::Name),
                  QStringLiteral("R&D"));

        // In a mnemonic the letter after the ampersand is the key, so `R&D` would answer to Alt+D.
        pressAltChord(Qt::Key_D);
        EXPECT_EQ(runs, 0);
        // The button still runs on a click.
        built.button->click();
        // This also proves the action is connected, so the zero above means the chord did nothing.
        EXPECT_EQ(runs, 1);
        // Taken out of the host, so the next chord meets only the next control.
        delete built.view;
    }
}

} // namespace
