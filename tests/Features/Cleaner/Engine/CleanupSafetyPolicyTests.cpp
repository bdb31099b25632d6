/*
 * Asks CleanupSafetyPolicy::allows about many paths and compares the answers with tables. A
 * protected root is refused itself while its contents may go, and a forbidden zone is refused with
 * all it contains except for the caches of sandboxed applications. Further tests cover letter
 * case, links, file systems and folders moved by the desktop's settings. Most tables run through
 * expectCases, which first builds the entries below home and then asks the policy.
 */
#include "CleanerTree.h"
#include "Features/Cleaner/Engine/CleanupSafetyPolicy.h"
#include "Platform/Linux/XdgStandardPaths.h"

#include <gtest/gtest.h>

namespace {

using tavrin::testing::CleanerTree;
namespace fs = std::filesystem;

// Nothing leaves the path uncreated, so the policy is asked about something that may not exist.
enum class Make { Folder, File, Nothing };

// The path is relative to home, and an empty one stands for home itself.
struct PolicyCase {
    const char* path;
    Make make;
    bool allowed;
};

// The policy arrives already built, so what is created here comes after it and has to be seen when
// it is asked.
void expectCases(const CleanerTree& tree, const CleanupSafetyPolicy& policy,
                 std::initializer_list<PolicyCase> cases) {
    for (const auto& c : cases) {
        if (c.make == Make::Folder) {
            tree.folder(c.path);
        } else if (c.make == Make::File) {
            tree.file(c.path);
        }
    }
    // A second loop, so that each question meets the complete tree and the order of the table does
    // not matter.
    for (const auto& c : cases) {
        EXPECT_EQ(policy.allows(tree.home / c.path), c.allowed) << c.path;
    }
}

TEST(CleanupSafetyPolicy, RefusesRootsThemselvesAndZonesWithAllInside) {
    CleanerTree tree;
    // Root and zone show in pairs of cases: Library/Caches is refused but com.example.cache in it
    // is allowed, whereas .config refuses even app/settings.ini two levels down. A folder above a
    // root, such as .local, is refused as well, since removing it would take the root along.
    expectCases(tree, tree.policy(),
                {
                    {"", Make::Nothing, false},
                    {"Library", Make::Folder, false},
                    {"Library/Caches", Make::Folder, false},
                    {"Library/Caches/com.example.cache", Make::Folder, true},
                    {"Downloads", Make::Folder, false},
                    {"Downloads/big.iso", Make::File, true},
                    {".Trash", Make::Folder, false},
                    {".cache", Make::Folder, false},
                    {".cache/pip", Make::Folder, true},
                    {".local", Make::Folder, false},
                    {".local/state", Make::Folder, false},
                    {".local/share", Make::Folder, false},
                    {".local/share/Trash/files/old.txt", Make::File, false},
                    {".local/share/keyrings/login.keyring", Make::File, false},
                    {".config/app/settings.ini", Make::File, false},
                    {"Library/Application Support/App/db", Make::File, false},
                    {".ssh/id_ed25519", Make::File, false},
                    {".gnupg", Make::Folder, false},
                    {".netrc", Make::File, false},
                    {".mozilla/firefox/profile/cache2", Make::Folder, false},
                    {".thunderbird/profile/Mail", Make::Folder, false},
                    {".password-store/bank.gpg", Make::File, false},
                    {".pki/nssdb", Make::Folder, false},
                    {"snap/app/common/.cache", Make::Folder, false},
                    {".steam/steam/logs", Make::Folder, false},
                    {".aws/credentials", Make::File, false},
                    // Removing it would take the sandboxed applications' data along.
                    {".var", Make::Folder, false},
                });
}

TEST(CleanupSafetyPolicy, RefusalsIgnoreLetterCaseButHomeDoesNot) {
    CleanerTree tree;
    const auto policy = tree.policy();
    // On a case-sensitive disk these are other folders than the protected ones, but they are
    // refused all the same. Where letter case leaves a doubt, the answer is no.
    expectCases(tree, policy,
                {
                    {"LIBRARY/caches", Make::Folder, false},
                    {".Config/app", Make::Folder, false},
                    {".SSH/key", Make::File, false},
                });
    // The home folder's own name is compared exactly: a sibling that only
    // differs in case is outside home.
    const auto sibling = tree.root / "HOME";
    // The same file under the real home would be allowed, as Downloads/big.iso is above, so the
    // refusal can come only from the spelling of HOME.
    tree.file(sibling / "Downloads/file");
    EXPECT_FALSE(policy.allows(sibling / "Downloads/file"));
}

TEST(CleanupSafetyPolicy, OpensSandboxZonesOnlyForEntriesInsideTheirCaches) {
    CleanerTree tree;
    // What may go is an entry below .var/app/ID/cache or below Data/Library/Caches of a container.
    // The cache folder itself stays, and so do data, config and documents beside it. Since letting
    // through compares exactly, Cache with a capital C remains closed, the reverse of how refusals
    // treat letter case.
    expectCases(tree, tree.policy(),
                {
                    {".var/app/org.example.Editor", Make::Folder, false},
                    {".var/app/org.example.Editor/cache", Make::Folder, false},
                    {".var/app/org.example.Editor/cache/fontconfig", Make::Folder, true},
                    {".var/app/org.example.Editor/data/notes.db", Make::File, false},
                    {".var/app/org.example.Editor/config/x", Make::File, false},
                    // Letting something through compares names exactly.
                    {".var/app/org.example.Editor/Cache/x", Make::Folder, false},
                    // An id that reads like a bundle lies below the bundle test.
                    {".var/app/com.example.app/cache/x", Make::Folder, true},
                    {"Library/Containers/com.x.app/Data/Library/Caches/y", Make::Folder, true},
                    {"Library/Containers/com.x.app/Data/Library/Caches", Make::Folder, false},
                    {"Library/Containers/com.x.app", Make::Folder, false},
                    {"Library/Containers/com.x.app/Data/Documents", Make::Folder, false},
                    {"Library/Containers/x/data/library/caches/y", Make::Folder, false},
                    {"Library/Group Containers/group.x/Data/Library/Caches/y", Make::Folder, true},
                });
}

TEST(CleanupSafetyPolicy, RefusesApplicationBundlesAndMediaLibraries) {
    CleanerTree tree;
    // This file is what makes Real.app a bundle. Plain.app has the same ending but no Info.plist,
    // so its contents may be removed.
    tree.file("Projects/Real.app/Contents/Info.plist");
    // Missing.app is not on disk and cannot be looked into, so it is refused rather than taken for
    // a plain folder. Media libraries go by the ending of their name alone, in any letter case.
    expectCases(tree, tree.policy(),
                {
                    {"Projects/Real.app/Contents/Resources", Make::Folder, false},
                    {"Projects/Plain.app/build", Make::Folder, true},
                    {"Projects/Missing.app/x", Make::Nothing, false},
                    {"Pictures/Photos.photoslibrary/originals", Make::Folder, false},
                    {"Music/Songs.MusicLibrary/db", Make::Folder, false},
                });
}

TEST(CleanupSafetyPolicy, FollowsOnlyLinksThatLeadToHomeFromOutside) {
    CleanerTree tree;
    tree.folder("Library/Caches/real/sub");
    tree.file(tree.outside / "keep.txt");
    // Leads to a folder that may itself be cleaned, yet the link and the path through it are both
    // refused: below home no link is followed, wherever it ends.
    tree.link(tree.home / "Library/Caches/inner", tree.home / "Library/Caches/real");
    tree.link(tree.home / "Library/Caches/out", tree.outside);
    tree.link(tree.root / "homelink", tree.home);
    tree.link(tree.root / "intohome", tree.home / "Library/Caches");
    // Points at the folder that contains home, so above/home is home reached by a detour, and such
    // a path is allowed.
    tree.link(tree.root / "above", tree.root);
    const auto policy = tree.policy();
    // Holds whole paths, unlike PolicyCase, because several cases start outside home and one is
    // relative.
    struct LinkCase {
        fs::path path;
        bool allowed;
    };
    // Parent steps are worked out before judging: Library/Caches/real/../../Caches comes to
    // Library/Caches, a protected root, while Caches/../Caches/real/sub is just real/sub and
    // passes. A relative path is refused even though it would fit below home.
    const LinkCase cases[] = {
        {tree.home / "Library/Caches/real/sub", true},
        {tree.home / "Library/Caches/inner", false},
        {tree.home / "Library/Caches/inner/sub", false},
        {tree.home / "Library/Caches/out", false},
        {tree.home / "Library/Caches/out/keep.txt", false},
        {tree.outside / "keep.txt", false},
        // Home moved behind a link: the way there is the user's own.
        {tree.root / "homelink/Library/Caches/real/sub", true},
        {tree.root / "above/home/Library/Caches/real/sub", true},
        // A link outside home into one of its folders is no way home.
        {tree.root / "intohome/real/sub", false},
        {tree.home / "Library/Caches/../Caches/real/sub", true},
        {tree.home / "Library/Caches/real/../../Caches", false},
        {tree.home / "../outside/keep.txt", false},
        {"Library/Caches/real/sub", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(policy.allows(c.path), c.allowed) << c.path;
    }
}

TEST(CleanupSafetyPolicy, StaysOnTheHomeFileSystem) {
    CleanerTree tree;
    const auto mount = tree.folder(".cache/remote");
    tree.folder(".cache/remote/share");
    tree.folder(".cache/local");
    // Marks the folder as a mount, which must also cover share below it.
    tree.fake->putOnOtherFileSystem(mount);
    const auto policy = tree.policy();
    EXPECT_FALSE(policy.allows(mount));
    EXPECT_FALSE(policy.allows(mount / "share"));
    // This path does not exist and has no file system of its own to ask about, so the answer has
    // to come from the folders above it.
    EXPECT_FALSE(policy.allows(mount / "share/not-yet-there"));
    // Shows that the refusals come from the mount and not from its place in .cache.
    EXPECT_TRUE(policy.allows(tree.home / ".cache/local"));
}

TEST(CleanupSafetyPolicy, RefusesWhenHomeCannotBeSeen) {
    CleanerTree tree;
    tree.folder(".cache/pip");
    // Both lists are empty, so neither a protected root nor a zone can be the cause of the
    // refusal. What remains is that home does not exist.
    const auto policy =
        tree.policy({.home = tree.root / "no-such-home", .protectedRoots = {}, .forbiddenZones = {}});
    EXPECT_FALSE(policy.allows(tree.root / "no-such-home/.cache/pip"));
}

TEST(CleanupSafetyPolicy, KeepsTheDesktopsFoldersAndOurOwnWhereverTheyAre) {
    CleanerTree tree;
    // Written before the paths are built, so that it is there to be read. It makes home/Descargas
    // the downloads folder.
    tree.file(tree.home / ".config/user-dirs.dirs", "XDG_DOWNLOAD_DIR=\"$HOME/Descargas\"\n");
    const platform::XdgStandardPaths paths(tavrin::testing::environmentWith({
        {"HOME", tree.home.string()},
        {"XDG_CACHE_HOME", (tree.home / "var/cache").string()},
        {"XDG_CONFIG_HOME", (tree.home / ".config").string()},
        {"XDG_DATA_HOME", (tree.home / "dots/data").string()},
    }));
    const auto policy = tree.policy(CleanupSafetyPolicy::Places::of(paths));
    // Each configured folder is treated like its usual counterpart: var/cache as a root with
    // removable contents, dots/data as a closed zone. Their parents var and dots are refused
    // because they contain them. Videos is refused although user-dirs.dirs does not mention it.
    expectCases(tree, policy,
                {
                    {"var/cache", Make::Folder, false},
                    {"var/cache/pip", Make::Folder, true},
                    // Ours, whatever the letter case of its name.
                    {"var/cache/tavrin", Make::Folder, false},
                    {"var/cache/tavrin/thumbs", Make::Folder, false},
                    {"var/cache/Tavrin", Make::Folder, false},
                    {"var", Make::Folder, false},
                    {"dots/data/app/state.db", Make::File, false},
                    {"dots", Make::Folder, false},
                    {"Descargas", Make::Folder, false},
                    {"Descargas/setup.run", Make::File, true},
                    {"Videos", Make::Folder, false},
                });
}

TEST(CleanupSafetyPolicy, KnowsOurCacheFolderThroughALink) {
    CleanerTree tree;
    const auto realCaches = tree.folder("data/caches");
    tree.folder("data/caches/tavrin/x");
    // The environment names .cache, but the folders really lie in data/caches, and the questions
    // below use that real path.
    tree.link(tree.home / ".cache", realCaches);
    const platform::XdgStandardPaths paths(tavrin::testing::environmentWith({
        {"HOME", tree.home.string()},
        {"XDG_CACHE_HOME", (tree.home / ".cache").string()},
    }));
    const auto policy = tree.policy(CleanupSafetyPolicy::Places::of(paths));
    // Our own folder is configured as .cache/tavrin, so it is recognized here only if the policy
    // resolves the link. Otherwise the path would look like any other folder in home.
    EXPECT_FALSE(policy.allows(realCaches / "tavrin/x"));
    EXPECT_FALSE(policy.allows(realCaches));
    // A neighbour in the same real folder may go, so the link does not close the whole cache.
    EXPECT_TRUE(policy.allows(tree.folder("data/caches/pip")));
}

} // namespace
