/*
 * Translates a filter to and from its raw string and its title, and decides which content types it
 * lets through. The raw strings come from the table in the header, while titles and admission are
 * switches over the enum, so a new filter has to be added in all of these places.
 */
#include "Features/Clipboard/ViewModels/ClipboardFilter.h"

#include "Core/Localization/Loc.h"

std::string_view ClipboardFilters::rawValue(ClipboardFilter filter) {
    return kRawValues.rawValue(filter);
}

std::optional<ClipboardFilter> ClipboardFilters::fromRaw(std::string_view raw) {
    return kRawValues.fromRaw(raw);
}

std::string ClipboardFilters::title(ClipboardFilter filter) {
    switch (filter) {
    case ClipboardFilter::all:
        return loc("clipboard.filter.all");
    case ClipboardFilter::links:
        return loc("clipboard.filter.links");
    case ClipboardFilter::text:
        return loc("clipboard.filter.text");
    case ClipboardFilter::code:
        return loc("clipboard.filter.code");
    case ClipboardFilter::colors:
        return loc("clipboard.filter.colors");
    case ClipboardFilter::emails:
        return loc("clipboard.filter.emails");
    }
    // Reached just by a value outside the enum, which is titled like the unfiltered list.
    return loc("clipboard.filter.all");
}

// Apart from `all`, a filter stands for one content type: a plain entry passes `all` and `text`
// and is refused by the other four.
bool ClipboardFilters::admits(ClipboardFilter filter, TextContentType type) {
    switch (filter) {
    case ClipboardFilter::all:
        return true;
    case ClipboardFilter::links:
        return type == TextContentType::url;
    case ClipboardFilter::text:
        return type == TextContentType::plain;
    case ClipboardFilter::code:
        return type == TextContentType::codeOrScript;
    case ClipboardFilter::colors:
        return type == TextContentType::hexColor;
    case ClipboardFilter::emails:
        return type == TextContentType::email;
    }
    return false;
}
