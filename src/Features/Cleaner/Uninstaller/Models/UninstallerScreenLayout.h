/*
 * Holds the uninstaller screen's fixed measures as `inline constexpr` values, so any number of
 * source files can include it and share one definition of each. Each constant stands on its own
 * and none is computed from another, so a change to one moves no other.
 */
#pragma once

// The uninstaller screen's measures, in points.
namespace UninstallerScreenLayout {

inline constexpr double kHeaderSpacing = 14;
// Equal to `kOrphanInfoSideInset` and `kBottomBarSideInset`, also 28; to keep those edges in line,
// change all three together.
inline constexpr double kHeaderSideInset = 28;
inline constexpr double kHeaderVerticalInset = 16;
inline constexpr double kRefreshSize = 32;

inline constexpr double kSearchSpacing = 8;
inline constexpr double kSearchSideInset = 20;
inline constexpr double kSearchVerticalInset = 12;
inline constexpr double kListSpacing = 2;
inline constexpr double kListInset = 10;

// Leaves 24 points of height beyond the 28 of `kRowIconSize`; a larger icon eats into that.
inline constexpr double kRowHeight = 52;
inline constexpr double kRowSideInset = 12;
inline constexpr double kRowSpacing = 10;
inline constexpr double kRowIconSize = 28;
inline constexpr double kRowCornerRadius = 9;
inline constexpr double kRowBarWidth = 3;
inline constexpr double kRowBarInset = 10;
inline constexpr double kRowSizeSize = 12;

// With `kPanelInset` taken off both sides, 380 - 2 * 20 leaves 340 points for content.
inline constexpr double kPanelWidth = 380;
inline constexpr double kPlaceholderSpacing = 8;
inline constexpr double kPlaceholderInset = 24;
inline constexpr double kPanelSpacing = 12;
inline constexpr double kPanelInset = 20;
inline constexpr double kPanelIconSize = 40;
inline constexpr double kPanelTileSize = 40;

inline constexpr double kItemSpacing = 8;
inline constexpr double kItemListSpacing = 6;
inline constexpr double kItemTagSpacing = 6;
inline constexpr double kItemMinimumGap = 4;
inline constexpr double kItemDetailSize = 10;
inline constexpr double kItemRevealSize = 24;

inline constexpr double kOrphanInfoSideInset = 28;
inline constexpr double kOrphanInfoVerticalInset = 12;
inline constexpr double kOrphanRowInset = 4;
inline constexpr double kOrphanRowSpacing = 10;
inline constexpr double kOrphanRevealSize = 26;
inline constexpr double kBottomBarHeight = 56;
inline constexpr double kBottomBarSideInset = 28;

inline constexpr double kMessageSpacing = 10;
inline constexpr double kUndoHeight = 26;
inline constexpr double kProgressSpacing = 8;
inline constexpr double kProgressMinimumHeight = 32;
inline constexpr double kSpinnerSide = 16;

} // namespace UninstallerScreenLayout
