/*
 * Checks the pure functions that turn X11 selection targets and their raw bytes into clipboard
 * types, file paths and text, with no display needed. Target names of one kind fold into a single
 * type, and a preferred target is picked from those on offer. File lists are then reduced to local
 * paths, and text is returned as valid UTF-8.
 */
#include "Platform/Linux/ClipboardTargets.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace std::string_literals;

namespace {

TEST(ClipboardTargets, FoldsTheNamesOfOneKindAndDropsTheProtocolsOwn) {
    const struct {
        std::string target;
        std::optional<std::string> type;
    } cases[] = {
        {"UTF8_STRING", "text/plain;charset=utf-8"},
        {"text/plain", "text/plain;charset=utf-8"},
        {"text/plain;charset=utf-8", "text/plain;charset=utf-8"},
        {"image/png", "image/png"},
        {"image/tiff", "image/tiff"},
        {"x-special/gnome-copied-files", "text/uri-list"},
        {"text/uri-list", "text/uri-list"},
        {"text/richtext", "text/rtf"},
        {"text/rtf", "text/rtf"},
        {"x-kde-passwordManagerHint", "x-kde-passwordManagerHint"},
        {"org.nspasteboard.ConcealedType", "org.nspasteboard.ConcealedType"},
        {"text/html", "text/html"},
        {"TARGETS", std::nullopt},
        {"MULTIPLE", std::nullopt},
        {"TIMESTAMP", std::nullopt},
        {"SAVE_TARGETS", std::nullopt},
        {"STRING", std::nullopt},
        {"COMPOUND_TEXT", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(clipboardTypeForTarget(c.target), c.type) << c.target;
    }
    // UTF8_STRING and text/plain fold into one entry at the place of the first, and the others
    // keep the order of the offer. TARGETS and STRING have no type and disappear.
    EXPECT_EQ(
        clipboardTypes(
            {"TARGETS", "UTF8_STRING", "STRING", "text/plain", "image/png", "x-kde-passwordManagerHint"}),
        (std::vector<std::string>{"text/plain;charset=utf-8", "image/png", "x-kde-passwordManagerHint"}));
}

TEST(ClipboardTargets, AsksForTheBestTextAndFileListTargets) {
    // The order of the offer doesn't matter: UTF8_STRING comes last here and still wins. STRING
    // alone is not accepted as text, as the third check shows.
    EXPECT_EQ(preferredTextTarget({"STRING", "text/plain", "UTF8_STRING"}), "UTF8_STRING");
    EXPECT_EQ(preferredTextTarget({"text/plain", "text/plain;charset=utf-8"}), "text/plain;charset=utf-8");
    EXPECT_EQ(preferredTextTarget({"STRING", "image/png"}), std::nullopt);
    // The standard list is preferred; the GNOME form is the fallback and starts with a verb line
    // that the reader has to know about.
    EXPECT_EQ(preferredFileListTarget({"x-special/gnome-copied-files", "text/uri-list"}), "text/uri-list");
    EXPECT_EQ(preferredFileListTarget({"x-special/gnome-copied-files"}), "x-special/gnome-copied-files");
    EXPECT_EQ(preferredFileListTarget({"UTF8_STRING"}), std::nullopt);
}

TEST(ClipboardTargets, KeepsOnlyLocalFilesOfAFileList) {
    // "desk" is passed as this machine's name, so its files count as local beside those with an
    // empty host or localhost, while "elsewhere" is dropped. An escaped zero byte, the cut-off
    // escape "%2" and a relative path each lose their own line only. The last line passes with an
    // upper-case scheme and without its query and fragment.
    const std::string list = "# copied by a file manager\r\n"
                             "file:///home/ana/Fotos/playa%20azul.png\r\n"
                             "file://localhost/tmp/a.png\r\n"
                             "file://desk/tmp/b.png\r\n"
                             "file://elsewhere/tmp/c.png\r\n"
                             "https://example.com/d.png\r\n"
                             "file:///tmp/bad%00name.png\r\n"
                             "file:///tmp/broken%2.png\r\n"
                             "file:relative.png\r\n"
                             "FILE:///tmp/e.png?x=1#y\n";
    EXPECT_EQ(localFilePaths(list, "desk"),
              (std::vector<std::string>{"/home/ana/Fotos/playa azul.png", "/tmp/a.png", "/tmp/b.png",
                                        "/tmp/e.png"}));
    // The final argument marks the GNOME form, whose first line is "copy" or "cut" and not an
    // address. The last line counts even without a line end.
    EXPECT_EQ(localFilePaths("copy\nfile:///tmp/one.png\nfile:///tmp/two.png", "desk", true),
              (std::vector<std::string>{"/tmp/one.png", "/tmp/two.png"}));
    EXPECT_EQ(localFilePaths("cut\nfile:///tmp/one.png", "", true),
              (std::vector<std::string>{"/tmp/one.png"}));
    EXPECT_TRUE(localFilePaths("", "desk").empty());
}

TEST(ClipboardTargets, OnlyAListOfFileAddressesIsACopyOfFiles) {
    const struct {
        const char* name;
        std::string_view list;
        bool gnome;
        bool files;
    } cases[] = {
        {"a browser's link", "https://example.org/a?b=1\r\n", false, false},
        {"links and a comment", "# from the browser\nhttp://a.example/\nmailto:ana@example.org\n", false,
         false},
        {"one local file among links", "https://example.org/\nfile:///tmp/a.png\n", false, true},
        {"a file on another host", "file://nas/share/a.png", false, true},
        {"upper-case scheme", "FILE:///tmp/e.png", false, true},
        {"gnome verb only", "copy\n", true, false},
        {"gnome files", "cut\nfile:///tmp/one.png", true, true},
        {"empty", "", false, false},
    };
    // One file address among links is enough. A file on another host also counts, although
    // localFilePaths would return no path for it: this asks what was copied, not what can be
    // opened here. A verb with no address after it names no files.
    for (const auto& c : cases) {
        EXPECT_EQ(listNamesFiles(c.list, c.gnome), c.files) << c.name;
    }
}

TEST(ClipboardTargets, TextThatBreaksUtf8IsRepairedNotDropped) {
    EXPECT_EQ(clipboardText("caf\xc3\xa9"), "caf\xc3\xa9");
    // 0xE9 would open a three-byte sequence, but a space follows, so that one byte becomes U+FFFD
    // (EF BF BD) and the rest of the text survives.
    EXPECT_EQ(clipboardText("caf\xe9 ok"), "caf\xef\xbf\xbd ok");
    // Each invalid byte gets a replacement of its own, so two bytes give two marks.
    EXPECT_EQ(clipboardText("\xff\xfe"), "\xef\xbf\xbd\xef\xbf\xbd");
    EXPECT_EQ(clipboardText("a\xf0\x9f\x98\x80"), "a\xf0\x9f\x98\x80");
}

} // namespace
