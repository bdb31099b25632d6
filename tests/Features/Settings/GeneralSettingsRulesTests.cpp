#include "Features/Settings/GeneralSettingsRules.h"

#include "Features/Settings/KeyCapBadgeLayout.h"

#include "Support/EnglishTexts.h"

#include <gtest/gtest.h>

using GeneralSettingsRules::Option;

namespace {

TEST(GeneralSettingsRules, PresetsWriteTheirCombinationAndCustomListens) {
    tavrin::testing::EnglishTexts texts;
    TavrinSettings before;
    before.globalShortcutKeyCode = 96; // F5, recorded earlier
    before.globalShortcutModifiers = 0x200;
    before.globalShortcutPreset = "custom";
    before.neonIntensity = 0.7;

    struct Row {
        const char* preset;
        std::uint32_t keyCode;
        std::uint32_t modifiers;
        bool listens;
    };
    for (const Row& row : {
             Row{"opt_space", 49, 2048, false},
             Row{"cmd_shift_n", 45, 768, false},
             Row{"opt_n", 45, 2048, false},
             Row{"ctrl_opt_space", 49, 6144, false},
             // the stored combination stays, and the recorder starts
             Row{"custom", 96, 0x200, true},
             // a name no segment carries is stored as given and changes nothing else
             Row{"Opt_Space", 96, 0x200, false},
             Row{"", 96, 0x200, false},
         }) {
        const auto choice = GeneralSettingsRules::choosingShortcutPreset(before, row.preset);
        EXPECT_EQ(choice.settings.globalShortcutPreset, row.preset);
        EXPECT_EQ(choice.settings.globalShortcutKeyCode, row.keyCode) << row.preset;
        EXPECT_EQ(choice.settings.globalShortcutModifiers, row.modifiers) << row.preset;
        EXPECT_EQ(choice.startsRecording, row.listens) << row.preset;
        EXPECT_EQ(choice.settings.neonIntensity, 0.7) << "the rest of the record is kept";
    }

    const auto options = GeneralSettingsRules::shortcutPresetOptions();
    EXPECT_EQ(options, (std::vector<Option>{{"Alt+Space", "opt_space"},
                                            {"Super+Shift+N", "cmd_shift_n"},
                                            {"Alt+N", "opt_n"},
                                            {"Ctrl+Alt+Space", "ctrl_opt_space"},
                                            {"Custom", "custom"}}));
}

TEST(GeneralSettingsRules, ARecordedShortcutIsStoredAsCustom) {
    TavrinSettings before;
    const auto after = GeneralSettingsRules::recordingShortcut(before, 96, 0x200);
    EXPECT_EQ(after.globalShortcutKeyCode, 96u);
    EXPECT_EQ(after.globalShortcutModifiers, 0x200u);
    EXPECT_EQ(after.globalShortcutPreset, "custom");
    EXPECT_EQ(after.enableGlobalShortcut, before.enableGlobalShortcut);
}

TEST(GeneralSettingsRules, TheConflictLineNeedsTheSwitchOnAndARefusal) {
    TavrinSettings on;
    TavrinSettings off;
    off.enableGlobalShortcut = false;
    EXPECT_TRUE(GeneralSettingsRules::showsConflictLine(on, false));
    EXPECT_FALSE(GeneralSettingsRules::showsConflictLine(on, true));
    EXPECT_FALSE(GeneralSettingsRules::showsConflictLine(off, false)) << "nothing is registered, on purpose";
    EXPECT_FALSE(GeneralSettingsRules::showsConflictLine(off, true));
}

ScreenZodizInfo screen(std::string id, std::optional<std::string> uuid, std::optional<std::uint32_t> number,
                       std::string name, bool notch, bool main) {
    return ScreenZodizInfo(std::move(id), std::move(uuid), number, std::move(name), {}, 0, notch, 0, 0, main);
}

TEST(GeneralSettingsRules, ScreenOptionsNameEachScreenAndKeepItsPersistentID) {
    tavrin::testing::EnglishTexts texts;
    const std::vector<ScreenZodizInfo> screens{
        // a monitor whose EDID gave a model and an identity
        screen("edid-DEL-4171-ABC", std::string("edid-DEL-4171-ABC"), 64, "DELL U2720Q", false, true),
        // no identity: the display number stands in
        screen("display_66", std::nullopt, 66, "HDMI-1", false, false),
        // an empty identity counts as none
        screen("display_70", std::string(""), 70, "Built-in", true, false),
        // neither: the position in the list
        screen("screen_4", std::nullopt, std::nullopt, "VGA-1", false, false),
    };
    EXPECT_EQ(GeneralSettingsRules::screenOptions(screens), (std::vector<Option>{
                                                                {"Main screen", ""},
                                                                {"DELL U2720Q (main)", "edid-DEL-4171-ABC"},
                                                                {"HDMI-1", "display_66"},
                                                                {"Built-in · with notch", "display_70"},
                                                                {"VGA-1", "screen_4"},
                                                            }));
    EXPECT_EQ(GeneralSettingsRules::screenOptions({}), (std::vector<Option>{{"Main screen", ""}}));
}

TEST(GeneralSettingsRules, LanguagesInSegmentOrder) {
    tavrin::testing::EnglishTexts texts;
    EXPECT_EQ(GeneralSettingsRules::languageOptions(),
              (std::vector<Option>{{"System", "system"}, {"Español", "es"}, {"English", "en"}}));
}

TEST(KeyCapBadgeLayout, NeverSmallerThanAKeyAndWiderWithLongerTexts) {
    struct Row {
        double textWidth;
        double textHeight;
        double width;
        double height;
    };
    for (const Row& row : {
             Row{7, 14, 24, 22},  // one letter
             Row{10, 14, 24, 22}, // exactly the least width
             Row{11, 14, 25, 22}, // a point past it
             Row{38, 14, 52, 22}, // "Space"
             Row{30, 26, 44, 26}, // a large text scale
         }) {
        const auto size = KeyCapBadgeLayout::size(row.textWidth, row.textHeight);
        EXPECT_EQ(size.width, row.width) << row.textWidth;
        EXPECT_EQ(size.height, row.height) << row.textHeight;
    }
}

} // namespace
