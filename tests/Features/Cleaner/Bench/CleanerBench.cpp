// What a full scan of the cleaner costs on this machine, beside `du -s` of
// the same home (run it by hand: bin/tavrin_bench_cleaner [entries, default
// 1000000] [parent folder, default $TMPDIR or /tmp]). Not a test: it prints
// figures and judges nothing.
//
// The home is made in a fresh folder under the parent and shaped like a
// developer's: caches of many programs (a sandboxed app's among them),
// package managers' stores, forty projects with their sources and
// dependencies, documents, downloads with unfinished and large sparse files,
// a full Trash, and as much again that no rule looks at (application data,
// settings, music, pictures). Each part is folders of 100 entries, ten of
// them folders, the rest small files (every tenth with 5 KB of data, every
// fiftieth a second link to another).
//
// Every active rule runs, developer mode on, through the scanner as the
// cleaner makes it, on a thread of its own; meanwhile the main thread ticks
// every millisecond and notes its longest wait, as a user interface would
// feel it. Scan and du run three times each after one warming run, so both
// read from a warm cache; the best time of each is printed with the peak
// resident memory of the scans. The home is removed afterwards.

#include "BenchTree.h"
#include "Features/Cleaner/Engine/CleanupCatalog.h"
#include "Features/Cleaner/Engine/CleanupScanner.h"
#include "Platform/Clock.h"
#include "Platform/Linux/DescriptorFolderWalker.h"
#include "Platform/Linux/PosixFileEntries.h"
#include "Platform/Linux/XdgStandardPaths.h"
#include "Support/PeakMemory.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using tavrin::bench::fillTree;
using tavrin::bench::makeFile;
using Clock = std::chrono::steady_clock;

// A home of about `wanted` entries.
std::size_t makeHome(const fs::path& home, std::size_t wanted) {
    const auto share = [&](double fraction) {
        return static_cast<std::size_t>(fraction * static_cast<double>(wanted));
    };
    std::size_t made = 0;

    static const char* const caches[] = {
        "google-chrome",
        "mozilla/firefox",
        "pip",
        "yarn",
        "go-build",
        "fontconfig",
        "mesa_shader_cache",
        "thumbnails",
        "tavrin",
        "spotify",
        "JetBrains",
        "com.apple.x",
        "pnpm",
        "Homebrew",
        "typescript",
        "electron",
        "gstreamer-1.0",
        "vscode-cpptools",
        "ms-playwright",
        "babl",
        "gegl-0.4",
        "evolution",
        "tracker3",
        "ibus",
        "node-gyp",
        "bazel",
        "ccache",
        "huggingface",
        "deno",
        "keyring",
    };
    for (const auto* name : caches) {
        made += fillTree(home / ".cache" / name, share(0.25) / std::size(caches));
    }
    for (const auto* app : {"org.mozilla.firefox", "com.spotify.Client", "org.gimp.GIMP"}) {
        made += fillTree(home / ".var/app" / app / "cache/entries", share(0.01));
        made += fillTree(home / ".var/app" / app / "data", share(0.01));
    }
    made += fillTree(home / ".npm/_cacache", share(0.03));
    made += fillTree(home / ".cargo/registry/cache", share(0.02));
    made += fillTree(home / ".gradle/caches", share(0.02));
    for (int p = 0; p < 40; ++p) {
        const auto project =
            home / (p % 4 == 0 ? "Documents/code" : "Projects") / ("project-" + std::to_string(p));
        fs::create_directories(project);
        const bool rust = p % 5 == 0;
        makeFile(project / (rust ? "Cargo.toml" : "package.json"), 200);
        made += 1 + fillTree(project / "src", share(0.07) / 40);
        made += fillTree(project / (rust ? "target" : "node_modules"), share(0.18) / 40);
    }
    made += fillTree(home / "Documents/papers", share(0.07));
    made += fillTree(home / "Downloads/unpacked", share(0.02));
    for (int i = 0; i < 20; ++i) {
        makeFile(home / "Downloads" / ("partial-" + std::to_string(i) + ".crdownload"), 5000);
        makeFile(home / "Downloads" / ("image-" + std::to_string(i) + ".iso"), 5000, off_t{150} << 20);
        makeFile(home / "Documents/papers" / ("scan-" + std::to_string(i) + ".pdf"), 5000, off_t{120} << 20);
    }
    made += 60;
    made += fillTree(home / "Videos/clips", share(0.01));
    made += fillTree(home / "Desktop/notes", share(0.01));
    made += fillTree(home / ".local/share/Trash/files", share(0.05));
    fs::create_directories(home / ".local/share/Trash/info");
    // What no rule looks at, and du walks all the same.
    made += fillTree(home / ".local/share/app-data", share(0.08));
    made += fillTree(home / ".config", share(0.04));
    made += fillTree(home / "Music", share(0.05));
    made += fillTree(home / "Pictures", share(0.05));
    made += fillTree(home / ".mozilla", share(0.02));
    return made;
}

struct ScanFigures {
    double seconds = 0;
    double longestTickGapMs = 0;
    std::size_t items = 0;
    std::int64_t bytes = 0;
    // Each rule's share of the time, in the rules' order.
    std::vector<double> ruleSeconds;
};

