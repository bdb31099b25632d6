/*
 * Readers of outside text and settings are checked here: strings tables and the bundles that hold
 * them, XDG folders, locale variables, identifiers and Base64. Most tests run rows of input
 * against expected results. The file readers share one rule, that a damaged line costs as little
 * as possible: it is skipped, reported where there is a way to report it, and the entries around
 * it still count.
 */
#include "Platform/Base64.h"
#include "Platform/Bundle.h"
#include "Platform/Identifiers.h"
#include "Platform/Linux/EnvironmentSystemLocale.h"
#include "Platform/Linux/XdgStandardPaths.h"
#include "Platform/Locale.h"
#include "Platform/Testing/LogCapture.h"
#include "Support/FoundationFixtures.h"

#include <fstream>
#include <gtest/gtest.h>
#include <regex>

namespace fs = std::filesystem;
using namespace platform;

namespace {

TEST(StringsTable, ParsesEntriesCommentsAndEscapes) {
    // The raw literal hands the backslashes to the parser untouched, so it is the parser that
    // turns \n, \" and \U00F1 into characters. The key "a" appears twice and the later value wins,
    // while the semicolon inside the value of "d" does not end the entry.
    const auto table = parseStringsTable(R"(/* header
 comment */
"a" = "uno";   // trailing
"b.c" = "dos \"comillas\"\n\\ y \U00F1";
"a" = "último";
"d" = "punto; y coma";
)");
    EXPECT_TRUE(table.problems.empty());
    EXPECT_EQ(table.entries.at("a"), "último");
    EXPECT_EQ(table.entries.at("b.c"), "dos \"comillas\"\n\\ y ñ");
    EXPECT_EQ(table.entries.at("d"), "punto; y coma");
}

TEST(StringsTable, AMalformedEntryIsSkippedAndReadingGoesOnAfterIt) {
    // Lines are counted from 1 and name the place where the bad entry starts, not where reading
    // resumes.
    struct Case {
        const char* text;
        std::vector<std::string> keys;
        std::vector<std::size_t> lines;
    };
    const std::vector<Case> cases{
        {"\"a\" = \"1\";\n\"b\" = \"2\"\n\"c\" = \"3\";", {"a", "c"}, {2}},
        {"\"a\" = \"1\";\n\"b\" \"2\";\n\"c\" = \"3\";", {"a", "c"}, {2}},
        {"\"a\" = \"1\";\n\"b\" = ;\n\"c\" = \"3\";", {"a", "c"}, {2}},
        {"\"a\" = \"1\";\nbasura\n\"c\" = \"3\";", {"a", "c"}, {2}},
        {"\"a\" = \"1\";\n\"b = \"2\";\n\"c\" = \"3\";", {"a", "c"}, {2}},
        {"\"a\" = \"1\";\n\"b\" = \"\\Uzz12\";\n\"c\" = \"3\";", {"a", "c"}, {2}},
        // Several entries on one line: the next ';' outside quotes ends the bad one.
        {"\"a\" = \"1\"; \"b\" = \"x;y\" \"z\"; \"c\" = \"3\";", {"a", "c"}, {1}},
        {"\"a\" = \"1\"\n\"b\" = \"2\"\n\"c\" = \"3\";", {"c"}, {1, 2}},
        // A quote never closed does not take the rest of the table along.
        {"\"a\" = \"1;\n\"b\" = \"2\";\n\"c\" = \"3\";", {"c"}, {1}},
        {"\"a\" = \"1\";\n\"b\" = \"2", {"a"}, {2}},
        {"\"a\" = \"1\";\n\n/* open\n\"c\" = \"3\";", {"a"}, {3}},
    };
    for (const auto& c : cases) {
        const auto parsed = parseStringsTable(c.text);
        std::vector<std::string> keys;
        for (const auto& [key, value] : parsed.entries) {
            keys.push_back(key);
        }
        std::vector<std::size_t> lines;
        for (const auto& problem : parsed.problems) {
            lines.push_back(problem.line);
            EXPECT_FALSE(problem.message.empty());
        }
        EXPECT_EQ(keys, c.keys) << c.text;
        EXPECT_EQ(lines, c.lines) << c.text;
    }
}

TEST(Bundle, ATableWithABadLineKeepsTheEntriesAroundItAndNamesTheLine) {
    // The capture starts before the bundle is opened, so a problem is caught whether it is logged
    // on opening or on the first lookup.
    platform::testing::LogCapture logs;
    const fs::path folder = fs::path(TAVRIN_PLATFORM_FIXTURES) / "DamagedTable.bundle";
    auto bundle = Bundle::open(folder);
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->localizedString("antes", {"es"}), "Antes del error");
    EXPECT_EQ(bundle->localizedString("despues", {"es"}), "Después del error");
    EXPECT_EQ(bundle->localizedString("ultimo", {"es"}), "Al final");
    EXPECT_EQ(bundle->localizedString("roto", {"es"}), std::nullopt);

