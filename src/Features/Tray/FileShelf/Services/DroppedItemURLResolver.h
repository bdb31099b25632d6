#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// What a dropped item delivers for one of its types.
struct DroppedURLValue final {
    std::string url; // the URL's text, e.g. "file:///tmp/a%20b" or "https://…"
};
struct DroppedTextValue final {
    std::string text;
};
struct DroppedBytesValue final {
    std::vector<std::uint8_t> bytes;
};
// Something the resolver has no use for (a list of names, an image…).
struct DroppedOtherValue final {};
using DroppedValue =
    std::variant<std::monostate, DroppedURLValue, DroppedTextValue, DroppedBytesValue, DroppedOtherValue>;

// One dropped item as the drop hands it over: the types it offers and what
// each of them delivers. Main thread.
class DroppedItem {
public:
    virtual ~DroppedItem() = default;
    virtual bool hasItemConformingToTypeIdentifier(std::string_view typeIdentifier) const = 0;
    virtual DroppedValue loadItem(std::string_view typeIdentifier) const = 0;
    // The item's URL object, when it has one.
    virtual std::optional<std::string> loadURLObject() const = 0;
};

// Turns what a dropped item delivers into a URL. No state.
struct DroppedItemURLResolver final {
    DroppedItemURLResolver() = delete;

    // The type identifiers tried, in order.
    static const std::vector<std::string>& droppedFileTypeIdentifiers();

    // A URL's text, not checked to name a file that exists.
    static std::optional<std::string> url(const DroppedValue& from);
    // A "file://" URL's text: an absolute path (after trimming) or a file URL.
    static std::optional<std::string> fileURL(std::string_view fromText);

    // The file or folder (after links) on this machine behind the item; none
    // for anything else: a web link, text that is no path, a missing file,
    // a FIFO or a device.
    static std::optional<std::filesystem::path> extractActualFileURL(const DroppedItem& item);
};
