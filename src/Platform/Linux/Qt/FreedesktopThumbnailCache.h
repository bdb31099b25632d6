#pragma once

#include <QImage>
#include <QString>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The desktop's shared thumbnail folder ($XDG_CACHE_HOME/thumbnails): one
// PNG per file under each size's folder, named by the MD5 of the file's URI
// and valid only while its "Thumb::URI" and "Thumb::MTime" texts still name
// that file as it is now. Any thread; reads only.
class FreedesktopThumbnailCache final {
public:
    struct Flavor {
        const char* folder;
        int side;
    };
    static constexpr Flavor kFlavors[] = {{"normal", 128}, {"large", 256}, {"x-large", 512}};

    explicit FreedesktopThumbnailCache(std::filesystem::path root) : root_(std::move(root)) {}

    // The file's URI as the desktop's thumbnailers write it: "file://" and
    // the path's bytes, percent-encoding all but letters, digits and
    // "!$&'()*+,-./:=@_~" (GLib's way; the name of the PNG hashes this text).
    static std::string thumbnailURI(const std::filesystem::path& file);
    // The folders to look in for a preview of `neededSide` pixels: the
    // smallest that is large enough first, then the larger, then the smaller.
    static std::vector<Flavor> flavorsFor(int neededSide);
    std::filesystem::path thumbnailPath(const std::string& uri, const Flavor& flavor) const;

    // A valid preview of `file`, modified at `mtime` (seconds), at least
    // `neededSide` pixels where there is one that large; none when no
    // folder holds a valid one.
    std::optional<QImage> lookup(const std::filesystem::path& file, std::int64_t mtime, int neededSide) const;
    // Whether a thumbnailer recorded that it cannot preview the file as it is.
    bool hasFailed(const std::filesystem::path& file, std::int64_t mtime) const;

    // The image of one cached PNG when its texts match `uri` and `mtime`.
    static std::optional<QImage> readValid(const std::filesystem::path& png, const std::string& uri,
                                           std::int64_t mtime);

private:
    std::filesystem::path root_;
};

} // namespace platform
