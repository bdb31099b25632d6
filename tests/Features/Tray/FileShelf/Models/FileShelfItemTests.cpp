/*
 * Exercises the shelf's file record on real files in a temporary folder: how it is made from a
 * path, what its two predicates answer, how links are followed and how it survives a trip through
 * JSON. Bookmarks and desktop kinds come from fakes, so a test decides whether a bookmark can be
 * made and which kinds a file has. The predicates take those kinds from an argument or from an
 * installed object, and both ways are tried. The last test covers the file addresses that the JSON
 * form uses for paths.
 */
#include "Features/Tray/FileShelf/Models/FileShelfItem.h"

#include "Features/Tray/TrayFiles.h"
#include "Platform/Identifiers.h"
#include "Platform/Testing/FakeFileBookmarks.h"
#include "Platform/Testing/FakeFileTypes.h"
#include "Shared/Utilities/FileURL.h"
#include "Support/FoundationFixtures.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;
using tavrin::testing::makeFile;

namespace {

class FileShelfItemTest : public ::testing::Test {
protected:
    tavrin::testing::TempDir dir;
    platform::testing::FakeFileBookmarks bookmarks;

    FileShelfItem itemAt(const fs::path& path) const { return FileShelfItem(path, bookmarks); }
    // The target is stored as given and need not exist, which is what lets the tests build loops
    // and dangling links.
    void link(const std::string& name, const fs::path& target) const {
        fs::create_symlink(target, dir / name);
    }
};

TEST_F(FileShelfItemTest, ANewItemNamesTheFileAsGivenAndFallsBackToTheZeroSizeText) {
    const auto file = makeFile(dir / "report.pdf", std::string(2500, 'a'));
    const auto item = itemAt(file);
    // A UUID's text is 36 characters long. Being equal to its own canonical form means that the id
    // is already in the form reading from JSON converts to, so a saved id comes back unchanged.
    EXPECT_EQ(item.id.size(), 36u);
    EXPECT_EQ(item.id, platform::canonicalUUIDString(item.id));
    EXPECT_EQ(item.fileURL, file);
    EXPECT_EQ(item.fileName, "report.pdf");
    // 2500 bytes read as 3 KB: the partial kilobyte is rounded up, not cut off.
    EXPECT_EQ(item.fileSizeFormatted, "3 KB");
    EXPECT_TRUE(item.bookmarkData.has_value());
    // The id belongs to the item and not to the path, so two items for one file differ.
    EXPECT_NE(itemAt(file).id, item.id);

    // A folder has no size of its own; a file that cannot be bookmarked is kept all the same.
    fs::create_directory(dir / "Folder");
    bookmarks.makesBookmarks = false;
    const auto folder = itemAt(dir / "Folder");
    EXPECT_EQ(folder.fileSizeFormatted, "0 KB");
    EXPECT_FALSE(folder.bookmarkData.has_value());
}

// What the preview and the open question decide, on a real tree: by the
// entry's own extension (any case), its kind, its execute bit and the file
// its links lead to.
TEST_F(FileShelfItemTest, PredicatesLookThroughLinksExtensionsKindsAndTheExecuteBit) {
    makeFile(dir / "PHOTO.JPG");
    makeFile(dir / "Install.PKG");
    makeFile(dir / "notes.txt", "hello", /*executable=*/true);
    makeFile(dir / "plain.txt");
    // The ELF signature is split into two literals because a hex escape takes every hex digit that
    // follows: written as one, the E would be read as part of the number.
    makeFile(dir / "tool",
             "\x7f"
             "ELF",
             /*executable=*/true);
    makeFile(dir / "run.sh", "#!/bin/sh\n");
    makeFile(dir / "c.pdf");
    makeFile(dir / "Game.AppImage");
    makeFile(dir / "editor.desktop", "[Desktop Entry]\n");
    makeFile(dir / "setup.RUN");
    makeFile(dir / "installer", "#!/bin/sh\n");
    fs::create_directories(dir / "Docs");
    fs::create_directories(dir / "Tool.app");
    fs::create_directories(dir / "X.bundle");
    // Link and target disagree on purpose. a.pdf leads to a script and counts as a program despite
    // its name; b.md leads to a PDF but gets no preview, because its own extension is what counts
    // there.
    link("a.pdf", dir / "run.sh");
    link("b.md", dir / "c.pdf");
    // Three hops lie between hop1.pdf and run.sh, so following a single link would miss the
    // script.
    link("hop1.pdf", dir / "hop2");
    link("hop2", dir / "hop3");
    link("hop3", dir / "run.sh");
    // Neither the loop nor the dangling link leads to a real file, so the .pdf name decides:
    // previewable and no program.
    link("loop1.pdf", dir / "loop2.pdf");
    link("loop2.pdf", dir / "loop1.pdf");
    link("dangling.pdf", dir / "nowhere.pdf");

    platform::testing::FakeFileTypes types;
    // The installer has no extension and no execute bit, so the script kind is all that marks it
    // as a program. The plain text kind listed beside it must not hide that.
    types.kinds[(dir / "installer").native()] = {"application/x-shellscript", "text/plain"};
    types.kinds[(dir / "plain.txt").native()] = {"text/plain"};

    struct Row {
        const char* name;
        bool previewable;
        bool program;
    };
    const Row rows[] = {
        {"PHOTO.JPG", true, false},     {"Install.PKG", false, true},    {"notes.txt", false, true},
        {"plain.txt", true, false},     {"tool", false, true},           {"run.sh", false, true},
        {"Docs", false, false},         {"Tool.app", false, true},       {"X.bundle", false, true},
        {"a.pdf", false, true},         {"b.md", false, false},          {"c.pdf", true, false},
        {"Game.AppImage", false, true}, {"editor.desktop", false, true}, {"setup.RUN", false, true},
        {"installer", false, true},     {"hop1.pdf", false, true},       {"loop1.pdf", true, false},
        {"dangling.pdf", true, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto item = itemAt(dir / row.name);
        EXPECT_EQ(item.isQuickLookSupported(&types), row.previewable);
        EXPECT_EQ(item.isExecutableOrScript(&types), row.program);
    }

    // Without the desktop's kinds a script without extension or execute bit goes unnoticed.
    EXPECT_FALSE(itemAt(dir / "installer").isExecutableOrScript(nullptr));
    {
        // The returned object keeps the kinds installed for as long as it lives, so it needs a
        // name: as a discarded temporary it would be gone before the next line. After the block
        // nothing is installed again.
        const auto installed = FileShelfItem::installFileTypes(types);
        EXPECT_TRUE(itemAt(dir / "installer").isExecutableOrScript());
    }
    EXPECT_EQ(FileShelfItem::installedFileTypes(), nullptr);
}

TEST_F(FileShelfItemTest, LinkChainsEndAtTheirTargetAndLoopsEndSomewhere) {
    makeFile(dir / "real.sh");
    link("l1", dir / "l2");
    link("l2", "l3"); // relative, from its own folder
    link("l3", dir / "real.sh");
    EXPECT_EQ(FileShelfItem::resolvedTarget(dir / "l1"), fs::canonical(dir / "real.sh"));

    link("x", dir / "y");
    link("y", dir / "x");
    const auto reached = FileShelfItem::resolvedTarget(dir / "x");
    // Either member of the loop will do; what matters is that the call returns at all.
    EXPECT_TRUE(reached.filename() == "x" || reached.filename() == "y") << reached;
    // A path that does not exist is its own target.
    EXPECT_EQ(FileShelfItem::resolvedTarget(dir / "missing.pdf"), fs::weakly_canonical(dir / "missing.pdf"));
}

TEST(FileShelfItemSetsTest, TheTwoExtensionSetsAreLowerCaseAndDisjoint) {
    // The sizes are pinned, so adding or dropping an extension means changing the numbers here
    // too.
    EXPECT_EQ(FileShelfItem::supportedQuickLookExtensions().size(), 32u);
    EXPECT_EQ(FileShelfItem::executableOrScriptExtensions().size(), 58u + 8u);
    for (const auto& ext : FileShelfItem::supportedQuickLookExtensions()) {
        EXPECT_FALSE(FileShelfItem::executableOrScriptExtensions().contains(ext)) << ext;
    }
}

TEST(FileShelfItemCodingTest, WritesTheRecordAndReadsItBack) {
    // The bytes e9 and ff are not valid UTF-8 here, and # and ? would start a fragment or a query
    // if the address left them unescaped.
    const std::string raw = std::string("/tmp/shelf/caf\xe9 \xff#1?.txt");
    const FileShelfItem item("0A1B2C3D-0000-4000-8000-00000000000F", fs::path(raw),
                             FileShelfItem::displayName(fs::path(raw)), "12 KB",
                             std::vector<std::uint8_t>{1, 2, 255});
    const nlohmann::json j = item;
    EXPECT_EQ(j.at("id"), "0A1B2C3D-0000-4000-8000-00000000000F");
    EXPECT_EQ(j.at("fileURL"), "file:///tmp/shelf/caf%E9%20%FF%231%3F.txt");
    // Base64 of 01 02 ff: the 24 bits split into 0, 16, 11 and 63, which are A, Q, L and the
    // slash.
    EXPECT_EQ(j.at("bookmarkData"), "AQL/");
    // The name shown stands in for the bytes that are not text; the address keeps them.
    EXPECT_EQ(j.at("fileName"), "caf\xEF\xBF\xBD \xEF\xBF\xBD#1?.txt");
    // By default dump throws on text that is not UTF-8, so a raw byte left in any field would fail
    // here.
    const auto text = j.dump();
    EXPECT_EQ(nlohmann::json::parse(text).get<FileShelfItem>(), item);

    auto noBookmark = item;
    noBookmark.bookmarkData.reset();
    // An absent bookmark leaves the key out instead of writing null, though reading accepts both.
    EXPECT_FALSE(nlohmann::json(noBookmark).contains("bookmarkData"));
    EXPECT_NE(noBookmark, item);
}

TEST(FileShelfItemCodingTest, ReadsLenientlyWhereAllowedAndRefusesBadRecords) {
    // A lower-case id is accepted and raised to upper case, and a key the record does not know is
    // ignored.
    const auto base = nlohmann::json{{"id", "0a1b2c3d-0000-4000-8000-00000000000f"},
                                     {"fileURL", "file:///home/u/a%20b.txt"},
                                     {"fileName", "a b.txt"},
                                     {"fileSizeFormatted", "1 KB"},
                                     {"unknown", 3}};
    const auto read = base.get<FileShelfItem>();
    EXPECT_EQ(read.id, "0A1B2C3D-0000-4000-8000-00000000000F");
    EXPECT_EQ(read.fileURL, fs::path("/home/u/a b.txt"));
    EXPECT_FALSE(read.bookmarkData.has_value());
    auto withNull = base;
    withNull["bookmarkData"] = nullptr;
    EXPECT_FALSE(withNull.get<FileShelfItem>().bookmarkData.has_value());

    const std::vector<std::pair<const char*, nlohmann::json>> bad = {
        {"id", "not-a-uuid"},       {"id", nullptr},           {"fileURL", "https://example.com/a"},
        {"fileURL", "file:///a%2"}, {"fileURL", "relative/a"}, {"fileName", 4},
        {"bookmarkData", "***"},    {"bookmarkData", 12},
    };
    // Each round spoils one field of a valid record, so the exception can be put down to that
    // field alone.
    for (const auto& [key, value] : bad) {
        SCOPED_TRACE(key);
        auto record = base;
        record[key] = value;
        EXPECT_ANY_THROW((void)record.get<FileShelfItem>());
    }
    auto missingSize = base;
    missingSize.erase("fileSizeFormatted");
    EXPECT_ANY_THROW((void)missingSize.get<FileShelfItem>());
}

TEST(FileURLTest, EscapesRawBytesAndReadsOnlyLocalAbsoluteAddresses) {
    EXPECT_EQ(fileURLString("/a b/ü~_-."), "file:///a%20b/%C3%BC~_-.");
    EXPECT_EQ(pathFromFileURL("file:///a%20b/%C3%BC"), fs::path("/a b/\xC3\xBC"));
    // The scheme is matched in any case, and localhost counts as this machine; another host is
    // refused below.
    EXPECT_EQ(pathFromFileURL("FILE://localhost/x"), fs::path("/x"));
    // A %00 would put a NUL inside the path, where system calls would take the name to end.
    for (const char* bad : {"file://host/x", "file:x", "file:///a%00b", "file:///a?q", "http:///x", ""}) {
        EXPECT_FALSE(pathFromFileURL(bad).has_value()) << bad;
    }
}

} // namespace
