/*
 * Keeps one sidebar text in step with the timer. A change of state and a change of remaining time
 * lead to the same refresh, which reads the current values and lets the tile rules decide whether
 * there is a text to show.
 */
#include "Features/Focus/Hub/Views/FocusSidebarValue.h"

#include "Features/Focus/Hub/FocusHubTileRules.h"
#include "Features/Focus/Services/PomodoroTimerService.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSidebarValue.h"

#include <QHBoxLayout>

FocusSidebarValue::FocusSidebarValue(PomodoroTimerService& pomodoro, QWidget* parent)
    : QWidget(parent), pomodoro_(pomodoro) {
    setObjectName(QStringLiteral("focusSidebarValue"));
    setAttribute(Qt::WA_TranslucentBackground);
    value_ = new TavrinSidebarValue({}, false, this);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(value_);
    // The published value is ignored: the text depends on state and time together, so either
    // change has to redo both.
    const auto follow = [this](const auto&) { refresh(); };
    subscriptions_.add(pomodoro_.currentState().subscribeChanges(follow));
    subscriptions_.add(pomodoro_.timeRemaining().subscribeChanges(follow));
    refresh();
}

FocusSidebarValue::~FocusSidebarValue() = default;

void FocusSidebarValue::refresh() {
    const PomodoroState state = pomodoro_.currentState().get();
    const auto shown = FocusHubTileRules::sidebarText(state, pomodoro_.formattedTime());
    value_->setVisible(shown.has_value());
    // While hidden, the value keeps its last text and live flag; the call that shows it again also
    // sets both.
    if (shown) {
        value_->setText(QString::fromStdString(*shown));
        value_->setLive(FocusHubTileRules::stateClass(state) == FocusHubTileRules::StateClass::running);
    }
}
