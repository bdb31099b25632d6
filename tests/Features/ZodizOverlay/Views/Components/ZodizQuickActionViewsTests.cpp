/*
 * Exercises the small action buttons of the notch header, the duration menu behind the awake
 * button, and the view shown when there are no pages. The fixture's services record each action a
 * button performs and answer with a result the test can switch, while fakes hold the keep-awake
 * and permission state. A button click goes out through those callbacks, and the changed state
 * comes back as a new symbol, label or fill. Menu choices act on the keep-awake service directly,
 * which the tests tell apart by the empty action record.
 */
#include "AppTextsFixture.h"
#include "Core/Localization/Loc.h"
#include "Core/Modules/ModuleTestSupport.h"
#include "Core/Modules/TavrinAction.h"
#include "Features/ZodizOverlay/ViewModels/ZodizAwakeText.h"
#include "Features/ZodizOverlay/Views/Components/ZodizAwakeButton.h"
#include "Features/ZodizOverlay/Views/Components/ZodizLockButton.h"
#include "Features/ZodizOverlay/Views/Components/ZodizNoPagesView.h"
#include "Features/ZodizOverlay/Views/Components/ZodizSettingsButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIconButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSecondaryButton.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Support/ViewRendering.h"
#include "ZodizViewFakes.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>

#include <memory>

namespace {

using namespace tavrin::testing;

class ZodizQuickActionViewsTests : public ZodizViewTest {
protected:
    // The callbacks capture the fixture, so buttons built from separate calls still write to the
    // same record and share the same fakes.
    ZodizQuickActionServices services() {
        return {.caffeine = keepAwake,
                .permissions = permissions,
                .perform =
                    [this](const TavrinAction& action) {
                        performed.push_back(action.kind());
                        // Stands in for the action centre: this one kind changes the fake's state
                        // so that the button has something to follow. Other kinds are recorded and
                        // change nothing.
                        if (action.kind() == TavrinAction::Kind::toggleCaffeine) {
                            keepAwake.toggleKeepAwake();
                        }
                        // The test sets this answer beforehand. False plays an action that could
                        // not be carried out, which the lock button has to react to.
                        return handled;
                    },
                .openSettings = [this] { ++settingsOpened; }};
    }
    static QStringList titles(QMenu& menu) {
        QStringList list;
        for (QAction* action : menu.actions()) {
            // A separator gets a dash of its own, so one in the wrong place would show up in the
            // compared list instead of passing as an empty title.
            list << (action->isSeparator() ? QStringLiteral("—") : action->text());
        }
        return list;
    }

