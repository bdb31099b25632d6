// What the clipboard's pages cost with a long history, measured on this
// machine (run it by hand: bin/tavrin_bench_clipboard_views [entries,
// default 5000]). Not a test: it prints figures and judges nothing.
//
// Each figure is the page's own work, drawn offscreen and taken until the
// event loop is idle again: opening the hub window's texts page and the
// notch's clipboard page, one typed letter, clearing the search, a new copy
// while the page shows, a hover moving between rows, and scrolling down a
// page at a time.
//
// Everything lives in a temporary folder that is removed afterwards.

#include "Features/Clipboard/Services/ClipboardMonitorService.h"
#include "Features/Clipboard/Views/ClipboardTextRow.h"
#include "Features/Clipboard/Views/ClipboardWindowView.h"
#include "Features/Clipboard/Views/ZodizClipboardRow.h"
#include "Features/Clipboard/Views/ZodizClipboardView.h"
#include "Features/MainWindow/TavrinWindowState.h"
#include "Platform/Testing/FakeBackground.h"
#include "Platform/Testing/FakeBootTimeScheduler.h"
#include "Platform/Testing/FakePasteboard.h"
#include "Platform/Testing/ManualRunLoop.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/ViewTiming.h"
#include "Support/BenchFigures.h"
#include "Support/EnglishTexts.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using namespace tavrin::bench;

void settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

struct Stage {
    tavrin::testing::EnglishTexts texts;
    platform::testing::FakeClock clock;
    platform::testing::ManualRunLoop loop{&clock};
    Installation timing = ViewTiming::install(loop, clock);
    platform::testing::FakePasteboard pasteboard;
    // Saving the history is the service's cost, not the pages': the writes
    // are queued and never run here.
    platform::testing::FakeBackground background{false};
    platform::testing::FakeBootTimeScheduler bootTimers;
    TavrinWindowState windowState;
    Installation windowStateInstalled = TavrinWindowState::install(windowState);
    std::unique_ptr<ClipboardMonitorService> service;

    Stage(const fs::path& folder, int entries) {
        service = std::make_unique<ClipboardMonitorService>(
            ClipboardMonitorService::Dependencies{pasteboard, loop, clock, background, bootTimers, nullptr,
                                                  folder / "clipboard_history.json", nullptr});
        std::vector<TextItem> items;
        items.reserve(static_cast<std::size_t>(entries));
        for (int i = 0; i < entries; ++i) {
            // Pinned entries are never trimmed: a history this long is theirs.
            items.emplace_back("00000000-0000-4000-8000-" + std::to_string(100000000000 + i),
                               "Entrada número " + std::to_string(i) + ": café con leche, reunión del equipo",
                               clock.now() - 60.0 * i, true);
        }
        service->items().set(std::move(items));
        service->startMonitoring();
    }
    void copy(const std::string& text) {
        pasteboard.setString(text);
        service->checkClipboard();
        loop.runPending();
    }
};

template <class Step> double timed(Step step) {
    const auto start = Clock::now();
    step();
    settle();
    return since(start);
}

// Scrolls a page at a time: each step is what the user waits for when the
// wheel brings rows not built yet.
std::vector<double> scrollPages(QScrollArea& list, int pages) {
    std::vector<double> ms;
    for (int page = 0; page < pages; ++page) {
        ms.push_back(timed([&] {
            auto* bar = list.verticalScrollBar();
            bar->setValue(bar->value() + bar->pageStep());
        }));
    }
    return ms;
}

void benchHub(const fs::path& folder, int entries) {
    Stage stage(folder / "hub", entries);
    QWidget window;
    ViewEnvironment::setTheme(&window, TavrinTheme::dark());
    ViewEnvironment::setIsWindow(&window, true);
    window.resize(960, 640);
    window.show();
    std::unique_ptr<ClipboardWindowView> page;
    const double open = timed([&] {
        page = std::make_unique<ClipboardWindowView>(*stage.service, false, stage.bootTimers, &window);
        page->resize(window.size());
        page->show();
    });
    std::printf("hub page, %d entries: %zu rows built\n", entries, page->rows().size());
    print("  open the texts page", {open, open});
    const double letter = timed([&] { page->searchField()->setText(QStringLiteral("9")); });
    print("  type one letter", {letter, letter});
    const double cleared = timed([&] { page->searchField()->clear(); });
    print("  clear the search", {cleared, cleared});
    std::vector<double> copies;
    for (int i = 0; i < 20; ++i) {
        copies.push_back(timed([&] { stage.copy("copia nueva " + std::to_string(i)); }));
    }
    print("  a new copy while the page shows", percentiles(copies));
    print("  scroll down a page (40 pages)", percentiles(scrollPages(*page->list(), 40)));
    std::printf("  after 40 pages: %zu rows built\n", page->rows().size());
}

void benchNotch(const fs::path& folder, int entries) {
    Stage stage(folder / "notch", entries);
    std::unique_ptr<ZodizClipboardView> view;
    const double open = timed([&] {
        view = std::make_unique<ZodizClipboardView>(*stage.service);
        view->resize(488, 240);
        view->show();
    });
    std::printf("notch page, %d entries: %zu rows built\n", entries, view->rows().size());
    print("  open the clipboard page", {open, open});
    const double letter = timed([&] { view->setSearchText("9"); });
    print("  type one letter", {letter, letter});
    const double cleared = timed([&] { view->setSearchText({}); });
    print("  clear the search", {cleared, cleared});
    std::vector<double> copies;
    for (int i = 0; i < 20; ++i) {
        copies.push_back(timed([&] { stage.copy("copia nueva " + std::to_string(i)); }));
    }
    print("  a new copy while the page shows", percentiles(copies));
    std::vector<double> hovers;
    for (std::size_t i = 0; i < 20 && i < view->rows().size(); ++i) {
        const std::string id = view->rows()[i]->item().id;
        hovers.push_back(timed([&] { view->setHoveredItemID(id); }));
    }
    print("  hover moving to another row", percentiles(hovers));
    print("  scroll down a page (40 pages)", percentiles(scrollPages(*view->textList(), 40)));
    std::printf("  after 40 pages: %zu rows built\n", view->rows().size());
}

} // namespace

int main(int argc, char** argv) {
    // Drawn offscreen: the figures are the pages' work, not a display's.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int entries = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5000;
    std::string pattern = (fs::temp_directory_path() / "tavrin-bench-clipboard-views-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    const fs::path folder(pattern);
    benchHub(folder, entries);
    benchNotch(folder, entries);
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return 0;
}
