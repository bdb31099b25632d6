/*
 * Holds the rules a card's drag follows, as functions without state: telling a click from a drag,
 * choosing the files, placing their images and writing the clipboard-style payloads. Paths are
 * compared by their text after normalizing, without touching the disk.
 */
#include "Features/Tray/FileShelf/ViewModels/ShelfDragRules.h"

#include "Shared/Utilities/FileURL.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace ShelfDragRules {

namespace {

std::string normalized(const std::filesystem::path& path) {
    std::string text = path.lexically_normal().string();
    // Lexical normalizing keeps a trailing slash, so "/a/b/../c/" becomes "/a/c/" and then "/a/c",
    // equal to the same path written without it. The size test keeps the root "/" from becoming
    // empty.
    while (text.size() > 1 && text.back() == '/') {
        text.pop_back();
    }
    return text;
}

} // namespace

bool isClick(platform::Point pressedAt, platform::Point releasedAt) {
    // The limit itself counts as a click: exactly 4 points away is not yet a drag.
    return std::hypot(releasedAt.x - pressedAt.x, releasedAt.y - pressedAt.y) <= clickTolerance;
}

std::vector<std::filesystem::path> dragURLs(const std::filesystem::path& cardURL,
                                            const std::vector<std::filesystem::path>& selectedURLs) {
    const std::string card = normalized(cardURL);
    const bool isSelected =
        std::any_of(selectedURLs.begin(), selectedURLs.end(),
                    [&](const std::filesystem::path& url) { return normalized(url) == card; });
    if (isSelected) {
        // The normalized texts serve only the comparison; the caller gets the paths as they were
        // passed in.
        return selectedURLs;
    }
    return {cardURL};
}

platform::Rect dragImageFrame(std::size_t index) {
    // Each file is moved 6 points right and down from the one before, so index 2 sits at (12, 12).
    const double offset = dragImageOffset * static_cast<double>(index);
    return {offset, offset, dragImageSide, dragImageSide};
}

bool drawsImageOfFile(const std::filesystem::path& fileURL) {
    static constexpr std::array<std::string_view, 9> kImageExtensions{"png", "jpg",  "jpeg", "heic", "webp",
                                                                      "gif", "tiff", "bmp",  "icns"};
    std::string extension = fileURL.extension().string();
    // Covers both an empty extension and the lone "." of a name that ends in a dot.
    if (extension.size() < 2) {
        return false;
    }
    extension.erase(0, 1);
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which bytes outside ASCII can be as plain char.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::find(kImageExtensions.begin(), kImageExtensions.end(), extension) != kImageExtensions.end();
}

std::string gnomeCopiedFiles(const std::vector<std::filesystem::path>& urls) {
    std::string text = "copy";
    for (const auto& url : urls) {
        // The line break goes before each URL, so the text does not end in one, unlike that of
        // uriList().
        text += '\n';
        text += fileURLString(url);
    }
    return text;
}

std::string uriList(const std::vector<std::filesystem::path>& urls) {
    std::string text;
    for (const auto& url : urls) {
        text += fileURLString(url);
        text += "\r\n";
    }
    return text;
}

} // namespace ShelfDragRules