    AppTexts texts;
    FakeKeepAwake keepAwake;
    FakePermissionManager permissions;
    std::vector<TavrinAction::Kind> performed;
    bool handled = true;
    int settingsOpened = 0;
};

TEST_F(ZodizQuickActionViewsTests, AnActiveKeepAwakeOpensWithItsFillAlreadyOn) {
    // Copies the fill out of a temporary button. The second button below is built with keep-awake
    // already on and read without advancing time, so its fill cannot come from a finished
    // animation.
    const auto offFill = ZodizAwakeButton(services()).button()->face().fill;
    keepAwake.toggleKeepAwake();
    ASSERT_TRUE(keepAwake.isKeepAwakeActive().get());
    ZodizAwakeButton awake(services());
    EXPECT_NE(awake.button()->face().fill, offFill);
}

TEST_F(ZodizQuickActionViewsTests, AwakeClickGoesThroughTheActionCentreAndTheFaceFollows) {
    ZodizAwakeButton awake(services());
    awake.resize(awake.sizeHint());
    saveViewImage(renderWidget(awake), QStringLiteral("ZodizAwakeButton"), QStringLiteral("off"));
    EXPECT_EQ(awake.button()->systemImage().toStdString(), "cup.and.saucer");
    EXPECT_EQ(awake.button()->label().toStdString(), loc("widgets.caffeine.title"));
    // What a screen reader hears after the label: the status, then how to reach the durations.
    const auto description = [&awake] {
        // Asked for at each call, so the same lambda reads the description again after the state
        // has changed. No interface gives an empty text, which fails the comparison rather than
        // crashing.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(awake.button());
        return accessible != nullptr ? accessible->text(QAccessible::Description).toStdString() : "";
    };
    EXPECT_EQ(description(),
              loc("widgets.caffeine.inactiveStatus") + ". " + loc("widgets.caffeine.menuHint"));
    awake.button()->click();
    EXPECT_EQ(performed, std::vector{TavrinAction::Kind::toggleCaffeine});
    EXPECT_EQ(awake.button()->systemImage().toStdString(), "cup.and.saucer.fill");
    EXPECT_TRUE(awake.button()->isActive());
    EXPECT_EQ(awake.button()->label().toStdString(),
              loc("widgets.caffeine.title") + " · " + loc("widgets.caffeine.activeStatus"));
    // Lets time pass for the picture alone; the symbol, label and active flag above had to be
    // right at once.
    loop.advance(1);
    saveViewImage(renderWidget(awake), QStringLiteral("ZodizAwakeButton"), QStringLiteral("on"));
    // An end time shows in the label as it is published.
    keepAwake.activeUntil().set(762789900.0);
    // The expected text comes from the same formatter with the same number, so this checks that
    // the label follows the value, not how a time is written.
    EXPECT_EQ(awake.button()->label().toStdString(),
              loc("widgets.caffeine.title") + " · " + ZodizAwakeText::status(true, 762789900.0));
    EXPECT_EQ(description(),
              ZodizAwakeText::status(true, 762789900.0) + ". " + loc("widgets.caffeine.menuHint"));
}

TEST_F(ZodizQuickActionViewsTests, AwakeMenuOffersDurationsAndTurnOffWhileOn) {
    ZodizAwakeButton awake(services());
    // Made without a parent, so the pointer here is the menu's owner.
    std::unique_ptr<QMenu> off(awake.makeMenu(nullptr));
    EXPECT_EQ(titles(*off), (QStringList{QString::fromStdString(loc("widgets.caffeine.forOneHour")),
                                         QString::fromStdString(loc("widgets.caffeine.forTwoHours")),
                                         QString::fromStdString(loc("widgets.caffeine.untilOff"))}));
    // Index 1 is the two-hour entry, 2 × 3600 = 7200 seconds. It goes to the keep-awake service
    // and not through perform, hence the empty record.
    off->actions()[1]->trigger();
    EXPECT_EQ(keepAwake.lastDuration, 7200.0);
    EXPECT_TRUE(performed.empty());

    // A menu shows the state at the time it was made, so a second one is needed now that
    // keep-awake is on: three durations, a separator and the entry that turns it off.
    std::unique_ptr<QMenu> on(awake.makeMenu(nullptr));
    ASSERT_EQ(on->actions().size(), 5);
    EXPECT_TRUE(on->actions()[3]->isSeparator());
    // The entry without an end has to clear the 7200 left by the earlier choice, and it keeps the
    // state on.
    on->actions()[2]->trigger();
    EXPECT_EQ(keepAwake.lastDuration, std::nullopt);
    EXPECT_TRUE(keepAwake.isKeepAwakeActive().get());
    on->actions()[4]->trigger();
    EXPECT_FALSE(keepAwake.isKeepAwakeActive().get());
    // The two-hour and the open-ended choice count as timed activations; turning off does not add
    // a third.
    EXPECT_EQ(keepAwake.timedActivations, 2);
}

TEST_F(ZodizQuickActionViewsTests, RightClickAndTheMenuKeyOpenTheDurationMenu) {
    ZodizAwakeButton awake(services());
    awake.resize(awake.sizeHint());
    awake.show();
    for (const auto reason : {QContextMenuEvent::Mouse, QContextMenuEvent::Keyboard}) {
        SCOPED_TRACE(static_cast<int>(reason));
        // sendEvent delivers at once, so the menu is already the active popup on the next line.
        // Mouse and keyboard requests must both lead there.
        QContextMenuEvent event(reason, QPoint(4, 4), awake.button()->mapToGlobal(QPoint(4, 4)));
        QApplication::sendEvent(awake.button(), &event);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->actions().size(), 3);
        menu->close();
        // The first menu has to be gone before the second round, or that round could find it and
        // pass without opening one.
        processEventsUntil([] { return QApplication::activePopupWidget() == nullptr; });
    }
    EXPECT_TRUE(performed.empty());
}

