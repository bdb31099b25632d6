/*
 * Checks how SettingsManager loads, migrates, publishes and saves the settings record, which is
 * kept as JSON bytes under one key of a defaults store. The manager reads that store while it is
 * being built, so a test plants its record with store() before make() and reads the outcome with
 * stored(). A watch on the suite lists the keys that change, which tells "same content" from "not
 * written at all". Captured logs show what was reported, and a fake clock and loop let the last
 * test control the pace of saving.
 */
#include "Core/SystemServices/SettingsManager.h"

#include "Platform/Identifiers.h"
#include "Platform/Testing/LogCapture.h"
#include "Platform/Testing/ManualRunLoop.h"
#include "Support/FoundationFixtures.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using nlohmann::json;
using platform::LogLevel;

namespace {

// Records are planted and read back under this key, so it has to match the one SettingsManager
// uses.
constexpr const char* kKey = "com.tavrin.appSettings";

class SettingsManagerTest : public ::testing::Test {
protected:
    explicit SettingsManagerTest(bool runningTests = true)
        : env_(runningTests), suite_(env_.environment().userDefaults()),
          standard_(env_.defaults().standard()) {}

    // Handles stay open for the whole test; every handle of a suite sees the same values.
    platform::UserDefaults& suite() { return *suite_; }
    platform::UserDefaults& standard() { return *standard_; }

    // Stored as bytes, not as a string: a string under the same key is treated as an unusable
    // record, as a later test shows.
    void store(const json& record) {
        const auto text = record.dump();
        suite().set(kKey, platform::DefaultsData{std::vector<std::uint8_t>(text.begin(), text.end())});
    }

    // Gives nullopt when there are no bytes under the key. json::parse throws on malformed text,
    // so this suits only tests where whatever is stored should be readable.
    std::optional<json> stored() {
        const auto bytes = suite().dataForKey(kKey);
        if (!bytes) {
            return std::nullopt;
        }
        return json::parse(std::string(bytes->begin(), bytes->end()));
    }

    // Every key written to the suite from now on.
    std::vector<std::string>& watchWrites() {
        // The returned list is live and keeps growing while the manager works. Call this after
        // store(), or the planted record is counted as a write. Removals are reported as well as
        // sets.
        watch_ = suite().observeChanges([this](const std::string& key) { writes_.push_back(key); });
        return writes_;
    }

    std::unique_ptr<SettingsManager> make() {
        return std::make_unique<SettingsManager>(env_.environment(), clock_);
    }

    // A complete record in the current format, so that a test alters only the keys it is about and
    // nothing else triggers a migration or a decode failure.
    static json currentRecord() {
        auto j = TavrinSettings::defaultSettings().toJSON();
        return *j;
    }

    // Must come first: the constructor takes both handles below from it.
    tavrin::testing::TestEnvironment env_;
    std::shared_ptr<platform::UserDefaults> suite_;
    std::shared_ptr<platform::UserDefaults> standard_;
    platform::testing::FakeClock clock_;
    platform::testing::LogCapture logs_;
    platform::Subscription watch_;
    std::vector<std::string> writes_;
};

// The same fixture with the running-tests flag off. The record then lives in the standard
// defaults, and an old language setting found there is taken over.
class SettingsManagerOutsideTests : public SettingsManagerTest {
protected:
    SettingsManagerOutsideTests() : SettingsManagerTest(false) {}
};

} // namespace

TEST_F(SettingsManagerTest, AFirstLaunchPublishesTheDefaultsAndWritesNothing) {
    // The watch starts before the manager is built, so a write made during loading would be
    // caught.
    auto& writes = watchWrites();
    auto manager = make();
    EXPECT_EQ(manager->settings(), TavrinSettings::defaultSettings());
    EXPECT_TRUE(writes.empty());
    EXPECT_FALSE(suite().contains(kKey));
    EXPECT_EQ(logs_.countAtLevel(LogLevel::Error), 0u);
}

