/*
 * Checks how the uninstaller finds what an application left in a user's home, by four routes: its
 * identifier, a catalog of known browser folders, its plain names, and a search for identifiers
 * that no application claims any more. The tests on a home first lay out folders, files and links
 * in a home of their own, then ask a finder and compare paths relative to that home, with their
 * kinds where candidates are returned. Much of what they lay out must not be found, because a
 * wrong match would offer somebody else's data for removal. The last two tests look at static name
 * rules and touch no disk.
 */
#include "Features/Cleaner/Uninstaller/Engine/AppLeftoverFinder.h"

#include "Platform/Linux/ChildToolLauncher.h"
#include "Platform/Linux/DesktopApplicationPackages.h"
#include "Platform/Linux/PosixFileEntries.h"
#include "Shared/Utilities/UnicodeText.h"
#include "Support/FoundationFixtures.h"
#include "UninstallerTestHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Kind = AppLeftoverKind;

// A home of its own with the XDG folders at their defaults, as the service
// passes it: resolved.
class LeftoverHome : public uninstallertest::UninstallerTestHome {
protected:
    // Made anew from the current places on each call, so a test may still change places
    // beforehand, as the one about the distribution's applications does.
    AppLeftoverFinder finder() const { return AppLeftoverFinder{places.resolved(entries), entries}; }

    // The candidates' paths below home with their kinds.
    std::vector<std::pair<std::string, Kind>>
    below(const std::vector<AppLeftoverFinder::Candidate>& found) const {
        std::vector<std::pair<std::string, Kind>> relative;
        for (const auto& candidate : found) {
            // lexically_relative compares path text without asking the disk, so home and the
            // candidates must be spelled alike; a home written through a link would give paths
            // full of "..".
            relative.emplace_back(candidate.url.lexically_relative(home).string(), candidate.kind);
        }
        return relative;
    }

    platform::PosixFileEntries entries;
};

using Found = std::vector<std::pair<std::string, Kind>>;

TEST_F(LeftoverHome, FindsEachPlaceNamedByTheIdentifierInTheOrderOfItsKind) {
    const std::string id = "org.example.Editor";
    folder(places.configHome / id);
    folder(places.cacheHome / id);
    // A plain file here, to show that a place named by the identifier counts whether it is a
    // folder or a file.
    file(places.stateHome / id);
    folder(places.dataHome / id);
    // The sandbox is expected back as one candidate at the identifier's folder; its config folder
    // is not listed on its own.
    folder(places.sandboxes() / id / "config");
    file(places.autostart() / (id + ".desktop"));
    // Autostart entries match when the identifier is followed by a dot and the name ends in
    // ".desktop". The ".bak" file fails at the end, and EditorHelper fails because no dot follows
    // the identifier.
    file(places.autostart() / (id + ".tray.desktop"));
    file(places.autostart() / (id + ".tray.desktop.bak"));
    file(places.autostart() / "org.example.EditorHelper.desktop");
    // Differs from the identifier in case alone and must stay out, as it may belong to another
    // application.
    folder(places.configHome / "org.example.editor");

    EXPECT_EQ(below(finder().candidates(id)),
              (Found{
                  {".local/share/org.example.Editor", Kind::applicationSupport},
                  {".cache/org.example.Editor", Kind::caches},
                  {".var/app/org.example.Editor", Kind::containers},
                  {".config/org.example.Editor", Kind::preferences},
                  {".local/state/org.example.Editor", Kind::savedState},
                  {".config/autostart/org.example.Editor.desktop", Kind::launchAgents},
                  {".config/autostart/org.example.Editor.tray.desktop", Kind::launchAgents},
              }))
        << "the exact entry in autostart is listed once, and only the identifier's own entries";

    // The folder exists, so an empty answer shows that the name was turned away for not being an
    // identifier, not for want of a match.
    folder(places.configHome / "Editor");
    EXPECT_TRUE(finder().candidates("Editor").empty()) << "no identifier, no candidates";
    EXPECT_TRUE(finder().candidates("org.missing.App").empty());
}

