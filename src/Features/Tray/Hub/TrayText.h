#pragma once

#include <cstdint>
#include <string>

// The tray's two texts that depend on a number of files, each with its own
// wording for exactly one. Any thread: only table lookups.
namespace TrayText {

// How many files a drop put on the shelf (0 included).
std::string added(std::int64_t count);
// How many files the shelf holds; an empty shelf has a text of its own.
std::string count(std::int64_t count);

} // namespace TrayText
