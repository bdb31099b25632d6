/*
 * Turns clipboard entries and view state into what the page shows: ordered lists, visibility
 * flags, label texts and file names. Both text and image lists go through pinnedFirstNewestFirst,
 * which sorts positions and then copies the entries. A text search first narrows those positions
 * through the shared ClipboardSearchIndex. File names pass through fileDateText and then
 * safeFileName, and the current time is an argument wherever an age is worked out.
 */
#include "Features/Clipboard/ViewModels/ZodizClipboardRules.h"

#include "Core/Localization/Loc.h"
#include "Features/Clipboard/Models/ClipboardTime.h"
#include "Features/Clipboard/ViewModels/ClipboardEntryText.h"
#include "Features/Clipboard/ViewModels/ClipboardSearchIndex.h"
#include "Shared/Utilities/TavrinRelativeDate.h"
#include "Shared/Utilities/UnicodeText.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <memory>
#include <numeric>

namespace ZodizClipboardRules {

namespace {

// Seconds between 1970-01-01 and 2001-01-01 UTC.
constexpr double kUnixOffset = 978'307'200;

// The entries of `list` at `positions` (ascending), pinned first, each group
// newest first. The positions are sorted rather than the entries, so each
// entry is copied once.
template <class T>
std::vector<T> pinnedFirstNewestFirst(const std::vector<T>& list, std::vector<std::size_t> positions) {
    // Positions of entries with equal pin state and timestamp must arrive ascending, because the
    // stable sort keeps the order it is given. With timestamps 10, 20 (pinned) and 30, positions
    // 0, 1, 2 become 1, 2, 0.
    std::stable_sort(positions.begin(), positions.end(), [&list](std::size_t a, std::size_t b) {
        if (list[a].isPinned != list[b].isPinned) {
            return list[a].isPinned;
        }
        return list[a].timestamp > list[b].timestamp;
    });
    std::vector<T> sorted;
    sorted.reserve(positions.size());
    for (const auto at : positions) {
        sorted.push_back(list[at]);
    }
    return sorted;
}

// Starts from the positions 0 to size - 1, so every entry takes part; an empty list gives an empty
// result.
template <class T> std::vector<T> pinnedFirstNewestFirst(const std::vector<T>& list) {
    std::vector<std::size_t> all(list.size());
    std::iota(all.begin(), all.end(), std::size_t{0});
    return pinnedFirstNewestFirst(list, std::move(all));
}

} // namespace

// The views point at string literals, so they stay valid for the whole run.
std::string_view rawValue(SubTab tab) {
    return tab == SubTab::images ? "images" : "text";
}

std::vector<TextItem> filteredItems(const std::vector<TextItem>& items, const std::string& searchText) {
    // Trimming only decides whether there is a query at all. The untrimmed text goes to the index,
    // so " Foo" is looked up as " foo" with its leading space.
    if (UnicodeText::trimmed(searchText).empty()) {
        return pinnedFirstNewestFirst(items);
    }
    return pinnedFirstNewestFirst(
        items, ClipboardSearchIndex::shared().matching(items, UnicodeText::lowercased(searchText)));
}

int pinnedCount(const std::vector<TextItem>& items) {
    return static_cast<int>(
        std::count_if(items.begin(), items.end(), [](const TextItem& i) { return i.isPinned; }));
}

// Images already stored keep the tab reachable after saving them is switched off: false with 2
// images shows it, false with 0 hides it.
bool showsImagesTab(bool savesImages, std::size_t imageCount) {
    return savesImages || imageCount > 0;
}

// The active tab is passed in and left unchanged, so the caller's choice of images takes effect
// again once the tab is offered.
SubTab shownTab(SubTab active, bool showsImages) {
    return showsImages ? active : SubTab::text;
}

// Zero takes the plural text, with 0 as its number.
std::string countText(std::size_t count) {
    return count == 1 ? loc("clipboard.countSingle")
                      : loc("clipboard.countMultiple", static_cast<std::int64_t>(count));
}

RowActions rowActions(const TextItem& item, bool isHovered, bool isExpanded) {
    RowActions actions;
    // A pinned row keeps its pin button without hover, which also marks it as pinned.
    actions.pin = item.isPinned || isHovered;
    // An expanded row keeps the button when the pointer leaves, so it can still be collapsed.
    actions.expand = item.isExpandable() && (isHovered || isExpanded);
    actions.openLink = isHovered && item.safeURL().has_value();
    actions.deleteButton = isHovered;
    // Either limit is enough: 4 lines, or 121 characters on one line, show the extras; 3 lines
    // with 120 characters do not. The character count is taken only when the line count has not
    // already decided.
    actions.expandedExtras =
        isExpanded && (item.lineCount() > 3 || UnicodeText::characterCount(item.content) >= 121);
    actions.readOnlyBadge = actions.expandedExtras && item.contentType == TextContentType::codeOrScript;
    return actions;
}

std::string metaLine(const TextItem& item, double now) {
    return ClipboardTime::relative(item.timestamp, now) + " · " + item.charCountFormatted() + " · " +
           ClipboardEntryText::localizedLabel(item.contentType);
}

std::vector<ImageClipItem> sortedImages(const std::vector<ImageClipItem>& images) {
    return pinnedFirstNewestFirst(images);
}

std::string fileDateText(double timestamp) {
    // NaN would pass through the clamp below and has no defined conversion to an integer, so it is
    // replaced first. Infinities are treated the same way and give the 2001 start date.
    if (!std::isfinite(timestamp)) {
        timestamp = 0;
    }
    // Far beyond any real date: held where time_t and the calendar still hold.
    const double unix = std::clamp(timestamp + kUnixOffset, -62'135'596'800.0, 253'402'300'799.0);
    // Rounds down before the conversion, which would otherwise cut towards zero: -0.5 becomes -1,
    // the second it lies in, not 0.
    const auto seconds = static_cast<std::time_t>(std::floor(unix));
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) {
        return "0000-00-00 00.00.00";
    }
    char text[64];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%d %H.%M.%S", &local);
    // strftime returns 0 when the text does not fit and leaves the buffer unspecified, so the
    // buffer is read only for a positive length.
    return length > 0 ? std::string(text, length) : std::string("0000-00-00 00.00.00");
}

// Characters are replaced before the name is checked, so "../x" becomes "..-x" and is kept. The
// fallback is returned as given, so the caller must pass one that is already a valid file name.
std::string safeFileName(std::string name, const std::string& fallback) {
    std::replace(name.begin(), name.end(), '/', '-');
    std::replace(name.begin(), name.end(), '\0', '-');
    if (name.empty() || name == "." || name == "..") {
        return fallback;
    }
    return name;
}

std::string suggestedFileName(const ImageClipItem& item) {
    // One file name inside the folder it lands in, whatever the table says.
    const std::string date = fileDateText(item.timestamp);
    // The translated pattern may hold anything, so its result is cleaned. The fallback needs no
    // cleaning, since the date text has only digits, dashes, dots and a space.
    return safeFileName(loc("clipboard.images.fileName", date), date + ".png");
}

// When no wording comes back for the locale, the compact age that metaLine uses takes its place.
std::string relativeDate(double date, double now, const platform::Locale& locale) {
    if (auto text = TavrinRelativeDate::string(date, now, locale, TavrinRelativeDate::Style::named)) {
        return *text;
    }
    return ClipboardTime::relative(date, now);
}

std::string cellAccessibleLabel(const ImageClipItem& item, double now, const platform::Locale& locale) {
    return loc("clipboard.images.cell", item.dimensionsFormatted(),
               relativeDate(item.timestamp, now, locale));
}

} // namespace ZodizClipboardRules
