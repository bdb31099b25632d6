/*
 * Connects the timer and task services to the hero view. A change in either service leads to
 * refresh(), which gathers a complete set of values and passes it to the view. Button presses go
 * the other way, through the actions set in the constructor, and call the timer without touching
 * the view; the screen follows when the timer reports its change.
 */
#include "Features/Focus/Views/FocusHeroCard.h"

#include "Features/Focus/Services/PomodoroTimerService.h"
#include "Features/Focus/Services/TaskManagerService.h"
#include "Features/Focus/Views/FocusHeroView.h"

#include <QVBoxLayout>

// The view starts with empty values and actions, because it is made in the initializer list; the
// actions are set in the body and the values by the closing refresh(). The `true` turns on its
// handling of the Space key.
FocusHeroCard::FocusHeroCard(TaskManagerService& tasks, PomodoroTimerService& pomodoro,
                             FocusPageModel::Summaries summaries, QWidget* parent)
    : QWidget(parent), tasks_(tasks), pomodoro_(pomodoro), summaries_(std::move(summaries)),
      hero_(new FocusHeroView({}, {}, {}, {}, true, this)) {
    setAttribute(Qt::WA_TranslucentBackground);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(hero_);
    setSizePolicy(hero_->sizePolicy());
    // The toggle reads the state when pressed: the card follows every change,
    // so that is the state on screen.
    hero_->setActions(
        [this] {
            if (FocusHeroModel::isRunning(pomodoro_.currentState().get())) {
                pomodoro_.pause();
            } else {
                pomodoro_.start();
            }
        },
        [this] { pomodoro_.skipSession(); }, [this] { pomodoro_.reset(); });

    // One handler serves every subscription. It ignores the value it is given, since refresh()
    // reads all of them again.
    const auto changed = [this](const auto&) { refresh(); };
    subscriptions_.add(pomodoro_.currentState().subscribeChanges(changed));
    subscriptions_.add(pomodoro_.timeRemaining().subscribeChanges(changed));
    subscriptions_.add(pomodoro_.totalDuration().subscribeChanges(changed));
    subscriptions_.add(pomodoro_.focusIntention().subscribeChanges(changed));
    subscriptions_.add(pomodoro_.activeTaskID().subscribeChanges(changed));
    subscriptions_.add(pomodoro_.sessionsCompletedInCycle().subscribeChanges(changed));
    subscriptions_.add(pomodoro_.configuration().subscribeChanges(changed));
    // The task list is followed as well, so that an edit to the linked task, such as a new title,
    // reaches the hero while the timer stands still.
    subscriptions_.add(tasks_.tasks().subscribeChanges(changed));
    refresh();
}

FocusHeroCard::~FocusHeroCard() = default;

void FocusHeroCard::setSummaries(FocusPageModel::Summaries summaries) {
    if (summaries == summaries_) {
        return;
    }
    summaries_ = std::move(summaries);
    refresh();
}

// `linked` stays empty when no task is active. Several notifications for one change do little
// harm, because the view returns early when the values equal those it has.
void FocusHeroCard::refresh() {
    std::optional<TaskItem> linked;
    if (const auto& id = pomodoro_.activeTaskID().get()) {
        linked = tasks_.task(*id);
    }
    hero_->setValues(FocusPageModel::heroValues(
        pomodoro_.currentState().get(), pomodoro_.progressRatio(), pomodoro_.formattedTime(), linked,
        pomodoro_.focusIntention().get(), summaries_, pomodoro_.sessionsCompletedInCycle().get(),
        pomodoro_.sessionsPerCycle()));
}