TEST_F(SettingsManagerTest, AStoredHeightIsLockedWithoutRewritingTheStore) {
    auto record = currentRecord();
    record["expandedHeight"] = 300;
    record["appLanguage"] = "en";
    store(record);
    auto& writes = watchWrites();

    auto manager = make();
    // The lock is applied in memory only: 300 is published as 220, while the stored record keeps
    // its 300 until the next save.
    EXPECT_EQ(manager->settings().expandedHeight, 220);
    EXPECT_EQ(manager->settings().appLanguage, "en");
    EXPECT_TRUE(writes.empty());
    EXPECT_EQ((*stored())["expandedHeight"], 300);
}

TEST_F(SettingsManagerTest, AnOlderRecordIsMigratedAndWrittenBackOnce) {
    auto record = currentRecord();
    // A record without this key counts as an older one. Migration then replaces the theme and
    // accent colour and sets the version to 5, even though every other key is already current.
    record.erase("visualStyleVersion");
    record["zodizTheme"] = "light";
    record["accentColorHex"] = "#7b2cbf";
    store(record);
    auto& writes = watchWrites();

    auto manager = make();
    EXPECT_EQ(manager->settings().visualStyleVersion, 5);
    EXPECT_EQ(manager->settings().zodizTheme, "dark");
    EXPECT_EQ(manager->settings().accentColorHex, "#007AFF");
    // One entry means the migrated record is saved in a single write, not once for each changed
    // field.
    EXPECT_EQ(writes, std::vector<std::string>{kKey});
    EXPECT_EQ((*stored())["visualStyleVersion"], 5);
    EXPECT_EQ(logs_.count("Ajustes visuales migrados al estilo Grafito", "Settings"), 1u);
}

TEST_F(SettingsManagerTest, UpdatesLockTheHeightPublishThenWrite) {
    auto manager = make();
    std::vector<TavrinSettings> seen;
    std::vector<std::optional<json>> storedWhenSeen;
    auto sub = manager->settingsPublisher().subscribeChanges([&](const TavrinSettings& s) {
        seen.push_back(s);
        // Reading the store from inside the observer freezes what was on record at the moment of
        // publishing. A first launch writes nothing, so an empty result here proves that the write
        // comes second.
        storedWhenSeen.push_back(stored());
    });

    auto changed = manager->settings();
    changed.expandedHeight = 180;
    changed.appLanguage = "en";
    manager->updateSettings(changed);

    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].expandedHeight, 220);
    EXPECT_EQ(manager->settings().appLanguage, "en");
    EXPECT_FALSE(storedWhenSeen[0].has_value()) << "observers see the record before it is written";
    EXPECT_EQ((*stored())["expandedHeight"], 220);
    EXPECT_EQ((*stored())["appLanguage"], "en");
    EXPECT_EQ(logs_.count("Configuración guardada", "Settings"), 1u);
}

TEST_F(SettingsManagerTest, AnUnchangedRecordIsStillPublishedAndWrittenOnce) {
    auto manager = make();
    int published = 0;
    auto sub = manager->settingsPublisher().subscribeChanges([&](const TavrinSettings&) { ++published; });
    auto& writes = watchWrites();
    // Equality with the current record is no shortcut: an update always goes through both steps,
    // once each.
    manager->updateSettings(manager->settings());
    EXPECT_EQ(published, 1);
    EXPECT_EQ(writes, std::vector<std::string>{kKey});
}

TEST_F(SettingsManagerTest, AFailedEncodeWritesNothingAndSaysSo) {
    auto manager = make();
    // A good save first, so that there is an earlier record which a failed one could damage.
    manager->updateSettings(manager->settings());
    const auto before = stored();
    logs_.clear();

    auto broken = manager->settings();
    // JSON has no way to express NaN, so this one field makes the whole encode fail. NaN also
    // differs from itself, which is why the check below uses isnan instead of comparing records.
    broken.neonIntensity = std::nan("");
    auto& writes = watchWrites();
    manager->updateSettings(broken);

    EXPECT_TRUE(std::isnan(manager->settings().neonIntensity)) << "the published record still changes";
    EXPECT_TRUE(writes.empty());
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(logs_.count("Configuración guardada"), 0u);
    EXPECT_EQ(logs_.countAtLevel(LogLevel::Error), 1u);
}

