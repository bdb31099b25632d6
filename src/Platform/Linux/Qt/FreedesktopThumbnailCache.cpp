/*
 * Finds ready-made previews in the desktop's thumbnail folders without creating any. A file's path
 * becomes a URI, the URI's MD5 becomes the PNG's name, and lookup tries that name in each size's
 * folder in order of preference until readValid accepts one. hasFailed uses the same name and the
 * same check on the records under "fail".
 */
#include "Platform/Linux/Qt/FreedesktopThumbnailCache.h"

#include "Platform/Files.h"

#include <QBuffer>
#include <QByteArray>
#include <QCryptographicHash>
#include <QImageReader>

#include <algorithm>
#include <string_view>
#include <system_error>

namespace platform {

namespace {

// Previews are small; anything larger is no preview of ours to read.
constexpr std::size_t kMaxPreviewBytes = 16 * 1024 * 1024;

// Compares ASCII ranges directly, so the result does not depend on the locale. "%" is not in the
// list and becomes %25, which keeps a literal percent sign apart from an escape.
bool keptInURI(unsigned char c) {
    constexpr std::string_view kept = "!$&'()*+,-./:=@_~";
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           kept.find(static_cast<char>(c)) != std::string_view::npos;
}

} // namespace

std::string FreedesktopThumbnailCache::thumbnailURI(const std::filesystem::path& file) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string uri = "file://";
    for (const unsigned char c : file.native()) {
        if (keptInURI(c)) {
            uri.push_back(static_cast<char>(c));
        } else {
            uri.push_back('%');
            uri.push_back(digits[c >> 4]);
            uri.push_back(digits[c & 15]);
        }
    }
    return uri;
}

// Relies on kFlavors being sorted by rising side. For 200 the first loop adds large and x-large
// and the reverse loop adds normal; for 600 the first adds nothing and the second gives x-large,
// large, normal.
std::vector<FreedesktopThumbnailCache::Flavor> FreedesktopThumbnailCache::flavorsFor(int neededSide) {
    std::vector<Flavor> order;
    for (const auto& flavor : kFlavors) {
        if (flavor.side >= neededSide) {
            order.push_back(flavor);
        }
    }
    for (auto it = std::rbegin(kFlavors); it != std::rend(kFlavors); ++it) {
        if (it->side < neededSide) {
            order.push_back(*it);
        }
    }
    return order;
}

std::filesystem::path FreedesktopThumbnailCache::thumbnailPath(const std::string& uri,
                                                               const Flavor& flavor) const {
    const auto hash =
        QCryptographicHash::hash(QByteArray::fromStdString(uri), QCryptographicHash::Md5).toHex();
    return root_ / flavor.folder / (hash.toStdString() + ".png");
}

std::optional<QImage> FreedesktopThumbnailCache::readValid(const std::filesystem::path& png,
                                                           const std::string& uri, std::int64_t mtime) {
    auto bytes = files::readFile(png, kMaxPreviewBytes);
    if (!bytes) {
        return std::nullopt;
    }
    QByteArray data = QByteArray::fromStdString(*bytes);
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    // Read whole: a writer may put its texts after the pixels.
    QImage image = reader.read();
    // A PNG without these texts yields empty strings and fails the comparison, so an unlabelled
    // image is not accepted.
    if (image.isNull() || image.width() <= 0 || image.height() <= 0 ||
        image.text(QStringLiteral("Thumb::URI")).toStdString() != uri ||
        image.text(QStringLiteral("Thumb::MTime")).trimmed() != QString::number(mtime)) {
        return std::nullopt;
    }
    return image;
}

std::optional<QImage> FreedesktopThumbnailCache::lookup(const std::filesystem::path& file, std::int64_t mtime,
                                                        int neededSide) const {
    const auto uri = thumbnailURI(file);
    for (const auto& flavor : flavorsFor(neededSide)) {
        if (auto image = readValid(thumbnailPath(uri, flavor), uri, mtime)) {
            return image;
        }
    }
    return std::nullopt;
}

bool FreedesktopThumbnailCache::hasFailed(const std::filesystem::path& file, std::int64_t mtime) const {
    const auto uri = thumbnailURI(file);
    const auto hash = QCryptographicHash::hash(QByteArray::fromStdString(uri), QCryptographicHash::Md5)
                          .toHex()
                          .toStdString();
    // With the error code, a missing "fail" folder ends the loop and gives false instead of
    // throwing. Each entry is treated as a folder of records, and a record for an older
    // modification time does not count.
    std::error_code error;
    for (std::filesystem::directory_iterator it(root_ / "fail", error), end; !error && it != end;
         it.increment(error)) {
        if (readValid(it->path() / (hash + ".png"), uri, mtime)) {
            return true;
        }
    }
    return false;
}

} // namespace platform
