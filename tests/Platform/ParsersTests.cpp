#include "Platform/Base64.h"
#include "Platform/Bundle.h"
#include "Platform/Identifiers.h"
#include "Platform/Linux/EnvironmentSystemLocale.h"
#include "Platform/Linux/XdgStandardPaths.h"
#include "Platform/Locale.h"
#include "Support/FoundationFixtures.h"

#include <fstream>
#include <gtest/gtest.h>
#include <regex>

namespace fs = std::filesystem;
using namespace platform;

namespace {

TEST(StringsTable, ParsesEntriesCommentsAndEscapes) {
    const auto table = parseStringsTable(R"(/* header
 comment */
"a" = "uno";   // trailing
"b.c" = "dos \"comillas\"\n\\ y \U00F1";
"a" = "último";
)");
    ASSERT_TRUE(table) << table.error().message;
    EXPECT_EQ(table->at("a"), "último");
    EXPECT_EQ(table->at("b.c"), "dos \"comillas\"\n\\ y ñ");
}

TEST(StringsTable, ReportsTheLineOfAMalformedEntry) {
    for (const char* bad : {"\"a\" = \"x\"", "\"a\" \"x\";", "\"a = \"x\";\n", "/* open"}) {
        EXPECT_FALSE(parseStringsTable(bad)) << bad;
    }
    EXPECT_NE(parseStringsTable("\"a\" = \"x\";\n\"b\" = ;").error().message.find("line 2"),
              std::string::npos);
}

TEST(Bundle, PicksTheLocalizationByPreferenceThenDevelopmentLanguage) {
    tavrin::testing::TempDir dir;
    for (auto [lang, text] : {std::pair{"es", "hola"}, std::pair{"en", "hello"}}) {
        fs::create_directories(dir / (std::string(lang) + ".lproj"));
        std::ofstream(dir / (std::string(lang) + ".lproj") / "Localizable.strings")
            << "\"k\" = \"" << text << "\";";
    }
    auto bundle = Bundle::open(dir.path());
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->localizedString("k", {"en-GB", "es"}), "hello");
    EXPECT_EQ(bundle->localizedString("k", {"fr-FR"}), "hola");
    EXPECT_EQ(bundle->localizedString("missing", {"en"}), std::nullopt);
    auto english = Bundle::open(dir / "en.lproj");
    EXPECT_EQ(english->ownString("k"), "hello");
    EXPECT_EQ(Bundle::open(dir / "nope"), nullptr);
}

TEST(XdgStandardPaths, FollowsTheBaseDirectoryRulesAndUserDirs) {
    tavrin::testing::TempDir home;
    fs::create_directories(home / ".config");
    std::ofstream(home / ".config" / "user-dirs.dirs")
        << "# comment\nXDG_DOWNLOAD_DIR=\"$HOME/Descargas\"\nXDG_MUSIC_DIR=\"/srv/música\"\nbroken line\n";
    XdgStandardPaths paths(tavrin::testing::environmentWith({{"HOME", home.path().string()},
                                                             {"XDG_CONFIG_HOME", std::nullopt},
                                                             {"XDG_DATA_HOME", "relative/ignored"},
                                                             {"XDG_CACHE_HOME", "/c"},
                                                             {"XDG_DOWNLOAD_DIR", std::nullopt},
                                                             {"XDG_MUSIC_DIR", std::nullopt},
                                                             {"XDG_PICTURES_DIR", std::nullopt}}));
    EXPECT_EQ(paths.configHome(), home / ".config");
    EXPECT_EQ(paths.applicationSupport(), home / ".local/share");
    EXPECT_EQ(paths.caches(), fs::path("/c"));
    EXPECT_EQ(paths.userFolder(UserFolder::Downloads), home / "Descargas");
    EXPECT_EQ(paths.userFolder(UserFolder::Music), fs::path("/srv/música"));
    EXPECT_EQ(paths.userFolder(UserFolder::Pictures), home / "Pictures");
}

TEST(EnvironmentSystemLocale, ReadsPreferencesFromTheLocaleVariables) {
    struct Row {
        std::map<std::string, std::optional<std::string>> vars;
        std::vector<std::string> languages;
        std::string locale;
    };
    const std::vector<Row> rows{
        {{{"LANGUAGE", "es_MX:en_US"},
          {"LC_ALL", std::nullopt},
          {"LC_MESSAGES", std::nullopt},
          {"LANG", "es_MX.UTF-8"},
          {"LC_NUMERIC", std::nullopt}},
         {"es-MX", "en-US"},
         "es_MX"},
        {{{"LANGUAGE", "de"},
          {"LC_ALL", "C"},
          {"LC_MESSAGES", std::nullopt},
          {"LANG", "de_DE.UTF-8"},
          {"LC_NUMERIC", std::nullopt}},
         {},
         "en_US"},
        {{{"LANGUAGE", std::nullopt},
          {"LC_ALL", std::nullopt},
          {"LC_MESSAGES", "pt_BR.UTF-8"},
          {"LANG", "en_GB.UTF-8"},
          {"LC_NUMERIC", "de_DE.UTF-8"}},
         {"pt-BR"},
         "de_DE"},
    };
    for (const auto& row : rows) {
        EnvironmentSystemLocale locale([&row](const std::string& n) -> std::optional<std::string> {
            auto it = row.vars.find(n);
            return it == row.vars.end() ? std::nullopt : it->second;
        });
        EXPECT_EQ(locale.preferredLanguages(), row.languages);
        EXPECT_EQ(locale.currentLocale().identifier(), row.locale);
    }
}

TEST(Locale, KeepsTheRegionAndSettingsWhenTheLanguageChanges) {
    const auto l = Locale::withLanguage("en", Locale("de_DE@calendar=buddhist"));
    EXPECT_EQ(l.identifier(), "en_DE@calendar=buddhist");
    EXPECT_EQ(l.language(), "en");
    EXPECT_EQ(l.region(), "DE");
    EXPECT_EQ(Locale("en_US").formatDecimal(1234.5, 2), "1,234.50");
    EXPECT_EQ(Locale("es_ES").formatDecimal(1.5, 1), "1,5");
}

TEST(Identifiers, UUIDsAndSetAsideStamps) {
    const auto a = makeUUIDString();
    EXPECT_TRUE(std::regex_match(
        a, std::regex("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}")));
    EXPECT_NE(a, makeUUIDString());
    EXPECT_TRUE(std::regex_match(setAsideStamp(819520080.0), std::regex("2026-12-21T04-28-00Z-[0-9A-F]{8}")));
}

TEST(Base64, RoundTripsAndRejectsForeignCharacters) {
    for (const std::string s : {"", "a", "ab", "abc", "abcd"}) {
        const std::vector<std::uint8_t> bytes(s.begin(), s.end());
        EXPECT_EQ(base64Decode(base64Encode(bytes)), bytes) << s;
    }
    EXPECT_EQ(base64Encode(std::vector<std::uint8_t>{'a', 'b'}), "YWI=");
    EXPECT_FALSE(base64Decode("YW*=").has_value());
}

} // namespace
