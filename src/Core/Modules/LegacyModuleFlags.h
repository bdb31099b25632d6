#pragma once

struct TavrinModuleLayout;
struct TavrinSettings;

// The six older per-module switches of the settings record, rewritten from
// the layout so that what is stored never disagrees with itself. The music
// and file shelf switches are the notch's pages; the other four follow their
// module's active flag alone. Whether a module object exists plays no part.
namespace LegacyModuleFlags {

void apply(const TavrinModuleLayout& layout, TavrinSettings& settings);

} // namespace LegacyModuleFlags
