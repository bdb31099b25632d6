// The image grid of the clipboard page drawn offscreen: its order, cells,
// buttons, captions and what a screen reader hears.
#include "ClipboardPageTestStage.h"
#include "Features/Clipboard/Views/ClipboardImageDrag.h"
#include "Features/Clipboard/Views/ClipboardWindowImages.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinEmptyState.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIconButton.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/PlainText.h"

#include <QMimeData>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QUrl>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

using tavrin::testing::colorAt;
using tavrin::testing::colorsClose;
using tavrin::testing::renderWidget;
using tavrin::testing::saveViewImage;

// Builds only the list entry and writes no file, so a cell made from it finds no picture unless
// the test stores one. The timestamp is absolute, not an age, and the byte count and hash are mere
// filler.
ImageClipItem image(const std::string& id, double timestamp, bool pinned, int width = 4032,
                    int height = 3024) {
    ImageClipItem item;
    item.id = id;
    item.timestamp = timestamp;
    item.isPinned = pinned;
    item.pixelWidth = width;
    item.pixelHeight = height;
    item.byteCount = 1000;
    item.contentHash = std::string(64, 'a');
    return item;
}

class ClipboardWindowImagesViewTests : public ::testing::Test,
                                       protected clipboardviewtest::ClipboardPageStage {
protected:
    void SetUp() override {
        ViewEnvironment::setTheme(&host, TavrinTheme::dark());
        ViewEnvironment::setIsWindow(&host, true);
    }
    // Reads the ids from the cells in the grid's own order, so comparisons cover the order as well
    // as which images are present.
    std::vector<std::string> shownIDs(const ClipboardWindowImages& grid) const {
        std::vector<std::string> ids;
        for (auto* cell : grid.cells()) {
            ids.push_back(cell->item().id);
        }
        return ids;
    }

    QWidget host;
    // Raised by the callback each grid receives, which the grid calls to confirm a copy.
    int copies = 0;
};

TEST_F(ClipboardWindowImagesViewTests, NoImagesShowTheEmptyStateAlone) {
    ClipboardWindowImages grid(
        clipboard, [this] { ++copies; }, &host);
    grid.resize(640, 480);
    ASSERT_NE(grid.emptyState(), nullptr);
    EXPECT_EQ(grid.emptyState()->titleBlock()->text(), QString::fromStdString(loc("clipboard.images.empty")));
    // The empty state replaces the grid as a whole: neither the footer nor any cell may be left
    // beside it.
    EXPECT_EQ(grid.footer(), nullptr);
    EXPECT_TRUE(grid.cells().empty());
    saveViewImage(renderWidget(grid), QStringLiteral("ClipboardWindowImages"), QStringLiteral("empty"));
}

TEST_F(ClipboardWindowImagesViewTests, PinnedImagesComeFirstAndColumnsFitTheWidth) {
    const double now = clock.now();
    // The entries are newest first, and only the middle one is pinned. B therefore moves to the
    // front, while A and C keep their order.
    clipboard.imageItems().set(
        {image("A", now - 10, false), image("B", now - 20, true), image("C", now - 30, false)});
    ClipboardWindowImages grid(
        clipboard, [this] { ++copies; }, &host);
    grid.resize(640, 480);
    settle();
    EXPECT_EQ(shownIDs(grid), (std::vector<std::string>{"B", "A", "C"}));
    ASSERT_NE(grid.footer(), nullptr);
    EXPECT_EQ(grid.footer()->text(), QString::fromStdString(loc("clipboard.images.footer")));

    // Works on a copy of the list and sets it back whole, since the grid follows the list being
    // set and not a change inside one entry. Index 0 is A; once pinned, it leads B because it is
    // newer.
    auto pinA = clipboard.imageItems().get();
    pinA[0].isPinned = true;
    clipboard.imageItems().set(pinA);
    settle();
    EXPECT_EQ(shownIDs(grid), (std::vector<std::string>{"A", "B", "C"}));

    // The number of columns follows the width and never falls below one, even at 100. At 250 there
    // is room for a single column, which stops at 240 instead of filling the rest.
    EXPECT_EQ(ClipboardWindowImages::columns(640).count, 3);
    EXPECT_EQ(ClipboardWindowImages::columns(100).count, 1);
    EXPECT_EQ(ClipboardWindowImages::columns(1000).count, 5);
    EXPECT_DOUBLE_EQ(ClipboardWindowImages::columns(250).width, 240) << "never wider than 240";
    saveViewImage(renderWidget(grid), QStringLiteral("ClipboardWindowImages"), QStringLiteral("grid"));
}