TEST_F(LeftoverHome, NeverOffersALinkOrAnythingBelowOne) {
    const std::string id = "org.example.Linked";
    const auto elsewhere = folder(root / "elsewhere");
    folder(elsewhere / id);
    // Three kinds of link follow: one at the place itself, one higher up in the path to the
    // sandbox, and one among the autostart entries. All of them lead to existing folders, so a
    // finder that followed links would list them. The real folder in the config home proves that
    // the search ran.
    link(places.cacheHome / id, elsewhere / id);
    folder(places.configHome / id);
    // The whole sandbox folder is somewhere else.
    folder(elsewhere / "var" / "app" / id);
    // Through this link the sandbox path ends in a real folder, so checking the last part of the
    // path alone would not notice it.
    link(home / ".var", elsewhere / "var");
    fs::create_directories(places.autostart());
    fs::create_symlink(elsewhere / id, places.autostart() / (id + ".desktop"));

    EXPECT_EQ(below(finder().candidates(id)), (Found{{".config/org.example.Linked", Kind::preferences}}));
}

TEST_F(LeftoverHome, TheCatalogMatchesItsIdentifiersExactlyAndTakesOnlyRealFolders) {
    folder(places.configHome / "google-chrome" / "Default");
    folder(places.cacheHome / "google-chrome");
    // Inside the sandbox, which goes whole as the application's container.
    folder(places.sandboxes() / "com.google.Chrome" / "cache" / "google-chrome");
    folder(places.configHome / "BraveSoftware");
    // The catalog's two Brave places are filled with the wrong things: a file here, and below a
    // link to a folder that does exist.
    file(places.configHome / "BraveSoftware" / "Brave-Browser");
    const auto profiles = folder(root / "profiles");
    link(places.cacheHome / "BraveSoftware" / "Brave-Browser", profiles);

    EXPECT_EQ(
        below(finder().catalogCandidates("com.google.Chrome")),
        (Found{{".config/google-chrome", Kind::browserProfiles}, {".cache/google-chrome", Kind::caches}}));
    EXPECT_TRUE(finder().catalogCandidates("com.brave.Browser").empty())
        << "a file and a link in the catalog's places are not profiles";
    // Chrome's folders are still there, so the difference in case is the sole reason for the empty
    // answer.
    EXPECT_TRUE(finder().catalogCandidates("com.google.chrome").empty());
    EXPECT_TRUE(finder().catalogCandidates("org.example.Unknown").empty());
}

TEST_F(LeftoverHome, MatchesOnlyNamesThatAreTheApplicationsOwnExactlyAsWritten) {
    // Most of these folders carry exactly the names asked for below, so they are refused by a rule
    // and not because they are absent. Both " Lead" and "Lead" exist, which shows that a padded
    // name is neither taken as written nor trimmed to fit.
    for (const auto* name : {"Foo Editor", "foo editor", "Music", "Ab", " Lead", "Lead", ".hidden",
                             "Other App", "org.foo.Editor", "gtk-3.0"}) {
        folder(places.dataHome / name);
    }
    folder(places.cacheHome / "Foo Editor");
    // A settings file matches by name just as a folder does, while the link on the next line does
    // not.
    file(places.configHome / "Foo Editor");
    link(places.stateHome / "Foo Editor", places.dataHome / "Foo Editor");

    // "Foo Editor" is given twice and must still yield each place once. The folder "foo editor" is
    // not taken for it, since names are matched with their case.
    const std::vector<std::string> names = {"Foo Editor", "Foo Editor", "Music", "Ab",
                                            " Lead",      ".hidden",    "a/b",   "org.foo.Editor",
                                            "Other App",  "GTK-3.0"};
    // The second argument holds the names of other applications and is compared without regard to
    // case: "OTHER APP" keeps the folder "Other App" from being offered.
    EXPECT_EQ(below(finder().nameCandidates(names, {"OTHER APP"})),
              (Found{{".local/share/Foo Editor", Kind::applicationSupport},
                     {".cache/Foo Editor", Kind::caches},
                     {".config/Foo Editor", Kind::preferences}}))
        << "short, padded, hidden, reserved, identifier-like and other applications' names never match; a "
           "link "
           "is skipped";
    // "Lead" is an acceptable name and its folder exists, so it is the other application's "lead"
    // that rules it out.
    EXPECT_TRUE(finder().nameCandidates({"Lead"}, {"lead"}).empty());
}

