/*
 * Checks which paths count as lying in a desktop Trash, given a data home, a list of mount points
 * and a user number. Most cases compare plain path text against made-up places, while the shared
 * .Trash cases need a real folder because its mode and file type decide. The last test covers how
 * those places are derived from the home folder, the environment and the mount table.
 */
#include "Core/SystemServices/TrashPath.h"

#include "Platform/Testing/FakeMountTable.h"
#include "Support/FoundationFixtures.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// The user number 1000 has to match the suffix of .Trash-1000 in the rows below; these paths need
// not exist on the machine running the test.
TrashPath::Places laptop() {
    return {"/home/me/.local/share", {"/", "/home", "/media/me/USB"}, 1000};
}

TEST(TrashPath, RecognisesTheDesktopTrashFolders) {
    struct Row {
        const char* path;
        bool inside;
    };
    // Matching goes by whole components after dot segments are resolved: Trash/../Documents/a
    // becomes Documents/a and falls outside, and TrashCan shares only a prefix. Another user's
    // Trash is recognised under /home, yet the same tail under /root is not.
    const Row rows[] = {
        {"/home/me/.local/share/Trash", true}, // the Trash itself
        {"/home/me/.local/share/Trash/", true},
        {"/home/me/.local/share/Trash/files/report.pdf", true},
        {"/home/me/.local/share/Trash/info/report.pdf.trashinfo", true},
        {"/home/me/./.local/share/Trash/files/a", true},
        {"/home/me/.local/share/Trash/../Documents/a", false}, // dot segments first
        {"/home/me/.local/share/trash/files/a", false},        // case matters
        {"/home/me/.local/share/TrashCan/a", false},
        {"/home/other/.local/share/Trash/files/a", true}, // another user's Trash
        {"/media/me/USB/.Trash-1000", true},
        {"/media/me/USB/.Trash-1000/files/a", true},
        {"/media/me/USB/.Trash-1001/files/a", false},        // someone else's on the volume
        {"/media/me/USB/photos/.Trash-1000/files/a", false}, // only at the top of the volume
        {"/.Trash-1000/files/a", true},
        {"/home/me/Documents/file", false},
        {"/home/me/Documents/.Trash/file", false},
        {"/root/.local/share/Trash/files/a", false},
        {"relative/.local/share/Trash/a", false},
        {"", false},
    };
    const auto places = laptop();
    for (const auto& row : rows) {
        EXPECT_EQ(TrashPath::contains(row.path, places), row.inside) << row.path;
    }
}

TEST(TrashPath, VolumeTrashBelongsToTheInnermostMount) {
    // /home is its own file system here: /home/.Trash-1000 is its Trash, but
    // /.Trash-1000/... spelled under /home is not the root volume's.
    auto places = laptop();
    // The innermost mount holding this path is /home, so .Trash-1000 sits at its top.
    EXPECT_TRUE(TrashPath::contains("/home/.Trash-1000/files/a", places));
    places.mountPoints = {"/"};
    // With / as the sole mount, the same folder lies one level below the top and no longer counts.
    EXPECT_FALSE(TrashPath::contains("/home/.Trash-1000/files/a", places));
}

TEST(TrashPath, SharedTrashCountsOnlyWhenRealAndSticky) {
    tavrin::testing::TempDir volume;
    const auto trash = volume.path() / ".Trash";
    // The file "a" is not created, so the positive answer below shows that the path asked about
    // need not exist.
    fs::create_directories(trash / "1000" / "files");
    const TrashPath::Places places{"/home/me/.local/share", {volume.path()}, 1000};
    const auto inside = trash / "1000" / "files" / "a";

    // perms::all covers the read, write and execute bits without the sticky bit, and the call
    // replaces the whole mode. Setting it explicitly keeps the umask out of the result.
    fs::permissions(trash, fs::perms::all);
    EXPECT_FALSE(TrashPath::contains(inside, places)) << "not sticky: anyone could swap its folders";

    fs::permissions(trash, fs::perms::all | fs::perms::sticky_bit);
    EXPECT_TRUE(TrashPath::contains(inside, places));
    EXPECT_TRUE(TrashPath::contains(trash / "1000", places));
    EXPECT_FALSE(TrashPath::contains(trash, places)) << "the shared parent is nobody's Trash";
    EXPECT_FALSE(TrashPath::contains(trash / "1001" / "files" / "a", places));

    // A link named .Trash, even to a sticky folder, is not trusted.
    tavrin::testing::TempDir other;
    // The folder keeps its sticky mode when moved and the old path still resolves through the
    // link, so the link itself is what changes the answer. A rename works only within one file
    // system, so both temporary folders must share one.
    fs::rename(trash, other.path() / "real");
    fs::create_directory_symlink(other.path() / "real", trash);
    EXPECT_FALSE(TrashPath::contains(inside, places));
}

TEST(TrashPath, DataHomeComesFromTheEnvironmentWhenAbsolute) {
    platform::testing::FakeMountTable mounts(std::vector<platform::MountPoint>{
        {.path = "/", .fileSystemType = "ext4", .source = {}, .label = {}}});
    // The environment is passed as a lookup function, which keeps the result independent of the
    // variables set where the test runs.
    const auto custom = TrashPath::placesFor(
        "/home/me",
        [](const std::string& name) -> std::optional<std::string> {
            return name == "XDG_DATA_HOME" ? std::optional<std::string>("/data/me") : std::nullopt;
        },
        mounts, 1000);
    EXPECT_TRUE(TrashPath::contains("/data/me/Trash/files/a", custom));
    EXPECT_EQ(custom.mountPoints, std::vector<fs::path>{"/"});

    // This lookup answers "data" for whichever name it is asked. A relative value is dropped and
    // the default below the home folder is used instead.
    const auto relative = TrashPath::placesFor(
        "/home/me", [](const std::string&) -> std::optional<std::string> { return "data"; }, mounts, 1000);
    EXPECT_EQ(relative.dataHome, fs::path("/home/me/.local/share"));
}

} // namespace
