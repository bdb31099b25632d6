/*
 * Tests the readers that turn kernel files of procfs and sysfs into counters, temperatures and
 * per-application samples. RecordingFiles sits between a reader and the real files and notes what
 * was opened, so a test can prove both a value and that a file was left alone. Some tests read the
 * fixture tree as it stands; those that change a reading between two calls work on a temporary
 * copy and rewrite its files in place. The application tests depend on order, since the sampler
 * remembers processes from one call to the next. The last test drives the service around the
 * readers with a fake background and run loop.
 */
#include "Features/Monitor/Services/DrmBusyReader.h"
#include "Features/Monitor/Services/MonitorSensorsService.h"
#include "Features/Monitor/Services/ProcApplicationsSampler.h"
#include "Features/Monitor/Services/ProcDiskstatsReader.h"
#include "Features/Monitor/Services/ProcNetDevReader.h"
#include "Features/Monitor/Services/ThermalZonesReader.h"
#include "Platform/Linux/ProcKernelFiles.h"
#include "Platform/Testing/FakeBackground.h"
#include "Platform/Testing/FakeWorkspace.h"
#include "Platform/Testing/ManualRunLoop.h"
#include "Support/FoundationFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

namespace {

namespace fs = std::filesystem;
// The path comes from a macro the build has to define. Tests that change files copy a tree out
// first, so the shared one stays the same for all.
const fs::path kFixtures = TAVRIN_MONITOR_SENSOR_FIXTURES;

// The real file access, recording what was opened, with owners the test may
// pretend (the fixture files all belong to whoever runs the tests).
class RecordingFiles final : public platform::KernelFiles {
public:
    // The budget is the number of descriptors the real access may keep open between readings; one
    // test lowers it to 2.
    explicit RecordingFiles(std::size_t keptBudget = 64) : real_(keptBudget) {}

    // Holds paths from both kinds of read without repeats. keptReads lists only the kept ones, in
    // call order with repeats. Listing, existence and owner queries are not recorded.
    std::set<std::string> opened;
    std::vector<std::string> keptReads;
    std::map<std::string, unsigned> owners;
    std::vector<platform::LinkCounters> links;

    // The path is noted before the read, so an attempt on an absent file counts as opened too.
    std::optional<std::string> read(const std::string& path, std::size_t limit) override {
        opened.insert(path);
        return real_.read(path, limit);
    }
    using KernelFiles::read;
    std::optional<std::string> readKept(const std::string& path) override {
        opened.insert(path);
        keptReads.push_back(path);
        return real_.readKept(path);
    }
    void release(const std::string& prefix) override { real_.release(prefix); }
    std::size_t keptCount() const override { return real_.keptCount(); }
    std::vector<std::string> list(const std::string& folder) override { return real_.list(folder); }
    bool exists(const std::string& path) override { return real_.exists(path); }
    // Looks the path up exactly as the caller spells it and asks the real file system for the
    // rest, so a test need only name the owners it changes.
    std::optional<unsigned> ownerOf(const std::string& path) override {
        if (const auto found = owners.find(path); found != owners.end()) {
            return found->second;
        }
        return real_.ownerOf(path);
    }
    unsigned currentUser() const override { return real_.currentUser(); }
    // Ticks and page size are fixed so that expected times and sizes do not depend on the machine
    // running the tests: 100 ticks are 1 s, and a page is 4096 bytes.
    long ticksPerSecond() const override { return 100; }
    std::size_t pageSize() const override { return 4096; }
    std::vector<platform::LinkCounters> linkCounters() override { return links; }

private:
    platform::ProcKernelFiles real_;
};

// A writable copy of a fixture tree, links kept as links.
fs::path copyFixture(const tavrin::testing::TempDir& temp, const std::string& name) {
    const auto target = temp.path() / name;
    fs::copy(kFixtures / name, target, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    return target;
}

void writeInPlace(const fs::path& path, const std::string& text) {
    // Same file, new content: as procfs shows a new reading on a kept descriptor.
    std::ofstream out(path, std::ios::in | std::ios::out | std::ios::trunc);
    // Replacing the file instead would leave a kept descriptor on the old one, and the reader
    // would go on seeing the old content.
    out << text;
}

// --- network ---

TEST(SensorReadersTests, NetDevRowsParseAndDamagedLinesAreSkipped) {
    // After the colon come 16 numbers, of which the first is bytes received and the ninth bytes
    // sent. The colon may touch the first number, as for wlan0. Rows with too few numbers or a
    // negative one are dropped without losing the others.
    const auto rows = parseNetDev("Inter-|   Receive |  Transmit\n"
                                  " face |bytes packets|bytes\n"
                                  "  eth0: 100 1 0 0 0 0 0 0 200 2 0 0 0 0 0 0\n"
                                  "wlan0:5 1 0 0 0 0 0 0 6 2 0 0 0 0 0 0\n"
                                  "  bad0: 1 2 3\n"
                                  "  neg0: -1 1 0 0 0 0 0 0 2 2 0 0 0 0 0 0\n");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (NetDevRow{"eth0", 100, 200}));
    EXPECT_EQ(rows[1], (NetDevRow{"wlan0", 5, 6}));
}

TEST(SensorReadersTests, OnlyHardwareInterfacesThatAreUpCount) {
    // lo, the bridge, veth, the container bridge and tun have no device
    // link; their traffic is already counted on the hardware.
    auto files = std::make_shared<RecordingFiles>();
    const auto root = kFixtures / "network";
    ProcNetDevReader reader(files, (root / "proc").string(), (root / "sys").string());
    const auto counters = reader.counters();
    ASSERT_TRUE(counters.has_value());
    std::vector<std::string> names;
    for (const auto& [name, bytes] : counters->interfaces) {
        names.push_back(name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"enp3s0", "wlp2s0"}));
    // The wireless total is beyond 32 bits, so a narrower counter or sum would show here.
    EXPECT_EQ(counters->received, 95462781u + 10000000000u);
    EXPECT_EQ(counters->sent, 178398u + 2000000000u);
}

