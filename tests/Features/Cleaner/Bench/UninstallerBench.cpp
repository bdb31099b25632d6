// What the uninstaller's list costs to make on this machine (run it by hand:
// bin/tavrin_bench_uninstaller [parent folder, default $TMPDIR or /tmp]).
// Not a test: it prints figures and judges nothing.
//
// The home holds 60 removable applications — 30 AppImages in ~/Applications
// and 30 Flatpaks of the user's installation, each with deployed files — and
// 3,000 leftover folders in the XDG folders and ~/.var/app: five for each
// application, the rest those of 540 applications that are gone. The
// service scans it as the screen asks, over the real backends, on the
// background pool; the main thread runs the service's loop, ticking every
// millisecond, and notes the longest turn of it, as the screen would feel it.
// One warming scan, then the best of three; the home is removed afterwards.

#include "BenchTree.h"
#include "Features/Cleaner/Uninstaller/Engine/AppUninstallerService.h"
#include "Platform/Linux/ChildToolLauncher.h"
#include "Platform/Linux/DescriptorFolderWalker.h"
#include "Platform/Linux/DesktopApplicationPackages.h"
#include "Platform/Linux/PosixFileEntries.h"
#include "Platform/Linux/ProcMountTable.h"
#include "Platform/Linux/ProcProcessTable.h"
#include "Platform/Linux/SystemClock.h"
#include "Platform/Linux/ThreadPoolBackground.h"
#include "Platform/Testing/FakeTrash.h"
#include "Platform/Testing/FakeWorkspace.h"
#include "Platform/Testing/ManualRunLoop.h"
#include "Support/InMemorySettings.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using tavrin::bench::fillTree;
using tavrin::bench::makeFile;
using Clock = std::chrono::steady_clock;

// The three counts fix the home's size: 30 + 30 + 540 ids with five leftover folders each make
// 3,000. The first two also give the total of 60 that the listed applications are printed against.
constexpr int kAppImages = 30;
constexpr int kFlatpaks = 30;
constexpr int kGoneApps = 540;

// Creates the missing parent folders first, since an output stream does not. The stream is a
// temporary, so the file is flushed and closed when the statement ends.
void writeText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// Writes two million bytes that carry only the marks of a type 2 AppImage; the rest stays zero,
// and nothing in it could run.
void makeAppImage(const fs::path& path) {
    fs::create_directories(path.parent_path());
    std::string bytes(2'000'000, '\0');
    // The literal is split because a hex escape takes every hex digit that follows, and the E of
    // ELF is one. Four bytes replace four, so the size and the offsets below stay as they are.
    bytes.replace(0, 4,
                  "\x7f"
                  "ELF");
    // The AppImage mark sits at offsets 8 to 10, inside the ELF header's identification bytes.
    bytes[8] = 'A';
    bytes[9] = 'I';
    bytes[10] = '\x02';
    std::ofstream(path, std::ios::binary) << bytes;
    // A newly written file has no execute bit; this sets the mode to 0700.
    fs::permissions(path, fs::perms::owner_all);
}

// Five leftover folders of `id`, a few small files each.
void makeLeftovers(const fs::path& home, const std::string& id) {
    for (const auto& folder : {home / ".config" / id, home / ".local/share" / id, home / ".cache" / id,
                               home / ".local/state" / id, home / ".var/app" / id}) {
        // The 20 includes the folder itself: entry-0 to entry-17 plus link-1, with entry-0 and
        // entry-10 as empty folders and 5,000 bytes each in entry-5 and entry-15.
        fillTree(folder, 20);
    }
}

// Returns the number of leftover folders made, not of files. Each 5 added below must match the
// length of the folder list in makeLeftovers.
std::size_t makeHome(const fs::path& home) {
    std::size_t leftovers = 0;
    for (int i = 0; i < kAppImages; ++i) {
        const std::string name = "Tool" + std::to_string(i);
        makeAppImage(home / "Applications" / (name + "-1.0-x86_64.AppImage"));
        const std::string id = "org.example." + name;
        // The id names the desktop entry, its icon and the leftover folders alike, while Exec
        // holds the full path of the image.
        writeText(home / ".local/share/applications" / (id + ".desktop"),
                  "[Desktop Entry]\nType=Application\nName=" + name +
                      "\nExec=" + (home / "Applications" / (name + "-1.0-x86_64.AppImage")).string() +
                      " %U\nIcon=" + id + "\n");
        makeLeftovers(home, id);
        leftovers += 5;
    }
    for (int i = 0; i < kFlatpaks; ++i) {
        const std::string id = "org.example.Flat" + std::to_string(i);
        const auto app = home / ".local/share/flatpak/app" / id;
        const auto deployed = app / "x86_64/stable/0123abcd";
        // More than one folder's hundred entries, so the tree goes on into entry-0. This call also
        // creates the folders above it.
        fillTree(deployed / "files/share", 200);
        writeText(deployed / "metadata", "[Application]\nname=" + id + "\n");
        writeText(deployed / "export/share/applications" / (id + ".desktop"),
                  "[Desktop Entry]\nType=Application\nName=Flat " + std::to_string(i) + "\nExec=" + id +
                      "\n");
        fs::create_directories(app / "current");
        // A relative target is resolved from the folder that holds the link, so from app/current
        // it leads to app/x86_64/stable/0123abcd, the folder filled above.
        fs::create_symlink("../x86_64/stable/0123abcd", app / "current/active");
        makeLeftovers(home, id);
        leftovers += 5;
    }
    // These ids get leftovers but neither a desktop entry nor a deployed folder, so nothing in the
    // home accounts for them.
    for (int i = 0; i < kGoneApps; ++i) {
        makeLeftovers(home, "net.gone" + std::to_string(i) + ".App");
        leftovers += 5;
    }
    return leftovers;
}

