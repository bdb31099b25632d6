/*
 * Checks the settings record and its JSON form: defaults, decoding of missing and wrong values,
 * encoding, the wings choice and the visual style migration. Several tests take their list of
 * fields from TavrinSettings::codingKeys, so a new field must also enter the table of defaults, at
 * the same position. Encoding leaves out unset optionals and decoding drops unknown keys, so what
 * is read and written again need not be the same text.
 */
#include "Shared/Models/TavrinSettings.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>

using nlohmann::json;

namespace {

// A text that does not decode marks the test as failed but does not end it; the default record
// returned then lets the remaining checks run. error() is read only when there is no value.
TavrinSettings decoded(const std::string& text) {
    auto settings = TavrinSettings::decode(text);
    EXPECT_TRUE(settings.hasValue()) << text << ": " << (settings ? "" : settings.error().message);
    return settings ? *settings : TavrinSettings{};
}

// After a failure the result is a null JSON value, for which contains answers false. Checks that a
// key is absent would then pass, and only the EXPECT here reports the problem.
json encoded(const TavrinSettings& settings) {
    auto j = settings.toJSON();
    EXPECT_TRUE(j.hasValue());
    return j ? *j : json();
}

} // namespace

TEST(TavrinSettings, DefaultsAreTheDocumentedValues) {
    const auto& d = TavrinSettings::defaultSettings();
    // The shared instance and a newly built record must agree, because the tests start from
    // either.
    EXPECT_EQ(d, TavrinSettings{});

    // Every field by its JSON key; a null value is a field left unset (and
    // so absent from the JSON).
    const std::vector<std::pair<std::string, json>> table{
        {"expandedWidth", 520.0},
        {"expandedHeight", 220.0},
        {"marqueeHoldDelay", 2.5},
        {"enableSystemHUD", true},
        {"enableGlobalShortcut", true},
        {"globalShortcutKeyCode", 49},
        {"globalShortcutModifiers", 2048},
        {"globalShortcutPreset", "opt_space"},
        {"appLanguage", "system"},
        {"enableMusicModule", true},
        {"enableFileShelfModule", true},
        {"enableTextModule", true},
        {"enableSystemMonitorModule", true},
        {"enableDiskCleanerModule", true},
        {"enablePomodoroModule", true},
        {"pomodoroWorkMinutes", 25},
        {"pomodoroBreakMinutes", 5},
        {"pomodoroLongBreakMinutes", 15},
        {"pomodoroSessionsPerCycle", 4},
        {"pomodoroDailyGoal", 8},
        {"pomodoroAutoStartBreaks", true},
        {"pomodoroAutoStartWork", false},
        {"pomodoroStopAfterCycle", true},
        {"pomodoroPriorityMode", "focus"},
        {"autoRemoveOnDragOut", false},
        {"selectedScreenUUID", ""},
        {"accentColorHex", "#007AFF"},
        {"zodizTheme", "dark"},
        {"playerColorMode", "artwork"},
        {"progressStyle", "gradient"},
        {"artworkTintEnabled", true},
        {"neonBorderEnabled", false},
        {"neonIntensity", 0.45},
        {"dimDuringFocus", true},
        {"zodizTextSize", "normal"},
        {"artworkParticlesEnabled", false},
        {"zodizWingsChoice", nullptr},
        {"lightEffectStyle", "particles"},
        {"visualStyleVersion", 5},
        {"minLargeFileSizeMB", 100},
        {"excludedSearchPaths", json::array()},
        {"customScanPaths", json::array()},
        {"clipboardExcludedBundleIDs", json::array()},
        {"clipboardRetentionDays", 0},
        {"clipboardSaveImages", false},
        {"cleanerDeveloperMode", false},
        {"cleanerTrashHintCollapsed", true},
        {"cleanerSimpleView", true},
        {"pageOrder", {"music", "fileShelf", "text", "systemMonitor", "pomodoro"}},
        {"moduleLayout", nullptr},
    };
    // Views into the strings of table, which must therefore outlive keys and stay unchanged.
    std::vector<std::string_view> keys;
    for (const auto& [key, value] : table) {
        keys.push_back(key);
    }
    // The form of std::equal with four iterators compares lengths too, so a key missing from
    // either side fails, as does a different order.
    EXPECT_TRUE(std::equal(keys.begin(), keys.end(), TavrinSettings::codingKeys.begin(),
                           TavrinSettings::codingKeys.end()))
        << "the table lists every coding key once, in field order";

    const auto j = encoded(d);
    for (const auto& [key, value] : table) {
        if (value.is_null()) {
            EXPECT_FALSE(j.contains(key)) << key;
            continue;
        }
        // Ends the test here, since at() throws for a missing key.
        ASSERT_TRUE(j.contains(key)) << key;
        EXPECT_EQ(j.at(key), value) << key;
        // Same kind of JSON number too: an integer field is not written as 49.0.
        EXPECT_EQ(j.at(key).is_number_integer(), value.is_number_integer()) << key;
    }
    EXPECT_FALSE(d.zodizWingsChoice.has_value());
    EXPECT_FALSE(d.moduleLayout.has_value());
}

