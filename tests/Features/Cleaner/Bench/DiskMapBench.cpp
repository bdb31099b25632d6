// What the disk map's scan costs on this machine, beside `du -s` (and gdu,
// where installed) of the same tree. Not a test: it prints figures and
// judges nothing. Run it by hand: bin/tavrin_bench_diskmap [entries...]
// [--in folder]; by default trees of 100,000 and 1,000,000 entries are
// made, one after the other, under $TMPDIR or /tmp and removed afterwards.
//
// Each tree: folders of 100 entries (ten of them folders), files of mixed
// sizes, every tenth entry a second link to an earlier file (some in
// another top-level folder), and here and there a chain of folders down to
// depth 12. Every tool runs three times after a warming run, so all read
// from a warm cache; the best time of each is printed.

#include "BenchTree.h"
#include "Features/Cleaner/DiskMap/DiskMapScanner.h"
#include "Platform/Linux/DescriptorFolderWalker.h"
#include "Support/PeakMemory.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Breadth first, so that the tree is as wide as its size makes it, with a
// deep chain below every 50th folder. Counts the entries made, `root` among them.
std::size_t makeTree(const fs::path& root, std::size_t wanted) {
    std::vector<std::pair<fs::path, int>> folders{{root, 0}};
    std::vector<fs::path> recent;
    std::size_t made = 1;
    for (std::size_t next = 0; next < folders.size() && made < wanted; ++next) {
        const auto [folder, depth] = folders[next];
        for (int i = 0; i < 100 && made < wanted; ++i, ++made) {
            const auto path = folder / ("entry-" + std::to_string(i));
            if (i % 10 == 0 && depth < 12) {
                fs::create_directory(path);
                folders.emplace_back(path, depth + 1);
            } else if (i % 10 == 9 && !recent.empty()) {
                // Mostly a file of this folder; now and then one made far earlier.
                const auto& target = made % 20 == 0 ? recent[made % recent.size()] : recent.back();
                std::error_code ignored;
                fs::create_hard_link(target, path, ignored);
            } else {
                const std::size_t sizes[] = {0, 300, 4096, 5000, 1200, 0, 5000, 64};
                tavrin::bench::makeFile(path, sizes[i % 8], i % 7 == 3 ? 1 << 20 : 0);
                if (recent.size() < 4096) {
                    recent.push_back(path);
                } else {
                    recent[made % recent.size()] = path;
                }
            }
        }
        if (next % 50 == 1 && depth < 4) {
            fs::path chain = folder;
            for (int level = depth; level < 12 && made < wanted; ++level, ++made) {
                chain /= "chain";
                fs::create_directory(chain);
            }
            tavrin::bench::makeFile(chain / "bottom", 5000);
            ++made;
        }
    }
    return made;
}

// What `find -type f -printf %b` times 512 gives once repeated inodes are
// removed: the exact total the scan must report.
std::int64_t filesCountedOnce(const fs::path& root) {
    std::set<std::pair<dev_t, ino_t>> seen;
    std::int64_t total = 0;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        struct stat st {};
        if (::lstat(it->path().c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
            (st.st_nlink < 2 || seen.emplace(st.st_dev, st.st_ino).second)) {
            total += static_cast<std::int64_t>(st.st_blocks) * 512;
        }
    }
    return total;
}

double toolSeconds(const std::string& command) {
    return tavrin::bench::bestSeconds([&] {
        if (std::system(command.c_str()) != 0) {
            std::fprintf(stderr, "failed: %s\n", command.c_str());
        }
    });
}

void measure(const fs::path& parent, std::size_t wanted, bool hasGdu) {
    std::string pattern = (parent / "tavrin-disk-map-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        return;
    }
    const fs::path root = pattern;
    std::printf("\nmaking %zu entries in %s...\n", wanted, root.c_str());
    const auto made = makeTree(root, wanted);
    const auto expected = filesCountedOnce(root);

    platform::DescriptorFolderWalker walker;
    struct Run {
        const char* label;
        std::size_t threads;
        double seconds = 0;
        std::optional<std::int64_t> memory;
        std::int64_t total = 0;
        std::uint64_t entries = 0;
    };
    Run runs[] = {{"parallel", DiskMapScanner::kDefaultThreads, 0, std::nullopt, 0, 0},
                  {"one thread", 1, 0, std::nullopt, 0, 0}};
    for (auto& run : runs) {
        const DiskMapScanner scanner(walker, run.threads);
        tavrin::testing::PeakMemoryGrowth memory;
        run.seconds = tavrin::bench::bestSeconds([&] {
            std::atomic<std::uint64_t> entries{0};
            const auto node = scanner.scan(
                root.string(), [] { return false; }, {}, &entries);
            run.total = node ? node->bytes : -1;
            run.entries = entries.load();
        });
        run.memory = memory.bytes();
    }
    const auto du = toolSeconds("du -s '" + root.string() + "' > /dev/null");
    const auto gdu = hasGdu ? toolSeconds("gdu -n -p -s '" + root.string() + "' > /dev/null") : 0.0;

    std::printf("entries            %zu (walked %llu)\n", made,
                static_cast<unsigned long long>(runs[0].entries));
    std::printf("du -s              %.3f s\n", du);
    if (hasGdu) {
        std::printf("gdu                %.3f s (%.2f x du)\n", gdu, gdu / du);
    }
    for (const auto& run : runs) {
        std::printf("scan, %-11s  %.3f s (%.2f x du), %.0f entries/s", run.label, run.seconds,
                    run.seconds / du, static_cast<double>(run.entries) / run.seconds);
        if (run.memory) {
            std::printf(", peak growth %.1f MB", static_cast<double>(*run.memory) / 1e6);
        }
        if (run.total == expected) {
            std::printf(", total exact\n");
        } else {
            std::printf(", total off by %lld bytes\n", static_cast<long long>(run.total - expected));
        }
    }
    std::error_code ignored;
    fs::remove_all(root, ignored);
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::size_t> sizes;
    const char* tmp = std::getenv("TMPDIR");
    fs::path parent = tmp != nullptr ? fs::path(tmp) : fs::path("/tmp");
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--in") == 0 && i + 1 < argc) {
            parent = argv[++i];
        } else {
            sizes.push_back(std::strtoull(argv[i], nullptr, 10));
        }
    }
    if (sizes.empty()) {
        sizes = {100000, 1000000};
    }
    const bool hasGdu = std::system("command -v gdu > /dev/null 2>&1") == 0;
    if (!hasGdu) {
        std::printf("gdu is not installed (scripts/setup-deps bench installs it)\n");
    }
    for (const auto wanted : sizes) {
        measure(parent, wanted, hasGdu);
    }
    return 0;
}
