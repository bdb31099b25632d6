/*
 * Builds the card once with empty labels and lets apply() fill in every text and colour from the
 * plan, the timer and the theme. apply() runs at the end of the constructor and again after a new
 * plan, a change of the streak or of today's session count, or a theme change. The goal bars hold
 * nothing but the list of colours that apply() hands them, and paint one capsule for each.
 */
#include "Features/Focus/Views/FocusPlanCard.h"

#include "Core/Localization/Loc.h"
#include "Features/Focus/Pomodoro/Models/FocusDayRecord.h"
#include "Features/Focus/Pomodoro/Services/FocusHistoryStore.h"
#include "Features/Focus/Services/PomodoroTimerService.h"
#include "Features/Focus/ViewModels/FocusDateText.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinEyebrow.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinPageCard.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/SymbolImage.h"
#include "Shared/UIComponents/Views/ViewTiming.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

constexpr TavrinTextStyle kCountStyle = TavrinTextStyle::display(30);
constexpr int kBarHeight = 10;
constexpr int kBarSpacing = 5;

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

// One capsule per block of the goal, sharing the row's width.
class FocusPlanCard::GoalBars final : public QWidget {
    Q_OBJECT

public:
    explicit GoalBars(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TranslucentBackground);
        setFixedHeight(kBarHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    // Written from outside by apply(). As a plain field it triggers no repaint, so whoever sets it
    // must call update() too.
    std::vector<QColor> colors;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const auto count = static_cast<double>(colors.size());
        // Returns before the division below; a goal of zero leaves the row blank.
        if (count == 0) {
            return;
        }
        // There is one gap fewer than there are bars. With a width of 395 and 4 bars, (395 - 5 *
        // 3) / 4 gives 95 for each, and the bars start at 0, 100, 200 and 300.
        const double each = (width() - kBarSpacing * (count - 1)) / count;
        for (std::size_t i = 0; i < colors.size(); ++i) {
            QPainterPath capsule;
            capsule.addRoundedRect(QRectF(static_cast<double>(i) * (each + kBarSpacing), 0, each, kBarHeight),
                                   kBarHeight / 2.0, kBarHeight / 2.0);
            painter.fillPath(capsule, colors[i]);
        }
    }
};

FocusPlanCard::FocusPlanCard(PomodoroTimerService& pomodoro, FocusDayPlan plan, QWidget* parent)
    : QWidget(parent), pomodoro_(pomodoro), plan_(plan) {
    setAttribute(Qt::WA_TranslucentBackground);
    auto* content = new QWidget;
    auto* stack = new QVBoxLayout(content);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(12);
    stack->addWidget(new TavrinEyebrow(qs(loc("focus.plan.title")), std::nullopt, content));

    auto* countLine = new QHBoxLayout;
    countLine->setContentsMargins(0, 0, 0, 0);
    countLine->setSpacing(8);
    count_ = new PlainTextBlock({}, kCountStyle, {}, content);
    count_->setLineLimit(1);
    countLine->addWidget(count_, 0, Qt::AlignBottom);
    ofGoal_ = new PlainTextBlock({}, TavrinTextStyle::body, {}, content);
    // On the figure's baseline: the figure's line is deeper by its descent.
    auto* goalColumn = new QVBoxLayout;
    goalColumn->setContentsMargins(0, 0, 0, 5);
    goalColumn->addStretch(1);
    goalColumn->addWidget(ofGoal_);
    countLine->addLayout(goalColumn);
    countLine->addStretch(1);
    stack->addLayout(countLine);

    bars_ = new GoalBars(content);
    stack->addWidget(bars_);
    verdict_ = new PlainTextBlock({}, TavrinTextStyle::callout, {}, content);
    stack->addWidget(verdict_);
    divider_ = new QWidget(content);
    divider_->setFixedHeight(1);
    // The divider has no painting of its own: it is filled with its palette's Window colour, which
    // apply() sets to the hairline.
    divider_->setAutoFillBackground(true);
    stack->addWidget(divider_);

    auto* figures = new QHBoxLayout;
    figures->setContentsMargins(0, 0, 0, 0);
    figures->setSpacing(16);
    // Builds one figure, a value above its caption, and stores the new label in the member passed
    // by reference. `symbol` is a pointer to a pointer so that it can be null: the streak passes
    // &flame_, the week passes nullptr and gets no symbol.
    const auto figure = [content](PlainTextBlock*& value, SymbolImage** symbol, const char* labelKey) {
        auto* block = new QVBoxLayout;
        block->setContentsMargins(0, 0, 0, 0);
        block->setSpacing(4);
        auto* valueRow = new QHBoxLayout;
        valueRow->setContentsMargins(0, 0, 0, 0);
        valueRow->setSpacing(6);
        if (symbol != nullptr) {
            *symbol = new SymbolImage(QStringLiteral("flame.fill"), content);
            (*symbol)->setPointSize(14);
            valueRow->addWidget(*symbol, 0, Qt::AlignVCenter);
        }
        value = new PlainTextBlock({}, TavrinTextStyle::metricLarge, {}, content);
        value->setLineLimit(1);
        valueRow->addWidget(value, 0, Qt::AlignVCenter);
        valueRow->addStretch(1);
        block->addLayout(valueRow);
        block->addWidget(new TavrinEyebrow(qs(loc(labelKey)), std::nullopt, content));
        return block;
    };
    // The same stretch for both, so that the two figures share the width alike.
    figures->addLayout(figure(streak_, &flame_, "focus.stats.streak"), 1);
    figures->addLayout(figure(week_, nullptr, "focus.stats.week"), 1);
    stack->addLayout(figures);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new TavrinPageCard(18, content, this));
    // As tall as the width makes it: the verdict wraps in a narrow column,
    // and a height capped at the unwrapped one would cut the figures below.
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);

    // Generic because it serves two publishers; the value is ignored and apply() reads everything
    // again. The session count is not shown from here, since the big figure comes from the plan,
    // but a change of it refreshes the week's minutes.
    const auto changed = [this](const auto&) { apply(); };
    subscriptions_.add(pomodoro_.currentStreakDays().subscribeChanges(changed));
    subscriptions_.add(pomodoro_.completedSessionsToday().subscribeChanges(changed));
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes changes) {
        if ((changes & ViewEnvironment::themeChanged) != 0) {
            apply();
        }
    });
    // Must come last: it writes to every label, to the bars and to the divider made above.
    apply();
}