    const auto file = (folder / "es.lproj" / "Localizable.strings").string();
    // The message must carry the full path and the line, and appear once although four strings
    // were looked up. The count of errors below also shows that asking for the missing key "roto"
    // logs no error of its own.
    EXPECT_EQ(logs.countContaining(file + ", línea 3"), 1u);
    EXPECT_EQ(logs.countAtLevel(LogLevel::Error), 1u);
}

TEST(Bundle, AFileOfBadLinesLogsAFewAndCountsTheRest) {
    tavrin::testing::TempDir dir;
    {
        std::ofstream table(dir / "Localizable.strings");
        // Of the 5000 bad lines the first ten are logged one by one and the other 4990 in a single
        // summary. The good entry comes last, which shows that the limit applies to the logging
        // and not to the reading.
        for (int i = 0; i < 5000; ++i) {
            table << "no es una entrada\n";
        }
        // The stream closes at the end of this block, which puts the whole table on disk before
        // the bundle reads it.
        table << "\"k\" = \"v\";\n";
    }
    platform::testing::LogCapture logs;
    auto bundle = Bundle::open(dir.path());
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->ownString("k"), "v");
    EXPECT_EQ(logs.countContaining(", línea "), 10u);
    // The colon after the number keeps this from matching a longer one, such as 100.
    EXPECT_EQ(logs.countContaining("línea 10:"), 1u);
    EXPECT_EQ(logs.countContaining("4990 entradas dañadas más"), 1u);
}

TEST(Bundle, PicksTheLocalizationByPreferenceThenDevelopmentLanguage) {
    tavrin::testing::TempDir dir;
    for (auto [lang, text] : {std::pair{"es", "hola"}, std::pair{"en", "hello"}}) {
        fs::create_directories(dir / (std::string(lang) + ".lproj"));
        // The temporary stream closes at the end of the statement, so each table is complete
        // before the bundle opens.
        std::ofstream(dir / (std::string(lang) + ".lproj") / "Localizable.strings")
            << "\"k\" = \"" << text << "\";";
    }
    auto bundle = Bundle::open(dir.path());
    ASSERT_NE(bundle, nullptr);
    // There is no en-GB folder, so the plain language "en" is matched, and it comes before "es"
    // because the preferences are tried in order.
    EXPECT_EQ(bundle->localizedString("k", {"en-GB", "es"}), "hello");
    // Nothing matches French, so the lookup falls back to Spanish instead of failing.
    EXPECT_EQ(bundle->localizedString("k", {"fr-FR"}), "hola");
    EXPECT_EQ(bundle->localizedString("missing", {"en"}), std::nullopt);
    // A language folder can be opened as a bundle itself, and its table is then read without
    // choosing a language.
    auto english = Bundle::open(dir / "en.lproj");
    EXPECT_EQ(english->ownString("k"), "hello");
    EXPECT_EQ(Bundle::open(dir / "nope"), nullptr);
}