TEST_F(SettingsManagerTest, AnUndecodableRecordIsSetAsideBeforeStartingFromTheDefaults) {
    auto record = currentRecord();
    // Text where a number is expected. One bad field rejects the whole record: the valid "en"
    // below is not rescued, and the settings come out equal to the defaults.
    record["pomodoroWorkMinutes"] = "25";
    record["appLanguage"] = "en";
    store(record);
    const auto badBytes = suite().dataForKey(kKey);
    auto& writes = watchWrites();

    auto manager = make();
    EXPECT_EQ(manager->settings(), TavrinSettings::defaultSettings());

    // Rebuilds the name of the side copy: the key, ".corrupt-", the time with its colons turned
    // into dashes, another dash, then eight more characters. The test cannot know those eight in
    // advance, so it matches on prefix and length.
    std::string stamp = platform::iso8601(clock_.now());
    std::replace(stamp.begin(), stamp.end(), ':', '-');
    const std::string prefix = std::string(kKey) + ".corrupt-" + stamp + "-";
    const auto aside = std::find_if(writes.begin(), writes.end(), [&](const std::string& k) {
        return k.starts_with(prefix) && k.size() == prefix.size() + 8;
    });
    ASSERT_NE(aside, writes.end());
    EXPECT_EQ(suite().dataForKey(*aside), badBytes);
    EXPECT_FALSE(suite().contains(kKey)) << "a later launch must not set the same bytes aside again";
    EXPECT_EQ(logs_.countAtLevel(LogLevel::Error), 1u);
    EXPECT_EQ(logs_.countContaining(*aside), 1u);

    // With the bad record out of the way, the next save fills the key normally, and the minutes
    // are a number again.
    manager->updateSettings(manager->settings());
    ASSERT_TRUE(stored().has_value());
    EXPECT_EQ((*stored())["pomodoroWorkMinutes"], 25);
}

TEST_F(SettingsManagerTest, AValueThatIsNotDataIsSetAsideToo) {
    suite().set(kKey, "not a record");
    auto& writes = watchWrites();
    auto manager = make();
    EXPECT_EQ(manager->settings(), TavrinSettings::defaultSettings());
    // The order protects the user's data: if the removal came first, a failure in between would
    // lose the only copy.
    ASSERT_EQ(writes.size(), 2u); // the side copy, then the removal
    EXPECT_EQ(suite().stringForKey(writes[0]), "not a record");
}

TEST_F(SettingsManagerTest, TheLegacyLanguageMovesIntoTheRecord) {
    // An old stand-alone key next to the record. Its value is written into the record and the key
    // is removed, so it cannot override a later choice at the next launch.
    suite().set("appLanguage", "en");
    auto manager = make();
    EXPECT_EQ(manager->settings().appLanguage, "en");
    EXPECT_EQ((*stored())["appLanguage"], "en");
    EXPECT_FALSE(suite().contains("appLanguage"));
}

TEST_F(SettingsManagerTest, UnderTestsTheStandardDefaultsAreNeverTouched) {
    standard().set("appLanguage", "en");
    auto manager = make();
    // The "en" in the standard defaults is ignored, leaving the default "system", and the save
    // below goes to the suite alone.
    EXPECT_EQ(manager->settings().appLanguage, "system");
    manager->updateSettings(manager->settings());
    EXPECT_EQ(standard().stringForKey("appLanguage"), "en");
    EXPECT_FALSE(standard().contains(kKey));
    EXPECT_TRUE(suite().contains(kKey));
}

TEST_F(SettingsManagerOutsideTests, TheLegacyLanguageOfTheStandardDefaultsIsAdoptedAndRemoved) {
    standard().set("appLanguage", "en");
    auto manager = make();
    EXPECT_EQ(manager->settings().appLanguage, "en");
    EXPECT_FALSE(standard().contains("appLanguage"));
    EXPECT_TRUE(standard().contains(kKey));
}

