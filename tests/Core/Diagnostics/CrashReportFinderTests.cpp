// Which files of the crash folder count as this program's new crash files,
// and in what order they come.
#include "Core/Diagnostics/CrashReportFinder.h"

#include "Core/Diagnostics/CrashFiles.h"
#include "Platform/Linux/PosixFileEntries.h"
#include "Support/FoundationFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using tavrin::testing::setWrittenAt;
using tavrin::testing::TempDir;
using tavrin::testing::writeCrashFile;

namespace {

constexpr double kCutoff = 800000000.0;

std::vector<std::string> namesOf(const std::vector<CrashReportFinder::Found>& found) {
    std::vector<std::string> names;
    for (const auto& file : found) {
        names.push_back(file.url.filename().string());
    }
    return names;
}

class CrashReportFinderTest : public ::testing::Test {
protected:
    CrashReportFinder finder() const { return CrashReportFinder(dir_.path(), entries_); }

    TempDir dir_;
    platform::PosixFileEntries entries_;
};

TEST_F(CrashReportFinderTest, OnlyThisProgramsRegularCrashFilesComeBackNewestFirst) {
    writeCrashFile(dir_ / "Tavrin-2026-12-01-100000.ips", "older", kCutoff + 10);
    writeCrashFile(dir_ / "Tavrin-2026-12-03-100000.ips", "newest!", kCutoff + 30);
    writeCrashFile(dir_ / "Tavrin-2026-12-02-100000.ips", "middle", kCutoff + 20);
    // Near misses, all written after the cut-off.
    for (const char* name : {"Tavrin-2026-12-04-100000.IPS", "tavrin-2026-12-04-100000.ips",
                             "Other-2026-12-04-100000.ips", ".Tavrin-2026-12-04-100000.ips",
                             "Tavrin-2026-12-04-100000.ips.txt", "Tavrin-2026-12-04-100000.ips~"}) {
        writeCrashFile(dir_ / name, "{}\n{}", kCutoff + 40);
    }
    fs::create_directory(dir_ / "Tavrin-2026-12-05-100000.ips");
    setWrittenAt(dir_ / "Tavrin-2026-12-05-100000.ips", kCutoff + 50);
    fs::create_symlink(dir_ / "Tavrin-2026-12-03-100000.ips", dir_ / "Tavrin-2026-12-06-100000.ips");
    setWrittenAt(dir_ / "Tavrin-2026-12-06-100000.ips", kCutoff + 60);

    const auto found = finder().reports(kCutoff);

    ASSERT_EQ(namesOf(found),
              (std::vector<std::string>{"Tavrin-2026-12-03-100000.ips", "Tavrin-2026-12-02-100000.ips",
                                        "Tavrin-2026-12-01-100000.ips"}));
    EXPECT_EQ(found[0], (CrashReportFinder::Found{dir_ / "Tavrin-2026-12-03-100000.ips", kCutoff + 30, 7}));
    EXPECT_EQ(found[2].writtenAt, kCutoff + 10);
}

TEST_F(CrashReportFinderTest, FilesWrittenAtTheSameMomentKeepTheListingsOrder) {
    const std::vector<std::string> names{"Tavrin-b.ips", "Tavrin-a.ips", "Tavrin-d.ips", "Tavrin-c.ips"};
    for (const auto& name : names) {
        writeCrashFile(dir_ / name, "x", kCutoff + 5);
    }
    writeCrashFile(dir_ / "Tavrin-new.ips", "x", kCutoff + 6);
    std::vector<std::string> listed;
    for (const auto& entry : fs::directory_iterator(dir_.path())) {
        const auto name = entry.path().filename().string();
        if (name != "Tavrin-new.ips") {
            listed.push_back(name);
        }
    }
    listed.insert(listed.begin(), "Tavrin-new.ips");

    EXPECT_EQ(namesOf(finder().reports(kCutoff)), listed);
}

TEST_F(CrashReportFinderTest, TheCutoffItselfIsOutsideTheWindow) {
    struct Case {
        const char* name;
        double writtenAt;
        bool found;
    };
    const Case cases[] = {
        {"a second before", kCutoff - 1, false},
        {"at the cut-off", kCutoff, false},
        {"a second later", kCutoff + 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeCrashFile(dir_ / "Tavrin-one.ips", "x", c.writtenAt);
        EXPECT_EQ(finder().reports(kCutoff).size(), c.found ? 1u : 0u);
    }
}

TEST_F(CrashReportFinderTest, AFolderThatCannotBeListedHasNoCrashFiles) {
    writeCrashFile(dir_ / "Tavrin-one.ips", "x", kCutoff + 1);
    EXPECT_TRUE(CrashReportFinder(dir_ / "missing", entries_).reports(kCutoff).empty());
    EXPECT_TRUE(CrashReportFinder(dir_ / "Tavrin-one.ips", entries_).reports(kCutoff).empty());
}

} // namespace
