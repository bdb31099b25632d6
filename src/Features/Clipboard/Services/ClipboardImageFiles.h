#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

// What kind of image a copied file holds, told from its name and, when the
// name says nothing, from its first bytes. Pure.
namespace ClipboardImageFiles {

// The image's MIME type from the file's extension (any letter case); none
// for a name with no extension or one that is not an image's.
std::optional<std::string_view> typeFromName(std::string_view fileName);
// The name has no extension at all, so only the content can tell.
bool nameIsSilent(std::string_view fileName);
// The image's MIME type from the first bytes of the file (16 are enough).
std::optional<std::string_view> typeFromMagic(std::span<const std::uint8_t> head);

} // namespace ClipboardImageFiles
