// The monitor's pages on the real desktop before the hub shows them: the
// application's own composition root in a test run (its own defaults suite
// and data folder, no hardware written), with the real readers and
// services, and one window showing the chosen page:
//
//   tavrin_monitor_harness --page monitor|performance
//
// Every snapshot the metrics service publishes is printed on standard
// output as one line of its JSON. The monitor page also says in the log
// when its high-load pill appears and goes. SIGTERM, SIGINT or SIGHUP end it
// with the application's ordered shutdown.
#include "App/AppDelegate.h"
#include "App/UnixSignalWatcher.h"
#include "Core/Architecture/TavrinEnvironment.h"
#include "Core/Architecture/TavrinLog.h"
#include "Core/Modules/ModuleRegistry.h"
#include "Features/Monitor/Services/SystemMonitorService.h"
#include "Features/Monitor/Views/MonitorWindowView.h"
#include "Features/Monitor/Views/ZodizPerformanceView.h"
#include "Platform/Linux/SystemClock.h"
#include "Platform/Logger.h"
#include "Shared/Models/LegalAcceptance.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"

#include <QApplication>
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

// The notch's expanded width less its margins, as the notch gives its pages.
constexpr double kPerformanceWidth = 520 - 32;

} // namespace

int main(int argc, char** argv) {
    // Before anything reads the environment: whoever starts it, it never
    // touches the user's own defaults or data.
    setenv(TavrinEnvironment::kTestDetectionVariable, "", 0);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavrin"));
    QApplication::setQuitOnLastWindowClosed(false);
    platform::LogHub::shared().addSink(std::make_shared<platform::StderrLogSink>());
    UnixSignalWatcher signals([](int) { QCoreApplication::exit(0); });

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
    platform::Subscription snapshots;
    platform::Subscription pill;
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &app, [&] {
        pill = {};
        snapshots = {};
        window.reset();
        delegate.applicationWillTerminate();
    });

    // Consent, in the test run's defaults, before the services read it.
    const auto defaults = TavrinEnvironment::shared().userDefaults();
    defaults->set(ModuleRegistry::kOnboardingCompletedKey, true);
    LegalAcceptance::record(*defaults, platform::SystemClock().now());

    // As a start at login: no window of the shell opens over the page.
    delegate.applicationWillFinishLaunching({AppDelegate::kLoginItemArgument});
    delegate.applicationDidFinishLaunching();

    SystemMonitorService& monitor = SystemMonitorService::shared();
    snapshots = monitor.metrics().subscribeChanges([](const SystemMetricsData& metrics) {
        const std::string line = metrics.toJSON().dump() + "\n";
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fflush(stdout);
    });

    window = std::make_unique<QWidget>();
    ViewEnvironment::setTheme(window.get(), TavrinTheme::dark());
    ViewEnvironment::setIsWindow(window.get(), *page == "monitor");
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    if (*page == "monitor") {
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
    } else {
        layout->addWidget(new ZodizPerformanceView(monitor, kPerformanceWidth, window.get()));
        window->resize(static_cast<int>(kPerformanceWidth), 420);
    }
    window->setWindowTitle(QStringLiteral("Tavrin monitor"));
    window->show();
    TavrinLog::app().info("Arnés del monitor listo: %{public}s", page->c_str());

    return QApplication::exec();
}
