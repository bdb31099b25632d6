#pragma once

#include "Platform/Clock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>

// Crash files in a test's own folder, with the modification dates the test
// chooses (seconds since 2001, as the checkpoint keeps them).
namespace tavrin::testing {

inline void setWrittenAt(const std::filesystem::path& path, double secondsSince2001) {
    const double since1970 = secondsSince2001 + platform::kSecondsFrom1970To2001;
    timespec times[2];
    times[0].tv_sec = static_cast<time_t>(since1970);
    times[0].tv_nsec = 0;
    times[1] = times[0];
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

inline void writeCrashFile(const std::filesystem::path& path, const std::string& text,
                           double secondsSince2001) {
    {
        std::ofstream out(path, std::ios::binary);
        out << text;
    }
    setWrittenAt(path, secondsSince2001);
}

inline std::string readFixture(const std::string& name) {
    std::ifstream in(std::filesystem::path(TAVRIN_DIAGNOSTICS_FIXTURES) / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace tavrin::testing
