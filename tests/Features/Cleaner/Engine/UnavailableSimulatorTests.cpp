/*
 * Checks how the list of unavailable simulators is read from JSON and how the tools that supply it
 * are run. The parse tests feed text straight to the parser: an unsuitable device is left out
 * alone, while a wrong overall shape empties the whole list. The listing tests script a fake
 * launcher and follow the chain of conditions: the devices folder must exist, xcode-select must
 * name a full tools folder, and only then is simctl run through xcrun. A failure at any of these
 * steps gives an empty list, so the tests also look at the recorded launches to see where the
 * chain stopped.
 */
#include "Features/Cleaner/Engine/UnavailableSimulator.h"
#include "Platform/Testing/FakeToolLauncher.h"
#include "Support/FoundationFixtures.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using platform::testing::FakeToolLauncher;
using tavrin::testing::TempDir;

namespace {

constexpr const char* kUDID1 = "0A1B2C3D-4E5F-6789-ABCD-EF0123456789";
// In lower case, unlike the first, so the tests also show that both spellings are accepted and
// handed back unchanged.
constexpr const char* kUDID2 = "a1b2c3d4-e5f6-7890-abcd-ef0123456789";
constexpr const char* kUDID3 = "11111111-2222-3333-4444-555555555555";

// The value of available is pasted in without quotes, so "false" becomes a JSON boolean and a
// caller can pass a quoted text to get the wrong type.
std::string device(const std::string& udid, const std::string& name, const std::string& available = "false") {
    return R"({"udid":")" + udid + R"(","name":")" + name + R"(","isAvailable":)" + available +
           R"(,"state":"Shutdown"})";
}

// Two of the nine entries survive. The others are available, lack the flag or have it as text,
// have a malformed id, or have a missing or numeric name. Each is dropped without harming its
// neighbours. The runtime is the key's part after the last dot with dashes turned to spaces, so
// "iOS-17-2" reads "iOS 17 2".
TEST(UnavailableSimulatorParse, KeepsOnlyWellFormedUnavailableDevices) {
    const std::string json =
        R"({"devices":{"com.apple.CoreSimulator.SimRuntime.iOS-17-2":[)" + device(kUDID1, "iPhone 15") + "," +
        device(kUDID2, "iPad", "true") + "," + R"({"udid":")" + kUDID2 + R"(","name":"No flag"},)" +
        device(kUDID2, "Flag as text", "\"false\"") + "," + device("not-a-uuid", "Bad id") + "," +
        device("0A1B2C3D4E5F6789ABCDEF0123456789", "No dashes") + "," + R"({"udid":")" + kUDID3 +
        R"(","isAvailable":false},)" + R"({"udid":")" + kUDID3 + R"(","name":7,"isAvailable":false},)" +
        device(kUDID2, "iPhone SE") + "]}}";
    const std::vector<UnavailableSimulator> expected{{kUDID1, "iPhone 15", "iOS 17 2"},
                                                     {kUDID2, "iPhone SE", "iOS 17 2"}};
    EXPECT_EQ(UnavailableSimulator::parse(json), expected);
}

TEST(UnavailableSimulatorParse, GathersRuntimesIntoOneListByName) {
    // kUDID2 stands under both runtimes and is expected twice, so entries aren't merged by id. The
    // runtime with no devices adds nothing, and the key without a dot is used whole.
    const std::string json = R"({"devices":{"watchOS":[)" + device(kUDID1, "apple") + "," +
                             device(kUDID2, "Twin") + R"(],"com.apple.tvOS-16-0":[)" +
                             device(kUDID3, "Twin") + "," + device(kUDID2, "Apple TV") +
                             R"(],"empty.runtime":[]}})";
    const std::vector<UnavailableSimulator> expected{
        {kUDID2, "Apple TV", "tvOS 16 0"},
        {kUDID3, "Twin", "tvOS 16 0"}, // gathered first: runtimes in key order
        {kUDID2, "Twin", "watchOS"},
        {kUDID1, "apple", "watchOS"}, // upper case sorts before lower case
    };
    EXPECT_EQ(UnavailableSimulator::parse(json), expected);
}

TEST(UnavailableSimulatorParse, TextOfAnotherShapeGivesNothing) {
    const std::string good = device(kUDID1, "Kept only when all is well");
    // Several cases hold this valid device next to the flaw, so a parser that returned what it had
    // gathered so far would fail here. In the last one, 1e400 is beyond the range of a double and
    // spoils the text although it stands outside "devices".
    for (const std::string& json : {
             std::string("not json"),
             std::string("[") + good + "]",
             std::string(R"({"devices":[]})"),
             std::string(R"({"other":{}})"),
             std::string(R"({"devices":{"a":[)") + good + R"(],"b":{}}})",
             std::string(R"({"devices":{"a":[)") + good + R"(,"text"]}})",
             std::string(R"({"devices":{"a":[)") + good + R"(]},"n":1e400})",
         }) {
        SCOPED_TRACE(json);
        EXPECT_TRUE(UnavailableSimulator::parse(json).empty());
    }
}

