#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Pure readers of the files that describe a user's removable applications:
// a Flatpak's `metadata` key file and AppStream data, an AppImage's first
// bytes and file name, and the programs a desktop entry starts. Fed with
// bytes; nothing here touches the disk.
namespace platform::applicationPackageFiles {

// Enough of a file's start to tell an AppImage: the ELF magic, then "AI" and
// the format's version (1 or 2) at offsets 8 to 10.
inline constexpr std::size_t kMagicLength = 16;
bool hasAppImageMagic(std::string_view firstBytes);

// The identifier an AppImage without a desktop entry goes by: its file name
// without the extension, the version and the architecture
// ("Foo-1.2.3-x86_64.AppImage" → "Foo"); the name without its extension when
// nothing else would be left.
std::string appImageIdentifier(std::string_view fileName);
// The file name without a ".AppImage" extension (in any letter case).
std::string withoutAppImageExtension(std::string_view fileName);

// The raw value of `key` in the group `group` of a key file (desktop entries
// and Flatpak metadata share the format); none when the group or key is
// missing. The first occurrence stands.
std::optional<std::string> keyFileValue(std::string_view text, std::string_view group, std::string_view key);

// The programs a desktop entry names: its TryExec, then the program its
// Exec runs (past an `env` and its assignments), each as written. Empty
// when the entry names none.
std::vector<std::string> desktopEntryPrograms(std::string_view entryText);

// The application id a Flatpak's `metadata` file gives ([Application]
// name=); none when it gives none.
std::optional<std::string> flatpakMetadataName(std::string_view metadataText);

// The newest release's version in AppStream data: the first <release>'s
// version attribute (releases are listed newest first); none when there is
// none.
std::optional<std::string> appStreamVersion(std::string_view xml);

} // namespace platform::applicationPackageFiles
