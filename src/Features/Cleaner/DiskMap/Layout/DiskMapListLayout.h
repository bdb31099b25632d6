#pragma once

#include <cstdint>

// The sizes of the disk map's list rows, and how full a row's bar is. Pure.
namespace DiskMapListLayout {

inline constexpr double kInset = 4;
inline constexpr double kRowHeight = 38;
inline constexpr double kRowPadding = 10;
inline constexpr double kSpacing = 10;
inline constexpr double kCornerRadius = 12;
inline constexpr double kIconSize = 20;
inline constexpr double kMinimumGap = 8;
inline constexpr double kBarWidth = 140;
inline constexpr double kBarHeight = 4;
inline constexpr double kSizeWidth = 84;
inline constexpr double kShareWidth = 52;

// The bar measures a row against the folder listed (the share text measures
// it against home): 0...1, empty for a folder of no bytes, full for a child
// counted larger than the folder it was sized in.
inline double barValue(std::int64_t bytes, std::int64_t folderBytes) {
    if (folderBytes < 1) {
        return 0;
    }
    const double value = static_cast<double>(bytes) / static_cast<double>(folderBytes);
    return value <= 0 ? 0 : (value > 1 ? 1 : value);
}

} // namespace DiskMapListLayout
