#pragma once

#include "Platform/Published.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The names of the clipboard's types as the program speaks of them. The
// backend folds the many names one kind goes by into one of these (every
// text target into `plainText`, `x-special/gnome-copied-files` into
// `fileURL`, `text/richtext` into `rtf`) and passes every other type through
// under its own name, so markers such as "org.nspasteboard.ConcealedType" or
// "x-kde-passwordManagerHint" arrive as written.
namespace pasteboardType {
inline constexpr std::string_view plainText = "text/plain;charset=utf-8";
inline constexpr std::string_view png = "image/png";
inline constexpr std::string_view tiff = "image/tiff";
inline constexpr std::string_view fileURL = "text/uri-list";
inline constexpr std::string_view rtf = "text/rtf";
} // namespace pasteboardType

// One type and its bytes, as written.
struct PasteboardItem final {
    std::string type;
    std::vector<std::uint8_t> data;

    friend bool operator==(const PasteboardItem&, const PasteboardItem&) = default;
};

// The desktop's clipboard (on X11 the CLIPBOARD selection; the primary
// selection is never read or written).
//
// Main thread only. Every read answers from one snapshot of the current
// content that the backend took off the main thread, so no call waits for
// another program. `changeCount()` advances when a new snapshot is ready and
// once for each write of ours, but not for the first snapshot, of what the
// clipboard already held when the program started (that is no new copy);
// the reads between two advances all describe the same content. Content
// that could not be read (an owner that does not answer, data beyond the
// backend's bounds) is not in the snapshot.
class Pasteboard {
public:
    virtual ~Pasteboard() = default;

    // Advances at every new content; cheap enough to ask every second.
    virtual std::int64_t changeCount() const = 0;
    // Tells `onChange`, on the main thread and outside any call of the
    // program's, each time `changeCount()` has advanced for another
    // program's copy, while the subscription lives, so a copy is taken as it
    // happens rather than at the next look. A backend that hears of no
    // changes tells nothing: the change count still says.
    [[nodiscard]] virtual Subscription observeChanges(std::function<void()> onChange) {
        (void)onChange;
        return {};
    }
    // The types of the current content, in the owner's order, without
    // repeats; empty when the clipboard holds nothing.
    virtual std::vector<std::string> types() const = 0;
    // The bytes of one type of the current content; none when it has no such
    // type or its data was not read.
    virtual std::optional<std::vector<std::uint8_t>> data(std::string_view type) const = 0;
    // The plain text of the current content (UTF-8); none when it has none.
    virtual std::optional<std::string> string() const = 0;
    // The local files of the current content as absolute paths, in the
    // owner's order; links to other hosts are left out.
    virtual std::vector<std::string> fileURLs() const = 0;
    // The applications behind the current content as desktop-file ids: the
    // one that owns the clipboard, then the one in front when the content was
    // read, each once; empty when neither is known.
    virtual std::vector<std::string> sourceIdentifiers() const = 0;

    // Replaces the whole content with `items` (other programs see it at
    // once) and advances the change count once; that content is never
    // reported as someone else's copy.
    virtual void write(std::vector<PasteboardItem> items) = 0;

    // Puts one text on the clipboard as plain text, nothing else.
    void writeString(std::string_view text) {
        write({PasteboardItem{std::string(pasteboardType::plainText),
                              std::vector<std::uint8_t>(text.begin(), text.end())}});
    }
};

} // namespace platform