TEST_F(ClipboardWindowImagesViewTests, AChangeKeepsTheScrollAndTheCellsOfImagesThatStay) {
    const double now = clock.now();
    // Twelve images, from I0 as the newest to I11 as the oldest, fill more than the 300 pixel high
    // grid and give it something to scroll.
    std::vector<ImageClipItem> images;
    for (int i = 0; i < 12; ++i) {
        images.push_back(image("I" + std::to_string(i), now - 10 - i, false));
    }
    clipboard.imageItems().set(images);
    ClipboardWindowImages grid(
        clipboard, [this] { ++copies; }, &host);
    grid.resize(640, 300);
    host.show();
    grid.show();
    settle();
    // A QPointer turns null when its widget is deleted. The checks after the change can therefore
    // tell a kept widget from a rebuilt one without touching freed memory.
    QPointer<QScrollArea> scroll = grid.scrollArea();
    ASSERT_NE(scroll, nullptr);
    // The range must exceed 200, or the value set next would be clamped and the later comparison
    // would prove nothing.
    ASSERT_GT(scroll->verticalScrollBar()->maximum(), 200);
    scroll->verticalScrollBar()->setValue(200);
    auto cells = grid.cells();
    // Before the change, position and name agree: cells[5] shows I5 and cells[7] shows I7.
    QPointer<ClipboardWindowImageCell> hovered = cells[5];
    QPointer<ClipboardWindowImageCell> toPin = cells[7];
    hovered->setPointerInside(true);

    // A copy elsewhere, a pin and a removal arrive together.
    images.insert(images.begin(), image("new", now, false));
    // The new image at the front has moved the others up by one, so I7 is at index 8 and I2 at
    // index 3. The pin is set before the erase, which would shift I7 back to 7.
    images[8].isPinned = true;        // I7
    images.erase(images.begin() + 3); // I2
    clipboard.imageItems().set(images);
    settle();
    ASSERT_EQ(grid.scrollArea(), scroll.data()) << "the same scrolling area";
    EXPECT_EQ(scroll->verticalScrollBar()->value(), 200) << "the grid stays where the user left it";
    const auto shown = grid.cells();
    // Twelve entries plus one, less one, are twelve again. I7 leads as the only pinned image, and
    // I5 lands at index 6, behind I7, new, I0, I1, I3 and I4.
    ASSERT_EQ(shownIDs(grid), (std::vector<std::string>{"I7", "new", "I0", "I1", "I3", "I4", "I5", "I6", "I8",
                                                        "I9", "I10", "I11"}));
    ASSERT_NE(hovered, nullptr) << "the cells of images that stay are kept";
    ASSERT_NE(toPin, nullptr);
    // The cell has moved from position 5 to 6 but is the same widget. That is why its hover and
    // its buttons survive the change.
    EXPECT_EQ(shown[6], hovered.data());
    EXPECT_TRUE(hovered->isPointerInside());
    EXPECT_NE(hovered->deleteButton(), nullptr) << "the hovered cell keeps its buttons";
    EXPECT_EQ(shown[0], toPin.data());
    ASSERT_NE(toPin->pinButton(), nullptr);
    EXPECT_EQ(toPin->pinButton()->systemImage(), QStringLiteral("pin.fill"));
    EXPECT_TRUE(toPin->bordersAsPinned());
    EXPECT_LT(shown[0]->geometry().top(), shown[6]->geometry().top()) << "placed again in the new order";

    // Goes to the empty state and back, to show that the grid can drop its cells and footer and
    // build them again later.
    clipboard.imageItems().set({});
    settle();
    EXPECT_NE(grid.emptyState(), nullptr);
    EXPECT_TRUE(grid.cells().empty());
    EXPECT_EQ(grid.footer(), nullptr);
    clipboard.imageItems().set({image("back", now, false)});
    settle();
    EXPECT_EQ(grid.emptyState(), nullptr);
    EXPECT_EQ(shownIDs(grid), (std::vector<std::string>{"back"}));
    ASSERT_NE(grid.footer(), nullptr);
}

