#pragma once

#include "Shared/Models/LegalDocument.h"

#include <array>
#include <optional>
#include <string>

class TavrinBranding;

// What the about page decides apart from its widgets: its columns, its
// texts, how the privacy facts stand and which legal document is open.
// Pure; the texts follow the current language.
namespace AboutSettingsRules {

inline constexpr double kPagePadding = 28;
inline constexpr double kColumnSpacing = 16;
// The privacy facts side by side: each at least this wide, this far apart;
// one under the other: this far apart.
inline constexpr double kFactMinWidth = 150;
inline constexpr double kFactRowSpacing = 12;
inline constexpr double kFactColumnSpacing = 8;

// The identity card's width for the page's width inside its padding: 36 %
// of it, kept between 250 and 340.
double identityWidth(double innerWidth);

// "settings.about.version_build" with the version, then the build.
std::string versionText(const TavrinBranding& branding);
// What the copy button puts on the clipboard: the name, a space, the version text.
std::string copiedText(const TavrinBranding& branding);
// "settings.about.created_by" with the author, then " · © " and the year.
std::string createdByText(const TavrinBranding& branding);

// The network fact: the base sentence, then one for each use this
// installation really has (update checks, problem reports), a space apart.
std::string networkText(bool updates, bool reports);

enum class FactsArrangement { row, column };
// The first arrangement that fits `available`: the three facts side by
// side when their ideal widths, each raised to the minimum, and the two
// gaps fit; else one under the other.
FactsArrangement factsArrangement(const std::array<double, 3>& idealWidths, double available);

// The document open after a click on `clicked`'s row: none when it was the
// one open, else that one (which closes any other).
std::optional<LegalDocument> shownAfterClick(std::optional<LegalDocument> shown, LegalDocument clicked);

} // namespace AboutSettingsRules