TEST(SensorReadersTests, AnInterfaceComingBackUpAddsOnlyItsNewTraffic) {
    tavrin::testing::TempDir temp;
    const auto root = copyFixture(temp, "network");
    auto files = std::make_shared<RecordingFiles>();
    ProcNetDevReader reader(files, (root / "proc").string(), (root / "sys").string());
    // Writes a whole new table with the given received totals; the ninth number stays 0, so only
    // the download rate can change.
    const auto netDev = [&](std::uint64_t ethernet, std::uint64_t wireless) {
        writeInPlace(root / "proc/net/dev", "Inter-|   Receive |  Transmit\n face |bytes|bytes\n"
                                            "enp3s0: " +
                                                std::to_string(ethernet) +
                                                " 1 0 0 0 0 0 0 0 1 0 0 0 0 0 0\n"
                                                "wlp2s0: " +
                                                std::to_string(wireless) +
                                                " 1 0 0 0 0 0 0 0 1 0 0 0 0 0 0\n");
    };
    netDev(1000, 10'000'000'000);
    const auto first = reader.counters();
    writeInPlace(root / "sys/class/net/wlp2s0/operstate", "down\n");
    // The wireless row stays in the table while the link is down; it is operstate that takes it
    // out of the reading.
    netDev(2000, 10'000'000'000);
    const auto down = reader.counters();
    writeInPlace(root / "sys/class/net/wlp2s0/operstate", "up\n");
    netDev(3000, 10'000'000'500);
    const auto up = reader.counters();
    ASSERT_TRUE(first && down && up);

    EXPECT_EQ(down->interfaces.count("wlp2s0"), 0u);
    const auto whileDown = NetworkRate::between(*first, *down, 1);
    // Even the 500 new bytes of the wireless link are left out, because its earlier total is
    // missing from the reading it is compared with. They would count only from the next pair on.
    const auto backUp = NetworkRate::between(*down, *up, 1);
    ASSERT_TRUE(whileDown && backUp);
    EXPECT_DOUBLE_EQ(whileDown->downBytesPerSecond, 1000);
    // Not ten gigabytes in one second: the wireless link was not counted in
    // the reading before.
    EXPECT_DOUBLE_EQ(backUp->downBytesPerSecond, 1000);
}

TEST(SensorReadersTests, NoCountedInterfaceOrNoFileIsNoReading) {
    auto files = std::make_shared<RecordingFiles>();
    ProcNetDevReader missing(files, (kFixtures / "absent").string(), (kFixtures / "absent").string());
    // The links list of this test is empty, so the second source has nothing to offer either and
    // the result is unknown instead of zero.
    EXPECT_FALSE(missing.counters().has_value());
    // The file is there, but no interface folder is.
    ProcNetDevReader noSysfs(files, (kFixtures / "network/proc").string(), (kFixtures / "absent").string());
    EXPECT_FALSE(noSysfs.counters().has_value());
}

TEST(SensorReadersTests, WithoutProcNetDevTheInterfaceListIsRead) {
    auto files = std::make_shared<RecordingFiles>();
    const auto sys = (kFixtures / "network/sys").string();
    ProcNetDevReader reader(files, (kFixtures / "absent").string(), sys);
    // With neither the file nor a single link entry there is no reading.
    EXPECT_EQ(reader.counters(), std::nullopt);

    // The three flags are up, running and loopback, followed by bytes received and sent. Each
    // entry but enp3s0 breaks one condition: a loopback, a link that is not running, and one
    // without a device in the sysfs fixture.
    files->links = {
        {"lo", true, true, true, 500, 500},
        {"enp3s0", true, true, false, 4'000'000'000u, 7},
        {"wlp2s0", true, false, false, 99, 99}, // up but not running
        {"br-4f2a", true, true, false, 10, 10}, // no device behind it
    };
    const auto counters = reader.counters();
    ASSERT_TRUE(counters.has_value());
    EXPECT_EQ(counters->interfaces.size(), 1u);
    EXPECT_EQ(counters->received, 4'000'000'000u);
    EXPECT_EQ(counters->sent, 7u);

    // Entries, but none that counts: zero, not unknown.
    files->links = {{"lo", true, true, true, 500, 500}};
    const auto none = reader.counters();
    ASSERT_TRUE(none.has_value());
    EXPECT_EQ(none->received, 0u);
    EXPECT_TRUE(none->interfaces.empty());
}

// --- disks ---

TEST(SensorReadersTests, DiskstatsCountWholeDisksOnly) {
    auto files = std::make_shared<RecordingFiles>();
    const auto root = kFixtures / "disks";
    ProcDiskstatsReader reader(files, (root / "proc").string(), (root / "sys").string());
    const auto counters = reader.counters();
    ASSERT_TRUE(counters.has_value());
    // Partitions, loop, zram, md and dm pass their traffic on to a disk
    // that is counted already.
    ASSERT_EQ(counters->disks.size(), 2u);
    // The kernel counts in sectors of 512 bytes here, whatever the disk's own sector size, so 4000
    // sectors read are 2,048,000 bytes.
    EXPECT_EQ(counters->disks.at("nvme0n1"), (ByteCounters{4000u * 512, 6000u * 512}));
    EXPECT_EQ(counters->disks.at("sda"), (ByteCounters{100u * 512, 200u * 512}));
    EXPECT_EQ(counters->read, 4100u * 512);
    EXPECT_EQ(counters->written, 6200u * 512);
}

TEST(SensorReadersTests, DiskstatsParserSkipsBrokenLines) {
    // After the name, the third number is sectors read and the seventh is sectors written: 30 and
    // 70 here. A row with words for numbers, or one that ends too early, gives nothing.
    const auto rows = parseDiskstats("259 0 nvme0n1 1 2 30 4 5 6 70 8 0 9 10\n"
                                     "8 2 sdz broken line\n"
                                     "8 3 short 1 2\n");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], (DiskstatsRow{"nvme0n1", 30, 70}));
}

// --- graphics ---

TEST(SensorReadersTests, SuspendedCardIsZeroAndNeverWoken) {
    auto files = std::make_shared<RecordingFiles>();
    DrmBusyReader reader(files, (kFixtures / "graphics/sys").string());
    // card1 would say 99 %, but it sleeps: asking would wake it.
    EXPECT_EQ(reader.usage(), 37.0);
    EXPECT_EQ(
        files->opened.count((kFixtures / "graphics/sys/class/drm/card1/device/gpu_busy_percent").string()),
        0u);
    // Shows that paths are recorded in the spelling used here; otherwise the count of zero above
    // could be a mere mismatch.
    EXPECT_EQ(
        files->opened.count((kFixtures / "graphics/sys/class/drm/card0/device/gpu_busy_percent").string()),
        1u);
}

// A sleeping card is known to be idle and counts as 0, while a card without the counter says
// nothing, so the result stays empty. That difference decides between showing a zero and showing
// no value. A value that is no number is passed over, and the remaining card gives the 5.
TEST(SensorReadersTests, GraphicsUseCases) {
    struct Card {
        std::string name;
        std::optional<std::string> busy;
        std::optional<std::string> status;
    };
    struct Row {
        const char* label;
        std::vector<Card> cards;
        std::optional<double> expected;
    };
    const std::vector<Row> rows = {
        {"no busy counter anywhere is unknown, not 0", {{"card0", std::nullopt, "active"}}, std::nullopt},
        {"only a sleeping card reads 0", {{"card0", "50", "suspended"}}, 0.0},
        {"no status file counts as awake", {{"card0", "12", std::nullopt}}, 12.0},
        {"the busiest card wins, capped at 100",
         {{"card0", "20", "active"}, {"card1", "140", "active"}},
         100.0},
        {"an unreadable value adds nothing", {{"card0", "garbage", "active"}, {"card1", "5", "active"}}, 5.0},
    };
    for (const auto& row : rows) {
        // A fresh folder for each row keeps the cards of one case out of the next.
        tavrin::testing::TempDir temp;
        for (const auto& card : row.cards) {
            const auto device = temp.path() / "class/drm" / card.name / "device";
            fs::create_directories(device / "power");
            if (card.busy) {
                // The temporary stream closes at the end of the statement, so the text is on disk
                // before the reader opens the file.
                std::ofstream(device / "gpu_busy_percent") << *card.busy << "\n";
            }
            if (card.status) {
                std::ofstream(device / "power/runtime_status") << *card.status << "\n";
            }
        }
        auto files = std::make_shared<RecordingFiles>();
        DrmBusyReader reader(files, temp.path().string());
        EXPECT_EQ(reader.usage(), row.expected) << row.label;
    }
}

// --- thermal ---

TEST(SensorReadersTests, ThermalSensorsComeFromZonesAndHwmonButNotDrivetemp) {
    auto files = std::make_shared<RecordingFiles>();
    const auto sys = (kFixtures / "thermal/sys").string();
    ThermalZonesReader reader(files, sys);
    const auto sensors = reader.findSensors();
    // hwmon3 is in the fixture too, but its card is asleep, so it is not among the three.
    ASSERT_EQ(sensors.size(), 3u);
    EXPECT_EQ(sensors[0],
              (ThermalSensor{sys + "/class/thermal/thermal_zone0/temp", 85000, std::nullopt, 105000, ""}));
    EXPECT_EQ(sensors[1], (ThermalSensor{sys + "/class/hwmon/hwmon0/temp1_input", std::nullopt, 100000,
                                         110000, sys + "/class/hwmon/hwmon0/device/power/runtime_status"}));
    EXPECT_EQ(sensors[2], (ThermalSensor{sys + "/class/hwmon/hwmon2/temp1_input", std::nullopt, std::nullopt,
                                         84850, sys + "/class/hwmon/hwmon2/device/power/runtime_status"}));
    // drivetemp is over its max in the fixture, yet the machine is fine:
    // that chip is never asked.
    EXPECT_EQ(reader.thermalState(), ThermalState::nominal);
    for (const auto& path : files->opened) {
        // Only its temperature files are ruled out; other files of that chip may be opened.
        EXPECT_EQ(path.find("hwmon1/temp"), std::string::npos) << path;
    }
}

TEST(SensorReadersTests, AMachineWithoutSensorsSaysSo) {
    tavrin::testing::TempDir temp;
    fs::create_directories(temp.path() / "sys/class/thermal");
    fs::create_directories(temp.path() / "sys/class/hwmon");
    ThermalZonesReader bare(std::make_shared<RecordingFiles>(), (temp.path() / "sys").string());
    // The state alone cannot tell a cool machine from one without sensors; hasSensors() does. In
    // both halves thermalState() runs first.
    EXPECT_EQ(bare.thermalState(), ThermalState::nominal);
    EXPECT_FALSE(bare.hasSensors());

    ThermalZonesReader fitted(std::make_shared<RecordingFiles>(), (kFixtures / "thermal/sys").string());
    // Called for its search only; the state it returns is not needed.
    fitted.thermalState();
    EXPECT_TRUE(fitted.hasSensors());
}

TEST(SensorReadersTests, ASleepingCardsSensorsAreNeverAskedUntilItWakes) {
    tavrin::testing::TempDir temp;
    const auto root = copyFixture(temp, "thermal");
    const auto chip = root / "sys/class/hwmon/hwmon3"; // a graphics card, asleep, over its crit
    const auto status = chip / "device/power/runtime_status";
    // Matches the temperature files and their limits by the start of the path. The status file
    // lies under device/ and does not match, as it has to be read to learn whether the card is
    // awake.
    const auto touchedChip = [&](const RecordingFiles& files) {
        return std::any_of(files.opened.begin(), files.opened.end(), [&](const std::string& path) {
            return path.rfind((chip / "temp").string(), 0) == 0;
        });
    };
    auto files = std::make_shared<RecordingFiles>();
    ThermalZonesReader reader(files, (root / "sys").string());
    // Several rounds show that a later reading does not touch the card either, not just the first
    // search.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(reader.thermalState(), ThermalState::nominal);
    }
    EXPECT_FALSE(touchedChip(*files)) << "reading a sleeping card's sensor wakes it up";

    // Awake, it is read (its limits first) with the next reading…
    writeInPlace(status, "active\n");
    EXPECT_EQ(reader.thermalState(), ThermalState::critical);
    // …and left alone again once it sleeps.
    writeInPlace(status, "suspended\n");
    files->opened.clear();
    // The critical grade from the reading before must not linger: a sensor that is not asked adds
    // nothing to the state.
    EXPECT_EQ(reader.thermalState(), ThermalState::nominal);
    EXPECT_FALSE(touchedChip(*files));
}

TEST(SensorReadersTests, TheWorstSensorGivesTheState) {
    // Reaching a limit is enough: 84,999 is still nominal and 85,000 is fair.
    const ThermalSensor zone{"zone", 85000, 95000, 105000, ""};
    struct Row {
        long long temperature;
        ThermalState expected;
    } const rows[] = {
        {84999, ThermalState::nominal},
        {85000, ThermalState::fair},
        {95000, ThermalState::serious},
        {105000, ThermalState::critical},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(gradeTemperature(zone, row.temperature), row.expected) << row.temperature;
    }

    tavrin::testing::TempDir temp;
    const auto root = copyFixture(temp, "thermal");
    auto files = std::make_shared<RecordingFiles>();
    ThermalZonesReader reader(files, (root / "sys").string());
    // One reader serves all the steps, so each new temperature must be read again, not remembered.
    // The earlier sensors stay hot while the next one rises, and the highest grade wins.
    EXPECT_EQ(reader.thermalState(), ThermalState::nominal);
    writeInPlace(root / "sys/class/thermal/thermal_zone0/temp", "90000\n");
    // At 90,000 the zone is past its fair limit; it has no serious limit and its critical one is
    // 105,000.
    EXPECT_EQ(reader.thermalState(), ThermalState::fair);
    writeInPlace(root / "sys/class/hwmon/hwmon0/temp1_input", "100000\n");
    EXPECT_EQ(reader.thermalState(), ThermalState::serious);
    writeInPlace(root / "sys/class/hwmon/hwmon2/temp1_input", "85000\n");
    // 85,000 is over the critical limit of 84,850, the only one this sensor has, so it outranks
    // hotter sensors that are graded lower.
    EXPECT_EQ(reader.thermalState(), ThermalState::critical);
}

// --- applications ---

TEST(SensorReadersTests, StatNamesEndAtTheLastParenthesis) {
    struct Row {
        const char* line;
        std::optional<ProcStat> expected;
    };
    const std::string tail = " 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20";
    // A process picks its own name, which may hold spaces and parentheses, so only the last ")" is
    // a sure end. Stopping at the first one would give the second row parent 1 instead of 9. In
    // the first row, 30 and 40 are the process's own user and system ticks, 999 is its start, and
    // the children's 5 and 6 are added up to 11.
    const Row rows[] = {
        {"42 (Web Content) S 7 0 0 0 -1 0 0 0 0 0 30 40 5 6 20 0 8 0 999 1 1",
         ProcStat{42, "Web Content", 7, 30, 40, 999, 11}},
        {"43 (odd) R 1 (name) S 9 0 0 0 -1 0 0 0 0 0 1 2 0 0 20 0 8 0 77 1 1",
         ProcStat{43, "odd) R 1 (name", 9, 1, 2, 77}},
        {"44 () S 1 0 0 0 -1 0 0 0 0 0 1 2 0 0 20 0 8 0 5 1 1", ProcStat{44, "", 1, 1, 2, 5}},
        {"no parentheses at all", std::nullopt},
        {"45 (short) S 1 2 3", std::nullopt},
        {"-1 (neg) S 1 0 0 0 -1 0 0 0 0 0 1 2 0 0 20 0 8 0 5 1 1", std::nullopt},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(parseProcStat(row.line), row.expected) << row.line;
    }
}

TEST(SensorReadersTests, MemoryAndDiskFilesParse) {
    // Private memory is resident pages minus shared ones: 50,000 - 10,000 = 40,000 pages. The
    // larger total size in the first column is not used.
    EXPECT_EQ(parseStatmPrivateBytes("150000 50000 10000 100 0 9000 0\n", 4096), 40000u * 4096);
    EXPECT_EQ(parseStatmPrivateBytes("1 2\n", 4096), std::nullopt);
    // Only bytes that went to or from storage count, so rchar is left out. The key has to match as
    // a whole: "cancelled_write_bytes" ends in the same words, and a plain text search could take
    // its 5.
    EXPECT_EQ(parseIoBytes("rchar: 9\nread_bytes: 1000\nwrite_bytes: 2000\ncancelled_write_bytes: 5\n"),
              3000u);
    // Half a figure would look like a drop in the counter, so a missing line makes the whole value
    // unknown.
    EXPECT_EQ(parseIoBytes("rchar: 9\nread_bytes: 1000\n"), std::nullopt);
}

// Window classes and process names come from other programs and end up on screen. Control
// characters are removed, not replaced by spaces, which joins the words in the second row. Bytes
// that are not valid UTF-8 go as well, but the letters after them stay. Without the escape byte,
// the rest of a terminal sequence is plain text. Where "b" follows a hex escape the literal is
// split, because the compiler would read the letter as another digit.
TEST(SensorReadersTests, NamesLoseControlAndDirectionCharacters) {
    struct Row {
        std::string raw;
        std::string expected;
    } const rows[] = {
        {"Files", "Files"},
        {"Tab\tand\nnewline", "Taband"
                              "newline"},
        {"\xE2\x80\xAE"
         "gnp.exe",
         "gnp.exe"}, // right-to-left override
        {"a\xE2\x81\xA6"
         "b\xE2\x81\xA9",
         "ab"},                                                 // isolates
        {"caf\xC3\xA9 <b>menu</b>", "caf\xC3\xA9 <b>menu</b>"}, // markup stays text, shown plain
        {"bad\xFF\xC3utf", "badutf"},
        {"\x1B[31mred", "[31mred"},
        {"  spaced  ", "spaced"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(cleanApplicationName(row.raw), row.expected) << row.raw;
    }
}

// Gives access by pid whatever the order of the samples; of two with the same pid the later one
// would stay.
std::map<std::int32_t, ProcessSample> byPid(const std::vector<ProcessSample>& samples) {
    std::map<std::int32_t, ProcessSample> out;
    for (const auto& sample : samples) {
        out[sample.pid] = sample;
    }
    return out;
}

TEST(SensorReadersTests, AnApplicationSumsItsWholeTree) {
    auto files = std::make_shared<RecordingFiles>();
    const auto proc = (kFixtures / "processes/proc").string();
    ProcApplicationsSampler sampler(files, proc);
    // Each root is a pid that owns a window, then the name and path of its desktop entry if there
    // is one, then the window class. The name is taken from the entry, else from the class, else
    // from the kernel.
    const std::vector<ApplicationRoot> roots = {
        {1000, std::string("Firefox"), std::string("/usr/share/applications/firefox.desktop"), "firefox"},
        {2000, std::nullopt, std::nullopt, ""},
        {1000, std::nullopt, std::nullopt, "firefox"}, // another window of Firefox
        {3000, std::nullopt, std::nullopt, "Mark\xE2\x80\xAEup"},
        {4000, std::nullopt, std::nullopt, "sshd"},
        {5555, std::string("Gone"), std::nullopt, "gone"},
    };
    files->owners[proc + "/4000"] = files->currentUser() + 1; // someone else's
    const auto samples = sampler.samples(roots);
    // Six roots give three samples: the second window of 1000 joins the first, 4000 belongs to
    // another user, and 5555 has no process. The rest keep the order of the roots.
    ASSERT_EQ(samples.size(), 3u);
    EXPECT_EQ(samples[0].pid, 1000);
    EXPECT_EQ(samples[1].pid, 2000);
    EXPECT_EQ(samples[2].pid, 3000);

    const auto& firefox = samples[0];
    EXPECT_EQ(firefox.name, "Firefox");
    EXPECT_EQ(firefox.bundleURL, "/usr/share/applications/firefox.desktop");
    EXPECT_EQ(firefox.startTime, 5000u);
    // 1000, 1001, 1002 and the grandchild 1003: (400 + 200 + 100 + 0) ticks at 100 per second.
    EXPECT_EQ(firefox.cpuNanoseconds, 7'000'000'000u);
    EXPECT_EQ(firefox.memoryBytes, (40000u + 15000u + 5000u + 0u) * 4096);
    EXPECT_EQ(firefox.diskBytes, 4000u);
    // No entry and no class: the kernel's name, ")" and all.
    EXPECT_EQ(samples[1].name, "odd) R 1 (name");
    // A window class passes through the same cleaning as other names, so the direction character
    // is gone.
    EXPECT_EQ(samples[2].name, "Markup");
}

TEST(SensorReadersTests, AnApplicationStartedFromAnotherIsAnApplicationOfItsOwn) {
    auto files = std::make_shared<RecordingFiles>();
    const auto proc = (kFixtures / "processes/proc").string();
    ProcApplicationsSampler sampler(files, proc);
    // 1001, a child of Firefox, owns a window too (a program Firefox started).
    const std::vector<ApplicationRoot> roots = {{1000, std::string("Firefox"), std::nullopt, "firefox"},
                                                {1001, std::string("Viewer"), std::nullopt, "viewer"}};
    const auto samples = sampler.samples(roots);
    // A tree is cut where another root begins. The two shares add up to what Firefox had alone in
    // the test above: 5 s and 2 s make 7 s, and 3500 and 500 bytes make 4000, so nothing is
    // counted twice or lost.
    ASSERT_EQ(samples.size(), 2u);
    EXPECT_EQ(samples[0].name, "Firefox");
    // Firefox keeps 1002; the viewer has itself and its child 1003.
    EXPECT_EQ(samples[0].cpuNanoseconds, 5'000'000'000u);
    EXPECT_EQ(samples[0].memoryBytes, (40000u + 5000u) * 4096);
    EXPECT_EQ(samples[0].diskBytes, 3500u);
    EXPECT_EQ(samples[1].name, "Viewer");
    EXPECT_EQ(samples[1].cpuNanoseconds, 2'000'000'000u);
    EXPECT_EQ(samples[1].memoryBytes, 15000u * 4096);
    EXPECT_EQ(samples[1].diskBytes, 500u);
}

// When a parent reaps a child, the kernel adds the child's time and disk use to the parent's
// files. If the child was an application of its own, that amount has already been shown under its
// name, and adding it to Firefox would look like a sudden burst. The sampler has to remember and
// subtract it, also when it moves up another level. The steps build on each other and cannot be
// reordered.
TEST(SensorReadersTests, AnApplicationStartedFromAnotherTakesItsTimeAlongWhenItEnds) {
    tavrin::testing::TempDir temp;
    const auto root = copyFixture(temp, "processes");
    const auto proc = root / "proc";
    auto files = std::make_shared<RecordingFiles>();
    ProcApplicationsSampler sampler(files, proc.string());
    // 1003, below Firefox's 1001, owns a window: an application of its own.
    writeInPlace(proc / "1003/stat", "1003 (Socket Process) S 1001 1003 1003 0 -1 4194560 4000 0 12 0 "
                                     "70 0 0 0 20 0 8 0 5300 1 1 1 1 1\n");
    writeInPlace(proc / "1003/io", "read_bytes: 0\nwrite_bytes: 300\n");
    // Returns Firefox's processor time and disk bytes as a pair. The lookup by [] would make an
    // empty sample if the pid were missing, so the count is checked first.
    const auto firefox = [&](const std::vector<ApplicationRoot>& roots) {
        auto samples = byPid(sampler.samples(roots));
        EXPECT_EQ(samples.count(1000), 1u);
        return std::pair<std::uint64_t, std::uint64_t>{samples[1000].cpuNanoseconds, samples[1000].diskBytes};
    };
    const std::vector<ApplicationRoot> both = {{1000, std::string("Firefox"), std::nullopt, "firefox"},
                                               {1003, std::string("Player"), std::nullopt, "player"}};
    const std::vector<ApplicationRoot> alone = {both[0]};
    const std::pair<std::uint64_t, std::uint64_t> start{7'000'000'000u, 4000u};
    // Firefox is 1000 with 400 ticks, 1001 with 200 and 1002 with 100, so 7 s; the player's 70 are
    // not in it.
    EXPECT_EQ(firefox(both), start);

    // 1003 ends; 1001 reaps it, and with it its time and disk use.
    fs::remove_all(proc / "1003");
    // 1001 keeps its own 150 + 50 ticks and gains 70 in its children's time. The raw sum is now
    // 770 ticks, less the player's 70 gives 700 again. On disk, 1001 rises from 500 to 800 bytes,
    // and the 300 are taken off in the same way.
    writeInPlace(proc / "1001/stat", "1001 (Web Content) S 1000 1001 1001 0 -1 4194560 4000 0 12 0 "
                                     "150 50 70 0 20 0 8 0 5100 1 1 1 1 1\n");
    writeInPlace(proc / "1001/io", "read_bytes: 500\nwrite_bytes: 300\n");
    EXPECT_EQ(firefox(alone), start) << "the player's time ended up with Firefox";

    // Then 1001 ends in turn: its own time stays with Firefox, the player's
    // (inside 1001's children's time) does not come back.
    fs::remove_all(proc / "1001");
    // The children's time of 1000 is now 220 + 50 = 270: the 200 that 1001 used itself and the 70
    // it had taken over. With 400 of its own and 100 from 1002 that is 770, and the same 70 still
    // have to come off.
    writeInPlace(proc / "1000/stat", "1000 (firefox) S 900 1000 1000 0 -1 4194560 4000 0 12 0 "
                                     "300 100 220 50 20 0 8 0 5000 1 1 1 1 1\n");
    writeInPlace(proc / "1000/io", "read_bytes: 1500\nwrite_bytes: 2300\n");
    EXPECT_EQ(firefox(alone), start);

    // What Firefox does from here on counts as before.
    writeInPlace(proc / "1000/stat", "1000 (firefox) S 900 1000 1000 0 -1 4194560 4000 0 12 0 "
                                     "400 100 220 50 20 0 8 0 5000 1 1 1 1 1\n");
    // Own time grew by 100 ticks, so the total goes from 7 s to 8 s; the deduction stays at 70 and
    // does not eat into new work.
    EXPECT_EQ(firefox(alone).first, 8'000'000'000u);
}

TEST(SensorReadersTests, ProcessesOutsideApplicationsAreReadOnce) {
    auto files = std::make_shared<RecordingFiles>();
    const auto proc = (kFixtures / "processes/proc").string();
    ProcApplicationsSampler sampler(files, proc);
    const std::vector<ApplicationRoot> roots = {{2000, std::nullopt, std::nullopt, "odd"}};
    // The first call has to look at all processes to learn the tree, so the records are cleared
    // after it and only the second call is measured.
    sampler.samples(roots);
    files->opened.clear();
    files->keptReads.clear();
    sampler.samples(roots);
    // Only the application's own files, on kept descriptors; sshd, init and
    // the firefox tree (no window in this run) are not read again.
    for (const auto& path : files->opened) {
        // The slash at the end of the prefix keeps a pid that merely starts with 2000 from
        // matching.
        EXPECT_EQ(path.rfind(proc + "/2000/", 0), 0u) << path;
    }
    // It did not run since: its stat is read, its memory and disk are not.
    EXPECT_EQ(files->keptReads, (std::vector<std::string>{proc + "/2000/stat"}));
    // The descriptors must still be open after the second call, or the reads above would not have
    // been on kept ones.
    EXPECT_GT(files->keptCount(), 0u);
}

TEST(SensorReadersTests, AChildThatEndsLeavesItsTimeWithTheApplication) {
    tavrin::testing::TempDir temp;
    const auto root = copyFixture(temp, "processes");
    auto files = std::make_shared<RecordingFiles>();
    ProcApplicationsSampler sampler(files, (root / "proc").string());
    const std::vector<ApplicationRoot> roots = {{1000, std::string("Firefox"), std::nullopt, "firefox"}};
    const auto before = sampler.samples(roots);
    ASSERT_EQ(before.size(), 1u);

    // A tab process (100 ticks) ends; the kernel adds its time to the
    // parent's children's time as the parent reaps it.
    fs::remove_all(root / "proc/1002");
    writeInPlace(
        root / "proc/1000/stat",
        "1000 (firefox) S 900 1000 1000 0 -1 4194560 4000 0 12 0 300 100 60 40 20 0 8 0 5000 1 1 1 1 1\n");
    const auto after = sampler.samples(roots);
    ASSERT_EQ(after.size(), 1u);
    // 1000 now has 300 + 100 of its own and 60 + 40 from children, 500 ticks, and 1001 adds 200:
    // again 7 s. Without the children's time the total would fall to 6 s, and the ranking takes a
    // falling counter for no use at all.
    EXPECT_EQ(after[0].cpuNanoseconds, before[0].cpuNanoseconds);
}

TEST(SensorReadersTests, AReusedPidIsAnotherApplication) {
    tavrin::testing::TempDir temp;
    const auto root = copyFixture(temp, "processes");
    auto files = std::make_shared<RecordingFiles>();
    ProcApplicationsSampler sampler(files, (root / "proc").string());
    // Neither an entry name nor a class is given, so the name must come from the process and shows
    // which one was read.
    const std::vector<ApplicationRoot> roots = {{2000, std::nullopt, std::nullopt, ""}};
    const auto before = byPid(sampler.samples(roots));
    ASSERT_EQ(before.count(2000), 1u);
    EXPECT_EQ(before.at(2000).startTime, 6000u);

    // The process quits between two samples and another takes its pid.
    writeInPlace(root / "proc/2000/stat",
                 "2000 (newcomer) S 900 0 0 0 -1 0 0 0 0 0 500 500 0 0 20 0 1 0 9000 1 1 1 1 1 1\n");
    writeInPlace(root / "proc/2000/statm", "100 30 10 1 0 1 0\n");
    // The sample that notices drops the old process; the next one reads the
    // newcomer afresh.
    sampler.samples(roots);
    const auto after = byPid(sampler.samples(roots));
    ASSERT_EQ(after.count(2000), 1u);
    EXPECT_EQ(after.at(2000).startTime, 9000u);
    EXPECT_EQ(after.at(2000).name, "newcomer");
    // 30 resident pages minus 10 shared leave 20, so memory was read anew and not carried over
    // from the old process.
    EXPECT_EQ(after.at(2000).memoryBytes, 20u * 4096);
    // Its counters start from its own: the ranking, matching by start time,
    // gives it nothing of the old process's time.
    const auto usages = ProcessRanking::usages({before.at(2000)}, {after.at(2000)}, 2.5);
    ASSERT_EQ(usages.size(), 1u);
    EXPECT_EQ(usages[0].cpuPercent, 0);
}

TEST(SensorReadersTests, ForgettingReadsEveryProcessAfresh) {
    tavrin::testing::TempDir temp;
    const auto root = copyFixture(temp, "processes");
    const auto proc = root / "proc";
    auto files = std::make_shared<RecordingFiles>();
    ProcApplicationsSampler sampler(files, proc.string());
    const std::vector<ApplicationRoot> roots = {{1000, std::string("Firefox"), std::nullopt, "firefox"}};
    // at() throws on an empty result, where [] would read past the end.
    ASSERT_EQ(sampler.samples(roots).at(0).cpuNanoseconds, 7'000'000'000u);
    EXPECT_GT(files->keptCount(), 0u);

    // Unwatched for long, sshd's pid went to a helper Firefox started: a
    // record of what once ran there would leave the helper out.
    writeInPlace(proc / "4000/stat", "4000 (helper) S 1000 0 0 0 -1 0 0 0 0 0 "
                                     "100 0 0 0 20 0 1 0 9500 1 1 1 1 1\n");
    sampler.forgetProcesses();
    // Forgetting also closes the kept files, which would otherwise stay open for processes no
    // longer on record.
    EXPECT_EQ(files->keptCount(), 0u);
    const auto samples = sampler.samples(roots);
    ASSERT_EQ(samples.size(), 1u);
    EXPECT_EQ(samples[0].cpuNanoseconds, 8'000'000'000u);
}

TEST(SensorReadersTests, KeptDescriptorsStayWithinTheirBudget) {
    // The Firefox tree alone has four processes with several files each, far more than two
    // descriptors can cover. The rest must still be read, just without being kept, so the second
    // sample has to equal the first.
    auto files = std::make_shared<RecordingFiles>(2);
    const auto proc = (kFixtures / "processes/proc").string();
    ProcApplicationsSampler sampler(files, proc);
    const std::vector<ApplicationRoot> roots = {{1000, std::string("Firefox"), std::nullopt, "firefox"}};
    const auto first = sampler.samples(roots);
    const auto second = sampler.samples(roots);
    EXPECT_EQ(files->keptCount(), 2u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].cpuNanoseconds, first[0].cpuNanoseconds);
    EXPECT_EQ(second[0].memoryBytes, first[0].memoryBytes);
}

TEST(SensorReadersTests, ClosingTheLastViewLetsGoOfTheKeptDescriptors) {
    auto files = std::make_shared<RecordingFiles>();
    // Builds the usual set of readers on the recording files, then swaps in a sampler that looks
    // at the fixture tree, so that pid 1000 of the fake window exists there.
    auto readers = MonitorSensorsService::procReaders(files);
    readers.processes =
        std::make_shared<ProcApplicationsSampler>(files, (kFixtures / "processes/proc").string());
    // The service holds on to the fakes it is given, so they are declared before it and outlive
    // it.
    platform::testing::FakeClock clock;
    platform::testing::ManualRunLoop loop{&clock};
    platform::testing::FakeBackground background;
    platform::testing::FakeWorkspace workspace;
    workspace.windows = {{1000, "firefox", std::nullopt}};
    MonitorSensorsService service(readers, workspace, clock, loop, background);
    // Background work runs first and the loop second, since the loop is where a finished reading
    // is handed back. Until this is called, a sample that has begun stays in flight, which the
    // middle part of the test relies on.
    const auto settle = [&] {
        background.runAll();
        loop.runPending();
    };

    service.beginViewing();
    settle();
    // Without open descriptors here, the zero after closing would prove nothing.
    ASSERT_GT(files->keptCount(), 0u);
    service.endViewing();
    settle();
    EXPECT_EQ(files->keptCount(), 0u);

    // Closed while a sample is still being read: released once it is back.
    service.beginViewing();
    // No settle() in between: the sample is still under way, and closing files at this moment
    // would be undone by the reads that follow. Release therefore has to wait for its end.
    service.endViewing();
    settle();
    EXPECT_EQ(files->keptCount(), 0u);
    // A flag left set here would keep the service from starting another sample when the view opens
    // again.
    EXPECT_FALSE(service.isSampleInFlight());

    // Opened again at once: the new viewing samples as ever.
    service.beginViewing();
    settle();
    EXPECT_GT(files->keptCount(), 0u);
    // Ends with nothing queued in the fakes, so no task is left that refers to the service when it
    // is destroyed.
    service.endViewing();
    settle();
}

} // namespace
