#pragma once

#include "Features/Clipboard/Models/ImageClipItem.h"
#include "Features/Clipboard/Models/TextContentType.h"
#include "Features/Clipboard/Models/TextItem.h"
#include "Platform/Locale.h"

#include <optional>
#include <string>
#include <vector>

// What the clipboard page's rows, preview pane and image cells show of an
// entry, apart from their widgets. The entry's own text is always shown as
// copied: it is never looked up as a key and never read as markup. Pure;
// any thread.
namespace ClipboardEntryText {

// The localized name of a kind.
std::string localizedLabel(TextContentType type);

// The first line group of a text row.
struct RowPreview final {
    enum class Style { body, code };
    // A link shows its domain strong and the rest quieter; every other kind
    // shows `text`.
    bool isLink = false;
    std::string domain;
    std::string rest;
    std::string text;
    Style style = Style::body;
    int lineLimit = 2;
    friend bool operator==(const RowPreview&, const RowPreview&) = default;
};
RowPreview rowPreview(const TextItem& item);
// The kind, a middle dot and the character count.
std::string metaLine(const TextItem& item);

// One of the three buttons of a row, in order copy, pin, delete.
struct RowAction final {
    enum class Kind { copy, togglePin, remove };
    Kind kind = Kind::copy;
    std::string systemImage;
    std::string label;
    bool isActive = false;
    bool isDestructive = false;
    friend bool operator==(const RowAction&, const RowAction&) = default;
};
std::vector<RowAction> rowActions(const TextItem& item);
// The buttons take the age's place while the row is hovered or selected.
bool showsRowActions(bool isHovered, bool isSelected);
// Which background a row has; selection wins over hover.
enum class RowBackground { clear, hovered, selected };
RowBackground rowBackground(bool isHovered, bool isSelected);

// The preview pane's size fact: the character count and, for more than one
// line, a middle dot and the line count.
std::string sizeValue(const TextItem& item);
// The buttons of the pane's action row, in order.
struct PaneAction final {
    enum class Kind { openInBrowser, togglePin, remove };
    Kind kind = Kind::togglePin;
    std::string title;
    bool isDestructive = false;
    friend bool operator==(const PaneAction&, const PaneAction&) = default;
};
// Open only for an http or https address.
std::vector<PaneAction> paneActions(const TextItem& item);

// The image grid's order: pinned first, each part in the service's order.
std::vector<ImageClipItem> orderedImages(const std::vector<ImageClipItem>& images);
// The screen reader's name of an image cell: the pixel size and the date as
// a relative date in `locale` ("yesterday", "3 hours ago").
std::string imageCellLabel(const ImageClipItem& item, double now, const platform::Locale& locale);
// "yesterday", "in 2 weeks", "now": the largest whole unit of the distance
// from `now` to `date`, named where the language has a word for it.
std::string relativeDate(double date, double now, const platform::Locale& locale);
// The calendar day of `timestamp` in UTC ("2025-03-07"), whatever the
// user's zone.
std::string utcDay(double timestamp);
// The name a dragged image is offered under: the localized file name with
// that day.
std::string dragFileName(const ImageClipItem& item);

} // namespace ClipboardEntryText
