/*
 * Splits a Qt drop into items that the file URL resolver can question by type.
 * droppedItemProviders() makes one item per URL when the drop has a URL list, else one per format.
 * droppedFileURLs() then runs each item through the resolver and keeps the paths it finds. An item
 * holds either a URL or a value, and url_ being set decides which types it answers to.
 */
#include "Features/Tray/FileShelf/Views/DroppedItemProvider.h"

#include <QByteArray>
#include <QList>

namespace {

constexpr std::string_view kFileURLType = "public.file-url";

bool isAnyFormatType(std::string_view typeIdentifier) {
    return typeIdentifier == "public.item" || typeIdentifier == "public.content" ||
           typeIdentifier == "public.data";
}

// The URLs of a "text/uri-list" as written: one a line, "#" lines are
// comments, lines end in CR LF (or LF alone).
std::vector<std::string> uriListEntries(const QByteArray& list) {
    std::vector<std::string> entries;
    for (QByteArray line : list.split('\n')) {
        // Trimming takes off the CR left by splitting at LF, so a blank "\r" line counts as empty.
        // The empty piece after the last line end is dropped the same way.
        line = line.trimmed();
        if (!line.isEmpty() && !line.startsWith('#')) {
            entries.push_back(line.toStdString());
        }
    }
    return entries;
}

} // namespace

DroppedItemProvider DroppedItemProvider::forURL(std::string url) {
    DroppedItemProvider item;
    item.url_ = std::move(url);
    return item;
}

DroppedItemProvider DroppedItemProvider::forFormat(const QMimeData& data, const QString& format) {
    DroppedItemProvider item;
    const QByteArray bytes = data.data(format);
    // The semicolon lets in forms with parameters such as "text/plain;charset=utf-8" but not other
    // types that merely begin alike. The bytes are stored as they came, without decoding by
    // charset.
    if (format == QStringLiteral("text/plain") || format.startsWith(QStringLiteral("text/plain;"))) {
        item.value_ = DroppedTextValue{bytes.toStdString()};
    } else {
        item.value_ = DroppedBytesValue{std::vector<std::uint8_t>(bytes.begin(), bytes.end())};
    }
    return item;
}

bool DroppedItemProvider::hasItemConformingToTypeIdentifier(std::string_view typeIdentifier) const {
    // A URL item answers to the file URL type whatever its scheme; this is no check that it names
    // a file.
    return url_ ? typeIdentifier == kFileURLType : isAnyFormatType(typeIdentifier);
}

DroppedValue DroppedItemProvider::loadItem(std::string_view typeIdentifier) const {
    if (!hasItemConformingToTypeIdentifier(typeIdentifier)) {
        return std::monostate{};
    }
    return url_ ? DroppedValue(DroppedURLValue{*url_}) : value_;
}

std::optional<std::string> DroppedItemProvider::loadURLObject() const {
    return url_;
}

std::vector<DroppedItemProvider> droppedItemProviders(const QMimeData& data) {
    std::vector<DroppedItemProvider> items;
    const auto uriList = QStringLiteral("text/uri-list");
    if (data.hasFormat(uriList)) {
        for (auto& url : uriListEntries(data.data(uriList))) {
            items.push_back(DroppedItemProvider::forURL(std::move(url)));
        }
        // A URL list settles the drop: its other formats are not offered as items, even when the
        // list held only comments and the result is empty.
        return items;
    }
    for (const auto& format : data.formats()) {
        items.push_back(DroppedItemProvider::forFormat(data, format));
    }
    return items;
}

std::vector<std::filesystem::path> droppedFileURLs(const QMimeData& data) {
    std::vector<std::filesystem::path> files;
    for (const auto& item : droppedItemProviders(data)) {
        if (auto file = item.extractActualFileURL()) {
            files.push_back(std::move(*file));
        }
    }
    return files;
}
