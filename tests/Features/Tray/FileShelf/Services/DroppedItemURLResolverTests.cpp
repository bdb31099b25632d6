/*
 * Checks how dropped content becomes a file URL and then a path on disk. The first two tests feed
 * tables of text and typed values to the resolver's static functions and compare the optional
 * result. The later ones build a FakeItem from fixed values, pass it to extractActualFileURL and
 * look at the path it returns, or at the order in which the item was asked for its contents. Real
 * files, links and FIFOs in a temporary folder stand behind the paths, because the result depends
 * on what exists there.
 */
#include "Features/Tray/FileShelf/Services/DroppedItemURLResolver.h"
#include "Support/FoundationFixtures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sys/stat.h>

namespace {

using tavrin::testing::TempDir;

// A bare absolute path is escaped, so the space in "/tmp/a b.txt" becomes %20, while text that is
// already a file URL keeps its escapes: %C3%A9 must not turn into %25C3%25A9.
TEST(DroppedItemURLResolver, TurnsTextIntoFileURLs) {
    const struct {
        const char* name;
        std::string text;
        std::optional<std::string> url;
    } cases[] = {
        {"path trimmed", " \t/tmp/a b.txt\r\n", "file:///tmp/a%20b.txt"},
        {"file URL", "file:///tmp/x%C3%A9", "file:///tmp/x%C3%A9"},
        {"file URL with host", "file://localhost/tmp/x", "file:///tmp/x"},
        {"scheme in capitals", "FILE:///tmp/x", "file:///tmp/x"},
        {"web link", "https://example.com/a.png", std::nullopt},
        {"relative path", "tmp/x", std::nullopt},
        {"home shorthand", "~/x", std::nullopt},
        {"empty", " \n", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DroppedItemURLResolver::fileURL(c.text), c.url) << c.name;
    }
}

// A value that is already a URL passes through whatever its scheme, even https. Text and bytes go
// by the stricter file-only rule, so the same web link given as bytes yields nothing.
TEST(DroppedItemURLResolver, TurnsDeliveredValuesIntoURLs) {
    const auto bytes = [](std::string_view text) {
        return DroppedBytesValue{std::vector<std::uint8_t>(text.begin(), text.end())};
    };
    const struct {
        const char* name;
        DroppedValue value;
        std::optional<std::string> url;
    } cases[] = {
        {"nothing", std::monostate{}, std::nullopt},
        {"a URL, as it is", DroppedURLValue{"https://example.com"}, "https://example.com"},
        {"text", DroppedTextValue{"/tmp/a\n"}, "file:///tmp/a"},
        {"UTF-8 bytes", bytes("file:///tmp/%C3%A9"), "file:///tmp/%C3%A9"},
        {"bytes that are no text", bytes("\xff\xfe/tmp/a"), std::nullopt},
        {"bytes of a web link", bytes("https://example.com"), std::nullopt},
        {"a list of names", DroppedOtherValue{}, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DroppedItemURLResolver::url(c.value), c.url) << c.name;
    }
}

// A dropped item offering fixed values; it counts its loads.
struct FakeItem final : DroppedItem {
    // The transparent std::less<> lets contains and find take a string_view without building a
    // std::string first.
    std::map<std::string, DroppedValue, std::less<>> values;
    std::optional<std::string> urlObject;
    // Mutable because the load methods that append to it are const.
    mutable std::vector<std::string> loads;