FocusPlanCard::~FocusPlanCard() = default;

void FocusPlanCard::setPlan(FocusDayPlan plan) {
    // The page may hand over the same plan many times. An equal one ends here and saves the
    // rebuilt colours and the walk through the history.
    if (plan == plan_) {
        return;
    }
    plan_ = plan;
    apply();
}

std::vector<QColor> FocusPlanCard::barColors() const {
    return bars_->colors;
}

// Refreshes the whole card, with no tracking of what changed. It relies on the constructor having
// made all the pieces and may run any number of times.
void FocusPlanCard::apply() {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    count_->setText(QString::number(plan_.completedToday));
    count_->setColor(plan_.isGoalReached() ? theme.successText() : theme.textPrimary());
    ofGoal_->setText(qs(loc("focus.plan.ofGoal", LocCount{plan_.dailyGoal}, plan_.dailyGoal)));
    ofGoal_->setColor(theme.textSecondary());

    std::vector<QColor> colors;
    // A goal of zero or less gives no bars.
    for (int i = 0; i < std::max(plan_.dailyGoal, 0); ++i) {
        // Each case adds exactly one colour, which keeps the number of bars equal to the goal. A
        // new fill kind needs its own case here, or its bar would be missing from the row.
        switch (goalBarFill(i, plan_.completedToday, plan_.dailyGoal)) {
        case FocusGoalBarFill::track:
            colors.push_back(toQColor(theme.track()));
            break;
        case FocusGoalBarFill::accent:
            colors.push_back(toQColor(theme.accent()));
            break;
        case FocusGoalBarFill::success:
            colors.push_back(toQColor(theme.success()));
            break;
        }
    }
    bars_->colors = std::move(colors);
    bars_->update();

    verdict_->setText(qs(plan_.message()));
    verdict_->setColor(plan_.exceedsGoal() ? theme.warningText() : theme.textSecondary());
    QPalette palette = divider_->palette();
    palette.setColor(QPalette::Window, toQColor(theme.hairline()));
    divider_->setPalette(palette);

    const auto streak = pomodoro_.currentStreakDays().get();
    streak_->setText(QString::number(streak));
    streak_->setColor(theme.textPrimary());
    // The flame is lit in the accent colour from a streak of one day on and is dimmed at zero.
    flame_->setColor(toQColor(streak > 0 ? theme.accentText() : theme.textTertiary()));
    // Summed in 64 bits and capped before the cast, since duration() is given an int: a sum of
    // 3,000,000,000 minutes would not fit 32 bits and is shown as 1,000,000,000.
    std::int64_t weekMinutes = 0;
    for (const auto& record :
         pomodoro_.history().recentRecords(7, ViewTiming::clock().now(), pomodoro_.dailyGoal())) {
        weekMinutes += record.focusMinutes;
    }
    week_->setText(
        qs(FocusDateText::duration(static_cast<int>(std::min<std::int64_t>(weekMinutes, 1'000'000'000)))));
    week_->setColor(theme.textPrimary());
}

#include "FocusPlanCard.moc"
