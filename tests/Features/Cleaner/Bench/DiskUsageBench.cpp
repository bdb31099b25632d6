// What the disk usage meter costs on this machine, beside `du -s` of the same
// tree (run it by hand: bin/tavrin_bench_disk_usage [entries, default
// 1000000] [parent folder, default $TMPDIR or /tmp]). Not a test: it prints
// figures and judges nothing.
//
// The tree is made in a fresh folder under the parent: folders of 100
// entries, ten of them folders, the rest small files (every tenth with 5 KB
// of data, every fiftieth a second link to another). Each tool runs three
// times after one warming run, so both read from a warm cache; the best time
// of each is printed with the meter's peak resident memory. The tree is
// removed afterwards.

#include "Features/Cleaner/Engine/DiskUsageMeter.h"
#include "Platform/Linux/DescriptorFolderWalker.h"
#include "Support/PeakMemory.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

void makeFile(const fs::path& path, bool withData) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        std::perror(path.c_str());
        std::exit(1);
    }
    if (withData) {
        static const std::string data(5000, 'x');
        if (::write(fd, data.data(), data.size()) < 0) {
            std::perror("write");
        }
    }
    ::close(fd);
}

// Breadth first, so that the tree is as wide and as deep as its size makes it.
std::size_t makeTree(const fs::path& root, std::size_t wanted) {
    std::vector<fs::path> folders{root};
    std::size_t made = 0;
    for (std::size_t next = 0; next < folders.size() && made < wanted; ++next) {
        const auto folder = folders[next];
        for (int i = 0; i < 100 && made < wanted; ++i, ++made) {
            const auto path = folder / ("entry-" + std::to_string(i));
            if (i % 10 == 0) {
                fs::create_directory(path);
                folders.push_back(path);
            } else if (i % 50 == 1 && made > 0) {
                makeFile(path, false);
                std::error_code ignored;
                fs::create_hard_link(path, folder / ("link-" + std::to_string(i)), ignored);
                ++made;
            } else {
                makeFile(path, i % 10 == 5);
            }
        }
    }
    return made;
}

template <class Work> double bestSeconds(Work&& work) {
    work();
    double best = 1e9;
    for (int round = 0; round < 3; ++round) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    return best;
}

} // namespace

int main(int argc, char** argv) {
    const std::size_t wanted = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1000000;
    const char* tmp = std::getenv("TMPDIR");
    const fs::path parent = argc > 2 ? fs::path(argv[2]) : fs::path(tmp != nullptr ? tmp : "/tmp");
    std::string pattern = (parent / "tavrin-disk-usage-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    const fs::path root = pattern;
    std::printf("making %zu entries in %s...\n", wanted, root.c_str());
    const auto made = makeTree(root, wanted);

    platform::DescriptorFolderWalker walker;
    std::int64_t measured = 0;
    tavrin::testing::PeakMemoryGrowth memory;
    const auto meterSeconds = bestSeconds([&] {
        DiskUsageMeter meter(walker);
        measured = meter.bytes(root);
    });
    const auto peak = memory.bytes();

    const std::string du = "du -s '" + root.string() + "' > /dev/null";
    const auto duSeconds = bestSeconds([&] {
        if (std::system(du.c_str()) != 0) {
            std::fprintf(stderr, "du failed\n");
        }
    });

    std::printf("entries            %zu\n", made);
    std::printf("meter              %.3f s (%lld bytes)\n", meterSeconds, static_cast<long long>(measured));
    std::printf("du -s              %.3f s\n", duSeconds);
    std::printf("meter / du         %.2f\n", meterSeconds / duSeconds);
    if (peak) {
        std::printf("meter peak growth  %.1f MB\n", static_cast<double>(*peak) / 1e6);
    }
    std::error_code ignored;
    fs::remove_all(root, ignored);
    return 0;
}
