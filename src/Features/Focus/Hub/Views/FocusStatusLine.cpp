/*
 * A text block that rewrites itself from the timer. A change of state or of remaining time runs
 * the same refresh, which builds the whole line again from both current values.
 */
#include "Features/Focus/Hub/Views/FocusStatusLine.h"

#include "Features/Focus/Hub/FocusHubTileRules.h"
#include "Features/Focus/Services/PomodoroTimerService.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"

FocusStatusLine::FocusStatusLine(PomodoroTimerService& pomodoro, QWidget* parent)
    : PlainTextBlock({}, TavrinTextStyle::callout, TavrinTheme().textSecondary(), parent),
      pomodoro_(pomodoro) {
    setObjectName(QStringLiteral("focusStatusLine"));
    setLineLimit(1);
    const auto follow = [this](const auto&) { refresh(); };
    subscriptions_.add(pomodoro_.currentState().subscribeChanges(follow));
    subscriptions_.add(pomodoro_.timeRemaining().subscribeChanges(follow));
    refresh();
}

FocusStatusLine::~FocusStatusLine() = default;

void FocusStatusLine::refresh() {
    setText(QString::fromStdString(
        FocusHubTileRules::statusLine(pomodoro_.currentState().get(), pomodoro_.formattedTime())));
    // Read back from the block after the text is set, so the accessible name follows the line on
    // every refresh.
    setAccessibleName(text());
}
