#pragma once

#include "Features/Focus/ViewModels/FocusDayPlan.h"
#include "Platform/Published.h"

#include <QColor>
#include <QWidget>

#include <vector>

class PlainTextBlock;
class PomodoroTimerService;
class SymbolImage;

// The day plan card: today's blocks against the goal, one bar per block of
// the goal, the verdict on today's estimates, and the streak and the last
// seven days' focus time. The page hands it the plan on each redraw; the
// two figures come from the timer. Main thread only; the timer must
// outlive the card.
class FocusPlanCard final : public QWidget {
    Q_OBJECT

public:
    FocusPlanCard(PomodoroTimerService& pomodoro, FocusDayPlan plan, QWidget* parent = nullptr);
    ~FocusPlanCard() override;

    const FocusDayPlan& plan() const { return plan_; }
    void setPlan(FocusDayPlan plan);

    PlainTextBlock* countLabel() const { return count_; }
    PlainTextBlock* goalLabel() const { return ofGoal_; }
    std::vector<QColor> barColors() const;
    PlainTextBlock* verdictLabel() const { return verdict_; }
    PlainTextBlock* streakValue() const { return streak_; }
    SymbolImage* streakSymbol() const { return flame_; }
    PlainTextBlock* weekValue() const { return week_; }

private:
    class GoalBars;

    void apply();

    PomodoroTimerService& pomodoro_;
    FocusDayPlan plan_;
    PlainTextBlock* count_ = nullptr;
    PlainTextBlock* ofGoal_ = nullptr;
    GoalBars* bars_ = nullptr;
    PlainTextBlock* verdict_ = nullptr;
    QWidget* divider_ = nullptr;
    SymbolImage* flame_ = nullptr;
    PlainTextBlock* streak_ = nullptr;
    PlainTextBlock* week_ = nullptr;
    platform::SubscriptionSet subscriptions_;
    platform::Subscription environment_;
};
