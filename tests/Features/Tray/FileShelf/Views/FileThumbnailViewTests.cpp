/*
 * Follows a thumbnail from the request to the drawn frame, and checks what becomes of an answer
 * that comes too late. The stage puts fake previews behind a real thumbnail service and holds the
 * background work back until settle(). Whatever a test does between show() and settle() therefore
 * happens while the request is still open. Pictures have plain colours and different sizes, so a
 * pixel or a size tells which one was used.
 */
#include "Features/Tray/FileShelf/Views/FileThumbnailView.h"

#include "Features/Tray/FileShelf/ViewModels/ShelfCardRules.h"
#include "Features/Tray/FileShelf/Views/ShelfCardView.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "ShelfCardViewStage.h"
#include "Support/ViewRendering.h"

#include <gtest/gtest.h>

namespace {

using platform::testing::FakeThumbnails;
using shelfcardtest::ShelfCardViewStage;
using tavrin::testing::colorAt;
using tavrin::testing::colorsClose;

// Pixels are four bytes each in the order red, green, blue, alpha, so the loop steps by 4 and
// copies one whole pixel at a time.
platform::RGBAImage solid(int width, int height, std::array<std::uint8_t, 4> rgba) {
    platform::RGBAImage image = FakeThumbnails::blank(width, height);
    for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
        std::copy(rgba.begin(), rgba.end(), image.pixels.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return image;
}

class FileThumbnailViewTest : public ::testing::Test {
protected:
    ShelfCardViewStage stage;
    std::filesystem::path photo = "/tmp/photo.png";

    // Looks only in the cache and starts no request. The size has to be the one the thumbnail was
    // requested with; null means nothing is stored for it.
    ThumbnailImagePtr cached(const std::filesystem::path& path) const {
        return stage.thumbnails.cachedThumbnail(path, ShelfCardRules::thumbnailRequestSize);
    }
};

TEST_F(FileThumbnailViewTest, ShowsTheIconUntilTheServiceAnswersThenFillsTheFrame) {
    // To fill 100x56, an 8x4 picture is scaled by the larger of 100/8 = 12.5 and 56/4 = 14. That
    // makes 112x56, with 6 points cut off at each side.
    stage.previews->setImage(photo, solid(8, 4, {255, 0, 0, 255}));
    FileThumbnailView view(photo, QIcon(), {100, 56});
    EXPECT_FALSE(view.thumbnailImage());
    const QImage before = tavrin::testing::renderWidget(view);
    tavrin::testing::saveViewImage(before, QStringLiteral("FileThumbnailView"), QStringLiteral("icon"));
    // The control ground shows around the icon.
    EXPECT_TRUE(colorsClose(colorAt(before, {4, 28}), toQColor(TavrinTheme::dark().control())));

    view.show();
    // The request stays open here, since nothing has run the background work yet.
    EXPECT_TRUE(view.isRequestRunning());
    stage.settle();
    ASSERT_TRUE(view.thumbnailImage());
    EXPECT_FALSE(view.isRequestRunning());
    const QImage after = tavrin::testing::renderWidget(view);
    tavrin::testing::saveViewImage(after, QStringLiteral("FileThumbnailView"), QStringLiteral("thumbnail"));
    EXPECT_EQ(after.size(), QSize(100, 56));
    // Scaled to fill: red up to the frame, corners aside.
    EXPECT_TRUE(colorsClose(colorAt(after, {4, 28}), Qt::red));
    EXPECT_TRUE(colorsClose(colorAt(after, {50, 3}), Qt::red));
}

TEST_F(FileThumbnailViewTest, ACachedThumbnailShowsInTheFirstFrame) {
    stage.previews->setImage(photo, solid(8, 4, {0, 0, 255, 255}));
    // Fills the cache through the service before the view exists; the answer itself isn't needed,
    // so the callback is empty.
    stage.thumbnails.thumbnail(photo, ShelfCardRules::thumbnailRequestSize, [](const ThumbnailImagePtr&) {});
    stage.settle();
    ASSERT_NE(cached(photo), nullptr);
    FileThumbnailView view(photo, QIcon(), {64, 40});
    // Neither show() nor settle() has been called on the way here, so the picture can only come
    // from the cache.
    ASSERT_TRUE(view.thumbnailImage());
    EXPECT_TRUE(colorsClose(colorAt(tavrin::testing::renderWidget(view), {32, 20}), Qt::blue));
}

TEST_F(FileThumbnailViewTest, AnAnswerForAGoneOrChangedViewOnlyFillsTheCache) {
    stage.previews->setImage(photo, solid(8, 4, {255, 0, 0, 255}));
    {
        auto card = std::make_unique<ShelfCardView>(
            ShelfCardViewStage::item(photo), false, [] {}, [] {}, [] {},
            [] { return std::vector<std::filesystem::path>{}; }, QSize(116, 110));
        card->show();
        EXPECT_TRUE(card->thumbnailView()->isRequestRunning());
        // The card has to go before settle(), so that the answer arrives with no view left to take
        // it.
        card.reset();
    }
    stage.settle();
    EXPECT_NE(cached(photo), nullptr);

    // A view moved on to another file keeps only the new file's answer.
    const std::filesystem::path other = "/tmp/other.png";
    stage.previews->setImage(other, solid(2, 2, {0, 255, 0, 255}));
    const std::filesystem::path third = "/tmp/third.png";
    stage.previews->setImage(third, solid(4, 4, {0, 0, 255, 255}));
    FileThumbnailView view(other, QIcon(), {100, 56});
    view.show();
    // Changes the file while the request for the first one is still open, so both answers arrive
    // in the same settle().
    view.setFileURL(third, QIcon());
    stage.settle();
    ASSERT_TRUE(view.thumbnailImage());
    // The other file's picture is 2x2, so 4x4 proves that the late answer didn't win.
    EXPECT_EQ(view.thumbnailImage()->size(), QSize(4, 4));
    EXPECT_NE(cached(other), nullptr);

    // Hidden before the answer: nothing is assigned, the cache still fills.
    const std::filesystem::path fourth = "/tmp/fourth.png";
    stage.previews->setImage(fourth, solid(2, 2, {9, 9, 9, 255}));
    view.setFileURL(fourth, QIcon());
    view.hide();
    stage.settle();
    // The third file's picture must be gone too: changing the file drops the old thumbnail even
    // when no new one is assigned.
    EXPECT_FALSE(view.thumbnailImage());
    EXPECT_NE(cached(fourth), nullptr);
}

} // namespace