    bool hasItemConformingToTypeIdentifier(std::string_view type) const override {
        return values.contains(type);
    }
    DroppedValue loadItem(std::string_view type) const override {
        loads.emplace_back(type);
        // The type must be one of the offered ones: find returns end() for others, which may not
        // be dereferenced. A caller has to ask hasItemConformingToTypeIdentifier first.
        return values.find(type)->second;
    }
    std::optional<std::string> loadURLObject() const override {
        // Logged in the same list as the types, so a test can see that the URL object is asked for
        // after them.
        loads.emplace_back("URL object");
        return urlObject;
    }
};

// Does no percent-escaping, so it suits only paths without characters that need it, such as the
// plain names used below.
std::string url(const std::filesystem::path& path) {
    return "file://" + path.string();
}

DroppedBytesValue bytesOf(const std::string& text) {
    return DroppedBytesValue{std::vector<std::uint8_t>(text.begin(), text.end())};
}

TEST(DroppedItemURLResolver, ResolvesItemsToFilesAndFoldersOnly) {
    TempDir dir;
    std::ofstream(dir / "file.txt") << "x";
    std::filesystem::create_directory(dir / "folder");
    // A FIFO exists but is neither a regular file nor a folder, so a resolver that tested only for
    // existence would let it through.
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
    std::filesystem::create_symlink(dir / "file.txt", dir / "link");
    // The two links fix both halves of the rule: the target's kind decides whether a link is
    // accepted, but the path returned is the link's own, so "link" resolves to dir/link and not to
    // file.txt.
    std::filesystem::create_symlink(dir / "fifo", dir / "fifolink");
    const auto file = dir / "file.txt";

    const struct {
        const char* name;
        std::map<std::string, DroppedValue, std::less<>> values;
        std::optional<std::string> urlObject;
        std::optional<std::filesystem::path> expected;
    } cases[] = {
        {"a file from a file manager", {{"public.file-url", DroppedURLValue{url(file)}}}, {}, file},
        {"a path as text", {{"public.item", DroppedTextValue{"  " + file.string() + "\n"}}}, {}, file},
        {"a path that is gone",
         {{"public.item", DroppedTextValue{(dir / "gone").string()}}},
         {},
         std::nullopt},
        {"a file URL as bytes", {{"public.data", bytesOf(url(file) + "\r\n")}}, {}, file},
        {"a web link",
         {{"public.file-url", DroppedURLValue{"https://example.com/a"}}},
         "https://example.com/a",
         std::nullopt},
        {"names list, then the URL object",
         {{"NSFilenamesPboardType", DroppedOtherValue{}}},
         url(file),
         file},
        {"a later type after a useless one",
         {{"public.file-url", DroppedURLValue{"https://example.com"}},
          {"public.content", DroppedTextValue{url(file)}}},
         {},
         file},
        {"a folder", {{"public.file-url", DroppedURLValue{url(dir / "folder")}}}, {}, dir / "folder"},
        {"a link to a file", {{"public.file-url", DroppedURLValue{url(dir / "link")}}}, {}, dir / "link"},
        {"a FIFO", {{"public.file-url", DroppedURLValue{url(dir / "fifo")}}}, {}, std::nullopt},
        {"a link to a FIFO", {{"public.file-url", DroppedURLValue{url(dir / "fifolink")}}}, {}, std::nullopt},
        {"a device", {{"public.file-url", DroppedURLValue{"file:///dev/zero"}}}, {}, std::nullopt},
        {"a device as the URL object", {}, "file:///dev/zero", std::nullopt},
    };
    for (const auto& c : cases) {
        FakeItem item;
        item.values = c.values;
        item.urlObject = c.urlObject;
        EXPECT_EQ(DroppedItemURLResolver::extractActualFileURL(item), c.expected) << c.name;
    }
}

TEST(DroppedItemURLResolver, LoadsTypesInOrderAndOnlyThoseOffered) {
    FakeItem item;
    // The map sorts "public.data" before "public.file-url", yet the loads below come the other way
    // round, so the order is the resolver's own and not that of the item. Both values are useless
    // on purpose, which makes the search run to its end.
    item.values = {{"public.data", DroppedOtherValue{}}, {"public.file-url", DroppedURLValue{"https://a"}}};
    EXPECT_EQ(DroppedItemURLResolver::extractActualFileURL(item), std::nullopt);
    EXPECT_EQ(item.loads, (std::vector<std::string>{"public.file-url", "public.data", "URL object"}));

    FakeItem empty;
    EXPECT_EQ(DroppedItemURLResolver::extractActualFileURL(empty), std::nullopt);
    // With no types on offer nothing is loaded by type, but the URL object is still tried once.
    EXPECT_EQ(empty.loads, std::vector<std::string>{"URL object"});
}

} // namespace
