#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform::mpris {

// Largest cover file the adapter reads.
inline constexpr std::size_t kMaxArtworkBytes = 5u * 1024u * 1024u;

// The local path a cover address names: only "file:" addresses on this
// machine (no host, or "localhost"), percent-decoded; none for every other
// scheme, a host, a relative path or an encoded zero byte. The adapter never
// goes to the network: web covers are fetched by the application itself.
std::optional<std::string> localArtworkPath(std::string_view url);

// The bytes of the cover at `path`, as standard Base64: a regular, non-empty
// file of at most `maxBytes` outside the kernel's file systems (/proc, /sys
// and their kind), checked before it is opened, so a FIFO or a device is
// never opened, and again after. None otherwise.
std::optional<std::string> readLocalArtwork(const std::string& path, std::size_t maxBytes = kMaxArtworkBytes);

// The cover of one player, read again only when its address or the file
// there (device, inode, size, change time) differs from the last read, so a
// player that repeats its metadata does not make the adapter reread its cover.
class ArtworkReader final {
public:
    std::optional<std::string> artwork(const std::optional<std::string>& url);

private:
    std::string key_;
    std::optional<std::string> artwork_;
};

} // namespace platform::mpris
