/*
 * Drives TrayDrop with hand-made items on a real shelf and checks what lands there and what the
 * callback is told. Each item wraps one value; the fixture's drop() queues the items, runs the
 * manual loop and hands back the counts the callback received. An empty result therefore means the
 * callback did not run, while {0} means it ran and nothing was added, and the tests rely on that
 * difference. The shelf's JSON file in the temporary folder shows whether anything was stored.
 */
#include "Features/Tray/Hub/TrayDrop.h"

#include "Features/Tray/FileShelf/Services/DroppedItemURLResolver.h"
#include "Shared/Utilities/FileURL.h"
#include "TrayShelfStage.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// An item offering one value as the file URL type, as a file manager's drag does.
struct OfferedItem final : DroppedItem {
    DroppedValue value;
    explicit OfferedItem(DroppedValue offered) : value(std::move(offered)) {}
    // A monostate value counts as offering nothing, so such an item denies even the file URL type.
    bool hasItemConformingToTypeIdentifier(std::string_view type) const override {
        return type == "public.file-url" && !std::holds_alternative<std::monostate>(value);
    }
    DroppedValue loadItem(std::string_view) const override { return value; }
    std::optional<std::string> loadURLObject() const override { return std::nullopt; }
};

class TrayDropTest : public ::testing::Test, protected trayhubtest::TrayShelfStage {
protected:
    static std::shared_ptr<const DroppedItem> fileItem(const std::filesystem::path& path) {
        return std::make_shared<OfferedItem>(DroppedURLValue{fileURLString(path)});
    }
    static std::shared_ptr<const DroppedItem> item(DroppedValue value) {
        return std::make_shared<OfferedItem>(std::move(value));
    }
    TrayDrop::Providers fileItems(const std::vector<std::filesystem::path>& paths) const {
        TrayDrop::Providers made;
        for (const auto& path : paths) {
            made.push_back(fileItem(path));
        }
        return made;
    }
    // Drops and lets the loop run; the callbacks' counts, in order.
    std::vector<std::int64_t> drop(TrayDrop::Providers providers) {
        std::vector<std::int64_t> counts;
        TrayDrop::add(std::move(providers), *shelf, loop,
                      [&counts](std::int64_t added) { counts.push_back(added); });
        // The callback holds counts by reference, so the loop has to run before this function
        // returns.
        loop.runPending();
        return counts;
    }
};

TEST_F(TrayDropTest, ReturnsBeforeLookingAtTheItemsThenAddsTheFilesInOrder) {
    std::vector<std::int64_t> counts;
    const auto a = file("a.txt");
    const auto b = file("b.txt");
    // Two of the five entries yield a file: b through its URL, and a through its path as text,
    // once the blanks and the line break around it are dropped. The web link, the missing file and
    // the null entry are passed over without stopping the rest.
    TrayDrop::add({fileItem(b), item(DroppedURLValue{"https://example.com/x"}), fileItem(dir / "gone.txt"),
                   item(DroppedTextValue{"  " + a.string() + "\n"}), nullptr},
                  *shelf, loop, [&counts](std::int64_t added) { counts.push_back(added); });
    EXPECT_TRUE(shelf->items().get().empty());
    EXPECT_TRUE(counts.empty());
    loop.runPending();
    EXPECT_EQ(names(), (std::vector<std::string>{"b.txt", "a.txt"}));
    EXPECT_EQ(counts, (std::vector<std::int64_t>{2}));
    EXPECT_TRUE(std::filesystem::exists(dir / "fileshelf.json"));
}

TEST_F(TrayDropTest, CountsOnlyWhatTheShelfTook) {
    const auto old = files(28, "old");
    ASSERT_EQ(drop(fileItems(old)), (std::vector<std::int64_t>{28}));

    // Already there: nothing added, and still an answer.
    EXPECT_EQ(drop(fileItems({old[0], old[5]})), (std::vector<std::int64_t>{0}));
    // 5 new on 28: the shelf stops at 30.
    EXPECT_EQ(drop(fileItems(files(5, "new"))), (std::vector<std::int64_t>{2}));
    EXPECT_EQ(shelf->items().get().size(), 30U);
    // A full shelf still answers, with 0.
    EXPECT_EQ(drop(fileItems(files(1, "late"))), (std::vector<std::int64_t>{0}));
}

TEST_F(TrayDropTest, ADropWithoutFilesLeavesTheShelfAloneAndAnswersNothing) {
    const auto fifo = dir / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const TrayDrop::Providers cases[] = {
        {},
        {item(DroppedURLValue{"https://example.com/a.png"})},
        {item(DroppedTextValue{"not a path"}), fileItem(dir / "missing.txt")},
        // A FIFO would block whoever reads it.
        {fileItem(fifo), fileItem("/dev/zero")},
    };
    for (const auto& providers : cases) {
        // Empty means no callback at all, not a count of 0. drop() takes its providers by value,
        // so the const cases are copied.
        EXPECT_TRUE(drop(providers).empty());
    }
    EXPECT_TRUE(shelf->items().get().empty());
    EXPECT_FALSE(std::filesystem::exists(dir / "fileshelf.json"));
}

TEST(TrayDropCount, NeverNegative) {
    // The second number less the first, held at zero: (5, 3) gives 0 rather than -2.
    EXPECT_EQ(TrayDrop::addedCount(3, 5), 2);
    EXPECT_EQ(TrayDrop::addedCount(5, 5), 0);
    EXPECT_EQ(TrayDrop::addedCount(5, 3), 0);
}

} // namespace
