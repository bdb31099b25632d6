#pragma once

#include "Features/Clipboard/Models/TextContentType.h"
#include "Platform/RawValues.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

// The kind filter of the clipboard's texts page, in the order of its chips.
// Every entry passes `all` and exactly one other filter.
enum class ClipboardFilter { all, links, text, code, colors, emails };

namespace ClipboardFilters {

inline constexpr auto kRawValues = platform::rawValues<ClipboardFilter>({
    {ClipboardFilter::all, "all"},
    {ClipboardFilter::links, "links"},
    {ClipboardFilter::text, "text"},
    {ClipboardFilter::code, "code"},
    {ClipboardFilter::colors, "colors"},
    {ClipboardFilter::emails, "emails"},
});
inline constexpr std::array<ClipboardFilter, 6> allCases = kRawValues.allCases();

// The case name, also the chip's identity.
std::string_view rawValue(ClipboardFilter filter);
std::optional<ClipboardFilter> fromRaw(std::string_view raw);
// The localized chip title, looked up on each call.
std::string title(ClipboardFilter filter);
// Whether an entry of `type` passes the filter.
bool admits(ClipboardFilter filter, TextContentType type);

} // namespace ClipboardFilters