TEST(XdgStandardPaths, FollowsTheBaseDirectoryRulesAndUserDirs) {
    tavrin::testing::TempDir home;
    fs::create_directories(home / ".config");
    // The file offers two good lines among a comment and a broken one, and neither of those may
    // stop the reading.
    std::ofstream(home / ".config" / "user-dirs.dirs")
        << "# comment\nXDG_DOWNLOAD_DIR=\"$HOME/Descargas\"\nXDG_MUSIC_DIR=\"/srv/música\"\nbroken line\n";
    // A relative XDG_DATA_HOME is ignored in favour of .local/share under the home folder, while
    // the absolute cache path is taken as it is. Downloads and Music come from the file written
    // above, and Pictures, set in neither place, gets its default name under the home folder.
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

// user-dirs.dirs is written for a shell to source; it is read as text, one
// variable per line, and only the forms xdg-user-dirs-update writes count.
TEST(XdgStandardPaths, ReadsUserDirsLinesWithoutAShell) {
    const fs::path home("/home/ana");
    struct Row {
        const char* name;
        const char* text;
        std::optional<fs::path> downloads;
    };
    // $HOME is replaced only at the start of the value and as a whole name, so $HOMEPAGE is
    // refused and an escaped \$HOME further on stays literal text. Dot segments are resolved:
    // $HOME/a/../b/./c becomes /home/ana/b/c. An expected nullopt means that the variable gets no
    // entry at all, so the caller can tell it from a folder set to the home folder itself.
    const std::vector<Row> rows{
        {"quoted, below $HOME", "XDG_DOWNLOAD_DIR=\"$HOME/Descargas\"\n", home / "Descargas"},
        {"$HOME alone turns the folder off", "XDG_DOWNLOAD_DIR=\"$HOME/\"", home},
        {"absolute", "XDG_DOWNLOAD_DIR=\"/srv/bajadas\"", fs::path("/srv/bajadas")},
        {"escaped quotes and dollars", R"(XDG_DOWNLOAD_DIR="$HOME/Mis \"cosas\" \$HOME \\ b")",
         home / "Mis \"cosas\" $HOME \\ b"},
        {"dot segments", "XDG_DOWNLOAD_DIR=\"$HOME/a/../b/./c\"", home / "b/c"},
        {"text after the closing quote, CRLF", "XDG_DOWNLOAD_DIR=\"$HOME/x\"  # mío\r\n", home / "x"},
        {"indented, the last line wins", "XDG_DOWNLOAD_DIR=\"$HOME/a\"\n\t XDG_DOWNLOAD_DIR=\"$HOME/b\"\n",
         home / "b"},
        {"relative", "XDG_DOWNLOAD_DIR=\"Downloads\"", std::nullopt},
        {"another variable glued to $HOME", "XDG_DOWNLOAD_DIR=\"$HOMEPAGE/x\"", std::nullopt},
        {"a command is never run", "XDG_DOWNLOAD_DIR=\"$(rm -rf ~)\"", std::nullopt},
        {"unquoted", "XDG_DOWNLOAD_DIR=$HOME/Downloads", std::nullopt},
        {"unterminated", "XDG_DOWNLOAD_DIR=\"$HOME/Downloads", std::nullopt},
        {"commented out", "# XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"", std::nullopt},
        {"spaces around the sign", "XDG_DOWNLOAD_DIR = \"$HOME/Downloads\"", std::nullopt},
        {"noise and a line without a name", "\xff\xfe\n=\"/x\"\n", std::nullopt},
    };
    for (const auto& row : rows) {
        const auto dirs = XdgStandardPaths::parseUserDirs(row.text, home);
        const auto found = dirs.find("XDG_DOWNLOAD_DIR");
        // A missing key is turned into nullopt so that both outcomes compare with the expected
        // value in one check.
        EXPECT_EQ(found == dirs.end() ? std::nullopt : std::optional(found->second), row.downloads)
            << row.name;
    }
}

TEST(EnvironmentSystemLocale, ReadsPreferencesFromTheLocaleVariables) {
    struct Row {
        std::map<std::string, std::optional<std::string>> vars;
        std::vector<std::string> languages;
        std::string locale;
    };
    // The first row takes the languages from LANGUAGE, split at the colon and written with
    // hyphens, and the locale from LANG without its encoding. In the second, LC_ALL set to C
    // overrules the rest, which leaves no languages and en_US. In the third, LC_MESSAGES beats
    // LANG for the language, and LC_NUMERIC decides the locale.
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
        // A variable absent from the row and one listed as nullopt both read as unset.
        EnvironmentSystemLocale locale([&row](const std::string& n) -> std::optional<std::string> {
            auto it = row.vars.find(n);
            return it == row.vars.end() ? std::nullopt : it->second;
        });
        EXPECT_EQ(locale.preferredLanguages(), row.languages);
        EXPECT_EQ(locale.currentLocale().identifier(), row.locale);
    }
}

TEST(Locale, KeepsTheRegionAndSettingsWhenTheLanguageChanges) {
    // Only the language part is replaced, so "de" becomes "en" while the region DE and the
    // calendar setting stay.
    const auto l = Locale::withLanguage("en", Locale("de_DE@calendar=buddhist"));
    EXPECT_EQ(l.identifier(), "en_DE@calendar=buddhist");
    EXPECT_EQ(l.language(), "en");
    EXPECT_EQ(l.region(), "DE");
    // The second argument fixes the number of decimals, so 1234.5 is padded to two, and the
    // thousands separator comes from the locale.
    EXPECT_EQ(Locale("en_US").formatDecimal(1234.5, 2), "1,234.50");
    EXPECT_EQ(Locale("es_ES").formatDecimal(1.5, 1), "1,5");
}

TEST(Identifiers, UUIDsAndSetAsideStamps) {
    const auto a = makeUUIDString();
    // The pattern is that of a random UUID in capitals: the third group starts with the version,
    // 4, and the fourth with 8, 9, A or B for the variant.
    EXPECT_TRUE(std::regex_match(
        a, std::regex("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}")));
    EXPECT_NE(a, makeUUIDString());
    // The time counts seconds from the start of 2001 in UTC: 9485 days and 16,080 seconds give 21
    // December 2026 at 04:28:00. Hyphens replace the colons of the hour, and the eight hex digits
    // at the end vary, so the check matches only their shape.
    EXPECT_TRUE(std::regex_match(setAsideStamp(819520080.0), std::regex("2026-12-21T04-28-00Z-[0-9A-F]{8}")));
}

TEST(Base64, RoundTripsAndRejectsForeignCharacters) {
    // Lengths from 0 to 4 cover empty input and every padding case: two signs, one and none.
    for (const std::string s : {"", "a", "ab", "abc", "abcd"}) {
        const std::vector<std::uint8_t> bytes(s.begin(), s.end());
        EXPECT_EQ(base64Decode(base64Encode(bytes)), bytes) << s;
    }
    EXPECT_EQ(base64Encode(std::vector<std::uint8_t>{'a', 'b'}), "YWI=");
    // A character outside the alphabet makes the whole text fail; it is not skipped.
    EXPECT_FALSE(base64Decode("YW*=").has_value());
}

} // namespace