TEST_F(LeftoverHome, OrphansAreIdentifiersNoInstalledOrRegisteredApplicationClaims) {
    // Of these, org.gone.Writer alone is an orphan. An installed application's vendor covers its
    // siblings: com.vendor.Main keeps com.vendor.Sibling, and org.mozilla.firefox keeps
    // com.mozilla.Thunderbird, because the vendor's name is compared without its top-level domain.
    // Group and protected identifiers are left out, and "gtk-3.0" and "Editor" have too few pieces
    // to be identifiers.
    for (const auto* name :
         {"org.gone.Writer", "com.vendor.Sibling", "com.mozilla.Thunderbird", "group.org.gone.x",
          "ABCDE12345.org.gone.x", "TavrinTests.some.thing", "com.tavrin.helper", "COM.APPLE.Safari",
          "io.sentry.Cache", "org.distro.Installed", "gtk-3.0", "Editor"}) {
        folder(places.dataHome / name);
    }
    // Endings such as .plist, .savedState and .binarycookies are cut off before the name is
    // judged, so this file stands for org.gone.Prefs.
    file(places.configHome / "org.gone.Prefs.plist");
    folder(places.sandboxes() / "org.gone.Sandboxed");
    file(places.stateHome / "org.gone.Saved.savedState");
    folder(places.cacheHome / "net.gone.Cookies.binarycookies");
    // A second place for the same identifier, which must be reported once.
    folder(places.cacheHome / "org.gone.Writer");
    // Counts as installed although the installed identifier is written org.example.Installed.
    folder(places.configHome / "org.example.installed");
    // Only the four XDG folders and the sandboxes are listed.
    folder(places.dataHome / "applications" / "org.elsewhere.App");
    folder(home / "org.home.App");

    std::vector<std::string> asked;
    // Stands in for the desktop's answer and records each question, so the test can also check
    // which names got this far.
    const auto registered = [&asked](const std::string& identifier) {
        asked.push_back(identifier);
        return identifier == "org.distro.Installed";
    };
    const std::set<std::string> installed = {"com.vendor.Main", "org.mozilla.firefox",
                                             "org.example.Installed"};
    // The result is sorted by identifier, whichever folder a name was found in.
    EXPECT_EQ(finder().orphanIdentifiers(installed, registered),
              (std::vector<std::string>{"net.gone.Cookies", "org.gone.Prefs", "org.gone.Sandboxed",
                                        "org.gone.Saved", "org.gone.Writer"}));
    // Sorting makes the order of the questions irrelevant but keeps repeats, so the comparison
    // also proves that org.gone.Writer, present in two folders, was asked about once.
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(asked, (std::vector<std::string>{"net.gone.Cookies", "org.distro.Installed", "org.gone.Prefs",
                                               "org.gone.Sandboxed", "org.gone.Saved", "org.gone.Writer"}))
        << "the desktop is asked only about names every other rule let through";
}

