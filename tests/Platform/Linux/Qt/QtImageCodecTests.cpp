/*
 * Feeds the codec small pictures made by the test fixture and checks the sizes, the channel values
 * and the refusals that come back. The pictures are split into plain red, green and blue parts, so
 * one pixel read from each part shows whether an image was turned, stretched or cut. Encoded bytes
 * go in and either an image or an empty result comes out; bytes that are no image give the empty
 * result too. The encoders are checked by looking at the bytes they write and by decoding those
 * again.
 */
#include "Platform/Linux/Qt/ImageFixtures.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using tavrin::testing::QtImageCodecTest;

TEST_F(QtImageCodecTest, ReadsTheStoredSizeWithoutTurning) {
    EXPECT_EQ(codec.pixelSize(encoded(halves(40, 20), "PNG")), (platform::PixelSize{40, 20}));
    // The JPEG's orientation does not count here: it still reports 40 × 20, while decoding the
    // same bytes upright below gives 20 × 40.
    EXPECT_EQ(codec.pixelSize(turnedJpeg(halves(40, 20))), (platform::PixelSize{40, 20}));
    EXPECT_FALSE(codec.pixelSize(Bytes{'n', 'o'}));
}

TEST_F(QtImageCodecTest, DecodesUprightAndScalesDownButNeverUp) {
    const auto upright = codec.decodeOriented(turnedJpeg(halves(40, 20)), 100);
    ASSERT_TRUE(upright);
    EXPECT_EQ(std::make_pair(upright->width, upright->height), std::make_pair(20, 40));
    // Turned clockwise, the left (red) half is now on top.
    EXPECT_GT(upright->pixel(10, 5)[0], 200);
    // Channels are in RGBA order, so index 2 is blue; row 35 of 40 lies in the lower half.
    EXPECT_GT(upright->pixel(10, 35)[2], 200);

    const auto smaller = codec.decodeOriented(encoded(halves(400, 100), "PNG"), 240);
    ASSERT_TRUE(smaller);
    // The longer side is brought to the limit: 400 becomes 240, a factor of 0.6, so 100 becomes
    // 60.
    EXPECT_EQ(std::make_pair(smaller->width, smaller->height), std::make_pair(240, 60));
    // Four bytes a pixel and no padding at the row ends.
    EXPECT_EQ(smaller->pixels.size(), 240u * 60u * 4u);
}

