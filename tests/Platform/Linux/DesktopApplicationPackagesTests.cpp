/*
 * Lays out a made-up home and system folders as Flatpak, AppImage tools and snapd leave them, and
 * checks what DesktopApplicationPackages makes of them. PackagesHome points each place the backend
 * is told of into one temporary root, and its helpers write desktop entries and whole Flatpak
 * deployments there. The tests list packages, look single ones up again by their location, and
 * collect the identifiers known to the desktop. FlatpakOnPath adds a shell script named flatpak on
 * PATH, which records its arguments and then exits or hangs as the test says, so removal is tried
 * without the real tool.
 */
#include "Platform/Linux/DesktopApplicationPackages.h"

#include "Platform/Linux/ChildToolLauncher.h"
#include "Platform/Testing/LogCapture.h"
#include "Support/FoundationFixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::ApplicationPackage;
using Kind = ApplicationPackage::Kind;

// The literal is cut into pieces because a hex escape takes every hex digit after it: the E of ELF
// and the A of AI would be swallowed. The length of 11 is given because a zero byte sits in the
// middle, where a plain C string would end.
const std::string kAppImageStart = std::string("\x7f"
                                               "ELF\x02\x01\x01\x00"
                                               "AI\x02",
                                               11) +
                                   std::string(64, '\0');

// A home and the system's folders side by side in a fresh temporary folder,
// laid out as Flatpak, AppImage tools and snapd leave them.
class PackagesHome : public ::testing::Test {
protected:
    // Made canonical so that a link in the temporary folder's own path cannot make expected and
    // resolved paths differ. `dir`, `root` and `home` are built in the order they are declared,
    // each from the one before.
    PackagesHome() : root(fs::canonical(dir.path())), home(root / "home") {
        places.home = home;
        places.dataHome = home / ".local" / "share";
        places.dataDirs = {root / "usr" / "share"};
        places.systemFlatpak = root / "var" / "lib" / "flatpak";
        // The order matters to the tests: AppImages are expected in the order of these folders.
        places.appImageFolders = {home / "Applications", home / "AppImages", home / ".local" / "bin"};
        places.snapMounts = root / "snap";
        fs::create_directories(home);
    }