TEST(TavrinSettings, AnEmptyObjectGivesTheDefaultsAtVisualStyleZero) {
    auto expected = TavrinSettings::defaultSettings();
    // A missing version decodes as 0 and not as the default 5. That puts the record among the old
    // ones, which migrateVisualStyleIfNeeded changes; with 5 it would be left as it is.
    expected.visualStyleVersion = 0;
    EXPECT_EQ(decoded("{}"), expected);

    // Null counts as missing, for every field.
    json allNull = json::object();
    for (auto key : TavrinSettings::codingKeys) {
        allNull[std::string(key)] = nullptr;
    }
    EXPECT_EQ(decoded(allNull.dump()), expected);
}

TEST(TavrinSettings, EncodingWritesEveryKeyAndReadsBackEqual) {
    TavrinSettings s;
    s.expandedWidth = 540;
    s.appLanguage = "en";
    // Both optionals, this one and moduleLayout, are given values here. An unset one would be left
    // out of the JSON, and the keys could not match the full list.
    s.zodizWingsChoice = false;
    s.excludedSearchPaths = {"/home/ana/Proyectos"};
    // The largest unsigned 32-bit value, which a signed 32-bit step on the way would turn
    // negative.
    s.globalShortcutModifiers = 4294967295u;
    s.pomodoroDailyGoal = -3; // stored unclamped
    s.moduleLayout = TavrinModuleLayout({{"tray", ModuleStateRecord(true, true)}}, {"music"}, {});

    const auto j = encoded(s);
    // Collected into a set so that only the presence of keys counts, not the order in which the
    // JSON object yields them.
    std::set<std::string> keys;
    for (const auto& [key, value] : j.items()) {
        keys.insert(key);
    }
    EXPECT_EQ(keys,
              std::set<std::string>(TavrinSettings::codingKeys.begin(), TavrinSettings::codingKeys.end()));

    auto text = s.encode();
    ASSERT_TRUE(text.hasValue());
    EXPECT_EQ(decoded(*text), s);
}

TEST(TavrinSettings, UnsetOptionalsAreLeftOutOfTheJSON) {
    const auto j = encoded(TavrinSettings{});
    EXPECT_FALSE(j.contains("zodizWingsChoice"));
    EXPECT_FALSE(j.contains("moduleLayout"));
    // With the two absences above, the size proves that no other key was dropped.
    EXPECT_EQ(j.size(), TavrinSettings::codingKeys.size() - 2);
}

TEST(TavrinSettings, TheDecoderClampsWidthAndRetention) {
    struct Case {
        const char* json;
        double width;
        std::int64_t retention;
    };
    // Width is held between 460 and 620: 700 becomes 620, 300 becomes 460, and 500.5 passes with
    // its fraction. Retention has a floor of 0, so -3 becomes 0 while 45 stays. The field a case
    // does not mention keeps its default, 520 or 0.
    for (const Case& c :
         {Case{R"({"expandedWidth": 700})", 620, 0}, Case{R"({"expandedWidth": 300})", 460, 0},
          Case{R"({"expandedWidth": 500.5})", 500.5, 0}, Case{R"({})", 520, 0},
          Case{R"({"clipboardRetentionDays": -3})", 520, 0},
          Case{R"({"clipboardRetentionDays": 45})", 520, 45}}) {
        const auto s = decoded(c.json);
        EXPECT_EQ(s.expandedWidth, c.width) << c.json;
        EXPECT_EQ(s.clipboardRetentionDays, c.retention) << c.json;
    }
    // The record itself stores what it is given.
    TavrinSettings s;
    s.expandedWidth = 900;
    EXPECT_EQ(s.expandedWidth, 900);
}