// The developer tools as the fake says they answer, in a home of its own.
struct SimulatorListing : ::testing::Test {
    // Creates both folders the listing depends on, so a test has to remove or replace one to see
    // the chain stop.
    SimulatorListing() {
        fs::create_directories(home / "Library/Developer/CoreSimulator/Devices");
        fs::create_directories(developer);
    }

    void select(int status, const std::string& output) {
        tools.script("/usr/bin/xcode-select", {status, output});
    }
    void simctl(int status, const std::string& output) { tools.script("/usr/bin/xcrun", {status, output}); }

    // Joins each launch into one line, in launch order, so a comparison covers the tools, their
    // arguments and their sequence.
    std::vector<std::string> toolsRun() const {
        std::vector<std::string> run;
        for (const auto& launch : tools.launches()) {
            std::string line = launch.executable;
            for (const auto& argument : launch.arguments) {
                line += " " + argument;
            }
            run.push_back(line);
        }
        return run;
    }

    // Declared first because home and developer are built from it during member initialisation.
    TempDir dir;
    const fs::path home = dir / "home";
    const fs::path developer = dir / "Tools.app/Contents/Developer";
    const std::string listing = R"({"devices":{"r.iOS-18-0":[)" + device(kUDID1, "iPhone 16") + "]}}";
    FakeToolLauncher tools;
};

TEST_F(SimulatorListing, AsksTheSimulatorToolOnceTheFullToolsAreSelected) {
    // The spaces in front and the line break behind must be trimmed, or the path would name no
    // existing folder.
    select(0, "  " + developer.string() + "\n");
    simctl(0, listing);
    const std::vector<UnavailableSimulator> expected{{kUDID1, "iPhone 16", "iOS 18 0"}};
    EXPECT_EQ(UnavailableSimulator::listWithSimctl(tools, home), expected);
    EXPECT_EQ(toolsRun(),
              (std::vector<std::string>{"/usr/bin/xcode-select -p",
                                        "/usr/bin/xcrun simctl list devices unavailable --json"}));
    for (const auto& launch : tools.launches()) {
        EXPECT_TRUE(launch.captureOutput);
    }
}

TEST_F(SimulatorListing, StopsBeforeTheSimulatorToolWithoutFullTools) {
    const fs::path bare = dir / "CommandLineTools";
    fs::create_directories(bare);
    struct Case {
        const char* what;
        int status;
        std::string output;
    };
    // The output is a usable path in the first case, so the status alone must stop it. The second
    // folder exists but isn't a full tools folder, the third has the right form but doesn't exist,
    // and the byte 0xff can't occur in UTF-8.
    const Case cases[] = {
        {"select fails", 1, developer.string()},
        {"command-line tools only", 0, bare.string() + "\n"},
        {"selected folder missing", 0, (dir / "Gone.app/Contents/Developer").string()},
        {"not UTF-8", 0, developer.string() + "\xff"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeToolLauncher fresh;
        fresh.script("/usr/bin/xcode-select", {c.status, c.output});
        // Scripted to succeed, so going on by mistake would give a device and a second launch.
        fresh.script("/usr/bin/xcrun", {0, listing});
        EXPECT_TRUE(UnavailableSimulator::listWithSimctl(fresh, home).empty());
        EXPECT_EQ(fresh.launches().size(), 1u);
    }
}

TEST_F(SimulatorListing, FailingSimulatorToolGivesAnEmptyList) {
    select(0, developer.string());
    // The first pair has a good listing with a failing status. The second succeeds, but ends in
    // 0xc3, which opens a two-byte UTF-8 character that never follows.
    const std::initializer_list<std::pair<int, std::string>> failures{{1, listing}, {0, listing + "\xc3"}};
    for (const auto& [status, output] : failures) {
        simctl(status, output);
        EXPECT_TRUE(UnavailableSimulator::listWithSimctl(tools, home).empty());
    }
    // Overrunning, or absent as on most desktops.
    tools.script("/usr/bin/xcrun", {std::nullopt, listing});
    EXPECT_TRUE(UnavailableSimulator::listWithSimctl(tools, home).empty());
    EXPECT_EQ(tools.signalsSent().terminates, 1);
    EXPECT_EQ(tools.signalsSent().kills, 1);
    FakeToolLauncher none;
    EXPECT_TRUE(UnavailableSimulator::listWithSimctl(none, home).empty());
}

TEST_F(SimulatorListing, RunsNoToolWithoutTheDevicesFolder) {
    select(0, developer.string());
    simctl(0, listing);
    // Both tools are scripted to succeed, so only the missing folder can explain that not even
    // xcode-select was launched.
    fs::remove_all(home / "Library");
    EXPECT_TRUE(UnavailableSimulator::listWithSimctl(tools, home).empty());
    EXPECT_TRUE(tools.launches().empty());
}

} // namespace