TEST_F(SettingsManagerTest, AssigningDirectlyPublishesButNeitherLocksNorSaves) {
    auto manager = make();
    int published = 0;
    auto sub = manager->settingsPublisher().subscribeChanges([&](const TavrinSettings&) { ++published; });
    auto s = manager->settings();
    s.expandedHeight = 180;
    // Unlike updateSettings(), which would turn 180 into 220 and write, this only replaces and
    // publishes the value. Callers that want it kept must save it by other means.
    manager->setSettings(s);
    EXPECT_EQ(published, 1);
    EXPECT_EQ(manager->settings().expandedHeight, 180);
    EXPECT_FALSE(suite().contains(kKey));
}

TEST(SettingsManagerDisk, AWriteThatNeverReachesTheDiskIsNotReportedAsSaved) {
    tavrin::testing::TempDir dir;
    // The defaults folder cannot be created where a plain file stands.
    { std::ofstream(dir / "blocked") << "x"; }
    tavrin::testing::TestEnvironment env(true, dir / "blocked" / "config");
    platform::testing::FakeClock clock;
    platform::testing::LogCapture logs;
    SettingsManager manager(env.environment(), clock);
    auto changed = manager.settings();
    changed.appLanguage = "en";
    // Encoding succeeds here and only the disk write fails, so the success message has to depend
    // on the write's result. The new language stays in force in memory all the same.
    manager.updateSettings(changed);
    EXPECT_EQ(manager.settings().appLanguage, "en");
    EXPECT_EQ(logs.count("Configuración guardada"), 0u);
    EXPECT_EQ(logs.countContaining("No se pudieron guardar las preferencias com.tavrin.zodiz.tests.json"),
              1u);
}

// A slider dragged end to end publishes every step but writes the record at
// most once per interval, and the step it stops on is always written, even
// when nothing follows it or the store goes first.
TEST_F(SettingsManagerTest, ADraggedSliderWritesAtMostOncePerIntervalAndEndsOnItsLastStep) {
    platform::testing::ManualRunLoop loop;
    // Passing a loop is what spaces the writes out. Managers from make() have none and write
    // during the update itself, which the other tests count on.
    auto manager = std::make_unique<SettingsManager>(env_.environment(), clock_, &loop);
    auto& writes = watchWrites();
    int published = 0;
    auto sub = manager->settingsPublisher().subscribeChanges([&](const TavrinSettings&) { ++published; });

    constexpr double kStep = 0.016;
    constexpr int kSteps = 40; // 460 to 620 in steps of 4, at 60 steps a second
    for (int i = 0; i <= kSteps; ++i) {
        auto s = manager->settings();
        s.expandedWidth = 460 + 4 * i;
        manager->updateSettings(s);
        // This loop was built without the clock, so both have to be moved by the same amount;
        // otherwise the elapsed time and the timers would disagree.
        clock_.advance(kStep);
        loop.advance(kStep);
    }
    EXPECT_EQ(published, kSteps + 1);
    // 41 updates of 0.016 s last 0.656 s. Divided by the 0.1 s interval that is 6.56, rounded up
    // to 7, plus one for the write at the start: at most 8 writes for 41 publishes.
    EXPECT_LE(writes.size(), static_cast<std::size_t>(std::ceil((kSteps + 1) * kStep / 0.1)) + 1);
    EXPECT_GE(writes.size(), 2u);

    // One more full interval lets the held-back last step go out: 460 + 4 * 40 = 620.
    clock_.advance(SettingsManager::kSaveInterval);
    loop.advance(SettingsManager::kSaveInterval);
    EXPECT_EQ((*stored())["expandedWidth"], 620);
    const auto settled = writes.size();
    clock_.advance(1);
    loop.advance(1);
    EXPECT_EQ(writes.size(), settled) << "nothing waits once the last step is written";

    // A step the interval still holds back is written when the store goes.
    auto s = manager->settings();
    s.expandedWidth = 500;
    // The interval has long passed, so this update may be written at once. The next one follows
    // with no time in between and has to wait, which leaves 540 for the destructor to write.
    manager->updateSettings(s);
    s.expandedWidth = 540;
    manager->updateSettings(s);
    manager.reset();
    EXPECT_EQ((*stored())["expandedWidth"], 540);
}
