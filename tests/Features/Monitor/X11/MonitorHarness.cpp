// The monitor's pages on the real desktop: the application's own
// composition root in a test run (its own defaults suite and data folder, no
// hardware written), with the real readers and services, showing the chosen
// page:
//
//   tavrin_monitor_harness --page monitor|performance
//
// "monitor" shows the hub's monitor page in a window of its own (until the
// hub shows it itself); it says in the log when its high-load pill appears
// and goes. "performance" opens the application's own notch panel, expanded
// and pinned on its system-monitor page, as the user would, and says in the
// log once that page shows its processor card. Every snapshot the metrics
// service publishes is printed on standard output as one line of its JSON.
// SIGTERM, SIGINT or SIGHUP end it with the application's ordered shutdown.
#include "App/AppDelegate.h"
#include "App/X11/HarnessProcess.h"
#include "Core/Architecture/TavrinLog.h"
#include "Core/Architecture/ZodizPanelCoordinator.h"
#include "Core/Localization/Loc.h"
#include "Core/Modules/ModuleRegistry.h"
#include "Features/Monitor/Services/SystemMonitorService.h"
#include "Features/Monitor/Views/MetricGaugeCardView.h"
#include "Features/Monitor/Views/MonitorWindowView.h"
#include "Features/Monitor/Views/SensorsDashboardView.h"
#include "Features/Monitor/Views/ZodizPerformanceView.h"
#include "Features/ZodizOverlay/ViewModels/ZodizOverlayViewModel.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"

#include <QApplication>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

namespace {

constexpr const char* kPageArgument = "--page";

// Whether the notch shows its performance page on screen with the processor card.
bool notchShowsProcessorCard() {
    const QString processor = QString::fromStdString(loc("perf.cpu"));
    for (QWidget* widget : QApplication::allWidgets()) {
        auto* page = dynamic_cast<ZodizPerformanceView*>(widget);
        if (page == nullptr || !page->isVisible()) {
            continue;
        }
        for (auto* card : page->dashboard()->cards()) {
            if (card->isVisible() && card->reading().title == processor) {
                return true;
            }
        }
    }
    return false;
}

// Opens the notch on its system-monitor page, pinned so that no pointer
// leaving closes it.
bool openNotchOnPerformancePage() {
    if (!ZodizPanelCoordinator::hasShared()) {
        return false;
    }
    auto* viewModel = dynamic_cast<ZodizOverlayViewModel*>(ZodizPanelCoordinator::shared().viewModel());
    if (viewModel == nullptr) {
        return false;
    }
    auto& registry = ModuleRegistry::shared();
    registry.setActive(TavrinModuleID::zodiz, true);
    registry.setActive(TavrinModuleID::monitor, true);
    viewModel->selectPage(ZodizPage::systemMonitor);
    if (!viewModel->isPinned().get()) {
        viewModel->togglePin();
    }
    viewModel->expand();
    return true;
}

} // namespace

int main(int argc, char** argv) {
    HarnessProcess process(argc, argv);
    QApplication& app = process.app();

    std::optional<std::string> page;
    const QStringList arguments = QCoreApplication::arguments();
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const std::string argument = arguments[i].toStdString();
        if (argument == kPageArgument && i + 1 < arguments.size()) {
            page = arguments[++i].toStdString();
            continue;
        }
        page.reset();
        break;
    }
    if (!page || (*page != "monitor" && *page != "performance")) {
        TavrinLog::app().error("Uso: tavrin_monitor_harness --page monitor|performance");
        return 2;
    }

    AppDelegate delegate;
    // The page and the subscriptions go before the services do.
    std::unique_ptr<QWidget> window;
    std::unique_ptr<QTimer> watch;
    platform::Subscription snapshots;
    platform::Subscription pill;
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &app, [&] {
        watch.reset();
        pill = {};
        snapshots = {};
        window.reset();
        delegate.applicationWillTerminate();
    });

    launchHarnessAtLogin(delegate);

    SystemMonitorService& monitor = SystemMonitorService::shared();
    snapshots = monitor.metrics().subscribeChanges([](const SystemMetricsData& metrics) {
        const std::string line = metrics.toJSON().dump() + "\n";
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fflush(stdout);
    });

    if (*page == "monitor") {
        window = std::make_unique<QWidget>();
        ViewEnvironment::setTheme(window.get(), TavrinTheme::dark());
        ViewEnvironment::setIsWindow(window.get(), true);
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        auto* view = new MonitorWindowView(window.get());
        layout->addWidget(view);
        window->resize(900, 900);
        // Asked after the page has drawn the sample: its own redraw was
        // posted first, from the subscription it made first.
        auto shown = std::make_shared<bool>(false);
        pill = monitor.cpuTrace().subscribeChanges([view, shown](const MonitorTrace&) {
            QMetaObject::invokeMethod(
                view,
                [view, shown] {
                    if (view->showsHighPill() != *shown) {
                        *shown = view->showsHighPill();
                        TavrinLog::app().info(*shown ? "Monitor: se muestra la píldora de carga alta"
                                                     : "Monitor: se oculta la píldora de carga alta");
                    }
                },
                Qt::QueuedConnection);
        });
        window->setWindowTitle(QStringLiteral("Tavrin monitor"));
        window->show();
    } else {
        if (!openNotchOnPerformancePage()) {
            TavrinLog::app().error("Arnés del monitor: no hay panel del notch que abrir");
            return 1;
        }
        // The panel opens along its own motion; told once it shows the card.
        watch = std::make_unique<QTimer>();
        watch->setInterval(100);
        QObject::connect(watch.get(), &QTimer::timeout, watch.get(), [&watch] {
            if (notchShowsProcessorCard()) {
                watch->stop();
                TavrinLog::app().info("Monitor: el notch muestra la tarjeta del procesador");
            }
        });
        watch->start();
    }
    TavrinLog::app().info("Arnés del monitor listo: %{public}s", page->c_str());

    return QApplication::exec();
}
