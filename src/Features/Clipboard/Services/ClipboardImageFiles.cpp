/*
 * Sorts copied files into image types without decoding them. The name test and the silence test
 * share one extension parser, so a name that yields no type is either silent, and left for its
 * first bytes to decide, or carries an extension outside the table. The byte test compares
 * signatures at fixed offsets and reads nothing beyond the head it is given.
 */
#include "Features/Clipboard/Services/ClipboardImageFiles.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace ClipboardImageFiles {

namespace {

// The folder part goes first, so a dot in a folder name does not count: "/a.b/photo" gives
// nothing, "x.tar.gz" gives "gz", and "photo." gives an empty extension. The result points into
// the caller's text.
std::string_view extensionOf(std::string_view fileName) {
    const auto slash = fileName.find_last_of('/');
    if (slash != std::string_view::npos) {
        fileName.remove_prefix(slash + 1);
    }
    const auto dot = fileName.find_last_of('.');
    // ".hidden" has a name, not an extension.
    if (dot == std::string_view::npos || dot == 0) {
        return {};
    }
    return fileName.substr(dot + 1);
}

// The length test comes first, so a short or empty head fails without being read past its end. The
// cast matters where char is signed: 0x89 would otherwise compare as -119 against 137.
bool startsWith(std::span<const std::uint8_t> head, std::size_t at, std::string_view magic) {
    return head.size() >= at + magic.size() &&
           std::equal(magic.begin(), magic.end(), head.begin() + static_cast<std::ptrdiff_t>(at),
                      [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
}

} // namespace

std::optional<std::string_view> typeFromName(std::string_view fileName) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 20> kTypes = {{
        {"png", "image/png"},
        {"apng", "image/apng"},
        {"jpg", "image/jpeg"},
        {"jpeg", "image/jpeg"},
        {"jpe", "image/jpeg"},
        {"jfif", "image/jpeg"},
        {"gif", "image/gif"},
        {"bmp", "image/bmp"},
        {"webp", "image/webp"},
        {"tif", "image/tiff"},
        {"tiff", "image/tiff"},
        {"heic", "image/heic"},
        {"heif", "image/heif"},
        {"avif", "image/avif"},
        {"ico", "image/vnd.microsoft.icon"},
        {"svg", "image/svg+xml"},
        {"ppm", "image/x-portable-pixmap"},
        {"pgm", "image/x-portable-graymap"},
        {"xpm", "image/x-xpixmap"},
        {"jxl", "image/jxl"},
    }};
    std::string extension(extensionOf(fileName));
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const auto& [name, type] : kTypes) {
        if (extension == name) {
            return type;
        }
    }
    return std::nullopt;
}

bool nameIsSilent(std::string_view fileName) {
    return extensionOf(fileName).empty();
}

std::optional<std::string_view> typeFromMagic(std::span<const std::uint8_t> head) {
    using namespace std::string_view_literals;
    if (startsWith(head, 0, "\x89PNG\r\n\x1a\n"sv)) {
        return "image/png";
    }
    if (startsWith(head, 0, "\xff\xd8\xff"sv)) {
        return "image/jpeg";
    }
    if (startsWith(head, 0, "GIF87a"sv) || startsWith(head, 0, "GIF89a"sv)) {
        return "image/gif";
    }
    // Two letters alone are a weak sign, so a whole 14-byte BMP file header must be there too.
    if (startsWith(head, 0, "BM"sv) && head.size() >= 14) {
        return "image/bmp";
    }
    // Bytes 4 to 7 hold the RIFF size, which varies, so they are skipped.
    if (startsWith(head, 0, "RIFF"sv) && startsWith(head, 8, "WEBP"sv)) {
        return "image/webp";
    }
    // The sv suffix keeps the zero byte as part of the signature.
    if (startsWith(head, 0, "II*\0"sv) || startsWith(head, 0, "MM\0*"sv)) {
        return "image/tiff";
    }
    if (startsWith(head, 4, "ftypavif"sv)) {
        return "image/avif";
    }
    if (startsWith(head, 4, "ftypheic"sv) || startsWith(head, 4, "ftypheix"sv) ||
        startsWith(head, 4, "ftypmif1"sv)) {
        return "image/heic";
    }
    return std::nullopt;
}

} // namespace ClipboardImageFiles