    // Creates missing parents and returns the path, so that a file can be made and named in a
    // single statement.
    fs::path write(const fs::path& path, const std::string& bytes) const {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // `keys` is appended as it stands, so each key in it brings its own line end.
    fs::path entry(const fs::path& path, const std::string& name, const std::string& keys) const {
        return write(path, "[Desktop Entry]\nType=Application\nName=" + name + "\n" + keys);
    }

    // Deploys `id` in `installation` as Flatpak does: current → the arch and
    // branch, its active → the commit, the entry exported through a link.
    fs::path deployFlatpak(const fs::path& installation, const std::string& id, const std::string& name,
                           const std::optional<std::string>& version) const {
        const auto app = installation / "app" / id;
        const auto commit = app / "x86_64" / "stable" / "0a1b2c";
        write(commit / "metadata", "[Application]\nname=" + id + "\nruntime=org.example.Platform/x86_64/1\n");
        write(commit / "files" / "bin" / "program", std::string(4096, 'x'));
        // Without a version no metainfo file is written, and the package is expected to have none.
        if (version) {
            write(commit / "files" / "share" / "metainfo" / (id + ".metainfo.xml"),
                  "<component><releases><release version=\"" + *version + "\"/></releases></component>");
        }
        // A relative target is resolved from the folder that holds the link, so "0a1b2c" means the
        // commit beside `active`. `current` works likewise from the app's folder.
        fs::create_directory_symlink("0a1b2c", app / "x86_64" / "stable" / "active");
        fs::create_directory_symlink("x86_64/stable", app / "current");
        // An empty name stands for a deployment without a desktop entry.
        if (!name.empty()) {
            entry(commit / "export" / "share" / "applications" / (id + ".desktop"), name,
                  "Icon=" + id + "\n");
            fs::create_directories(installation / "exports" / "share" / "applications");
            // The three steps up lead from exports/share/applications back to the installation,
            // and the rest goes down through `current` and `active`, so the link holds for
            // whichever commit is active.
            fs::create_symlink("../../../app/" + id + "/current/active/export/share/applications/" + id +
                                   ".desktop",
                               installation / "exports" / "share" / "applications" / (id + ".desktop"));
        }
        // The app's folder and not the commit's: this is the location a package is looked up by.
        return app;
    }

    // Keeps order and repeats, so comparing the result checks both.
    std::vector<std::string> identifiers(const std::vector<ApplicationPackage>& packages) const {
        std::vector<std::string> found;
        for (const auto& package : packages) {
            found.push_back(package.identifier);
        }
        return found;
    }

    tavrin::testing::TempDir dir;
    const fs::path root;
    const fs::path home;
    platform::ApplicationPackagePlaces places;
    // Declared before `backend`, which is constructed from it.
    platform::ChildToolLauncher tools;
    platform::DesktopApplicationPackages backend{tools};
};

TEST_F(PackagesHome, DescribesDeployedFlatpaksFromTheirFilesUserInstallationFirst) {
    const auto userFlatpak = places.dataHome / "flatpak";
    const auto editor = deployFlatpak(userFlatpak, "org.example.Editor", "Editor", "2.4.1");
    deployFlatpak(places.systemFlatpak, "org.example.Tool", "", std::nullopt);
    deployFlatpak(places.systemFlatpak, "org.example.Editor", "System Editor", std::nullopt);
    // Installed, then removed: the folder stays without a deployment.
    fs::create_directories(userFlatpak / "app" / "org.example.Gone" / "x86_64");
    // A deployment that leads out of its installation is not followed.
    write(root / "outside" / "stable" / "active" / "metadata", "[Application]\nname=org.example.Escape\n");
    // The metadata behind this link is complete, so only where it leads can be the reason for
    // leaving the app out.
    fs::create_directories(userFlatpak / "app" / "org.example.Escape");
    fs::create_directory_symlink(root / "outside" / "stable",
                                 userFlatpak / "app" / "org.example.Escape" / "current");

    platform::testing::LogCapture log;
    const auto packages = backend.packages(places);
    // The same identifier in both installations stays as two packages, the user's first. In the
    // system's, Editor comes before Tool although it was deployed later.
    ASSERT_EQ(identifiers(packages),
              (std::vector<std::string>{"org.example.Editor", "org.example.Editor", "org.example.Tool"}));
    EXPECT_EQ(log.count("Un Flatpak apunta fuera de su instalación: se omite <private>"), 1u);

    ApplicationPackage expected;
    expected.kind = Kind::flatpakUser;
    expected.identifier = "org.example.Editor";
    expected.name = "Editor";
    expected.version = "2.4.1";
    expected.location = editor;
    // Both links are resolved here, down to the commit that is deployed, while `location` stays at
    // the app's folder.
    expected.sizeRoot = editor / "x86_64" / "stable" / "0a1b2c";
    // The exported link itself, not the file it leads to inside the commit.
    expected.desktopEntry = userFlatpak / "exports" / "share" / "applications" / "org.example.Editor.desktop";
    expected.icon = "org.example.Editor";
    EXPECT_EQ(packages[0], expected);

    EXPECT_EQ(packages[1].kind, Kind::flatpakSystem);
    EXPECT_EQ(packages[1].name, "System Editor");
    EXPECT_EQ(packages[2].name, "org.example.Tool") << "no entry: the metadata's name";
    EXPECT_EQ(packages[2].desktopEntry, std::nullopt);
    EXPECT_EQ(packages[2].version, std::nullopt);

    // Looking one package up by its location must agree in every field with the listing.
    EXPECT_EQ(backend.package(editor, places), expected);
    EXPECT_EQ(backend.package(userFlatpak / "app" / "org.example.Gone", places), std::nullopt);
}

TEST_F(PackagesHome, FindsAppImagesByTheirMagicWithTheEntriesAndIconsThatGoWithThem) {
    const auto viewer = write(home / "Applications" / "Viewer-3.1-x86_64.AppImage", kAppImageStart);
    // This entry starts the AppImage by its quoted path, so the two belong together. The
    // identifier then comes from the entry's file name, not from the AppImage's.
    const auto viewerEntry =
        entry(places.dataHome / "applications" / "appimagekit-viewer.desktop", "Photo Viewer",
              "Exec=\"" + viewer.string() + "\" %U\nIcon=photo-viewer\n");
    const auto bigIcon =
        write(places.dataHome / "icons" / "hicolor" / "256x256" / "apps" / "photo-viewer.png", "png");
    const auto svgIcon =
        write(places.dataHome / "icons" / "hicolor" / "scalable" / "apps" / "photo-viewer.svg", "svg");
    // Lies beside the right icon but under a name the entry does not use, so it must not become a
    // companion.
    write(places.dataHome / "icons" / "hicolor" / "256x256" / "apps" / "other.png", "png");
    // Outside the folders that are searched, so only the menu entry below can lead to it.
    const auto cutter = write(root / "opt" / "Cutter.AppImage", kAppImageStart);
    const auto linked = write(root / "opt" / "Notes-1.0.AppImage", kAppImageStart);
    fs::create_directories(home / "AppImages");
    fs::create_symlink(linked, home / "AppImages" / "Notes-1.0.AppImage");
    write(home / ".local" / "bin" / "Bar-2.3-x86_64.AppImage", kAppImageStart);
    // An ELF program without the AppImage mark after its first 8 bytes. The script below has the
    // right extension but the wrong bytes, and neither is listed.
    write(home / ".local" / "bin" / "tool", std::string("\x7f"
                                                        "ELF\x02\x01\x01\x00",
                                                        8) +
                                                std::string(64, '\0'));
    write(home / ".local" / "bin" / "script.AppImage", "#!/bin/sh\necho AI\n");
    // Exec names a wrapper, so TryExec is the only key that gives the AppImage's path.
    entry(places.dataHome / "applications" / "cutter.desktop", "Cutter",
          "TryExec=" + cutter.string() + "\nExec=cutter-wrapper %f\n");
    entry(places.dataHome / "applications" / "editor.desktop", "Editor", "Exec=/usr/bin/editor\n");

    const auto packages = backend.packages(places);
    // With no entry the identifier is the file name without version and architecture:
    // "Bar-2.3-x86_64" gives "Bar". The name shown keeps more, as "Notes-1.0" below.
    ASSERT_EQ(identifiers(packages),
              (std::vector<std::string>{"appimagekit-viewer", "Notes", "Bar", "cutter"}));

    ApplicationPackage expected;
    expected.kind = Kind::appImage;
    expected.identifier = "appimagekit-viewer";
    expected.name = "Photo Viewer";
    expected.location = viewer;
    expected.sizeRoot = viewer;
    expected.desktopEntry = viewerEntry;
    expected.icon = "photo-viewer";
    // The files that go with the AppImage: its entry and both forms of its icon.
    expected.companions = {viewerEntry, bigIcon, svgIcon};
    EXPECT_EQ(packages[0], expected);

    EXPECT_EQ(packages[1].location, home / "AppImages" / "Notes-1.0.AppImage") << "a link stays a link";
    // The size is taken from the file behind the link, since a link has next to none of its own.
    EXPECT_EQ(packages[1].sizeRoot, linked);
    EXPECT_EQ(packages[1].name, "Notes-1.0");
    EXPECT_TRUE(packages[1].companions.empty());
    EXPECT_EQ(packages[3].location, cutter) << "kept elsewhere, started from the menu";

    EXPECT_EQ(backend.package(viewer, places), expected);
    fs::remove(viewer);
    // The entry and icons are still there, but without the AppImage itself there is no package.
    EXPECT_EQ(backend.package(viewer, places), std::nullopt);
    EXPECT_EQ(backend.package(home / ".local" / "bin" / "tool", places), std::nullopt);
}

TEST_F(PackagesHome, RegistersEveryEntryFlatpakAndSnapTheDesktopKnowsInLowerCase) {
    entry(root / "usr" / "share" / "applications" / "org.distro.Calculator.desktop", "Calculator",
          "Exec=calc\n");
    entry(places.dataHome / "applications" / "My.Own.Tool.desktop", "Tool", "Exec=tool\n");
    // Hidden from the menu by the user, still installed.
    write(root / "usr" / "share" / "applications" / "org.distro.Clock.desktop",
          "[Desktop Entry]\nType=Application\nName=Clock\nExec=clock\n");
    write(places.dataHome / "applications" / "org.distro.Clock.desktop", "[Desktop Entry]\nHidden=true\n");
    // An entry in a subfolder gets the folder's name and a dash in front, giving
    // "vendor-suite-writer".
    entry(root / "usr" / "share" / "applications" / "vendor" / "suite-writer.desktop", "Writer", "Exec=w\n");
    // The app's folder alone is enough here, whereas a listing of packages needs a deployment in
    // it.
    fs::create_directories(places.systemFlatpak / "app" / "org.example.Tool");
    fs::create_directories(places.snapMounts / "firefox" / "current");
    // A plain file among the snaps' folders, which must not be taken for a snap.
    write(places.snapMounts / "README", "snaps");
    entry(root / "var" / "lib" / "snapd" / "desktop" / "applications" / "firefox_firefox.desktop", "Firefox",
          "Exec=firefox\n");

    // The snap counts twice, as "firefox" from its mounted folder and as "firefox_firefox" from
    // its entry.
    EXPECT_EQ(backend.registeredIdentifiers(places),
              (std::set<std::string>{"firefox", "firefox_firefox", "my.own.tool", "org.distro.calculator",
                                     "org.distro.clock", "org.example.tool", "vendor-suite-writer"}));
}

// A stand-in for the Flatpak tool on PATH that writes its arguments down.
class FlatpakOnPath : public PackagesHome {
protected:
    // Replaces PATH as a whole, so a Flatpak installed on the machine cannot be reached. The old
    // value is kept, and an unset PATH is told apart from an empty one.
    FlatpakOnPath() {
        fs::create_directories(bin);
        const char* path = std::getenv("PATH");
        savedPath_ = path ? std::optional<std::string>(path) : std::nullopt;
        ::setenv("PATH", ("relative:" + bin.string()).c_str(), 1);
    }
    // PATH belongs to the whole process, so it is put back for the tests that follow.
    ~FlatpakOnPath() override {
        if (savedPath_) {
            ::setenv("PATH", savedPath_->c_str(), 1);
        } else {
            ::unsetenv("PATH");
        }
    }