struct Figures {
    double seconds = 0;
    double longestTurnMs = 0;
    std::size_t apps = 0;
    std::size_t orphans = 0;
};

} // namespace

int main(int argc, char** argv) {
    const char* tmp = std::getenv("TMPDIR");
    const fs::path parent = argc > 1 ? fs::path(argv[1]) : fs::path(tmp != nullptr ? tmp : "/tmp");
    std::string pattern = (parent / "tavrin-uninstaller-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so from here on pattern holds the real
    // folder.
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    // Makes the path absolute and free of symbolic links, so a relative parent on the command line
    // still gives full paths in the Exec lines.
    const fs::path root = fs::canonical(pattern);
    const fs::path home = root / "home";
    std::printf("making a home of %d applications in %s...\n", kAppImages + kFlatpaks, home.c_str());
    const auto leftoverFolders = makeHome(home);

    // Everything handed to the service is declared before it and so destroyed after it; keep that
    // order.
    platform::SystemClock clock;
    platform::testing::ManualRunLoop runLoop;
    platform::ThreadPoolBackground background;
    tavrin::testing::InMemorySettings settings;
    platform::PosixFileEntries entries;
    const platform::DescriptorFolderWalker walker;
    platform::ChildToolLauncher tools;
    platform::DesktopApplicationPackages packages(tools);
    platform::ProcMountTable mounts;
    platform::ProcProcessTable processes;
    platform::testing::FakeWorkspace workspace;
    platform::testing::FakeTrash trash;
    // Only the system data folders get an answer, a folder that is never made. Every other
    // variable reads as unset, so the caller's own XDG settings do not change the figures.
    const auto environment = [&home](const std::string& name) -> std::optional<std::string> {
        if (name == "XDG_DATA_DIRS") {
            return (home / "no-system-data").string();
        }
        return std::nullopt;
    };
    auto places = UninstallerPlaces::from(home, environment);
    // Points at another folder that is never made, which keeps Flatpaks installed on the machine
    // out of the count.
    places.systemFlatpak = root / "no-system-flatpak";
    AppUninstallerService service(AppUninstallerService::Dependencies{
        .runLoop = runLoop,
        .background = background,
        .clock = clock,
        .settings = settings,
        .entries = entries,
        .walker = walker,
        .packages = packages,
        .mounts = mounts,
        .processes = processes,
        .workspace = workspace,
        .trash = TrashMover{[&trash](const fs::path& path) -> TrashMover::MoveResult {
            (void)trash;
            // No file is touched; the path only comes back in a message.
            return std::string("bench: nothing moves ") + path.string();
        }},
        .places = places,
    });

    // The flag is a plain bool, which holds only while the callback runs on this thread, inside
    // load or runPending.
    const auto scanOnce = [&] {
        Figures figures;
        bool done = false;
        const auto start = Clock::now();
        // The call itself reads the folders' dates on this thread.
        service.load([&] { done = true; });
        // The call to load counts as the first turn, so a slow start shows up even if every later
        // turn is short.
        figures.longestTurnMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        while (!done) {
            const auto turn = Clock::now();
            runLoop.runPending();
            figures.longestTurnMs =
                std::max(figures.longestTurnMs,
                         std::chrono::duration<double, std::milli>(Clock::now() - turn).count());
            // The pause lies outside the timed turn, and is skipped once the scan is done so that
            // it adds nothing to the total.
            if (!done) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        figures.seconds = std::chrono::duration<double>(Clock::now() - start).count();
        figures.apps = service.apps().get().size();
        figures.orphans = service.orphans().get().size();
        return figures;
    };
    scanOnce();
    Figures best;
    best.seconds = 1e9;
    // Kept apart from best, because the longest turn may fall in a slower round: rounds of 0.9,
    // 0.7 and 0.8 s with turns of 3, 5 and 12 ms print 0.7 s and 12 ms.
    double longestTurn = 0;
    for (int round = 0; round < 3; ++round) {
        const auto figures = scanOnce();
        longestTurn = std::max(longestTurn, figures.longestTurnMs);
        if (figures.seconds < best.seconds) {
            best = figures;
        }
    }

    std::printf("applications          %zu listed of %d\n", best.apps, kAppImages + kFlatpaks);
    // The first number is what makeHome created, the second what the service found, so they are
    // not expected to be equal.
    std::printf("leftover folders      %zu (%zu orphan groups)\n", leftoverFolders, best.orphans);
    std::printf("scan, warm            %.3f s (goal: 1 s or less)\n", best.seconds);
    std::printf("longest main turn     %.1f ms (goal: 16 ms or less)\n", longestTurn);

    std::error_code ignored;
    // Takes the home with it, as that lies inside root; a failure here does not change the exit
    // status.
    fs::remove_all(root, ignored);
    return 0;
}
