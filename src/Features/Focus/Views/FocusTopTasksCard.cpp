/*
 * Lists the tasks with the most focus time as lines of title and duration inside a page card. A
 * change of the task list, of the timer's state or of today's session count runs refresh(), which
 * reads the session log, has the page model pick the entries and rebuilds the lines when the
 * entries differ. refresh() ends in apply(), which colours the labels, while a theme change runs
 * apply() alone. The label lists point into the row widgets, so rows and labels have to be
 * replaced together.
 */
#include "Features/Focus/Views/FocusTopTasksCard.h"

#include "Core/Localization/Loc.h"
#include "Features/Focus/Pomodoro/Services/FocusSessionLog.h"
#include "Features/Focus/Services/PomodoroTimerService.h"
#include "Features/Focus/Services/TaskManagerService.h"
#include "Features/Focus/ViewModels/FocusDateText.h"
#include "Platform/Clock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinEyebrow.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinPageCard.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/ViewTiming.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

FocusTopTasksCard::FocusTopTasksCard(TaskManagerService& tasks, PomodoroTimerService& pomodoro,
                                     QWidget* parent)
    : QWidget(parent), tasks_(tasks), pomodoro_(pomodoro) {
    setAttribute(Qt::WA_TranslucentBackground);
    auto* content = new QWidget;
    rows_ = new QVBoxLayout(content);
    rows_->setContentsMargins(0, 0, 0, 0);
    rows_->setSpacing(8);
    rows_->addWidget(
        new TavrinEyebrow(QString::fromStdString(loc("focus.stats.topTasks")), std::nullopt, content));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new TavrinPageCard(18, content, this));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);

    // The published value is ignored, since refresh() reads the services again. That lets one
    // generic handler serve three publishers with different value types.
    const auto changed = [this](const auto&) { refresh(); };
    subscriptions_.add(tasks_.tasks().subscribeChanges(changed));
    subscriptions_.add(pomodoro_.currentState().subscribeChanges(changed));
    subscriptions_.add(pomodoro_.completedSessionsToday().subscribeChanges(changed));
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes changes) {
        if ((changes & ViewEnvironment::themeChanged) != 0) {
            apply();
        }
    });
    refresh();
}

FocusTopTasksCard::~FocusTopTasksCard() = default;

void FocusTopTasksCard::refresh() {
    std::vector<FocusPageModel::TopTask> entries;
    const double now = ViewTiming::clock().now();
    // Without a window the log is not read and the entries stay empty.
    if (const auto window = FocusPageModel::topTasksWindow(now, TavrinCalendarModel::appCalendar())) {
        entries = FocusPageModel::topTasks(pomodoro_.sessionLog().sessions(window->first, window->second),
                                           [this](const std::string& id) -> std::optional<std::string> {
                                               if (auto task = tasks_.task(id)) {
                                                   return task->title;
                                               }
                                               return std::nullopt;
                                           });
    }
    // Equal entries keep their labels, so a timer change that adds no focus time costs no rebuild.
    // An empty result passes on even when nothing changed: on the first call both lists are empty,
    // and the card still has to be hidden below.
    if (entries == entries_ && !rowWidgets_.empty()) {
        return;
    }
    entries_ = std::move(entries);
    // Deleting a row deletes its two labels with it, so titles_ and durations_ hold dangling
    // pointers until they are cleared below.
    for (auto* row : rowWidgets_) {
        delete row;
    }
    rowWidgets_.clear();
    titles_.clear();
    durations_.clear();
    for (const auto& entry : entries_) {
        auto* row = new QWidget;
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        auto* title =
            new PlainTextBlock(QString::fromStdString(entry.title), TavrinTextStyle::callout, {}, row);
        title->setLineLimit(1);
        // The title's own width is ignored, so a long title cannot widen the card; it gets what
        // the duration leaves.
        title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        line->addWidget(title, 1);
        // The cap is applied in 64 bits before the cast: 1,000,000,000 still fits a 32-bit int,
        // whose limit is 2,147,483,647.
        auto* duration = new PlainTextBlock(QString::fromStdString(FocusDateText::duration(static_cast<int>(
                                                std::min<std::int64_t>(entry.minutes, 1'000'000'000)))),
                                            TavrinTextStyle::metric, {}, row);
        line->addWidget(duration, 0);
        rows_->addWidget(row);
        rowWidgets_.push_back(row);
        titles_.push_back(title);
        durations_.push_back(duration);
    }
    // Showing a widget that has no parent would open it as a window of its own.
    if (parentWidget() != nullptr) {
        setVisible(!entries_.empty());
    }
    apply();
}

void FocusTopTasksCard::apply() {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    for (auto* title : titles_) {
        title->setColor(theme.textPrimary());
    }
    for (auto* duration : durations_) {
        duration->setColor(theme.textSecondary());
    }
}
