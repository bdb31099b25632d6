/*
 * Checks what an uninstall may touch and what it reports afterwards, using real files under a test
 * home, a fake package list and a fake Trash. The fixture's helpers list a package and return the
 * matching InstalledApp, and a test may then make the two disagree. The policy tests ask
 * AppUninstallPolicy for the paths to move and expect either an ordered list or no value at all.
 * The executor tests run that policy with a replaceable mover and compare failures, byte counts
 * and undo entries. Files and packages have to be in place before the policy is asked.
 */
#include "Core/Localization/Loc.h"
#include "Features/Cleaner/Uninstaller/Engine/AppUninstallExecutor.h"
#include "Features/Cleaner/Uninstaller/Engine/AppUninstallPolicy.h"
#include "Platform/Linux/PosixFileEntries.h"
#include "Platform/Testing/FakeApplicationPackages.h"
#include "Platform/Testing/FakeTrash.h"
#include "Support/EnglishTexts.h"
#include "Support/FoundationFixtures.h"
#include "UninstallerTestHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::ApplicationPackage;
using Kind = platform::ApplicationPackage::Kind;

class UninstallHome : public uninstallertest::UninstallerTestHome {
protected:
    // The initialiser may read root because base classes are built before members. The folder
    // itself is made in the body, before a test can ask for a mover.
    UninstallHome() : fakeTrash(root / "trash") { fs::create_directories(root / "trash"); }

    // An AppImage the desktop lists at `location`, under `identifier`.
    InstalledApp appImage(const fs::path& location, const std::string& identifier = "org.example.Tool",
                          std::vector<fs::path> companions = {}, bool namedByEntry = false) {
        ApplicationPackage package;
        package.kind = Kind::appImage;
        package.identifier = identifier;
        package.name = "Tool";
        package.location = location;
        package.companions = std::move(companions);
        // Only the path of the entry is recorded and no file is written for it. That is enough to
        // tell an AppImage named by an entry from a loose one, and it is why the "named by an
        // entry" case expects the AppImage alone.
        if (namedByEntry) {
            package.desktopEntry = places.dataHome / "applications" / (identifier + ".desktop");
        }
        // setPackages replaces the whole list, so the helpers collect packages in listed and hand
        // over all of them. Passing just the new one would drop the applications of earlier calls,
        // and a table of several cases would be refused for the wrong reason.
        listed.push_back(package);
        packages.setPackages(listed);
        InstalledApp app;
        app.bundleIdentifier = identifier;
        app.name = "Tool";
        app.url = location;
        app.kind = Kind::appImage;
        // A fixed figure that has nothing to do with the file on disk; the byte counts expected
        // further down are built on it.
        app.appBytes = 4000;
        return app;
    }
    InstalledApp flatpak(const std::string& identifier, Kind kind) {
        // Unlike appImage(), which leaves the file to the caller, this makes the folder itself,
        // because a Flatpak whose folder is missing is not allowed.
        const auto location = folder(places.userFlatpakApps() / identifier);
        ApplicationPackage package;
        package.kind = kind;
        package.identifier = identifier;
        package.name = "Editor";
        package.location = location;
        listed.push_back(package);
        packages.setPackages(listed);
        InstalledApp app;
        app.bundleIdentifier = identifier;
        app.name = "Editor";
        app.url = location;
        app.kind = kind;
        app.appBytes = 90000;
        return app;
    }

    // Without a value the policy uses its own application folders; a list given here takes their
    // place.
    AppUninstallPolicy policy(std::optional<std::vector<fs::path>> applicationFolders = std::nullopt) const {
        return AppUninstallPolicy(places, entries, packages, std::move(applicationFolders));
    }
    TrashMover mover() {
        // A string in the result means failure, and an optional path means success with the new
        // location, if one is known. The lambda holds the fixture's pointer, so a mover must not
        // outlive the test.
        return TrashMover{[this](const fs::path& path) -> TrashMover::MoveResult {
            auto moved = fakeTrash.moveToTrash(path);
            if (!moved) {
                return std::string("refused");
            }
            return std::optional<fs::path>(moved.value());
        }};
    }
    // The executor gets a policy with the default application folders, so a test that needs other
    // folders has to ask policy() directly.
    AppUninstallExecutor executor(TrashMover trash) {
        return AppUninstallExecutor{policy(), std::move(trash), packages};
    }

    tavrin::testing::EnglishTexts texts;
    platform::PosixFileEntries entries;
    platform::testing::FakeApplicationPackages packages;
    std::vector<ApplicationPackage> listed;
    platform::testing::FakeTrash fakeTrash;
};