TEST(TavrinSettings, NumbersOfTheRightKindAreAccepted) {
    // What counts is the value, not how it is written: 25.0 is whole and fits an integer field,
    // and 180 fits a real one. The two large numbers are the top of the unsigned 32-bit and signed
    // 64-bit ranges. Fields without a clamp keep odd content as given, here -1 and an unknown
    // theme name.
    const auto s = decoded(R"({"pomodoroWorkMinutes": 25.0, "globalShortcutKeyCode": 4294967295,
        "globalShortcutModifiers": 0, "expandedHeight": 180, "minLargeFileSizeMB": -1,
        "pomodoroBreakMinutes": 9223372036854775807, "zodizTheme": "nonsense"})");
    EXPECT_EQ(s.pomodoroWorkMinutes, 25);
    EXPECT_EQ(s.globalShortcutKeyCode, 4294967295u);
    EXPECT_EQ(s.globalShortcutModifiers, 0u);
    EXPECT_EQ(s.expandedHeight, 180);
    EXPECT_EQ(s.minLargeFileSizeMB, -1);
    EXPECT_EQ(s.pomodoroBreakMinutes, std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(s.zodizTheme, "nonsense");
}

// One bad field costs the whole record, not just that field, so decode never returns a mix of
// stored values and defaults for such input. Booleans, numbers and strings are not converted into
// one another, and a single wrong element spoils a list.
TEST(TavrinSettings, AValueOfTheWrongTypeFailsTheWholeRecord) {
    // The numbers sit just past their limits: 9223372036854775808 is one more than a signed 64-bit
    // integer holds, 4294967296 one more than an unsigned 32-bit one, and 1e400 overflows a
    // double. 1e19 is whole but still too large. Of the last three texts, two are valid JSON
    // without being objects, and the final one breaks off before its value.
    for (const char* text : {
             R"({"pomodoroWorkMinutes": 2.5})",
             R"({"pomodoroWorkMinutes": "25"})",
             R"({"pomodoroWorkMinutes": true})",
             R"({"pomodoroWorkMinutes": 9223372036854775808})",
             R"({"pomodoroWorkMinutes": 1e19})",
             R"({"globalShortcutKeyCode": -1})",
             R"({"globalShortcutKeyCode": 4294967296})",
             R"({"globalShortcutKeyCode": 49.5})",
             R"({"enableSystemHUD": 1})",
             R"({"expandedWidth": "520"})",
             R"({"expandedWidth": false})",
             R"({"marqueeHoldDelay": 1e400})",
             R"({"appLanguage": 7})",
             R"({"pageOrder": "music"})",
             R"({"pageOrder": ["music", 2]})",
             R"({"pageOrder": ["music", null]})",
             R"({"zodizWingsChoice": "yes"})",
             R"([])",
             R"("settings")",
             R"({"appLanguage": )",
         }) {
        EXPECT_FALSE(TavrinSettings::decode(text).hasValue()) << text;
    }
}

// The exception to the rule that a wrong type fails the record: a layout that cannot be read
// becomes unset, and the fields beside it keep their stored values.
TEST(TavrinSettings, ADamagedModuleLayoutIsDroppedAlone) {
    for (const char* layout : {R"("layout")", R"({"modules": {"zodiz": true}})", R"([1, 2])", "null"}) {
        const auto s = decoded(
            std::string(R"({"appLanguage": "en", "expandedWidth": 540, "moduleLayout": )") + layout + "}");
        EXPECT_FALSE(s.moduleLayout.has_value()) << layout;
        EXPECT_EQ(s.appLanguage, "en");
        EXPECT_EQ(s.expandedWidth, 540);
    }
    // A layout that carries only one of its keys still decodes; missing parts are not damage.
    const auto s = decoded(R"({"moduleLayout": {"hiddenZodizPages": ["text"]}})");
    ASSERT_TRUE(s.moduleLayout.has_value());
    EXPECT_TRUE(s.moduleLayout->isPageHidden("text"));
}

TEST(TavrinSettings, WingsFollowTheScreenUntilTheUserChooses) {
    // The choice has three states. While it is unset, wingsEnabled returns its argument; once set,
    // the choice wins whatever the argument is. Treating unset as false would switch the wings off
    // for users who never chose.
    auto s = decoded(R"({"zodizWingsChoice": null})");
    EXPECT_FALSE(s.zodizWingsChoice.has_value());
    EXPECT_TRUE(s.wingsEnabled(true));
    EXPECT_FALSE(s.wingsEnabled(false));
    s.zodizWingsChoice = false;
    EXPECT_FALSE(s.wingsEnabled(true));
    s.zodizWingsChoice = true;
    EXPECT_TRUE(s.wingsEnabled(false));
}

