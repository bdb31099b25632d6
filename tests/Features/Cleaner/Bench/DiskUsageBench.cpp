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

#include "BenchTree.h"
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
    const auto made = tavrin::bench::fillTree(root, wanted);

    platform::DescriptorFolderWalker walker;
    std::int64_t measured = 0;
    tavrin::testing::PeakMemoryGrowth memory;
    const auto meterSeconds = tavrin::bench::bestSeconds([&] {
        DiskUsageMeter meter(walker);
        measured = meter.bytes(root);
    });
    const auto peak = memory.bytes();

    const std::string du = "du -s '" + root.string() + "' > /dev/null";
    const auto duSeconds = tavrin::bench::bestSeconds([&] {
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
