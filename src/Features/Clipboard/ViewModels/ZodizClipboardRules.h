#pragma once

#include "Features/Clipboard/Models/ImageClipItem.h"
#include "Features/Clipboard/Models/TextItem.h"
#include "Platform/Locale.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the notch's clipboard page shows, apart from its widgets: the search,
// the orders, the counts, which row actions show and the texts of the image
// cells. Pure; main thread only where a text is looked up.
namespace ZodizClipboardRules {

enum class SubTab { text, images };
std::string_view rawValue(SubTab tab);

// The texts that match the search, pinned first, each group newest first
// (a stable order: equal entries keep the history's order). A search of only
// white space shows everything; otherwise the query as typed, spaces
// included, lower-cased as in the root locale, must occur in the lower-cased
// text (canonically equivalent, on character boundaries), as
// ClipboardSearchIndex::shared() finds it.
std::vector<TextItem> filteredItems(const std::vector<TextItem>& items, const std::string& searchText);
int pinnedCount(const std::vector<TextItem>& items);
bool showsImagesTab(bool savesImages, std::size_t imageCount);
// The sub-tab whose content shows: the images only while they are offered.
SubTab shownTab(SubTab active, bool showsImagesTab);
// The eyebrow over the search result: "clipboard.countSingle" for 1, else
// "clipboard.countMultiple" with the number.
std::string countText(std::size_t count);

// Which actions of one text row show.
struct RowActions final {
    bool pin = false;    // with the unpin look when pinned
    bool expand = false; // with the collapse look when expanded
    bool openLink = false;
    bool deleteButton = false;
    // Below the expanded text: the read-only badge and the minimize button.
    bool expandedExtras = false;
    bool readOnlyBadge = false;
};
RowActions rowActions(const TextItem& item, bool isHovered, bool isExpanded);
// The age, the character count and the kind, joined by " · ".
std::string metaLine(const TextItem& item, double now);

// Pinned first, each group newest first; equal ones keep their order.
std::vector<ImageClipItem> sortedImages(const std::vector<ImageClipItem>& images);
// "yyyy-MM-dd HH.mm.ss" of `timestamp` (seconds since 2001) in the local
// time zone, Western digits and a 24-hour clock whatever the language.
std::string fileDateText(double timestamp);
// `name` as one file name inside a folder: '/' and NUL become '-', and a
// name that is empty, "." or ".." becomes `fallback`.
std::string safeFileName(std::string name, const std::string& fallback);
// The name a dragged image is offered under: "clipboard.images.fileName"
// with the date, safe as one file name ('/' and NUL become '-'; never empty,
// ".", or "..").
std::string suggestedFileName(const ImageClipItem& item);
// The cell's spoken label: "clipboard.images.cell" with "W × H" and the age
// as a relative date in words in `locale` ("5 minutes ago").
std::string cellAccessibleLabel(const ImageClipItem& item, double now, const platform::Locale& locale);
// A relative date in words, "named" where the language has a word ("yesterday").
std::string relativeDate(double date, double now, const platform::Locale& locale);

} // namespace ZodizClipboardRules
