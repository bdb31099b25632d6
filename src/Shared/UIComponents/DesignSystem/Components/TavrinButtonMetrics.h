#pragma once

#include "Shared/UIComponents/DesignSystem/TavrinTokens.h"
#include "Shared/UIComponents/DesignSystem/TavrinTypography.h"

#include <optional>

// How one button face is laid out: its height, the room around and inside
// its content row and the fonts of that row. Lengths in points.
struct TavrinButtonLayout final {
    double height = 0;
    // The face never gets narrower than this: its height when it has no
    // caption (a symbol- or spinner-only button is at least square), else 0.
    double minimumWidth = 0;
    // On each side of the content row; none without a caption.
    double horizontalPadding = 0;
    // Between the symbol (or spinner) and the caption.
    double spacing = 0;
    TavrinTextStyle symbolStyle;
    TavrinTextStyle titleStyle;
    bool fillsWidth = false;
    double cornerRadius = TavrinTokens::Radius::button;

    // The width the face asks for around a content row this wide.
    double idealWidth(double contentWidth) const;

    friend bool operator==(const TavrinButtonLayout&, const TavrinButtonLayout&) = default;
};

// The sizes of the design system's buttons by context: a hub-window button
// is a little lower than a notch one, and a size the caller passes wins.
namespace TavrinButtonMetrics {

enum class Kind { primary, secondary, icon };

// Where the layout of the small spinner of a loading button comes from: the
// toolkit's small spinner is 16 points wide and is drawn at 0.7 of that, the
// way it sits beside a caption, without shrinking the room it takes.
inline constexpr double spinnerLayoutSize = 16;
inline constexpr double spinnerScale = 0.7;
// Width of the border of the secondary and icon buttons, inside the edge.
inline constexpr double borderWidth = 1;
// The symbol of an icon button is this fraction of its diameter.
inline constexpr double iconSymbolFraction = 0.42;

double defaultHeight(Kind kind, bool isWindow);
// The caller's height or size when it is a usable length (finite and above
// zero), else the context's default: a broken length must not collapse a face.
double resolvedHeight(Kind kind, bool isWindow, std::optional<double> requested);

TavrinButtonLayout primary(bool isWindow, std::optional<double> fixedHeight, bool hasTitle, bool fillsWidth);
TavrinButtonLayout secondary(bool isWindow, std::optional<double> fixedHeight, bool hasTitle,
                             bool fillsWidth);

// The icon button's diameter and the size of its symbol there, in whole
// points (halves away from zero): 11 at 26, 12 at 28.
double iconDiameter(bool isWindow, std::optional<double> size);
double iconSymbolSize(double diameter);

// The width of a content row: a leading item (symbol or spinner, 0 when
// none), the caption (0 when none) and the gap between them when both show.
double contentWidth(double leadingWidth, double titleWidth, double spacing);

double roundHalfAwayFromZero(double value);

} // namespace TavrinButtonMetrics
