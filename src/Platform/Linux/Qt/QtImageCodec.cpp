#include "Platform/Linux/Qt/QtImageCodec.h"

#include <QBuffer>
#include <QByteArray>
#include <QColorSpace>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace platform {

namespace {

QByteArray viewOf(std::span<const std::uint8_t> bytes) {
    return QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                   static_cast<qsizetype>(bytes.size()));
}

// A reader over bytes held elsewhere, read in place without a copy.
class BytesImageReader final {
public:
    explicit BytesImageReader(std::span<const std::uint8_t> bytes) : data_(viewOf(bytes)), buffer_(&data_) {
        buffer_.open(QIODevice::ReadOnly);
        reader_.setDevice(&buffer_);
    }
    BytesImageReader(const BytesImageReader&) = delete;
    BytesImageReader& operator=(const BytesImageReader&) = delete;

    QImageReader& reader() { return reader_; }

private:
    QByteArray data_;
    QBuffer buffer_;
    QImageReader reader_;
};

bool withinPixelLimit(QSize size) {
    return size.isValid() && size.width() > 0 && size.height() > 0 &&
           std::int64_t{size.width()} * std::int64_t{size.height()} <= ImageCodec::kMaxDecodedPixels;
}

// `size` scaled down so that its longest side is `maxLongestSide`; none when
// it already fits.
std::optional<QSize> fittedSize(QSize size, int maxLongestSide) {
    const int longest = std::max(size.width(), size.height());
    if (longest <= maxLongestSide) {
        return std::nullopt;
    }
    const double factor = static_cast<double>(maxLongestSide) / longest;
    const int width = std::max(1, static_cast<int>(std::lround(size.width() * factor)));
    const int height = std::max(1, static_cast<int>(std::lround(size.height() * factor)));
    return QSize(std::min(width, maxLongestSide), std::min(height, maxLongestSide));
}

// The file `image` makes in `format`; none when the writer fails.
std::optional<std::vector<std::uint8_t>> written(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (!writer.write(image)) {
        return std::nullopt;
    }
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

} // namespace

RGBAImage rgbaImageFrom(QImage image) {
    if (image.colorSpace().isValid() && image.colorSpace() != QColorSpace(QColorSpace::SRgb)) {
        image.convertToColorSpace(QColorSpace(QColorSpace::SRgb));
    }
    image = image.convertToFormat(QImage::Format_RGBA8888);
    RGBAImage out;
    out.width = image.width();
    out.height = image.height();
    const auto rowBytes = static_cast<std::size_t>(out.width) * 4;
    out.pixels.resize(rowBytes * static_cast<std::size_t>(out.height));
    // A QImage pads its rows; RGBAImage packs them.
    for (int y = 0; y < out.height; ++y) {
        std::memcpy(out.pixels.data() + rowBytes * static_cast<std::size_t>(y), image.constScanLine(y),
                    rowBytes);
    }
    return out;
}