TEST_F(UninstallHome, TakesAnAppImageWithItsLinkAndCompanionsOnlyBetweenKnownFolders) {
    const auto entry = file(places.dataHome / "applications/org.example.Tool.desktop");
    const auto icon = file(places.dataHome / "icons/hicolor/64x64/apps/tool.png");
    const auto elsewhere = file(places.configHome / "tool.png");
    // The link lies in the icons folder but leads to a file under configHome. Neither the link nor
    // that file is accepted as a companion, and nor is the missing gone.png: of five companions
    // two remain, and the application is still allowed.
    const auto linkedIcon = link(places.dataHome / "icons/linked.png", elsewhere);
    // Downloads is accepted for the target of a link, while an AppImage lying there directly needs
    // a desktop entry that names it, as the Loose and Named cases show.
    const auto target = file(home / "Downloads/Tool-1.2.AppImage");
    const auto outside = file(root / "outside/Tool.AppImage");

    struct Case {
        const char* name;
        InstalledApp app;
        std::string identifier;
        std::optional<std::vector<fs::path>> items;
    };
    // The elements are initialised from top to bottom and each appImage() call lists one more
    // package, so every case is judged with all eight listed. An expected nullopt means that the
    // whole application is refused, not that it has nothing to move.
    const Case cases[] = {
        {"in an application folder, with its entry and icon",
         appImage(file(home / "Applications/Tool.AppImage"), "org.example.Tool",
                  {entry, icon, elsewhere, linkedIcon, places.dataHome / "icons/gone.png"}),
         "org.example.Tool", std::vector<fs::path>{home / "Applications/Tool.AppImage", entry, icon}},
        {"a link to home, target first",
         appImage(link(home / ".local/bin/tool", target), "org.example.Linked"), "org.example.Linked",
         std::vector<fs::path>{target, home / ".local/bin/tool"}},
        {"a link leading out of home",
         appImage(link(home / "Applications/Out.AppImage", outside), "org.example.Out"), "org.example.Out",
         std::nullopt},
        {"another identifier on disk", appImage(file(home / "AppImages/Other.AppImage"), "org.example.Other"),
         "org.example.Tool", std::nullopt},
        {"a protected identifier", appImage(file(home / "AppImages/Own.AppImage"), "com.tavrin.Helper"),
         "com.tavrin.Helper", std::nullopt},
        {"in home but named by no entry",
         appImage(file(home / "Downloads/Loose.AppImage"), "org.example.Loose"), "org.example.Loose",
         std::nullopt},
        {"in home and named by an entry",
         appImage(file(home / "Downloads/Named.AppImage"), "org.example.Named", {}, true),
         "org.example.Named", std::vector<fs::path>{home / "Downloads/Named.AppImage"}},
        {"an application folder itself", appImage(folder(home / "Applications"), "org.example.Folder"),
         "org.example.Folder", std::nullopt},
    };
    const auto uninstall = policy();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(uninstall.itemsToTrash(c.app, c.identifier), c.items);
    }
    // Only the two ends of the list are pinned: home comes first and .local/bin last.
    EXPECT_EQ(uninstall.linkTargetFolders.front(), home);
    EXPECT_EQ(uninstall.linkTargetFolders.back(), home / ".local/bin");
}

// Many keep ~/.local/bin in a folder of their own and link it: the link is
// taken where it really lies, so that undo never passes through a link.
TEST_F(UninstallHome, TakesALinkFromWhereItsFolderReallyIs) {
    // create_directory_symlink makes no missing parents, so .local has to exist first.
    fs::create_directories(home / ".local");
    fs::create_directory_symlink(folder(home / "dotfiles/bin"), home / ".local/bin");
    const auto target = file(home / "Applications/Tool.AppImage");
    // The path given here passes through the linked folder, so the new link really lies in
    // dotfiles/bin. The expected list names it there, after its target.
    const auto app = appImage(link(home / ".local/bin/tool", target));
    EXPECT_EQ(policy().itemsToTrash(app, app.bundleIdentifier),
              (std::vector<fs::path>{target, home / "dotfiles/bin/tool"}));
}

TEST_F(UninstallHome, JudgesContainmentWithLetterCase) {
    const auto app = appImage(file(home / "Applications/Tool.AppImage"));
    // The two folders differ in one letter, "applications" against "Applications", and that alone
    // decides whether the AppImage counts as inside.
    EXPECT_EQ(policy({{home / "applications"}}).itemsToTrash(app, app.bundleIdentifier), std::nullopt);
    EXPECT_TRUE(policy({{home / "Applications"}}).itemsToTrash(app, app.bundleIdentifier));
}

