#pragma once

#include "Features/Tray/FileShelf/Services/DroppedItemURLResolver.h"

#include <QMimeData>
#include <QString>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// One item of a Qt drop: one of its URLs, or, in a drop without URLs, one of
// its formats. The file URL type is "text/uri-list"; the item, content and
// data types take any format ("text/plain" as text, the rest as bytes).
class DroppedItemProvider final : public DroppedItem {
public:
    // `url` as the drop wrote it, so that a name in no encoding survives.
    static DroppedItemProvider forURL(std::string url);
    static DroppedItemProvider forFormat(const QMimeData& data, const QString& format);

    bool hasItemConformingToTypeIdentifier(std::string_view typeIdentifier) const override;
    DroppedValue loadItem(std::string_view typeIdentifier) const override;
    std::optional<std::string> loadURLObject() const override;

    std::optional<std::filesystem::path> extractActualFileURL() const {
        return DroppedItemURLResolver::extractActualFileURL(*this);
    }

private:
    DroppedItemProvider() = default;

    std::optional<std::string> url_;
    DroppedValue value_;
};

// The items of a drop in the order offered.
std::vector<DroppedItemProvider> droppedItemProviders(const QMimeData& data);
// The files of a drop, in order, skipping the items that yield none.
std::vector<std::filesystem::path> droppedFileURLs(const QMimeData& data);