TEST(TavrinSettings, UnknownKeysAreIgnoredAndGoneAfterEncoding) {
    // Nothing remembers the extra keys, so loading a record that has more fields and saving it
    // again loses them.
    const auto s = decoded(R"({"appLanguage": "es", "legacyFlag": true, "nested": {"a": 1}})");
    EXPECT_EQ(s.appLanguage, "es");
    const auto j = encoded(s);
    EXPECT_FALSE(j.contains("legacyFlag"));
    EXPECT_FALSE(j.contains("nested"));
}

TEST(TavrinSettings, ANonFiniteNumberFailsEncoding) {
    // JSON has no form for NaN or infinity, and nlohmann::json dumps them as null, which the
    // decoder would read as a missing field. Encoding therefore has to fail, in toJSON as well as
    // in encode. The negated width adds negative infinity to the cases.
    for (double bad : {std::nan(""), std::numeric_limits<double>::infinity()}) {
        TavrinSettings s;
        s.neonIntensity = bad;
        EXPECT_FALSE(s.encode().hasValue());
        TavrinSettings w;
        w.expandedWidth = -bad;
        EXPECT_FALSE(w.toJSON().hasValue());
    }
}

TEST(TavrinSettings, RecordsDifferingOnlyInTheLayoutAreNotEqual) {
    TavrinSettings a;
    TavrinSettings b;
    // A layout with nothing in it is still a value and differs from an unset one.
    b.moduleLayout = TavrinModuleLayout({}, {}, {});
    EXPECT_NE(a, b);
    a.moduleLayout = TavrinModuleLayout({}, {}, {{"celebration", true}});
    EXPECT_NE(a, b);
    a.moduleLayout = b.moduleLayout;
    EXPECT_EQ(a, b);
}

TEST(TavrinSettings, VisualStyleMigration) {
    struct Case {
        const char* name;
        std::int64_t version;
        const char* accentBefore;
        bool changes;
        const char* accentAfter;
        bool resetsTheme;
    };
    // What changes depends on the starting version. From 4, #ff6b00 is replaced, even in lower
    // case, while #e8833a stays; from 3, #e8833a turns into #007AFF. From 1 or a negative version
    // the theme and neon settings are reset as well, and the accent ends as #007AFF whatever it
    // was. From 5 upward nothing is touched, so a newer version is never lowered.
    for (const Case& c : {
             Case{"v4 retired accent in lower case", 4, "#ff6b00", true, "#FFA000", false},
             Case{"v4 keeps the old orange", 4, "#e8833a", true, "#e8833a", false},
             Case{"v3 old orange becomes blue", 3, "#e8833a", true, "#007AFF", false},
             Case{"v3 unrelated accent keeps its case", 3, "#abcdef", true, "#abcdef", false},
             Case{"v1 gets the reset and ends blue", 1, "#00E5FF", true, "#007AFF", true},
             Case{"negative counts as old", -7, "#123456", true, "#007AFF", true},
             Case{"v5 untouched", 5, "#ff6b00", false, "#ff6b00", false},
             Case{"newer untouched", 6, "#FF6B00", false, "#FF6B00", false},
         }) {
        TavrinSettings s;
        s.visualStyleVersion = c.version;
        s.accentColorHex = c.accentBefore;
        // Each starting value differs from what the reset gives, light against dark, border on
        // against off, 0.9 against 0.45, so a reset that is partial or runs by mistake shows up.
        // The language lies outside the migration and must survive every case.
        s.zodizTheme = "light";
        s.neonBorderEnabled = true;
        s.neonIntensity = 0.9;
        s.appLanguage = "en";
        // The result is true whenever the version moves, even if nothing visible changes: at
        // version 3, #abcdef is kept, yet the record now says 5.
        EXPECT_EQ(s.migrateVisualStyleIfNeeded(), c.changes) << c.name;
        EXPECT_EQ(s.accentColorHex, c.accentAfter) << c.name;
        EXPECT_EQ(s.visualStyleVersion, c.changes ? 5 : c.version) << c.name;
        EXPECT_EQ(s.zodizTheme, c.resetsTheme ? "dark" : "light") << c.name;
        EXPECT_EQ(s.neonBorderEnabled, !c.resetsTheme) << c.name;
        EXPECT_EQ(s.neonIntensity, c.resetsTheme ? 0.45 : 0.9) << c.name;
        EXPECT_EQ(s.appLanguage, "en") << c.name;
    }
}
