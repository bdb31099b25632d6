#pragma once

#include <string>

// The name of a notch width: the three preset widths by name, any other
// width as custom. Widths compare exactly, with no tolerance, so a width
// dragged to 541 is custom. Any thread.
namespace ZodizWidthName {

inline constexpr double compactWidth = 460;
inline constexpr double mediumWidth = 540;
inline constexpr double wideWidth = 620;

// The localized name.
std::string name(double width);

} // namespace ZodizWidthName
