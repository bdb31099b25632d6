#pragma once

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

// The generated trees the cleaner's benchmarks walk: plain folders of a
// hundred entries, some with data, some hard-linked twice.
namespace tavrin::bench {

namespace fs = std::filesystem;

// The best of three timed runs of `work`, after one that warms the caches.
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

inline void makeFile(const fs::path& path, std::size_t bytes, off_t length = 0) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        std::perror(path.c_str());
        std::exit(1);
    }
    if (bytes > 0) {
        static const std::string data(5000, 'x');
        if (::write(fd, data.data(), std::min(bytes, data.size())) < 0) {
            std::perror("write");
        }
    }
    if (length > 0 && ::ftruncate(fd, length) != 0) {
        std::perror("ftruncate");
    }
    ::close(fd);
}

// Breadth first below `root`, so that the part is as wide and as deep as
// its size makes it. Counts the entries made, `root` among them.
inline std::size_t fillTree(const fs::path& root, std::size_t wanted) {
    std::error_code ignored;
    fs::create_directories(root, ignored);
    std::vector<fs::path> folders{root};
    std::size_t made = 1;
    for (std::size_t next = 0; next < folders.size() && made < wanted; ++next) {
        const auto folder = folders[next];
        for (int i = 0; i < 100 && made < wanted; ++i, ++made) {
            const auto path = folder / ("entry-" + std::to_string(i));
            if (i % 10 == 0) {
                fs::create_directory(path);
                folders.push_back(path);
            } else if (i % 50 == 1 && made > 1) {
                makeFile(path, 0);
                fs::create_hard_link(path, folder / ("link-" + std::to_string(i)), ignored);
                ++made;
            } else {
                makeFile(path, i % 10 == 5 ? 5000 : 0);
            }
        }
    }
    return made;
}

} // namespace tavrin::bench
