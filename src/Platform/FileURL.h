#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The text form of a local file's address, "file://" followed by the
// absolute path with every byte outside the unreserved set and "/"
// percent-escaped, so any name survives (also one that is not UTF-8). Safe
// on any thread.

// The address of an absolute path, as given (not standardized).
std::string fileURLString(const std::filesystem::path& path);

// The path an address names: "file://" then an absolute path, optionally
// after the host "localhost"; none for another scheme or host, a relative
// path, a query or fragment, a cut-short or non-hexadecimal escape, or an
// escaped NUL byte.
std::optional<std::filesystem::path> pathFromFileURL(std::string_view url);

} // namespace platform