TEST_F(ZodizQuickActionViewsTests, LockFallsBackToThePermissionPromptUnlessItLocked) {
    ZodizLockButton lock(services());
    EXPECT_EQ(lock.button()->label().toStdString(), loc("widgets.lock.title"));
    // The action is reported as handled, so no prompt follows. With the answer set to false the
    // same click raises the first prompt.
    lock.button()->click();
    EXPECT_EQ(performed, std::vector{TavrinAction::Kind::lockMac});
    EXPECT_EQ(permissions.accessibilityPrompts, 0);
    handled = false;
    lock.button()->click();
    EXPECT_EQ(permissions.accessibilityPrompts, 1);
    handled = true;
    // A missing permission is enough by itself: perform would again answer true, yet the next
    // click prompts a second time.
    permissions.isAccessibilityGranted().set(false);
    EXPECT_EQ(lock.button()->label().toStdString(),
              loc("widgets.lock.title") + " · " + loc("widgets.lock.needsAccessibility"));
    lock.button()->click();
    EXPECT_EQ(permissions.accessibilityPrompts, 2);
}

TEST_F(ZodizQuickActionViewsTests, SettingsOpenTheNotchPageAtItsFirstTab) {
    ZodizSettingsButton settings(services().openSettings);
    EXPECT_EQ(settings.button()->label().toStdString(), loc("zodiz.openHub"));
    settings.button()->click();
    EXPECT_EQ(settingsOpened, 1);

    TavrinWindowState state;
    // Starts on another tab, so that finding the first one inside the callback proves it was
    // changed.
    state.zodizTab().set(TavrinWindowState::ZodizTab::options);
    std::vector<TavrinWindowState::Section> opened;
    ZodizQuickActionRules::openZodizSettings(state, [&](TavrinWindowState::Section s) {
        // The tab is already chosen when the window opens.
        EXPECT_EQ(state.zodizTab().get(), TavrinWindowState::ZodizTab::now);
        opened.push_back(s);
    });
    // Also proves that the callback ran, and just once; otherwise the check inside it could be
    // skipped unnoticed.
    EXPECT_EQ(opened, std::vector{TavrinWindowState::Section::zodiz});
}

TEST_F(ZodizQuickActionViewsTests, NoPagesViewCentresItsHelpAndOpensTheSettings) {
    ZodizNoPagesView view(services().openSettings);
    ViewEnvironment::setTheme(&view, TavrinTheme::dark());
    // The page area of the default open notch.
    const QImage picture = renderWidget(view, {488, 150});
    saveViewImage(picture, QStringLiteral("ZodizNoPagesView"), QStringLiteral("dark"));
    EXPECT_EQ(view.title()->text().toStdString(), loc("zodiz.noPages.title"));
    // Plain text keeps the title from being read as markup.
    EXPECT_EQ(view.title()->textFormat(), Qt::PlainText);
    // Half of the 488 width. The 75 below is half of 150, measured on the painted pixels and not
    // on widget frames, so spare room around the group does not count.
    EXPECT_NEAR(view.button()->geometry().center().x(), 244, 1);
    const QRect content = opaqueBounds(picture);
    EXPECT_NEAR(content.center().y(), 75, 3);
    view.button()->click();
    EXPECT_EQ(settingsOpened, 1);
}

} // namespace