TEST_F(ClipboardWindowImagesViewTests, CellsShowTheirButtonsUnderThePointerAndThePinWhilePinned) {
    const double now = clock.now();
    // P is pinned and therefore comes first. U is 7200 seconds old, which its caption turns into
    // two hours.
    clipboard.imageItems().set({image("P", now - 30, true), image("U", now - 7200, false)});
    ClipboardWindowImages grid(
        clipboard, [this] { ++copies; }, &host);
    grid.resize(640, 480);
    settle();
    auto cells = grid.cells();
    ASSERT_EQ(cells.size(), 2U);
    ClipboardWindowImageCell* pinned = cells[0];
    ClipboardWindowImageCell* other = cells[1];

    ASSERT_NE(pinned->pinButton(), nullptr) << "a pinned image keeps its pin without hover";
    EXPECT_EQ(pinned->pinButton()->systemImage(), QStringLiteral("pin.fill"));
    EXPECT_EQ(pinned->pinButton()->label(), QStringLiteral("Unpin"));
    // Only the pin stays visible without the pointer; deleting always needs the pointer inside the
    // cell, even for a pinned image.
    EXPECT_EQ(pinned->deleteButton(), nullptr);
    EXPECT_EQ(other->pinButton(), nullptr);
    EXPECT_EQ(other->captionSize(), QStringLiteral("4032 \u00D7 3024"));
    EXPECT_EQ(other->captionAge(), QString::fromStdString(loc("clipboard.time.hours", std::int64_t{2})));

    // Sets the hover state directly, so no real mouse movement is needed. The buttons are created
    // by it, and they were null just before.
    other->setPointerInside(true);
    ASSERT_NE(other->pinButton(), nullptr);
    ASSERT_NE(other->deleteButton(), nullptr);
    EXPECT_EQ(other->pinButton()->systemImage(), QStringLiteral("pin"));
    EXPECT_EQ(other->deleteButton()->diameter(), 24);
    const QImage hovered = renderWidget(*other);
    saveViewImage(hovered, QStringLiteral("ClipboardWindowImageCell"), QStringLiteral("hovered"));
    const QImage pinnedImage = renderWidget(*pinned);
    saveViewImage(pinnedImage, QStringLiteral("ClipboardWindowImageCell"), QStringLiteral("pinned"));
    // The border: the rest colour while pinned, a hairline otherwise.
    EXPECT_TRUE(colorsClose(colorAt(pinnedImage, QPoint(pinned->width() / 2, 0)),
                            toQColor(TavrinTheme::dark().rest()), 40));

    // The tooltip is compared with the help text after plainToolTip, which is the form the cell
    // sets, not with the bare text.
    EXPECT_EQ(QString(other->toolTip()),
              plainToolTip(QString::fromStdString(loc("clipboard.images.copyHelp"))));

    // Delete goes through the staged removal.
    other->deleteButton()->click();
    // Once the posted events have run, the grid no longer holds the cell for U, so the pointer to
    // it should not be used from here on.
    settle();
    EXPECT_EQ(shownIDs(grid), (std::vector<std::string>{"P"}));
    // The image is gone from the grid but its removal is still pending, so it can be undone. The
    // removal also knows that it holds images and not texts.
    ASSERT_TRUE(clipboard.pendingRemoval().get());
    EXPECT_TRUE(clipboard.pendingRemoval().get()->isImages());
}

TEST_F(ClipboardWindowImagesViewTests, AClickCopiesAndOnlyASuccessfulCopyConfirms) {
    const double now = clock.now();
    clipboard.imageItems().set({image("M", now - 30, false)});
    ClipboardWindowImages grid(
        clipboard, [this] { ++copies; }, &host);
    grid.resize(640, 480);
    settle();
    auto* cell = grid.cells().front();
    // No stored PNG behind this entry: the copy fails and nothing confirms.
    QTest::mouseClick(cell, Qt::LeftButton, {}, QPoint(40, 60));
    // The click reaches the cell, but with no file to read the copy fails, and the callback must
    // stay silent.
    EXPECT_EQ(copies, 0);
    EXPECT_FALSE(cell->hasPicture()) << "an unreadable thumbnail keeps the placeholder";
    const QImage placeholder = renderWidget(*cell);
    // The point lies inside the picture area. It shows the theme's control colour, the plain fill
    // that stands there until a thumbnail can be loaded.
    EXPECT_TRUE(
        colorsClose(colorAt(placeholder, QPoint(20, 60)), toQColor(TavrinTheme::dark().control()), 6));
}