// One full scan on a thread of its own while this one ticks.
ScanFigures scanOnce(const fs::path& home, std::size_t walkerThreads) {
    const platform::XdgStandardPaths paths([home](const std::string& name) -> std::optional<std::string> {
        if (name == "HOME") {
            return home.string();
        }
        return std::nullopt;
    });
    const auto entries = std::make_shared<platform::PosixFileEntries>();
    const platform::DescriptorFolderWalker walker(platform::DescriptorFolderWalker::kDefaultMaxOpenFolders,
                                                  walkerThreads);
    const auto rules = CleanupCatalog::activeRules(true);
    ScanFigures figures;
    std::atomic<bool> done{false};
    const auto start = Clock::now();
    std::thread worker([&] {
        CleanupScanner::Inputs inputs;
        inputs.now =
            std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count() -
            platform::kSecondsFrom1970To2001;
        const CleanupScanner scanner(CleanupPlaces::from(paths), CleanupSafetyPolicy::Places::of(paths),
                                     inputs, {entries, &walker, nullptr, {}});
        auto ruleStart = Clock::now();
        const auto items = scanner.scan(rules, [&](double) {
            const auto now = Clock::now();
            figures.ruleSeconds.push_back(std::chrono::duration<double>(now - ruleStart).count());
            ruleStart = now;
        });
        figures.items = items.size();
        for (const auto& item : items) {
            figures.bytes += item.sizeBytes;
        }
        done = true;
    });
    auto last = Clock::now();
    while (!done) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const auto now = Clock::now();
        figures.longestTickGapMs =
            std::max(figures.longestTickGapMs, std::chrono::duration<double, std::milli>(now - last).count());
        last = now;
    }
    worker.join();
    figures.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return figures;
}

double duOnce(const fs::path& home) {
    const std::string du = "du -s '" + home.string() + "' > /dev/null";
    const auto start = Clock::now();
    if (std::system(du.c_str()) != 0) {
        std::fprintf(stderr, "du failed\n");
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::optional<std::int64_t> statusField(const char* name) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(name)) {
            return std::atoll(line.c_str() + std::strlen(name)) * 1024;
        }
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv) {
    const std::size_t wanted = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1000000;
    const char* tmp = std::getenv("TMPDIR");
    const fs::path parent = argc > 2 ? fs::path(argv[2]) : fs::path(tmp != nullptr ? tmp : "/tmp");
    std::string pattern = (parent / "tavrin-cleaner-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    const fs::path home = fs::canonical(pattern) / "home";
    std::printf("making a home of %zu entries in %s...\n", wanted, home.c_str());
    const auto made = makeHome(home, wanted);

    const auto rules = CleanupCatalog::activeRules(true);
    scanOnce(home, platform::DescriptorFolderWalker::kDefaultThreads);
    duOnce(home);
    const auto bestOf = [&](std::size_t threads, double& longestGap) {
        ScanFigures best;
        best.seconds = 1e9;
        for (int round = 0; round < 3; ++round) {
            auto figures = scanOnce(home, threads);
            longestGap = std::max(longestGap, figures.longestTickGapMs);
            if (figures.seconds < best.seconds) {
                best = std::move(figures);
            }
        }
        return best;
    };
    tavrin::testing::PeakMemoryGrowth memory;
    double longestGap = 0;
    const auto best = bestOf(platform::DescriptorFolderWalker::kDefaultThreads, longestGap);
    const auto growth = memory.bytes();
    const auto peak = statusField("VmHWM:");
    double oneThreadGap = 0;
    const auto oneThread = bestOf(1, oneThreadGap);
    double duSeconds = 1e9;
    for (int round = 0; round < 3; ++round) {
        duSeconds = std::min(duSeconds, duOnce(home));
    }

    std::printf("entries               %zu\n", made);
    std::printf("scan                  %.3f s (%zu items, %lld bytes)\n", best.seconds, best.items,
                static_cast<long long>(best.bytes));
    std::printf("du -s                 %.3f s\n", duSeconds);
    std::printf("scan / du             %.2f\n", best.seconds / duSeconds);
    std::printf("scan, one walk thread %.3f s (%.2f of du)\n", oneThread.seconds,
                oneThread.seconds / duSeconds);
    if (peak) {
        std::printf("peak RSS              %.1f MB\n", static_cast<double>(*peak) / 1e6);
    }
    if (growth) {
        std::printf("peak RSS growth       %.1f MB\n", static_cast<double>(*growth) / 1e6);
    }
    std::printf("longest main stall    %.1f ms (1 ms ticks)\n", longestGap);
    std::vector<std::size_t> slowest(std::min(best.ruleSeconds.size(), rules.size()));
    for (std::size_t i = 0; i < slowest.size(); ++i) {
        slowest[i] = i;
    }
    std::sort(slowest.begin(), slowest.end(),
              [&](std::size_t a, std::size_t b) { return best.ruleSeconds[a] > best.ruleSeconds[b]; });
    for (std::size_t i = 0; i < std::min<std::size_t>(slowest.size(), 5); ++i) {
        std::printf("  rule %-20s %.3f s\n", rules[slowest[i]].id.c_str(), best.ruleSeconds[slowest[i]]);
    }
    std::error_code ignored;
    fs::remove_all(home.parent_path(), ignored);
    return 0;
}
