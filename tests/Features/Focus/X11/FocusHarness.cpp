// The focus page and its options tab on the real desktop: the application's
// own composition root in a test run (its own defaults suite and data
// folder), with the real task list and timer, showing both in one window
// until the hub shows them itself:
//
//   tavrin_focus_harness
//
// Once the window shows it prints where the add field and a blank spot of
// the page lie, as "add-field X Y" and "page-blank X Y" in screen
// coordinates, then one JSON line ({"state": …, "tasks": [titles]}) at
// every change of the timer's state or of the task list. SIGTERM, SIGINT or
// SIGHUP end it with the application's ordered shutdown.
#include "App/AppDelegate.h"
#include "App/X11/HarnessProcess.h"
#include "Core/Architecture/TavrinLog.h"
#include "Core/Modules/ModuleRegistry.h"
#include "Core/SystemServices/SettingsManager.h"
#include "Features/Focus/Services/PomodoroTimerService.h"
#include "Features/Focus/Services/TaskManagerService.h"
#include "Features/Focus/Views/FocusOptionsView.h"
#include "Features/Focus/Views/FocusWindowView.h"
#include "Platform/Linux/Qt/TimerfdBootTimeScheduler.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QTimer>
#include <QWidget>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <memory>
#include <string>

namespace {

void printLine(const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void printState(PomodoroTimerService& pomodoro, TaskManagerService& tasks) {
    nlohmann::json titles = nlohmann::json::array();
    for (const auto& task : tasks.tasks().get()) {
        titles.push_back(task.title);
    }
    const auto& state = pomodoro.currentState().get();
    printLine(nlohmann::json{{"state", std::string(state.titleKey())}, {"tasks", titles}}.dump());
}

void printPoint(const char* name, QPoint point) {
    printLine(std::string(name) + " " + std::to_string(point.x()) + " " + std::to_string(point.y()));
}

} // namespace

int main(int argc, char** argv) {
    HarnessProcess process(argc, argv);
    QApplication& app = process.app();

    AppDelegate delegate;
    // The window and the subscriptions go before the services do.
    std::unique_ptr<QWidget> window;
    std::unique_ptr<platform::TimerfdBootTimeScheduler> bootTime;
    platform::SubscriptionSet watched;
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &app, [&] {
        watched.cancelAll();
        window.reset();
        bootTime.reset();
        delegate.applicationWillTerminate();
    });

    launchHarnessAtLogin(delegate);

    auto& tasks = TaskManagerService::shared();
    auto& pomodoro = PomodoroTimerService::shared();
    bootTime = std::make_unique<platform::TimerfdBootTimeScheduler>(TavrinLog::app());

    window = std::make_unique<QWidget>();
    ViewEnvironment::setTheme(window.get(), TavrinTheme::dark());
    ViewEnvironment::setIsWindow(window.get(), true);
    auto* layout = new QHBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    auto* page = new FocusWindowView(tasks, pomodoro, *bootTime, window.get());
    layout->addWidget(page, 1);
    auto* options = new QScrollArea(window.get());
    options->setWidgetResizable(true);
    options->setFrameShape(QFrame::NoFrame);
    options->setWidget(new FocusOptionsView(SettingsManager::shared(), ModuleRegistry::shared()));
    options->setFixedWidth(400);
    layout->addWidget(options);
    window->setWindowTitle(QStringLiteral("Tavrin focus"));
    window->resize(1280, 800);
    window->move(0, 0);
    window->show();
    window->activateWindow();

    watched.add(pomodoro.currentState().subscribeChanges(
        [&pomodoro, &tasks](const PomodoroState&) { printState(pomodoro, tasks); }));
    watched.add(tasks.tasks().subscribeChanges(
        [&pomodoro, &tasks](const std::vector<TaskItem>&) { printState(pomodoro, tasks); }));

    // Told once the window has its place on the screen.
    QTimer::singleShot(500, page, [page] {
        QLineEdit* field = page->addField();
        printPoint("add-field", field->mapToGlobal(field->rect().center()));
        printPoint("page-blank", page->mapToGlobal(QPoint(12, 12)));
        printState(PomodoroTimerService::shared(), TaskManagerService::shared());
        TavrinLog::app().info("Arnés del foco listo");
    });

    return QApplication::exec();
}
