/*
 * Computes what is shown of a clipboard entry as plain values: strings, flags and lists of
 * actions. Functions for text items choose by content type, pin state and line count, while those
 * for images work from the pin state, the size and the timestamp. Nothing is kept between calls
 * and the current time and locale of relative dates are passed in, so a caller has to ask again
 * after an entry, the time or the language changes.
 */
#include "Features/Clipboard/ViewModels/ClipboardEntryText.h"

#include "Core/Localization/Loc.h"
#include "Features/Clipboard/ViewModels/ClipboardLinkText.h"
#include "Platform/Clock.h"
#include "Shared/Utilities/TavrinRelativeDate.h"
#include "Shared/Utilities/UnicodeText.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace ClipboardEntryText {

std::string localizedLabel(TextContentType type) {
    switch (type) {
    case TextContentType::url:
        return loc("clipboard.type.url");
    case TextContentType::hexColor:
        return loc("clipboard.type.color");
    case TextContentType::email:
        return loc("clipboard.type.email");
    case TextContentType::codeOrScript:
        return loc("clipboard.type.code");
    case TextContentType::plain:
        return loc("clipboard.type.text");
    }
    // Reached only by a value outside the listed kinds, which is then named like plain text. With
    // no default case, a compiler can still warn when a new kind is not handled above.
    return loc("clipboard.type.text");
}

RowPreview rowPreview(const TextItem& item) {
    RowPreview preview;
    switch (item.contentType) {
    case TextContentType::url: {
        // A link returns early with `text` left empty, so a caller must check isLink before
        // choosing what to draw. The other kinds fill only `text`, and keep the limit of two lines
        // unless they are a color.
        auto parts = ClipboardLinkText::parts(item.content);
        preview.isLink = true;
        preview.domain = std::move(parts.domain);
        preview.rest = std::move(parts.rest);
        preview.lineLimit = 1;
        return preview;
    }
    case TextContentType::hexColor:
        preview.style = RowPreview::Style::code;
        preview.lineLimit = 1;
        break;
    case TextContentType::codeOrScript:
        preview.style = RowPreview::Style::code;
        break;
    case TextContentType::email:
    case TextContentType::plain:
        break;
    }
    preview.text = UnicodeText::trimmed(item.content);
    return preview;
}

std::string metaLine(const TextItem& item) {
    return localizedLabel(item.contentType) + " \u00B7 " + item.charCountFormatted();
}

std::vector<RowAction> rowActions(const TextItem& item) {
    return {
        RowAction{RowAction::Kind::copy, "doc.on.doc", loc("clipboard.copy"), false, false},
        RowAction{RowAction::Kind::togglePin, item.isPinned ? "pin.fill" : "pin",
                  item.isPinned ? loc("clipboard.unpin") : loc("clipboard.pin"), item.isPinned, false},
        RowAction{RowAction::Kind::remove, "trash", loc("clipboard.delete"), false, true},
    };
}

bool showsRowActions(bool isHovered, bool isSelected) {
    return isHovered || isSelected;
}

RowBackground rowBackground(bool isHovered, bool isSelected) {
    if (isSelected) {
        return RowBackground::selected;
    }
    return isHovered ? RowBackground::hovered : RowBackground::clear;
}

std::string sizeValue(const TextItem& item) {
    std::string value = item.charCountFormatted();
    if (const int lines = item.lineCount(); lines > 1) {
        value += " \u00B7 " + loc("clipboard.page.lines", std::int64_t{lines});
    }
    return value;
}

std::vector<PaneAction> paneActions(const TextItem& item) {
    std::vector<PaneAction> actions;
    // The button depends on the address the item yields, not on its content type. It goes first
    // when present, so the list has two or three entries and the pin button moves from index 0 to
    // 1; tell actions apart by kind, not by position.
    if (item.safeURL()) {
        actions.push_back(PaneAction{PaneAction::Kind::openInBrowser, loc("clipboard.openBrowser"), false});
    }
    actions.push_back(PaneAction{PaneAction::Kind::togglePin,
                                 item.isPinned ? loc("clipboard.page.unpin") : loc("clipboard.page.pin"),
                                 false});
    actions.push_back(PaneAction{PaneAction::Kind::remove, loc("clipboard.page.delete"), true});
    return actions;
}

std::vector<ImageClipItem> orderedImages(const std::vector<ImageClipItem>& images) {
    std::vector<ImageClipItem> ordered;
    ordered.reserve(images.size());
    // Two passes, each keeping the given order: with B and D pinned, A, B, C, D becomes B, D, A,
    // C. Each item passes exactly one of the two opposite tests, so the reserved size is the final
    // one.
    std::copy_if(images.begin(), images.end(), std::back_inserter(ordered),
                 [](const ImageClipItem& item) { return item.isPinned; });
    std::copy_if(images.begin(), images.end(), std::back_inserter(ordered),
                 [](const ImageClipItem& item) { return !item.isPinned; });
    return ordered;
}

std::string imageCellLabel(const ImageClipItem& item, double now, const platform::Locale& locale) {
    return loc("clipboard.images.cell", item.dimensionsFormatted(),
               relativeDate(item.timestamp, now, locale));
}

std::string relativeDate(double date, double now, const platform::Locale& locale) {
    // When no relative date can be formed the result is an empty string, and imageCellLabel then
    // puts that into its label.
    return TavrinRelativeDate::string(date, now, locale, TavrinRelativeDate::Style::named).value_or("");
}

std::string utcDay(double timestamp) {
    using namespace std::chrono;
    // Far enough either way for any date a clipboard entry can carry; a
    // damaged stamp still names a day.
    constexpr double kBound = 1.0e11;
    // The finite test has to come first, because clamp lets a NaN through. The bound of about
    // 3,169 years either way keeps the cast to an integer below within range, where an oversized
    // value would be undefined behavior. A NaN or infinite stamp becomes 0, which gives
    // "2001-01-01".
    const double bounded = std::isfinite(timestamp) ? std::clamp(timestamp, -kBound, kBound) : 0;
    // Timestamps count seconds from the start of 2001, while sys_seconds counts from 1970.
    const double since1970 = bounded + platform::kSecondsFrom1970To2001;
    // Rounds down instead of toward zero, which matters before 1970: -0.5 becomes -1 and falls on
    // 1969-12-31, where a bare cast would give 0 and the next day.
    const auto instant = sys_seconds{seconds{static_cast<std::int64_t>(std::floor(since1970))}};
    const year_month_day day{floor<days>(instant)};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(day.year()),
                  static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
    return text;
}

std::string dragFileName(const ImageClipItem& item) {
    // Only the day goes into the name, so images from the same UTC day are offered under the same
    // one.
    return loc("clipboard.images.fileName", utcDay(item.timestamp));
}

} // namespace ClipboardEntryText