TEST_F(LeftoverHome, AnApplicationTheDistributionInstalledOwnsItsFoldersThroughItsDesktopEntry) {
    const auto systemData = root / "usr" / "share";
    // Set before the finder and the package places are derived from places; a later change would
    // not reach them.
    places.dataDirs = {systemData};
    fs::create_directories(systemData / "applications");
    // The entry's file name without ".desktop" is the identifier that claims the folder; its Name
    // and Exec lines play no part in the match. The temporary stream closes at the end of the
    // statement, so the text is on disk before the packages are read.
    std::ofstream(systemData / "applications" / "org.distro.Calculator.desktop")
        << "[Desktop Entry]\nType=Application\nName=Calculator\nExec=calculator\n";
    folder(places.configHome / "org.distro.Calculator");
    folder(places.cacheHome / "org.gone.Calculator");

    platform::ChildToolLauncher tools;
    const platform::DesktopApplicationPackages packages(tools);
    auto packagePlaces = places.packagePlaces();
    // Both point to folders that do not exist, so Flatpaks and snaps on the machine running the
    // test cannot change the result.
    packagePlaces.systemFlatpak = root / "no-flatpak";
    packagePlaces.snapMounts = root / "no-snap";
    const auto registered = packages.registeredIdentifiers(packagePlaces);
    const auto isRegistered = [&registered](const std::string& identifier) {
        // The registered identifiers are kept in lower case, so the name has to be lowered first;
        // without that, org.distro.Calculator would be reported as an orphan.
        return registered.contains(UnicodeText::lowercased(identifier));
    };
    // With no installed identifiers given, the desktop entry is all that can claim a folder here.
    EXPECT_EQ(finder().orphanIdentifiers({}, isRegistered),
              (std::vector<std::string>{"org.gone.Calculator"}));
}

TEST(AppLeftoverFinderNames, AnAppImageIsAlsoKnownByItsFileNameAndAFlatpakOnlyByItsName) {
    InstalledApp appImage;
    appImage.name = "Foo";
    appImage.url = "/home/ana/Applications/Foo-1.2-x86_64.AppImage";
    EXPECT_EQ(AppLeftoverFinder::names(appImage), (std::vector<std::string>{"Foo", "Foo-1.2-x86_64"}));
    // The file name without its ending equals the application's name, so it is not listed a second
    // time.
    appImage.url = "/home/ana/Applications/Foo.AppImage";
    EXPECT_EQ(AppLeftoverFinder::names(appImage), (std::vector<std::string>{"Foo"}));
    appImage.url = "/home/ana/.local/bin/Foo-2.1.appimage";
    EXPECT_EQ(AppLeftoverFinder::names(appImage), (std::vector<std::string>{"Foo", "Foo-2.1"}));
    // Only an AppImage ending may be cut off, in either case. Taking the plain stem would treat
    // ".1" as an extension and give "Foo-2", a name that the application does not have.
    appImage.url = "/home/ana/.local/bin/Foo-2.1";
    EXPECT_EQ(AppLeftoverFinder::names(appImage), (std::vector<std::string>{"Foo", "Foo-2.1"}));

    InstalledApp flatpak;
    flatpak.name = "Foo";
    flatpak.kind = platform::ApplicationPackage::Kind::flatpakUser;
    // The last part of a Flatpak's location is its identifier, which must not turn up among the
    // names.
    flatpak.url = "/home/ana/.local/share/flatpak/app/org.foo.Foo";
    EXPECT_EQ(AppLeftoverFinder::names(flatpak), (std::vector<std::string>{"Foo"}));
}

TEST(AppLeftoverFinderNames, TheReservedNamesHoldTheSharedDesktopFoldersInLowerCase) {
    const auto& reserved = AppLeftoverFinder::reservedNames();
    for (const auto* name : {"music", "quick look", "default.store", "go", "applications", "autostart",
                             "gtk-4.0", "mimeapps.list", "xdg-desktop-portal", "trash"}) {
        EXPECT_TRUE(reserved.contains(name)) << name;
    }
    // Names are lowered before they are looked up here, as "Music" being refused above shows, so
    // an entry with a capital letter could never match and would silently protect nothing.
    for (const auto& name : reserved) {
        EXPECT_TRUE(std::none_of(name.begin(), name.end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
            << name;
    }
}

} // namespace