TEST_F(UninstallHome, AllowsAFlatpakOnlyWhileItIsStillInstalledAsListed) {
    const auto user = flatpak("org.example.Editor", Kind::flatpakUser);
    // Same folder and identifier, but the package is listed as a user installation. The kind has
    // to agree as well, since it decides which installation a removal request is made for.
    auto claimedSystem = user;
    claimedSystem.kind = Kind::flatpakSystem;
    const auto own = flatpak("com.tavrin.Zodiz", Kind::flatpakUser);
    const auto uninstall = policy();
    EXPECT_TRUE(uninstall.allowsFlatpak(user, "org.example.Editor"));
    EXPECT_FALSE(uninstall.allowsFlatpak(user, "org.example.editor"));
    EXPECT_FALSE(uninstall.allowsFlatpak(claimedSystem, "org.example.Editor"));
    EXPECT_FALSE(uninstall.allowsFlatpak(own, "com.tavrin.Zodiz"));
    EXPECT_EQ(uninstall.itemsToTrash(user, "org.example.Editor"), std::nullopt) << "never moved to the Trash";
    // The package stays listed in the fake, so the refusal that follows can only come from the
    // missing folder.
    fs::remove_all(user.url);
    EXPECT_FALSE(uninstall.allowsFlatpak(user, "org.example.Editor"));
}

TEST_F(UninstallHome, AllowsALeftoverOnlyWhileTheFinderWouldStillOfferItForThatIdentifier) {
    const std::string id = "org.example.Editor";
    const auto settings = folder(places.configHome / id);
    // This folder carries the application's name and not its identifier, so it matches only when
    // the caller passes that name along.
    const auto byName = folder(places.dataHome / "Editor");
    folder(root / "outside/data");
    const auto linked = link(places.cacheHome / id, root / "outside/data");
    const auto others = folder(places.configHome / "org.example.Other");
    const auto own = folder(places.configHome / "com.tavrin.Helper");

    struct Case {
        const char* name;
        fs::path url;
        std::string identifier;
        std::vector<std::string> names;
        bool allowed;
    };
    // The link bears the identifier just as the settings folder does, so being a link is what
    // rules it out. The last path lies below a folder that is itself allowed: permission covers
    // the leftover as a whole, not paths inside it.
    const Case cases[] = {
        {"named by the identifier", settings, id, {}, true},
        {"found by name with its names", byName, id, {"Editor"}, true},
        {"found by name without them", byName, id, {}, false},
        {"a link", linked, id, {}, false},
        {"another application's", others, id, {}, false},
        {"protected", own, "com.tavrin.Helper", {}, false},
        {"something inside a leftover", settings / "sub", id, {}, false},
    };
    const auto uninstall = policy();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(uninstall.allowsLeftover(c.url, c.identifier, c.names), c.allowed);
    }
}

TEST_F(UninstallHome, RemovesAFlatpakWithTheDesktopsToolAndStillMovesItsLeftovers) {
    const auto app = flatpak("org.example.Editor", Kind::flatpakUser);
    const auto settings = folder(places.configHome / app.bundleIdentifier);
    const std::vector<AppLeftover> leftovers{
        {settings, AppLeftoverKind::preferences, app.bundleIdentifier, 700, false}};

    const auto removed = executor(mover()).uninstall(app, app.bundleIdentifier, leftovers, {"Editor"});
    EXPECT_TRUE(removed.failures.empty());
    EXPECT_TRUE(removed.appRemoved);
    // 90000 for the application and 700 for its settings. The Flatpak's bytes count although it
    // leaves no undo entry.
    EXPECT_EQ(removed.movedBytes, 90700);
    ASSERT_EQ(removed.trashed.size(), 1u) << "the application itself cannot come back";
    EXPECT_EQ(removed.trashed[0].original, settings);
    EXPECT_EQ(packages.removals(), (std::vector<platform::testing::FakeApplicationPackages::RemovalRequest>{
                                       {app.bundleIdentifier, false}}));

    const auto system = flatpak("org.example.Viewer", Kind::flatpakSystem);
    const auto state = folder(places.stateHome / system.bundleIdentifier);
    // The refusal concerns the package alone: the leftover's 300 bytes still move and can be
    // undone, while the 90000 are not counted. The failure says "Editor" because flatpak() gives
    // that name to every application it makes.
    packages.setRemoval(platform::PackageRemoval::refused);
    const auto refused = executor(mover()).uninstall(
        system, system.bundleIdentifier,
        {{state, AppLeftoverKind::savedState, system.bundleIdentifier, 300, false}}, {});
    EXPECT_EQ(refused.failures,
              std::vector<std::string>{loc("uninstaller.error.app", std::string("Editor"))});
    EXPECT_FALSE(refused.appRemoved);
    EXPECT_EQ(refused.movedBytes, 300);
    EXPECT_EQ(refused.trashed.size(), 1u);
    EXPECT_TRUE(packages.removals().back().systemInstallation);
}

