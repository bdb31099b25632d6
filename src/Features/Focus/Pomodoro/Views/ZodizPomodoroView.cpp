/*
 * Lays out the timer page as a ring card, a session card and, if the width rules grant it, a tasks
 * column, and follows the timer and task services. Published values reach the page by two paths:
 * refreshTime for the remaining time and total duration, which touches only the ring, the time and
 * the card's accessible name, and refresh for the rest, which also renews captions, dots, counts
 * and badges and places the ring again. refresh runs refreshTime as one of its steps. The
 * constructor must build the cards before either path can run in full. Sizes, looks and cycle
 * positions come from ZodizPomodoroRules.
 */
#include "Features/Focus/Pomodoro/Views/ZodizPomodoroView.h"

#include "Core/Localization/Loc.h"
#include "Features/Focus/Pomodoro/Views/ZodizFittingRow.h"
#include "Features/Focus/Services/PomodoroTimerService.h"
#include "Features/Focus/Services/TaskManagerService.h"
#include "Features/Focus/Views/ZodizFocusField.h"
#include "Features/Focus/Views/ZodizFocusTasksColumn.h"
#include "Shared/UIComponents/DesignSystem/Components/TavrinCaptionStyle.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinBadge.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinCard.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinEyebrow.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinRing.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/PlainText.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <chrono>
#include <cmath>

namespace R = ZodizPomodoroRules;

