/*
 * Pins down how Linux desktop entries are parsed, located, launched and matched to windows, mostly
 * through tables of inputs and expected results. Locale names become ordered key lists in
 * desktopEntryLanguages, and parsing uses such a list to choose among translated names. The Exec
 * value stays raw in a parsed entry; splitExecLine turns such a line into arguments, and
 * terminalCommand puts a terminal in front of an argument list. The tests share just the constant
 * fixture path, so they can run in any order.
 */
#include "Platform/Linux/DesktopEntries.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

using platform::desktopEntryLanguages;
using platform::parseDesktopEntry;
using platform::splitExecLine;

const std::filesystem::path kFixtures = std::filesystem::path(TAVRIN_LINUX_FIXTURES) / "applications";

TEST(DesktopEntriesTest, ParsesTheMainGroupOfAnApplication) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<std::string> languages;
        // Nullopt means no entry may come back at all; an entry that merely lost its name would
        // yield an empty string and fail the row.
        std::optional<std::string> expectedName;
    };
    // es_MX.UTF-8 gives es_MX then es, so Name[es_MX] beats Name[es] although it comes later in
    // the text. es_AR.UTF-8 finds no key of its own and takes Name[es], while es_ES, with just a
    // German translation on offer, ends at the plain Name.
    const Case cases[] = {
        {"plain", "[Desktop Entry]\nType=Application\nName=Player\n", {}, "Player"},
        {"localized, most specific key first",
         "[Desktop Entry]\nType=Application\nName=Player\nName[es]=Reproductor\nName[es_MX]=Reproductor MX\n",
         desktopEntryLanguages("es_MX.UTF-8"), "Reproductor MX"},
        {"falls back to the language",
         "[Desktop Entry]\nType=Application\nName=Player\nName[es]=Reproductor\n",
         desktopEntryLanguages("es_AR.UTF-8"), "Reproductor"},
        {"other language ignored", "[Desktop Entry]\nType=Application\nName=Player\nName[de]=Spieler\n",
         desktopEntryLanguages("es_ES"), "Player"},
        {"spaces around '=' and escapes",
         "[Desktop Entry]\nType = Application\nName = Two\\sWords\n",
         {},
         "Two Words"},
        {"keys of other groups ignored",
         "[Desktop Entry]\nType=Application\nName=Main\n[Desktop Action New]\nName=Action\n",
         {},
         "Main"},
        {"first of a repeated key stands",
         "[Desktop Entry]\nType=Application\nName=First\nName=Second\n",
         {},
         "First"},
        {"CRLF lines", "[Desktop Entry]\r\nType=Application\r\nName=Windows\r\n", {}, "Windows"},
        {"not an application", "[Desktop Entry]\nType=Link\nName=Site\n", {}, std::nullopt},
        {"hidden means deleted",
         "[Desktop Entry]\nType=Application\nName=Gone\nHidden=true\n",
         {},
         std::nullopt},
        {"no name", "[Desktop Entry]\nType=Application\nExec=true\n", {}, std::nullopt},
        {"keys outside any group", "Type=Application\nName=Loose\n", {}, std::nullopt},
        {"empty", "", {}, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto entry = parseDesktopEntry(c.text, c.languages);
        EXPECT_EQ(entry ? std::optional<std::string>(entry->name) : std::nullopt, c.expectedName) << c.name;
    }
}

TEST(DesktopEntriesTest, ReadsTheFieldsTheWorkspaceUses) {
    const auto entry =
        parseDesktopEntry("[Desktop Entry]\nType=Application\nName=P\nExec=p --x %U\nIcon=p-icon\n"
                          "StartupWMClass=PWin\nNoDisplay=true\nTerminal=true\n",
                          {});
    ASSERT_TRUE(entry.has_value());
    // The field code survives parsing; splitExecLine is what drops it.
    EXPECT_EQ(entry->exec, "p --x %U");
    EXPECT_EQ(entry->icon, "p-icon");
    EXPECT_EQ(entry->startupWMClass, "PWin");
    EXPECT_TRUE(entry->noDisplay);
    EXPECT_TRUE(entry->terminal);
    EXPECT_FALSE(parseDesktopEntry("[Desktop Entry]\nType=Application\nName=Q\nExec=q\n", {})->terminal);
}