TEST_F(UninstallHome, StopsAtTheFirstItemOfTheApplicationThatWillNotGoAndGoesOnWithLeftovers) {
    const auto target = file(home / "Applications/Tool-2.AppImage");
    const auto app = appImage(link(home / ".local/bin/tool", target));
    const auto settings = folder(places.configHome / app.bundleIdentifier);
    const auto linked = link(places.cacheHome / app.bundleIdentifier, settings);
    auto trash = mover();
    // The replacement below calls this copy of the first function. Calling trash.moveItem from
    // inside it would call the replacement itself without end.
    const auto moveItem = trash.moveItem;
    trash.moveItem = [&, moveItem](const fs::path& path) -> TrashMover::MoveResult {
        // The target goes before the link, so it is already in the Trash when the link is refused.
        if (path == home / ".local/bin/tool") {
            return std::string("busy");
        }
        return moveItem(path);
    };
    const auto outcome = executor(trash).uninstall(
        app, app.bundleIdentifier,
        {{linked, AppLeftoverKind::caches, app.bundleIdentifier, 50, false},
         {settings, AppLeftoverKind::preferences, app.bundleIdentifier, 700, false}},
        {});
    // Failures come in the order of the work, the application first and then the leftover that is
    // a link. The mover's own word "busy" does not appear among them.
    EXPECT_EQ(outcome.failures, (std::vector<std::string>{loc("uninstaller.error.app", std::string("Tool")),
                                                          loc("cleaner.error.protectedPath")}));
    EXPECT_FALSE(outcome.appRemoved);
    // Only the settings count. The application's 4000 bytes are left out because it did not go
    // whole, even though its target moved and keeps an undo entry, and the refused link's 50 are
    // left out too.
    EXPECT_EQ(outcome.movedBytes, 700);
    ASSERT_EQ(outcome.trashed.size(), 2u);
    EXPECT_EQ(outcome.trashed[0].original, target);
    EXPECT_EQ(outcome.trashed[1].original, settings);
    // symlink_status looks at the link itself. Its target has gone, so fs::exists would follow the
    // link and report false although it is still there.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(home / ".local/bin/tool")));
}

TEST_F(UninstallHome, CountsWhatAMoverCannotPlaceButKeepsNoUndoForIt) {
    const auto app = appImage(file(home / "Applications/Tool.AppImage"));
    const auto settings = folder(places.configHome / app.bundleIdentifier);
    // An empty optional is a success whose new place is unknown, so the bytes add up to 4000 + 700
    // = 4700 while there is nothing to put back.
    const TrashMover silent{
        [](const fs::path&) -> TrashMover::MoveResult { return std::optional<fs::path>(); }};
    const auto outcome = executor(silent).uninstall(
        app, app.bundleIdentifier,
        {{settings, AppLeftoverKind::preferences, app.bundleIdentifier, 700, false}}, {});
    EXPECT_TRUE(outcome.failures.empty());
    EXPECT_TRUE(outcome.appRemoved);
    EXPECT_EQ(outcome.movedBytes, 4700);
    EXPECT_TRUE(outcome.trashed.empty());

    // An orphan group has no application: only its leftovers go.
    const auto orphan = folder(places.dataHome / "org.example.Gone");
    const auto group = executor(mover()).uninstall(
        std::nullopt, "org.example.Gone",
        {{orphan, AppLeftoverKind::applicationSupport, "org.example.Gone", 10, false}}, {});
    EXPECT_TRUE(group.failures.empty());
    // appRemoved tells whether an application went, so it stays false here although the run had no
    // failure.
    EXPECT_FALSE(group.appRemoved);
    EXPECT_EQ(group.movedBytes, 10);
    EXPECT_EQ(group.trashed.size(), 1u);
    EXPECT_FALSE(fs::exists(orphan));
}

} // namespace
