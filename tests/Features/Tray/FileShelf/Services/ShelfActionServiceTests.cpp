/*
 * Drives opening, revealing and copying of shelf entries against a fake workspace, pasteboard,
 * alert and bookmark store, which record what they were asked to do. Opening runs through a
 * question when the entry is a program, and the preset alert response decides whether the
 * workspace is reached. The records pile up within a test, so the tests clear them or compare
 * counts before and after.
 */
#include "Features/Tray/FileShelf/Services/ShelfActionService.h"

#include "Features/Tray/TrayFiles.h"
#include "Platform/Testing/FakeAlerts.h"
#include "Platform/Testing/FakeFileBookmarks.h"
#include "Platform/Testing/FakeFileTypes.h"
#include "Platform/Testing/FakePasteboard.h"
#include "Platform/Testing/FakeWorkspace.h"
#include "Platform/Testing/LogCapture.h"
#include "Support/EnglishTexts.h"
#include "Support/FoundationFixtures.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using tavrin::testing::makeFile;

namespace {

class ShelfActionServiceTest : public ::testing::Test {
protected:
    tavrin::testing::EnglishTexts texts;
    tavrin::testing::TempDir dir;
    platform::testing::FakeWorkspace workspace;
    platform::testing::FakePasteboard pasteboard;
    platform::testing::FakeAlerts alerts;
    platform::testing::FakeFileBookmarks bookmarks;
    platform::testing::FakeFileTypes types;
    // Built from the fakes above, so it must stay declared after them.
    ShelfActionService actions{{workspace, pasteboard, alerts, bookmarks, &types}};

    FileShelfItem item(const fs::path& path) const { return FileShelfItem(path, bookmarks); }

    static std::string text(const platform::PasteboardItem& item) {
        return {item.data.begin(), item.data.end()};
    }
};

TEST_F(ShelfActionServiceTest, OpeningAProgramAsksFirstWithCancelAsTheDefault) {
    makeFile(dir / "paper.pdf");
    makeFile(dir / "install.sh");
    // The name looks harmless, but the executable bit alone is enough for the question.
    makeFile(dir / "notes.txt", "x", /*executable=*/true);
    fs::create_directory(dir / "Tool.app");
    // The link's name has no extension; it asks because it leads to a script.
    fs::create_symlink(dir / "install.sh", dir / "shortcut");
    struct Row {
        const char* name;
        bool asks;
    };
    for (const Row row : {Row{"paper.pdf", false}, Row{"install.sh", true}, Row{"Tool.app", true},
                          Row{"notes.txt", true}, Row{"shortcut", true}}) {
        SCOPED_TRACE(row.name);
        const auto before = alerts.shown().size();
        // The second button, which is "Open" in the order checked below, so the file opens whether
        // or not a question came first.
        alerts.setResponse(platform::kFirstButton + 1);
        workspace.actions.clear();
        actions.open(item(dir / row.name));
        EXPECT_EQ(alerts.shown().size() - before, row.asks ? 1u : 0u);
        // The entry's own address opens, not the target its link leads to.
        EXPECT_EQ(workspace.actions, std::vector<std::string>{"openFile " + (dir / row.name).string()});
    }

    // The last question belongs to the last row, "shortcut", and names the link and not
    // install.sh.
    const auto& question = alerts.shown().back();
    EXPECT_EQ(question.style, platform::AlertStyle::warning);
    EXPECT_EQ(question.buttons, (std::vector<std::string>{"Cancel", "Open"}));
    EXPECT_EQ(question.cancelButton, std::optional<std::size_t>(0));
    EXPECT_EQ(question.messageText, "Open “shortcut”?");
}

TEST_F(ShelfActionServiceTest, ACancelledQuestionOpensNothingAndSaysSo) {
    platform::testing::LogCapture logs;
    makeFile(dir / "install.sh");
    // The first response is Cancel, the second matches neither of the two buttons. Neither may
    // open the file: only the answer "Open" does.
    for (const auto response : {platform::kFirstButton, platform::kFirstButton + 5}) {
        alerts.setResponse(response);
        actions.open(item(dir / "install.sh"));
    }
    EXPECT_TRUE(workspace.actions.empty());
    EXPECT_EQ(logs.count("Ejecución cancelada por el usuario: <private>", "FileShelf"), 2u);
}

TEST_F(ShelfActionServiceTest, RevealAndOpenHoldScopedAccessOnlyWhenItWasGranted) {
    const auto file = makeFile(dir / "a.pdf");
    // Nothing is granted yet, so access is started but not stopped. Once granted, the open that
    // follows adds both a start and its matching stop, which makes three calls in all.
    actions.revealInFinder(item(file));
    bookmarks.grants = {file.native()};
    actions.open(item(file));
    EXPECT_EQ(workspace.actions,
              (std::vector<std::string>{"reveal " + file.string(), "openFile " + file.string()}));
    EXPECT_EQ(bookmarks.calls, (std::vector<std::string>{"start " + file.string(), "start " + file.string(),
                                                         "stop " + file.string()}));
}

TEST_F(ShelfActionServiceTest, CopiesThePlainPathOrTheFilesForAFileManager) {
    const fs::path spaced = dir / "My Files" / "a b.txt";
    actions.copyPath(FileShelfItem("ID", spaced, "a b.txt", "1 KB", std::nullopt));
    EXPECT_EQ(pasteboard.string(), spaced.string());

    // An empty list must not replace what is on the pasteboard, so the path copied before remains
    // the only write.
    actions.copyFiles({});
    EXPECT_EQ(pasteboard.written().size(), 1u);

    actions.copyFiles({"/x/a b.txt", "/y/c\xff"});
    ASSERT_EQ(pasteboard.written().size(), 2u);
    const auto& written = pasteboard.written().back();
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[0].type, "text/uri-list");
    // Here each address ends in CRLF, the last one too. The second format starts with the word
    // "copy", separates by a single LF and has none at the end. Both are offered in one write, so
    // the receiving program can choose.
    EXPECT_EQ(text(written[0]), "file:///x/a%20b.txt\r\nfile:///y/c%FF\r\n");
    EXPECT_EQ(written[1].type, "x-special/gnome-copied-files");
    EXPECT_EQ(text(written[1]), "copy\nfile:///x/a%20b.txt\nfile:///y/c%FF");
}

} // namespace