TEST(DesktopEntriesTest, ATerminalProgramRunsInTheFirstTerminalThatIsInstalled) {
    using Command = std::optional<std::vector<std::string>>;
    const std::vector<std::string> htop{"htop", "--tree"};
    // Rows with two installed programs fix the precedence: the user's choice beats xterm,
    // xdg-terminal-exec beats xterm, and x-terminal-emulator beats konsole. What stands between
    // terminal and program depends on the terminal: -e, -- or -x, and nothing for
    // xdg-terminal-exec.
    struct Case {
        const char* name;
        std::optional<std::string> variable;
        std::set<std::string, std::less<>> installed;
        Command expected;
    } const cases[] = {
        {"the user's own",
         std::string("myterm"),
         {"myterm", "xterm"},
         Command({"myterm", "-e", "htop", "--tree"})},
        {"the user's own, not installed",
         std::string("gone"),
         {"xterm"},
         Command({"xterm", "-e", "htop", "--tree"})},
        {"the freedesktop launcher",
         std::nullopt,
         {"xdg-terminal-exec", "xterm"},
         Command({"xdg-terminal-exec", "htop", "--tree"})},
        {"the Debian alternative",
         std::nullopt,
         {"x-terminal-emulator", "konsole"},
         Command({"x-terminal-emulator", "-e", "htop", "--tree"})},
        {"a terminal taking its own separator",
         std::nullopt,
         {"gnome-terminal"},
         Command({"gnome-terminal", "--", "htop", "--tree"})},
        {"one taking -x",
         std::nullopt,
         {"xfce4-terminal"},
         Command({"xfce4-terminal", "-x", "htop", "--tree"})},
        {"none", std::nullopt, {}, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto installed = [&c](std::string_view program) { return c.installed.contains(program); };
        EXPECT_EQ(platform::terminalCommand(htop, c.variable, installed), c.expected) << c.name;
    }
    // With nothing to run there is no command, even when every terminal counts as installed.
    EXPECT_EQ(platform::terminalCommand({}, std::nullopt, [](std::string_view) { return true; }),
              std::nullopt);
}

TEST(DesktopEntriesTest, MatchesLocaleKeysInTheDesktopEntryOrder) {
    // The encoding is dropped, and the country outweighs the modifier, so sr_RS comes before
    // sr@latin.
    EXPECT_EQ(desktopEntryLanguages("sr_RS.UTF-8@latin"),
              (std::vector<std::string>{"sr_RS@latin", "sr_RS", "sr@latin", "sr"}));
    EXPECT_EQ(desktopEntryLanguages("es_ES.UTF-8"), (std::vector<std::string>{"es_ES", "es"}));
    EXPECT_EQ(desktopEntryLanguages("fr"), (std::vector<std::string>{"fr"}));
    // C and POSIX name no language, so they give an empty list, as an empty locale does.
    EXPECT_TRUE(desktopEntryLanguages("C.UTF-8").empty());
    EXPECT_TRUE(desktopEntryLanguages("POSIX").empty());
    EXPECT_TRUE(desktopEntryLanguages("").empty());
}

TEST(DesktopEntriesTest, SplitsExecLinesWithoutAShell) {
    using Args = std::vector<std::string>;
    struct Case {
        const char* exec;
        std::optional<Args> expected;
    };
    // A field code is cut out of its argument: --file=%f keeps --file=, while a lone %c, %i or %k
    // leaves no argument at all. A quoted empty string does remain as an argument. %% gives one
    // percent sign, but a lone % is refused, and %U alone is refused because no program is left.
    const Case cases[] = {
        {"spotify %U", Args{"spotify"}},
        {"/usr/bin/vlc --started-from-file %U", Args{"/usr/bin/vlc", "--started-from-file"}},
        {"app  --a\t--b", Args{"app", "--a", "--b"}},
        {"app --file=%f --name %c --icon %i %k", Args{"app", "--file=", "--name", "--icon"}},
        {"app 100%%", Args{"app", "100%"}},
        {R"("/opt/My App/bin/app" --flag)", Args{"/opt/My App/bin/app", "--flag"}},
        {R"(sh -c "echo \"hi\" \$HOME \`x\` \\ done")", Args{"sh", "-c", R"(echo "hi" $HOME `x` \ done)"}},
        {R"(app "" tail)", Args{"app", "", "tail"}},
        {R"(app "a"b)", Args{"app", "ab"}},
        // Characters a shell would act on are plain text here.
        {"app ; rm -rf ~ | cat > out &", Args{"app", ";", "rm", "-rf", "~", "|", "cat", ">", "out", "&"}},
        {R"(app "open)", std::nullopt},
        {R"(app it\'s)", std::nullopt},
        {"app 'single quoted'", std::nullopt},
        {"app `cmd`", std::nullopt},
        {"app %", std::nullopt},
        {"%U", std::nullopt},
        {"   ", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(splitExecLine(c.exec), c.expected) << c.exec;
    }
}

TEST(DesktopEntriesTest, FindsTheFoldersOfTheDataDirectories) {
    using Paths = std::vector<std::filesystem::path>;
    EXPECT_EQ(platform::applicationDirectories(std::nullopt, std::nullopt, "/home/u"),
              (Paths{"/home/u/.local/share/applications", "/usr/local/share/applications",
                     "/usr/share/applications"}));
    // Of /a:relative:/b::/a the relative and the empty piece are skipped and the second /a is a
    // repeat, which leaves /a and /b in their first order.
    EXPECT_EQ(platform::applicationDirectories("/data", "/a:relative:/b::/a", "/home/u"),
              (Paths{"/data/applications", "/a/applications", "/b/applications"}));
    // A relative data home and an empty list count as unset.
    EXPECT_EQ(platform::applicationDirectories("relative", "", "/home/u"),
              (Paths{"/home/u/.local/share/applications", "/usr/local/share/applications",
                     "/usr/share/applications"}));
}

TEST(DesktopEntriesTest, ReadsEachIdOnceWithTheUsersFolderFirst) {
    // Folder order decides which copy of an id wins, so the user's folder must come first; the
    // absent folder has to be passed over without failing the read.
    const auto entries = platform::readDesktopEntries(
        {kFixtures / "home/applications", kFixtures / "system/applications", kFixtures / "absent"},
        desktopEntryLanguages("es_ES.UTF-8"));

    std::map<std::string, platform::DesktopEntry> byId;
    for (const auto& entry : entries) {
        // emplace reports false when the id is already there, which exposes a duplicate.
        EXPECT_TRUE(byId.emplace(entry.id, entry).second) << entry.id << " read twice";
    }
    std::vector<std::string> ids;
    for (const auto& [id, entry] : byId) {
        ids.push_back(id);
    }
    // vlc is hidden by the user's own entry; the link, the invalid id and the
    // older copy of the example player are not read.
    EXPECT_EQ(ids, (std::vector<std::string>{"kde-org.kde.elisa", "org.example.Player", "spotify"}));
    // operator[] adds an empty entry for a missing id, so a lost one fails the comparison here
    // rather than crashing; it also means the map can't be const.
    EXPECT_EQ(byId["org.example.Player"].name, "Reproductor de ejemplo");
    EXPECT_EQ(byId["org.example.Player"].path, kFixtures / "home/applications/org.example.Player.desktop");
    EXPECT_EQ(byId["kde-org.kde.elisa"].name, "Elisa (España)");
    EXPECT_EQ(byId["spotify"].icon, "spotify-client");
    EXPECT_EQ(byId["spotify"].startupWMClass, "spotify");
}

TEST(DesktopEntriesTest, TellsWhichEntryAWindowBelongsTo) {
    auto entry = [](std::string id, std::string wmClass = {}) {
        platform::DesktopEntry e;
        e.id = std::move(id);
        e.startupWMClass = std::move(wmClass);
        return e;
    };
    const std::vector<platform::DesktopEntry> entries = {
        entry("org.mozilla.firefox", "firefox"), entry("spotify", "spotify"), entry("vlc"),
        entry("org.gnome.Rhythmbox3"),           entry("org.kde.elisa"),
    };
    using platform::WindowClass;
    struct Case {
        WindowClass window;
        std::optional<std::string> id;
    };
    // The Navigator window is found through its class, firefox, equal to the entry's startup
    // class. Org.gnome.Rhythmbox3 matches an id that differs in case, and elisa matches the last
    // dotted part of org.kde.elisa. firefox-esr shows that a shared beginning isn't enough, and
    // its empty instance name must not match the entries whose startup class is empty.
    const Case cases[] = {
        {{"Navigator", "firefox"}, "org.mozilla.firefox"},
        {{"spotify", "Spotify"}, "spotify"},
        {{"vlc", "vlc"}, "vlc"},
        {{"rhythmbox", "Org.gnome.Rhythmbox3"}, "org.gnome.Rhythmbox3"},
        {{"elisa", "Elisa"}, "org.kde.elisa"},
        {{"xterm", "XTerm"}, std::nullopt},
        {{"", "firefox-esr"}, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::desktopIdForWindowClass(c.window, entries), c.id) << c.window.className;
    }

    using namespace std::string_view_literals;
    // The sv suffix keeps the embedded NULs; a plain char pointer would end at the first one. The
    // NUL after the second string may be absent, as the next check shows, but both strings are
    // needed.
    EXPECT_EQ(platform::parseWindowClass("Navigator\0firefox\0"sv), (WindowClass{"Navigator", "firefox"}));
    EXPECT_EQ(platform::parseWindowClass("spotify\0Spotify"sv), (WindowClass{"spotify", "Spotify"}));
    EXPECT_EQ(platform::parseWindowClass("only-one\0"sv), std::nullopt);
    EXPECT_EQ(platform::parseWindowClass(""sv), std::nullopt);
}

} // namespace
