// The notch overlay on the real desktop: the application's own composition
// root, in a test run (its own defaults suite and data folder, no hardware
// written), with consent given in those defaults, every module the
// application does not build yet registered by its manifest alone, and the
// global shortcut grabbed on the display, which is meant to be the tests'
// private one.
//
//   tavrin_overlay_harness [--housing WxH] [--commands FIFO]
//
// --housing gives the primary screen a camera housing of that size.
// --commands names a FIFO the harness reads lines from, each one thing a
// module or the user would make the core do:
//   notice TEXT         the showZodizNotice action, plain
//   trash-notice TEXT   the same with the button that shows the Trash
//   disk-low            a low-disk reading from the monitor, with its
//                       suggestion switched on (a connection's notice)
//   notch on|off        the notch module switched on or off
//   page                writes the page the notch shows ("Arnés: página: fileShelf")
//   shelve PATH         puts the file at PATH on the shelf, as an earlier drop did
//   focus start         starts a focus session, as the focus page's button does
// Showing the Trash and a desktop notification are only written to the
// output ("Arnés: ..."). SIGTERM, SIGINT or SIGHUP end it with the
// application's ordered shutdown.
#include "App/AppDelegate.h"
#include "Core/Architecture/TavrinLog.h"
#include "Core/Architecture/ZodizOverlayViewModelProtocol.h"
#include "Core/Architecture/ZodizPanelCoordinator.h"
#include "Core/Modules/ManifestModule.h"
#include "Core/Modules/ModuleRegistry.h"
#include "Core/Modules/TavrinCore.h"
#include "Features/Focus/Services/PomodoroTimerService.h"
#include "Features/Tray/FileShelf/Services/FileShelfService.h"
#include "HarnessProcess.h"
#include "HousingScreens.h"

#include <QApplication>
#include <QSocketNotifier>
#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>

namespace {

constexpr const char* kHousingArgument = "--housing";
constexpr const char* kCommandsArgument = "--commands";

void perform(const std::string& line) {
    auto& core = TavrinCore::shared();
    const auto notice = [&core](const std::string& text, std::optional<TavrinNoticeAction> action) {
        const bool taken = core.actions().perform(TavrinAction::showZodizNotice(text, action));
        TavrinLog::app().info(taken ? "Arnés: aviso entregado" : "Arnés: aviso rechazado");
    };
    if (line.starts_with("notice ")) {
        notice(line.substr(7), std::nullopt);
    } else if (line.starts_with("trash-notice ")) {
        notice(line.substr(13), TavrinNoticeAction::openTrash);
    } else if (line == "disk-low") {
        auto& registry = ModuleRegistry::shared();
        registry.setActive(TavrinModuleID::monitor, true);
        registry.setActive(TavrinModuleID::cleaner, true);
        registry.setConnection(TavrinConnectionID::diskLowSuggestion, true);
        core.bus().publish(TavrinEvent::diskLow(1000), TavrinParticipant::module(TavrinModuleID::monitor));
    } else if (line == "page") {
        const ZodizPage page = ZodizPanelCoordinator::shared().viewModel()->activePage().get();
        TavrinLog::app().info("Arnés: página: %{public}s", std::string(pageKey(page)).c_str());
    } else if (line.starts_with("shelve ")) {
        FileShelfService::shared().addItem(line.substr(7));
    } else if (line == "focus start") {
        PomodoroTimerService::shared().start();
    } else if (line == "notch on" || line == "notch off") {
        ModuleRegistry::shared().setActive(TavrinModuleID::zodiz, line == "notch on");
    } else {
        TavrinLog::app().error("Arnés: orden desconocida: %{public}s", line.c_str());
        return;
    }
    TavrinLog::app().info("Arnés: orden hecha: %{public}s", line.c_str());
}

// Reads whole lines from the FIFO as they come. Opened for writing too, so
// that a writer closing it never leaves the reader at an end of file.
class CommandReader final {
public:
    explicit CommandReader(const std::string& path)
        : fd_(::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC)) {
        if (fd_ < 0) {
            TavrinLog::app().error("Arnés: no se puede abrir %{public}s", path.c_str());
            return;
        }
        notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] { read(); });
    }
    ~CommandReader() {
        notifier_.reset();
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    CommandReader(const CommandReader&) = delete;
    CommandReader& operator=(const CommandReader&) = delete;

private:
    void read() {
        char chunk[512];
        while (true) {
            const auto got = ::read(fd_, chunk, sizeof chunk);
            if (got <= 0) {
                break;
            }
            pending_.append(chunk, static_cast<std::size_t>(got));
        }
        for (auto end = pending_.find('\n'); end != std::string::npos; end = pending_.find('\n')) {
            const std::string line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            perform(line);
        }
    }

    int fd_;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::string pending_;
};

} // namespace

int main(int argc, char** argv) {
    HarnessProcess process(argc, argv);
    QApplication& app = process.app();

    std::optional<platform::Size> housing;
    std::optional<std::string> commands;
    const QStringList arguments = QCoreApplication::arguments();
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const std::string argument = arguments[i].toStdString();
        if (argument == kHousingArgument && i + 1 < arguments.size()) {
            const std::string value = arguments[++i].toStdString();
            housing = HousingScreens::parse(value);
            if (!housing) {
                TavrinLog::app().error(
                    "Tamaño de carcasa no válido: %{public}s (se espera ANCHOxALTO, como 185x32)",
                    value.c_str());
                return 2;
            }
            continue;
        }
        if (argument == kCommandsArgument && i + 1 < arguments.size()) {
            commands = arguments[++i].toStdString();
            continue;
        }
        TavrinLog::app().error(
            "Argumento desconocido: %{public}s (uso: [--housing ANCHOxALTO] [--commands FIFO])",
            argument.c_str());
        return 2;
    }

    AppDelegate::Options options;
    options.grabsHotKeysUnderTests = true;
    options.showTrash = [] { TavrinLog::app().info("Arnés: se abre la papelera"); };
    options.desktopNotice = [](const std::string& text) {
        TavrinLog::app().info("Arnés: notificación del escritorio: %{public}s", text.c_str());
    };
    if (housing) {
        options.adjustScreens = [size = *housing](platform::Screens& screens) {
            return std::make_unique<HousingScreens>(screens, size);
        };
    }
    AppDelegate delegate(std::move(options));
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &app,
                     [&delegate] { delegate.applicationWillTerminate(); });

    launchHarnessAtLogin(delegate);
    auto& registry = ModuleRegistry::shared();
    for (const auto id : TavrinModuleIDs::allCases) {
        const auto built = registry.manifests();
        const bool exists = std::any_of(built.begin(), built.end(),
                                        [id](const TavrinModuleManifest& m) { return m.id == id; });
        if (!exists) {
            registry.registerModule(std::make_shared<ManifestModule>(TavrinModuleManifest::manifest(id)));
        }
    }
    std::optional<CommandReader> reader;
    if (commands) {
        reader.emplace(*commands);
    }
    TavrinLog::app().info("Arnés del notch listo");
    return QApplication::exec();
}
