#pragma once

#include "Platform/Geometry.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The pure side of a card's mouse host: when a press is a click, which files
// a drag carries and how their images stack, and what a drag hands over.
namespace ShelfDragRules {

// A release at most this far (straight line) from its press is a click;
// a movement farther away starts a drag.
inline constexpr double clickTolerance = 4;
inline constexpr double dragImageSide = 64;
inline constexpr double dragImageOffset = 6;
inline constexpr double dragImageCornerRadius = 10;
inline constexpr double dragImageIconInset = 10;
inline constexpr int dragImageMaxPixels = 128;

bool isClick(platform::Point pressedAt, platform::Point releasedAt);

// The files a drag from a card carries: the whole selection, in its order,
// when the card's own file is part of it (compared as normalized paths),
// else the card's file alone.
std::vector<std::filesystem::path> dragURLs(const std::filesystem::path& cardURL,
                                            const std::vector<std::filesystem::path>& selectedURLs);

// The frame of the image of the `index`-th dragged file, in the host's
// coordinates: a diagonal stack from its origin.
platform::Rect dragImageFrame(std::size_t index);

// Whether the drag image is made from the file itself (by its extension, in
// any case) rather than from its icon.
bool drawsImageOfFile(const std::filesystem::path& fileURL);

// The "x-special/gnome-copied-files" payload for `urls`: "copy", then one
// file URL a line, so a file manager pastes copies.
std::string gnomeCopiedFiles(const std::vector<std::filesystem::path>& urls);
// The "text/uri-list" payload: one file URL a line, each ended by CR LF.
std::string uriList(const std::vector<std::filesystem::path>& urls);

} // namespace ShelfDragRules
