/*
 * Drives the environment object through a fake variable map and real temporary folders, and checks
 * where it places its data and which defaults suite it hands out. The tests go through one helper,
 * which feeds the same fake variables to the environment and to its XDG path provider. The data
 * folder is settled by the first call that asks for it, so a test must arrange links, files and
 * permissions on disk before that call. Folder names under the temporary directory carry the
 * process id, which the tests recompute to know what to expect.
 */
#include "Core/Architecture/TavrinEnvironment.h"

#include "Platform/Files.h"
#include "Platform/Linux/FileUserDefaults.h"
#include "Platform/Linux/XdgStandardPaths.h"
#include "Support/FoundationFixtures.h"

#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using tavrin::testing::environmentWith;
using tavrin::testing::TempDir;

namespace {

// Keeps the provider beside the environment that shares it, so a test can look at the standard
// defaults behind the environment's back.
struct Built {
    std::shared_ptr<platform::FileUserDefaultsProvider> defaults;
    std::unique_ptr<TavrinEnvironment> environment;
};

// The marker variable is present but empty for a test run and absent otherwise, so presence alone
// has to decide the mode.
Built build(bool testRun, const fs::path& temp, const fs::path& dataHome,
            std::optional<fs::path> defaultsFolder = {}) {
    std::map<std::string, std::optional<std::string>> vars{
        {"TMPDIR", temp.string()},
        {"XDG_DATA_HOME", dataHome.string()},
        {TavrinEnvironment::kTestDetectionVariable, testRun ? std::optional<std::string>("") : std::nullopt}};
    auto env = environmentWith(vars);
    Built b;
    b.defaults = std::make_shared<platform::FileUserDefaultsProvider>(defaultsFolder, "com.tavrin.zodiz");
    b.environment = std::make_unique<TavrinEnvironment>(env, b.defaults,
                                                        std::make_shared<platform::XdgStandardPaths>(env));
    return b;
}

TEST(TavrinEnvironment, AnEmptyMarkerVariableMeansATestRunWithAPrivateDataFolder) {
    TempDir temp;
    auto b = build(true, temp.path(), temp / "data");
    EXPECT_TRUE(b.environment->isRunningTests());
    const auto& data = b.environment->dataDirectory();
    EXPECT_EQ(data, temp / ("TavrinTests-" + std::to_string(platform::files::processId())));
    EXPECT_EQ(platform::files::permissionsOf(data), 0700u);
    // Comparing addresses shows that a second call returns the stored path and does not choose a
    // folder again.
    EXPECT_EQ(&b.environment->dataDirectory(), &data);
    EXPECT_EQ(b.environment->legacyStandardDefaults(), nullptr);
}

TEST(TavrinEnvironment, ALinkPlantedUnderTheTestFolderNameIsNotFollowed) {
    TempDir temp;
    TempDir elsewhere;
    const auto name = "TavrinTests-" + std::to_string(platform::files::processId());
    // The link must exist before the first dataDirectory() call, which is when the expected name
    // is found to be taken.
    fs::create_directory_symlink(elsewhere.path(), temp / name);
    auto b = build(true, temp.path(), temp / "data");
    const auto& data = b.environment->dataDirectory();
    EXPECT_NE(data, temp / name);
    EXPECT_EQ(data.parent_path(), temp.path());
    // The replacement keeps the refused name as a prefix and adds a dash and a further part, still
    // directly under the temporary folder.
    EXPECT_TRUE(data.filename().string().starts_with(name + "-"));
    EXPECT_FALSE(fs::is_symlink(data));
    EXPECT_EQ(platform::files::permissionsOf(data), 0700u);
    EXPECT_TRUE(fs::is_empty(elsewhere.path()));
}

// With no private folder to be had, the only other name is the predictable
// one that was just refused; a test run must stop rather than write there.
TEST(TavrinEnvironmentDeathTest, ATestRunWithoutAPrivateDataFolderStops) {
    TempDir temp;
    const auto notAFolder = temp / "file";
    // A regular file in place of TMPDIR makes it impossible to create any folder beneath it.
    std::ofstream(notAFolder) << "x";
    auto b = build(true, notAFolder, temp / "data");
    EXPECT_DEATH(b.environment->dataDirectory(), "las pruebas no pueden seguir");
}

TEST(TavrinEnvironment, OutsideTestsTheDataFolderIsTavrinUnderDataHomeNarrowedToOwnerOnly) {
    TempDir temp;
    const auto dataHome = temp / "share";
    fs::create_directories(dataHome / "Tavrin");
    // The folder starts at mode 0744, so the later 0700 shows that an existing folder is narrowed
    // too, not just a new one.
    fs::permissions(dataHome / "Tavrin",
                    fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
    auto b = build(false, temp.path(), dataHome);
    EXPECT_FALSE(b.environment->isRunningTests());
    EXPECT_EQ(b.environment->dataDirectory(), dataHome / "Tavrin");
    EXPECT_EQ(platform::files::permissionsOf(dataHome / "Tavrin"), 0700u);
    EXPECT_EQ(b.environment->userDefaults()->suiteName(), "com.tavrin.zodiz");
    EXPECT_NE(b.environment->legacyStandardDefaults(), nullptr);
}

TEST(TavrinEnvironment, TheTestSuiteStartsEmptyOnceAndIsSharedBetweenAccesses) {
    TempDir temp;
    const auto folder = temp / "config";
    {
        // What an earlier test run left behind.
        platform::FileUserDefaultsProvider earlier(folder, "com.tavrin.zodiz");
        // Seeds both suites, so that the test can tell a wipe of the test suite from a wipe of
        // everything.
        earlier.suite("com.tavrin.zodiz.tests")->set("hasCompletedOnboarding", true);
        earlier.standard()->set("appLanguage", "en");
    }
    auto b = build(true, temp.path(), temp / "data", folder);
    auto first = b.environment->userDefaults();
    EXPECT_EQ(first->suiteName(), "com.tavrin.zodiz.tests");
    EXPECT_FALSE(first->contains("hasCompletedOnboarding"));
    first->set("written", true);
    // The value written through the first handle would be gone here if the second access emptied
    // the suite again.
    auto second = b.environment->userDefaults();
    EXPECT_TRUE(second->boolForKey("written"));
    // The user's own defaults are not part of the wipe.
    EXPECT_EQ(b.defaults->standard()->stringForKey("appLanguage"), "en");
}

} // namespace
