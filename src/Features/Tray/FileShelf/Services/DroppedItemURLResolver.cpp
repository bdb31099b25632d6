#include "Features/Tray/FileShelf/Services/DroppedItemURLResolver.h"

#include "Platform/Utf8.h"
#include "Shared/Utilities/FileURL.h"

#include <system_error>

namespace {

bool isTrimmed(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isTrimmed(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isTrimmed(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool hasFileScheme(std::string_view text) {
    constexpr std::string_view scheme = "file:";
    if (text.size() < scheme.size()) {
        return false;
    }
    for (std::size_t i = 0; i < scheme.size(); ++i) {
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (c != scheme[i]) {
            return false;
        }
    }
    return true;
}

// Only what can be read to its end and shown: a FIFO or a device would
// block or never end whoever sizes, previews or copies it later.
std::optional<std::filesystem::path> existingFileOrFolder(const std::optional<std::string>& url) {
    if (!url) {
        return std::nullopt;
    }
    auto path = pathFromFileURL(*url);
    if (!path) {
        return std::nullopt;
    }
    std::error_code error;
    const auto status = std::filesystem::status(*path, error);
    if (error || !(std::filesystem::is_regular_file(status) || std::filesystem::is_directory(status))) {
        return std::nullopt;
    }
    return path;
}

struct ValueToURL {
    std::optional<std::string> operator()(std::monostate) const { return std::nullopt; }
    std::optional<std::string> operator()(const DroppedURLValue& value) const { return value.url; }
    std::optional<std::string> operator()(const DroppedTextValue& value) const {
        return DroppedItemURLResolver::fileURL(value.text);
    }
    // Without bookmark data on this desktop, bytes count only as UTF-8 text.
    std::optional<std::string> operator()(const DroppedBytesValue& value) const {
        const std::string_view text(reinterpret_cast<const char*>(value.bytes.data()), value.bytes.size());
        if (!platform::isValidUtf8(text)) {
            return std::nullopt;
        }
        return DroppedItemURLResolver::fileURL(text);
    }
    std::optional<std::string> operator()(const DroppedOtherValue&) const { return std::nullopt; }
};

} // namespace

const std::vector<std::string>& DroppedItemURLResolver::droppedFileTypeIdentifiers() {
    static const std::vector<std::string> identifiers = {"public.file-url", "NSFilenamesPboardType",
                                                         "public.item", "public.content", "public.data"};
    return identifiers;
}

std::optional<std::string> DroppedItemURLResolver::url(const DroppedValue& from) {
    return std::visit(ValueToURL{}, from);
}

std::optional<std::string> DroppedItemURLResolver::fileURL(std::string_view fromText) {
    const auto text = trimmed(fromText);
    if (text.starts_with('/')) {
        return fileURLString(std::filesystem::path(std::string(text)));
    }
    if (!hasFileScheme(text)) {
        return std::nullopt;
    }
    const auto path = pathFromFileURL("file:" + std::string(text.substr(5)));
    return path ? std::optional(fileURLString(*path)) : std::nullopt;
}

std::optional<std::filesystem::path> DroppedItemURLResolver::extractActualFileURL(const DroppedItem& item) {
    for (const auto& identifier : droppedFileTypeIdentifiers()) {
        if (!item.hasItemConformingToTypeIdentifier(identifier)) {
            continue;
        }
        if (auto path = existingFileOrFolder(url(item.loadItem(identifier)))) {
            return path;
        }
    }
    return existingFileOrFolder(item.loadURLObject());
}