std::optional<RGBAImage> QtImageCodec::decodeScaled(std::span<const std::uint8_t> bytes, int width,
                                                    int height) const {
    if (bytes.empty() || width <= 0 || height <= 0) {
        return std::nullopt;
    }
    BytesImageReader over(bytes);
    QImageReader& reader = over.reader();
    if (!withinPixelLimit(reader.size())) {
        return std::nullopt;
    }
    reader.setScaledSize(QSize(width, height));
    QImage image = reader.read();
    if (image.isNull() || image.width() <= 0 || image.height() <= 0) {
        return std::nullopt;
    }
    if (image.size() != QSize(width, height)) {
        // Scale premultiplied so transparent pixels do not bleed their colour.
        image = image.convertToFormat(QImage::Format_RGBA8888_Premultiplied)
                    .scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return rgbaImageFrom(std::move(image));
}

std::optional<RGBAImage> QtImageCodec::decodeFilled(std::span<const std::uint8_t> bytes, int width,
                                                    int height) const {
    if (bytes.empty() || width <= 0 || height <= 0) {
        return std::nullopt;
    }
    BytesImageReader over(bytes);
    QImageReader& reader = over.reader();
    reader.setAutoTransform(true);
    const QSize stored = reader.size();
    if (!withinPixelLimit(stored)) {
        return std::nullopt;
    }
    // Scaling and cutting happen before the turn the file asks for, so a
    // quarter turn swaps the box's sides here.
    const bool turns = (reader.transformation() & QImageIOHandler::TransformationRotate90) != 0;
    const QSize box = turns ? QSize(height, width) : QSize(width, height);
    const double factor = std::max(static_cast<double>(box.width()) / stored.width(),
                                   static_cast<double>(box.height()) / stored.height());
    if (factor < 1) {
        // Cover at least the box, then keep its middle: formats that scale
        // while decoding (JPEG) never hold the whole image.
        const QSize scaled(std::max(box.width(), static_cast<int>(std::lround(stored.width() * factor))),
                           std::max(box.height(), static_cast<int>(std::lround(stored.height() * factor))));
        reader.setScaledSize(scaled);
        reader.setScaledClipRect(
            QRect(QPoint((scaled.width() - box.width()) / 2, (scaled.height() - box.height()) / 2), box));
    }
    QImage image = reader.read();
    if (image.isNull() || image.width() <= 0 || image.height() <= 0) {
        return std::nullopt;
    }
    if (image.size() != QSize(width, height)) {
        // Smaller than the box: enlarge to cover it and keep the middle.
        image = image.convertToFormat(QImage::Format_RGBA8888_Premultiplied)
                    .scaled(width, height, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        image = image.copy((image.width() - width) / 2, (image.height() - height) / 2, width, height);
    }
    return rgbaImageFrom(std::move(image));
}

std::optional<PixelSize> QtImageCodec::pixelSize(std::span<const std::uint8_t> bytes) const {
    if (bytes.empty()) {
        return std::nullopt;
    }
    BytesImageReader over(bytes);
    QImageReader& reader = over.reader();
    const QSize size = reader.size();
    if (!size.isValid() || size.width() <= 0 || size.height() <= 0) {
        return std::nullopt;
    }
    return PixelSize{size.width(), size.height()};
}

std::optional<RGBAImage> QtImageCodec::decodeOriented(std::span<const std::uint8_t> bytes,
                                                      int maxLongestSide) const {
    if (bytes.empty() || maxLongestSide <= 0) {
        return std::nullopt;
    }
    BytesImageReader over(bytes);
    QImageReader& reader = over.reader();
    reader.setAutoTransform(true);
    const QSize stored = reader.size();
    if (!withinPixelLimit(stored)) {
        return std::nullopt;
    }
    // A rotation swaps the sides but keeps the longest, so the scale is the
    // same before and after it. JPEG scales while decoding; every other
    // reader decodes the whole image and then scales it more slowly than
    // QImage does (a PNG screenshot's thumbnail took half again as long), so
    // those are scaled once read.
    const bool scalesWhileDecoding = reader.format() == "jpeg";
    if (scalesWhileDecoding) {
        if (const auto size = fittedSize(stored, maxLongestSide)) {
            reader.setScaledSize(*size);
        }
    }
    QImage image = reader.read();
    if (image.isNull() || image.width() <= 0 || image.height() <= 0) {
        return std::nullopt;
    }
    if (!scalesWhileDecoding) {
        if (const auto size = fittedSize(image.size(), maxLongestSide)) {
            image = image.scaled(*size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
    }
    return rgbaImageFrom(std::move(image));
}

std::optional<std::vector<std::uint8_t>> QtImageCodec::encodePNG(const RGBAImage& image) const {
    const auto expected = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4;
    if (image.width <= 0 || image.height <= 0 || image.pixels.size() != expected) {
        return std::nullopt;
    }
    // A fresh image made from the pixels: a QImage that was read carries the
    // file's text chunks and the writer would copy them into its output.
    const QImage wrapped(image.pixels.data(), image.width, image.height, image.width * 4,
                         QImage::Format_RGBA8888);
    bool opaque = true;
    for (std::size_t i = 3; i < image.pixels.size() && opaque; i += 4) {
        opaque = image.pixels[i] == 255;
    }
    return written(wrapped.convertToFormat(opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32), "png");
}

std::optional<std::vector<std::uint8_t>> QtImageCodec::encodeTIFF(std::span<const std::uint8_t> bytes) const {
    if (bytes.empty()) {
        return std::nullopt;
    }
    BytesImageReader over(bytes);
    QImageReader& reader = over.reader();
    if (!withinPixelLimit(reader.size())) {
        return std::nullopt;
    }
    const QImage image = reader.read();
    if (image.isNull()) {
        return std::nullopt;
    }
    // Without the image formats plugin Qt has no TIFF writer and this fails.
    return written(image, "tiff");
}

} // namespace platform