TEST_F(ClipboardWindowImagesViewTests, ScreenReadersHearTheSizeAndARelativeDate) {
    const double now = clock.now();
    // 86,400 seconds are exactly one day, which is what makes the spoken date "yesterday".
    clipboard.imageItems().set({image("Y", now - 86'400, false, 800, 600)});
    ClipboardWindowImages grid(
        clipboard, [this] { ++copies; }, &host);
    grid.resize(640, 480);
    settle();
    auto* cell = grid.cells().front();
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(cell);
    ASSERT_NE(spoken, nullptr);
    EXPECT_EQ(spoken->role(), QAccessible::Button);
    const QString name = spoken->text(QAccessible::Name);
    EXPECT_NE(name.indexOf(QStringLiteral("800 \u00D7 600")), -1) << name.toStdString();
    EXPECT_NE(name.indexOf(QStringLiteral("yesterday")), -1) << name.toStdString();
    // The cell is a single stop for a screen reader. Its size and date are in the name, and its
    // buttons are offered as named actions instead of children.
    EXPECT_EQ(spoken->childCount(), 0);
    ASSERT_NE(spoken->actionInterface(), nullptr);
    EXPECT_TRUE(spoken->actionInterface()->actionNames().contains(QStringLiteral("Pin")));
    // Actions are found by their localized label, so the name comes from the same text table the
    // cell uses. The action ends in the same pending removal as the delete button.
    spoken->actionInterface()->doAction(QString::fromStdString(loc("clipboard.delete")));
    EXPECT_TRUE(clipboard.pendingRemoval().get());
}

// Reads the bytes unchanged, with no line end conversion. A file that cannot be opened gives an
// empty string, so a comparison with expected bytes fails.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

TEST_F(ClipboardWindowImagesViewTests, ADragCarriesAPrivateCopyOfTheStoredPng) {
    // 23:30 on 7 March 2025 in UTC.
    const double stamp = 763'083'000.0;
    // The stamp counts seconds from the start of 2001 in UTC. It falls half an hour before
    // midnight, so a file name built from a time zone further east would carry 2025-03-08.
    clipboard.imageItems().set({image("D", stamp, false)});
    const auto stored = clipboard.imageFileURL(clipboard.imageItems().get().front());
    std::filesystem::create_directories(stored.parent_path());
    // The stream is a temporary and closes at the end of the statement, so the bytes are on disk
    // before the drag copies them.
    std::ofstream(stored, std::ios::binary) << "PNG bytes";
    ClipboardWindowImages grid(
        clipboard, [this] { ++copies; }, &host);
    grid.resize(640, 480);
    settle();

    // The caller owns the returned data, hence the unique_ptr.
    std::unique_ptr<QMimeData> data(grid.cells().front()->makeDragData());
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->urls().size(), 1);
    const std::filesystem::path copy = data->urls().front().toLocalFile().toStdString();
    EXPECT_NE(copy, stored) << "never the history's own file";
    EXPECT_EQ(copy.filename().string(),
              ClipboardImageDrag::safeFileName(loc("clipboard.images.fileName", std::string("2025-03-07")),
                                               "D.png"));
    EXPECT_EQ(copy.extension(), ".png");
    // The mask leaves out special bits, such as an inherited group bit, and compares the plain
    // permissions. The folder around the copy must be open to its owner alone.
    EXPECT_EQ(std::filesystem::status(copy.parent_path()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
    EXPECT_EQ(readFile(copy), "PNG bytes");
    // A receiver that rewrites or moves what it got leaves the history alone.
    std::ofstream(copy, std::ios::binary | std::ios::trunc) << "rewritten";
    std::filesystem::remove(copy);
    // The copy has been overwritten and deleted by now, so unchanged bytes here show that the two
    // files share no storage, as a hard link would.
    EXPECT_EQ(readFile(stored), "PNG bytes");

    std::filesystem::remove(stored);
    // The entry is still in the list and its cell still exists; only the file is gone. The result
    // is null rather than data that points nowhere.
    EXPECT_EQ(grid.cells().front()->makeDragData(), nullptr) << "a missing file gives nothing to drop";
}

TEST(ClipboardImageDragTests, SuggestedNamesAreMadeSafeAsOneFileName) {
    const struct {
        const char* name;
        // A std::string with an explicit length keeps all seven bytes of the nul case. As a C
        // string it would end after the "a".
        std::string given;
        std::string safe;
    } cases[] = {
        {"slashes", "a/b/../c.png", "a-b-..-c.png"},
        {"nul", std::string("a\0b.png", 7), "a-b.png"},
        {"empty", "", "fallback.png"},
        {"dot", ".", "fallback.png"},
        {"dotDot", "..", "fallback.png"},
        {"plain", "Clipboard 2025-03-07.png", "Clipboard 2025-03-07.png"},
    };
    for (const auto& c : cases) {
        // Each slash or nul becomes one dash, so "a/b/../c.png" turns into "a-b-..-c.png" and
        // stays a single file name. An empty name, "." and ".." cannot name a file, so the
        // fallback takes their place.
        EXPECT_EQ(ClipboardImageDrag::safeFileName(c.given, "fallback.png"), c.safe) << c.name;
    }
}

} // namespace