namespace {

constexpr double kCardRadius = 14;
constexpr int kDotSide = 6;
constexpr int kDotSpacing = 4;
// Seconds from the start of 1970 to the start of 2001 in UTC; now() subtracts it, so a Unix time
// of 978307260 becomes 60.
constexpr double kUnixTo2001 = 978307200;

QString text(const std::string& value) {
    return QString::fromStdString(value);
}

int pixels(double value) {
    return static_cast<int>(std::lround(value));
}

QHBoxLayout* row(QWidget* widget, int spacing) {
    auto* layout = new QHBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

void addSpacer(QBoxLayout* layout, int minimum) {
    layout->addSpacerItem(new QSpacerItem(minimum, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
}

// Sets `style` on `block`, made smaller (down to `minimumScale` of its size)
// when its text would not fit `width` on one line.
void shrinkToFit(PlainTextBlock* block, TavrinTextStyle style, int width, double minimumScale) {
    // Begins from the full size on each call, so a text that was shrunk before grows back once it
    // fits. The natural width is read after the style is set, because it depends on it.
    block->setTextStyle(style);
    const int natural = block->naturalWidth();
    if (natural > width && natural > 0) {
        // Down to a half point that fits, as the text styles land on half points.
        const double fitting = style.size * static_cast<double>(width - 1) / natural;
        // A size of 24 with a natural width of 120 in a width of 101 gives 24 * 100 / 120 = 20. In
        // a width of 61 it gives 12, but with a minimumScale of 0.7 the floor of 16.8 wins and the
        // text may still be too wide.
        style.size = std::max(style.size * minimumScale, std::floor(fitting * 2) / 2);
        block->setTextStyle(style);
    }
}

std::string cycleText(const PomodoroTimerService& timer, int index) {
    const auto perCycle = static_cast<int>(timer.sessionsPerCycle());
    return loc("pomodoro.cycleInfo", LocCount{perCycle}, perCycle, index, perCycle);
}

} // namespace

// The ring card's inside: it measures what it is given and places the ring
// of the side the rules choose, the time and caption over it, and the block
// line under it, all centred.
class ZodizPomodoroView::RingContent final : public QWidget {
    Q_OBJECT

public:
    explicit RingContent(ZodizPomodoroView& page) : page_(page) {
        setAttribute(Qt::WA_TranslucentBackground);
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        page_.refreshTime();
        place();
    }

public:
    void place() {
        const double d = R::ringDiameter(width(), height());
        page_.diameter_ = d;
        const int blockHeight = page_.block_->sizeHint().height();
        const double total = d + 6 + blockHeight;
        const double top = (height() - total) / 2;
        const double left = (width() - d) / 2;
        page_.ring_->setGeometry(pixels(left), pixels(top), pixels(d), pixels(d));
        // Leaves 10 on each side inside the ring's diameter. refreshTime uses the same d - 20, and
        // the two must stay equal, or the time could change size on the next tick.
        const int textWidth = pixels(d - 20);
        shrinkToFit(page_.time_, TavrinTextStyle::display(R::timeTextSize(d)), textWidth, 0.7);
        shrinkToFit(page_.caption_, TavrinCaptionStyle::eyebrowStyle, textWidth, 0.7);
        shrinkToFit(page_.block_, TavrinTextStyle::metric, width(), 0.8);
        // Heights are read only after shrinkToFit, since a smaller style makes a lower line.
        const int timeHeight = page_.time_->sizeHint().height();
        const int captionHeight = page_.caption_->sizeHint().height();
        const double textTop = top + (d - (timeHeight + 2 + captionHeight)) / 2;
        page_.time_->setGeometry(pixels((width() - textWidth) / 2.0), pixels(textTop), textWidth, timeHeight);
        page_.caption_->setGeometry(pixels((width() - textWidth) / 2.0), pixels(textTop) + timeHeight + 2,
                                    textWidth, captionHeight);
        page_.block_->setGeometry(0, pixels(top + d + 6), width(), blockHeight);
    }

private:
    ZodizPomodoroView& page_;
};

// The dots of the cycle, painted from the rules.
class ZodizPomodoroView::CycleDots final : public QWidget {
    Q_OBJECT

public:
    void set(std::vector<QColor> colors) {
        colors_ = std::move(colors);
        // The gap after the last dot is taken off: four dots give 4 * 10 - 4 = 36 wide.
        setFixedSize(static_cast<int>(colors_.size()) * (kDotSide + kDotSpacing) - kDotSpacing, kDotSide);
        update();
    }
    const std::vector<QColor>& colors() const { return colors_; }
    QSize sizeHint() const override { return size(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        for (std::size_t i = 0; i < colors_.size(); ++i) {
            painter.setBrush(colors_[i]);
            painter.drawEllipse(
                QRectF(static_cast<double>(i) * (kDotSide + kDotSpacing), 0, kDotSide, kDotSide));
        }
    }

private:
    std::vector<QColor> colors_;
};

ZodizPomodoroView::ZodizPomodoroView(PomodoroTimerService& pomodoroService, TaskManagerService& tasks,
                                     SettingsManagerProtocol& settings, double availableWidth,
                                     std::function<double()> now, QWidget* parent)
    : QWidget(parent), pomodoro_(pomodoroService), tasks_(tasks), settings_(settings), now_(std::move(now)),
      widths_(R::widths(availableWidth)) {
    setObjectName(QStringLiteral("zodizPomodoroView"));
    setAttribute(Qt::WA_TranslucentBackground);

    auto* layout = row(this, static_cast<int>(R::kCardGap));
    ringCard_ = new TavrinCard(makeRingCard(), 0.0, kCardRadius, false, false);
    ringCard_->setObjectName(QStringLiteral("zodizPomodoroRingCard"));
    // Fixed from the availableWidth given at creation; resizeEvent refits the rows but leaves the
    // card widths alone.
    ringCard_->setFixedWidth(pixels(widths_.ringCard));
    ringCard_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    layout->addWidget(ringCard_);
    sessionCard_ = new TavrinCard(makeSessionCard(), 12.0, kCardRadius, false, false);
    sessionCard_->setObjectName(QStringLiteral("zodizPomodoroSessionCard"));
    sessionCard_->setFixedWidth(pixels(widths_.sessionCard));
    sessionCard_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    layout->addWidget(sessionCard_);
    if (widths_.showsTaskColumn) {
        tasksColumn_ = new ZodizFocusTasksColumn(tasks_, pomodoro_, now_);
        tasksCard_ = new TavrinCard(tasksColumn_, 10.0, kCardRadius, false, false);
        tasksCard_->setObjectName(QStringLiteral("zodizPomodoroTasksCard"));
        tasksCard_->setFixedWidth(pixels(widths_.taskColumn));
        tasksCard_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        layout->addWidget(tasksCard_);
    }

    // A generic lambda, so one callback fits publishers of different value types; the value is
    // ignored because refresh reads the services itself.
    const auto follow = [this](const auto&) { refresh(); };
    // pending_ is rebuilt before the redraw on a change of state or of the task list; a tick does
    // not rebuild it.
    subscriptions_.add(pomodoro_.currentState().subscribeChanges([this](const PomodoroState&) {
        refreshPending();
        refresh();
    }));
    // The tick: only the ring and its time change.
    subscriptions_.add(pomodoro_.timeRemaining().subscribeChanges([this](double) { refreshTime(); }));
    subscriptions_.add(pomodoro_.totalDuration().subscribeChanges([this](double) { refreshTime(); }));
    subscriptions_.add(pomodoro_.configuration().subscribeChanges(follow));
    subscriptions_.add(pomodoro_.completedSessionsToday().subscribeChanges(follow));
    subscriptions_.add(pomodoro_.currentStreakDays().subscribeChanges(follow));
    subscriptions_.add(pomodoro_.sessionsCompletedInCycle().subscribeChanges(follow));
    subscriptions_.add(pomodoro_.focusIntention().subscribeChanges(follow));
    subscriptions_.add(pomodoro_.activeTaskID().subscribeChanges(follow));
    subscriptions_.add(tasks_.tasks().subscribeChanges([this](const auto&) {
        refreshPending();
        refresh();
    }));
    // Text scale matters as well as theme here, because fitted sizes and row choices depend on
    // text widths.
    subscriptions_.add(ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes changes) {
        if ((changes & (ViewEnvironment::themeChanged | ViewEnvironment::textScaleChanged)) != 0) {
            refresh();
        }
    }));
    refreshPending();
    refresh();
}

ZodizPomodoroView::~ZodizPomodoroView() = default;

// Uses the caller's clock when one was given, otherwise the system clock, in seconds since the
// start of 2001. The result can be fractional.
double ZodizPomodoroView::now() const {
    if (now_) {
        return now_();
    }
    const auto since1970 = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(since1970).count() - kUnixTo2001;
}

// The pieces have no layout: RingContent::place sets their geometry. The ring is created first
// because later siblings are stacked above earlier ones, so the time and caption draw over it.
QWidget* ZodizPomodoroView::makeRingCard() {
    ringContent_ = new RingContent(*this);
    ring_ = new TavrinRing(0, TavrinRingPhase::idle, std::nullopt, ringContent_);
    time_ = new PlainTextBlock({}, TavrinTextStyle::display(24), {}, ringContent_);
    time_->setObjectName(QStringLiteral("zodizPomodoroTime"));
    time_->setLineLimit(1);
    time_->setAlignment(Qt::AlignHCenter);
    caption_ = new TavrinEyebrow({}, std::nullopt, ringContent_);
    caption_->setAlignment(Qt::AlignHCenter);
    block_ = new PlainTextBlock({}, TavrinTextStyle::metric, {}, ringContent_);
    block_->setObjectName(QStringLiteral("zodizPomodoroBlock"));
    block_->setLineLimit(1);
    block_->setAlignment(Qt::AlignHCenter);
    return ringContent_;
}

QWidget* ZodizPomodoroView::makeSessionCard() {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(makeStatusRow());
    column->addSpacerItem(new QSpacerItem(0, 4, QSizePolicy::Minimum, QSizePolicy::Expanding));
    column->addWidget(makeIntentionRow());
    column->addSpacerItem(new QSpacerItem(0, 4, QSizePolicy::Minimum, QSizePolicy::Expanding));
    column->addWidget(makeContextRow());
    column->addSpacerItem(new QSpacerItem(0, 4, QSizePolicy::Minimum, QSizePolicy::Expanding));
    column->addWidget(makeControlsRow());
    return content;
}

// Builds four versions of the line, richest first: title, dots and streak; title, count and
// streak; title and count; title alone. That makes four titles, two counts and two badges,
// gathered in vectors so that refresh can update every copy, shown or not.
QWidget* ZodizPomodoroView::makeStatusRow() {
    statusRow_ = new ZodizFittingRow;
    statusRow_->setObjectName(QStringLiteral("zodizPomodoroStatusRow"));
    statusRow_->setFixedHeight(18);
    const auto eyebrow = [this] {
        auto* made = new TavrinEyebrow({});
        statusEyebrows_.push_back(made);
        return made;
    };
    const auto count = [this] {
        auto* made = new PlainTextBlock({}, TavrinTextStyle::metric, {});
        made->setLineLimit(1);
        made->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        cycleCounts_.push_back(made);
        return made;
    };
    const auto badge = [this] {
        auto* made = new TavrinBadge({}, TavrinBadge::Kind::accent, QStringLiteral("flame.fill"));
        made->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        streakBadges_.push_back(made);
        return made;
    };
    for (int alternative = 0; alternative < 4; ++alternative) {
        auto* line = new QWidget;
        auto* layout = row(line, 8);
        layout->addWidget(eyebrow(), 0, Qt::AlignVCenter);
        addSpacer(layout, alternative == 3 ? 0 : 4);
        if (alternative == 0) {
            dots_ = new CycleDots;
            layout->addWidget(dots_, 0, Qt::AlignVCenter);
        } else if (alternative < 3) {
            layout->addWidget(count(), 0, Qt::AlignVCenter);
        }
        if (alternative < 2) {
            layout->addWidget(badge(), 0, Qt::AlignVCenter);
        }
        statusRow_->addAlternative(line);
    }
    return statusRow_;
}

// statusEyebrows_ is filled in the order of the alternatives, so the shown index picks the visible
// title. The max guards against the -1 that shownIndex gives before anything has been chosen.
TavrinEyebrow* ZodizPomodoroView::statusEyebrow() const {
    return statusEyebrows_.at(static_cast<std::size_t>(std::max(statusRow_->shownIndex(), 0)));
}

std::vector<QColor> ZodizPomodoroView::cycleDotColors() const {
    return dots_->colors();
}

// The badge of the first version, which may be hidden at the current width; both badges get the
// same texts in refresh.
TavrinBadge* ZodizPomodoroView::streakBadge() const {
    return streakBadges_.front();
}

void ZodizPomodoroView::refreshPending() {
    pending_ = ZodizFocusTasksColumn::pending(tasks_, now());
}

void ZodizPomodoroView::refreshTime() {
    // ringCard_ is still unset while the card is being built around the ring content, so a call in
    // that span does nothing.
    if (ring_ == nullptr || ringCard_ == nullptr) {
        return;
    }
    const TavrinTheme theme = ViewEnvironment::theme(this);
    const PomodoroState state = pomodoro_.currentState().get();
    const bool celebration =
        R::isGoalCelebration(state, static_cast<int>(pomodoro_.completedSessionsToday().get()),
                             static_cast<int>(pomodoro_.dailyGoal()));
    const auto look = R::stateLook(theme, state, celebration);
    ring_->setPhase(look.ringPhase);
    ring_->setProgress(R::ringProgress(state, celebration, pomodoro_.progressRatio()));
    const double d = R::ringDiameter(ringContent_->width(), ringContent_->height());
    // Set before shrinkToFit, which measures it. On a tick only the text size may change; the
    // geometry stays as place() left it.
    time_->setText(text(pomodoro_.formattedTime()));
    shrinkToFit(time_, TavrinTextStyle::display(R::timeTextSize(d)), pixels(d - 20), 0.7);
    time_->setColor(theme.textPrimary());
    // Named again on each tick, so a screen reader hears the time shown; only texts are joined.
    ringCard_->setAccessibleName(time_->text() + QLatin1Char(' ') + caption_->text() + QLatin1Char(' ') +
                                 block_->text());
}

// Order matters here: caption and block texts are set before refreshTime, which joins them into
// the card's accessible name, and place() follows once the texts it measures are in.
void ZodizPomodoroView::refresh() {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    const PomodoroState state = pomodoro_.currentState().get();
    const int perCycle = static_cast<int>(pomodoro_.sessionsPerCycle());
    const int inCycle = static_cast<int>(pomodoro_.sessionsCompletedInCycle().get());
    // The same test as in refreshTime, so the caption and the ring agree on whether the goal is
    // being celebrated.
    const bool celebration =
        R::isGoalCelebration(state, static_cast<int>(pomodoro_.completedSessionsToday().get()),
                             static_cast<int>(pomodoro_.dailyGoal()));
    const auto look = R::stateLook(theme, state, celebration);
    const int index = R::cycleIndex(inCycle, perCycle);

    caption_->setText(text(loc(look.labelKey)));
    caption_->setCallerColor(look.color);
    block_->setText(text(loc("pomodoro.block", index, perCycle)));
    block_->setColor(theme.textSecondary());
    refreshTime();
    const QString cycle = text(cycleText(pomodoro_, index));
    ringContent_->place();

    for (auto* eyebrow : statusEyebrows_) {
        eyebrow->setText(text(state.localizedTitle()));
        eyebrow->setCallerColor(look.color);
    }
    std::vector<QColor> colors;
    for (const auto& dot : R::cycleDots(state, inCycle, perCycle)) {
        QColor color = toQColor(dot.filled ? theme.accent() : theme.track());
        // Multiplies the colour's own alpha instead of replacing it: a track colour at 0.5 with a
        // dot opacity of 0.5 ends at 0.25.
        color.setAlphaF(static_cast<float>(color.alphaF() * dot.opacity));
        colors.push_back(color);
    }
    dots_->set(std::move(colors));
    dots_->setToolTip(plainToolTip(cycle));
    dots_->setAccessibleName(cycle);
    for (auto* count : cycleCounts_) {
        count->setText(text(loc("pomodoro.cycleShort", index, perCycle)));
        count->setColor(theme.textSecondary());
        count->setToolTip(plainToolTip(cycle));
        count->setAccessibleName(cycle);
    }
    const QString streak = QString::number(pomodoro_.currentStreakDays().get());
    for (auto* badge : streakBadges_) {
        badge->setText(streak);
        badge->setToolTip(plainToolTip(text(loc("pomodoro.streak"))));
        badge->setAccessibleName(text(loc("pomodoro.streak")));
    }
    // Must come after the texts: a streak going from 9 to 10 widens the line and can move the
    // choice to a later version.
    statusRow_->refit();

    refreshIntention();
    refreshContext();
    refreshControls();
}

void ZodizPomodoroView::mousePressEvent(QMouseEvent* event) {
    // A click that no control takes ends the editing of the intention.
    setInputFocused(false);
    // The base handler ignores the event, so the press still travels on to the parent widget.
    QWidget::mousePressEvent(event);
}

void ZodizPomodoroView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    statusRow_->refit();
    controlsRow_->refit();
}

#include "ZodizPomodoroView.moc"