    // The script writes its arguments one to a line and then runs `body`. Each run overwrites the
    // file, so it holds the latest call only.
    void tool(const std::string& body) const {
        write(bin / "flatpak",
              "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + (root / "arguments").string() + "'\n" + body);
        fs::permissions(bin / "flatpak", fs::perms::owner_all);
    }
    // Reads as empty text when the tool has not run.
    std::string arguments() const {
        std::ifstream file(root / "arguments");
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    const fs::path bin = root / "bin";

private:
    std::optional<std::string> savedPath_;
};

TEST_F(FlatpakOnPath, RemovesThroughTheToolAndTellsARefusalFromAFailure) {
    tool("exit 0\n");
    // The flag picks the installation: false gives --user, true gives --system.
    EXPECT_EQ(backend.removeFlatpak("org.example.Editor", false, 10), platform::PackageRemoval::removed);
    EXPECT_EQ(arguments(), "uninstall\n--noninteractive\n--user\norg.example.Editor\n");

    // The tool ran and said no, which is a refusal; the cases below, where no answer comes back,
    // are failures.
    tool("exit 1\n");
    EXPECT_EQ(backend.removeFlatpak("org.example.Tool", true, 10), platform::PackageRemoval::refused);
    EXPECT_EQ(arguments(), "uninstall\n--noninteractive\n--system\norg.example.Tool\n");

    // Sleeps far past the limit of 0.2 seconds. The script sets its own PATH because the test's
    // holds no sleep, and exec puts sleep in the shell's place, so that no second process is left
    // behind when the tool is ended.
    tool("PATH=/usr/bin:/bin exec sleep 30\n");
    EXPECT_EQ(backend.removeFlatpak("org.example.Slow", true, 0.2), platform::PackageRemoval::failed);

    // Deleted so that its absence below proves the tool was not started at all.
    fs::remove(root / "arguments");
    EXPECT_EQ(backend.removeFlatpak("--all", false, 10), platform::PackageRemoval::failed);
    EXPECT_FALSE(fs::exists(root / "arguments")) << "an option is never passed as an identifier";

    // With nothing named flatpak left on PATH the removal fails.
    fs::remove(bin / "flatpak");
    EXPECT_EQ(backend.removeFlatpak("org.example.Editor", false, 10), platform::PackageRemoval::failed);
}

} // namespace
