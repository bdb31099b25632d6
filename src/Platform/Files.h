#pragma once

#include "Platform/Expected.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// File-system operations the standard library does not offer: crash-safe
// replacement with owner-only permissions, owner checks and bounded reads.
// Every function may be called from any thread; failures come back as values.
namespace platform::files {

inline constexpr std::size_t kDefaultReadLimit = 64u * 1024u * 1024u;

enum class ReadFailure { NotFound, Unreadable, TooLarge };

struct ReadError {
    ReadFailure kind = ReadFailure::Unreadable;
    Error error;
};

Expected<std::string, ReadError> readFile(const std::filesystem::path& path,
                                          std::size_t limit = kDefaultReadLimit);

// Writes to a temporary file in the same folder, flushes it and renames it
// over the target, so readers see the old or the new content, never a mix.
Expected<void> writeFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                                   unsigned permissions = 0600);

bool setPermissions(const std::filesystem::path& path, unsigned permissions);
std::optional<unsigned> permissionsOf(const std::filesystem::path& path);

// The entry exists (a dangling symbolic link counts).
bool entryExists(const std::filesystem::path& path);

// A real folder (not a symbolic link) owned by the current user.
bool isPrivateDirectoryCandidate(const std::filesystem::path& path);

// Creates `parent/name` owner-only (0700), or takes an existing one that is a
// real folder of the current user and narrows it to 0700. When the name is
// taken by a link, a file or another user's folder, a fresh unique folder
// `parent/name-XXXXXX` is made instead. None when nothing could be created.
std::optional<std::filesystem::path> makePrivateDirectory(const std::filesystem::path& parent,
                                                          const std::string& name);

int processId();
std::filesystem::path executablePath();
std::optional<std::string> environmentValue(const std::string& name);

} // namespace platform::files