TEST_F(QtImageCodecTest, RefusesAPixelBombBeforeDecoding) {
    // 16,000 × 16,000 (256 Mpx) and 6,500 × 6,500 (42 Mpx): both above the
    // 40 Mpx any decode allows.
    for (const int side : {16000, 6500}) {
        const Bytes png = pixelBomb(side);
        ASSERT_LT(png.size(), 800'000u);
        // The header must be readable, or the refusals below would prove nothing about the pixel
        // limit.
        ASSERT_EQ(codec.pixelSize(png), (platform::PixelSize{side, side}));

        // Made after the PNG is, so that the file's own bytes do not count as growth.
        const tavrin::testing::PeakMemoryGrowth memory;
        EXPECT_FALSE(codec.decodeOriented(png, 240)) << side;
        EXPECT_FALSE(codec.decodeScaled(png, 32, 32)) << side;
        EXPECT_FALSE(codec.decodeFilled(png, 512, 512)) << side;
        EXPECT_FALSE(codec.encodeTIFF(png)) << side;
        expectNothingDecoded(memory);
    }
    const platform::QtImageCodec another;
    EXPECT_LE(QImageReader::allocationLimit(), 256) << "the process-wide limit stays as Qt sets it";
}

TEST_F(QtImageCodecTest, FillsTheBoxKeepingTheAspectRatioAndCutsTheOverflow) {
    // Thirds: red, green, blue. Filling a square keeps the green middle.
    QImage wide(300, 100, QImage::Format_RGB32);
    {
        QPainter p(&wide);
        p.fillRect(0, 0, 100, 100, QColor(255, 0, 0));
        p.fillRect(100, 0, 100, 100, QColor(0, 255, 0));
        p.fillRect(200, 0, 100, 100, QColor(0, 0, 255));
    }
    for (const char* format : {"PNG", "JPEG"}) {
        for (const int side : {60, 400}) { // scaled down while decoding, and up
            // At side 60 the picture shrinks to 180 × 60 and loses 60 columns on each side; at 400
            // it grows to 1200 × 400 and loses 400. Both leave exactly the green third.
            const auto filled = codec.decodeFilled(encoded(wide, format), side, side);
            ASSERT_TRUE(filled) << format << side;
            EXPECT_EQ(std::make_pair(filled->width, filled->height), std::make_pair(side, side));
            // Near the left edge, the middle and near the right edge: 6, 30 and 53 for side 60. A
            // stretched picture would show red or blue at the outer two.
            for (const int x : {side / 10, side / 2, side - 1 - side / 10}) {
                const auto* pixel = filled->pixel(x, side / 2);
                EXPECT_LT(pixel[0], 60) << format << " " << side << " at " << x << ": not stretched";
                EXPECT_GT(pixel[1], 200) << format << " " << side << " at " << x;
            }
        }
    }
    // Turned upright first: the red half on top, the blue below.
    const auto upright = codec.decodeFilled(turnedJpeg(halves(40, 20)), 10, 10);
    ASSERT_TRUE(upright);
    EXPECT_EQ(std::make_pair(upright->width, upright->height), std::make_pair(10, 10));
    // Upright it is 20 × 40, scaled to 10 × 20, and five rows go at the top and at the bottom. The
    // colours therefore meet at row 5 of the result.
    EXPECT_GT(upright->pixel(5, 1)[0], 200);
    EXPECT_GT(upright->pixel(5, 8)[2], 200);
    EXPECT_FALSE(codec.decodeFilled(Bytes{'n', 'o'}, 10, 10));
}

TEST_F(QtImageCodecTest, WritesAFreshPngWithoutTheTextOfWhatWasRead) {
    QImage tagged = halves(8, 8);
    tagged.setText(QStringLiteral("Author"), QStringLiteral("Someone"));
    const Bytes source = encoded(tagged, "PNG");
    // Makes sure there is text to lose before its absence is checked.
    ASSERT_TRUE(hasChunk(source, "tEXt"));
    const auto decoded = codec.decodeOriented(source, 100);
    ASSERT_TRUE(decoded);
    const auto png = codec.encodePNG(*decoded);
    ASSERT_TRUE(png);
    EXPECT_FALSE(hasChunk(*png, "tEXt"));
    EXPECT_FALSE(hasChunk(*png, "zTXt"));
    EXPECT_FALSE(hasChunk(*png, "iTXt"));
    // Byte 25 of a PNG is the colour type: 8 bytes of signature, 8 of chunk length and name, 8 of
    // width and height and 1 of bit depth come before it. 2 is RGB, 6 is RGB with alpha.
    EXPECT_EQ((*png)[25], 2) << "an opaque image is written without alpha";
    const auto again = codec.decodeOriented(*png, 100);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->pixels, decoded->pixels);

    platform::RGBAImage clear{2, 1, {10, 20, 30, 0, 40, 50, 60, 128}};
    const auto withAlpha = codec.encodePNG(clear);
    ASSERT_TRUE(withAlpha);
    EXPECT_EQ((*withAlpha)[25], 6);
    // A 2 × 2 image needs 16 bytes; with only 3 the encoder must refuse rather than read past
    // them.
    EXPECT_FALSE(codec.encodePNG(platform::RGBAImage{2, 2, {1, 2, 3}}));
}

TEST_F(QtImageCodecTest, WritesATiffOfAStoredImage) {
    const auto tiff = codec.encodeTIFF(encoded(halves(40, 20), "PNG"));
    ASSERT_TRUE(tiff) << "the TIFF plugin is installed";
    ASSERT_GE(tiff->size(), 4u);
    // A TIFF begins with its byte order, "II" for little-endian or "MM" for big-endian, and either
    // will do.
    EXPECT_TRUE(((*tiff)[0] == 'I' && (*tiff)[1] == 'I') || ((*tiff)[0] == 'M' && (*tiff)[1] == 'M'));
    const auto decoded = codec.decodeOriented(*tiff, 100);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(std::make_pair(decoded->width, decoded->height), std::make_pair(40, 20));
    EXPECT_GT(decoded->pixel(5, 10)[0], 200);
    EXPECT_GT(decoded->pixel(35, 10)[2], 200);
    EXPECT_FALSE(codec.encodeTIFF(Bytes{'n', 'o'}));
    EXPECT_FALSE(codec.encodeTIFF(pixelBomb(20000)));
}

} // namespace
