#pragma once

#include <optional>
#include <string_view>
#include <vector>

// The one table from the system symbol names the views use ("play.fill",
// "gearshape", …) to the glyphs of the bundled icon font.
namespace SymbolNameTable {

struct Glyph final {
    std::string_view iconName; // the icon font's own name of the glyph
    char32_t codepoint = 0;
};

std::optional<Glyph> glyph(std::string_view systemName);
// Every name in the table, in sorted order.
std::vector<std::string_view> systemNames();

} // namespace SymbolNameTable
