#pragma once

#include "Features/Clipboard/Models/ImageClipItem.h"
#include "Platform/ImageCodec.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The files of the image history and the preparation of what goes into them.
//
// Preparing turns the bytes of a copied image into what the history keeps: a
// PNG without personal metadata, at most 8,192 pixels on its longest side and
// within a byte budget, a thumbnail of at most 240 pixels and the SHA-256 of
// the stored PNG. A clean PNG within the size limit is kept byte for byte;
// everything else is decoded upright and written anew from its pixels alone.
// Preparing touches no file and may run on any thread.
//
// Filing keeps two files per entry in one folder, "<ID>.png" and
// "<ID>-mini.png" (0600, the folder 0700). The folder is opened once per
// operation without following a link, and every step names its entries
// relative to that opened folder, so a link put in the folder's place, or a
// folder of another user, is never written into nor swept; entries are
// unlinked themselves (a link goes, never what it points at) and a folder
// found inside is never emptied. Writes are atomic: a reader, or a restart
// after the saver was killed, finds the old file or the new one, and what a
// killed write left behind is an orphan for the next sweep.
//
// The store holds only the folder's location; copies may be used from any
// thread. The history service prepares and writes in the background and
// deletes and sweeps on the main thread.
class ClipboardImageStore final {
public:
    struct Prepared {
        std::vector<std::uint8_t> png;
        // PNG-encoded.
        std::vector<std::uint8_t> thumbnail;
        int pixelWidth = 0;
        int pixelHeight = 0;
        // SHA-256 of `png`, 64 lower-case hexadecimal digits.
        std::string hash;
    };

    // The largest copy that is looked at: 100 MiB.
    static constexpr std::int64_t kMaxInputBytes = 104'857'600;
    static constexpr int kMaxStoredSide = 8'192;
    // The longest side tried once a stored PNG exceeds the byte budget.
    static constexpr int kBudgetSide = 2'560;
    static constexpr int kThumbnailSide = 240;

    explicit ClipboardImageStore(std::filesystem::path directory);

    const std::filesystem::path& directory() const { return directory_; }

    // None when the image is refused: empty or above kMaxInputBytes, not an
    // image the codec reads, no positive size, beyond the codec's pixel
    // limit, a failed decode or encode, or a PNG still above `maxBytes` once
    // downsized to kBudgetSide.
    static std::optional<Prepared> prepare(const platform::ImageCodec& codec,
                                           std::span<const std::uint8_t> data, std::int64_t maxBytes);

    // True when both files are in place with their permissions; on any
    // failure neither file of `item` is left. The folder is made (0700) when
    // missing and narrowed to 0700 when it exists; it is never written when
    // it is a link or not the current user's.
    bool write(const Prepared& prepared, const ImageClipItem& item) const;
    // Removes both files of `item`; failures (files already gone) are ignored.
    void deleteFiles(const ImageClipItem& item) const;
    // Removes every entry of the folder, hidden ones too, whose name is not a
    // file name of one of `keeping`. A missing or unlistable folder, a link
    // in its place or a folder of another user: nothing happens.
    void removeOrphanFiles(const std::vector<ImageClipItem>& keeping) const;
    // The names in the folder; none when it is missing, cannot be listed, is
    // a link or is not the current user's.
    std::optional<std::vector<std::string>> listFiles() const;
    // Reads one file of the folder (a regular file, not through a link), at
    // most `limit` bytes; none otherwise.
    std::optional<std::vector<std::uint8_t>> readFile(const std::string& name, std::size_t limit) const;

    // Whether a PNG carries personal metadata: a text chunk naming its
    // author, comment, description, title, copyright, software or creation
    // time; raw EXIF, IPTC or XMP profiles; or an eXIf chunk with a GPS or
    // IPTC block, camera, software, date, artist, copyright, host or
    // description fields, or any EXIF field beyond pixel size and colour
    // space. A chunk structure that cannot be read counts as personal, so
    // the image is re-encoded rather than kept as it came. Pure.
    static bool hasPersonalMetadata(std::span<const std::uint8_t> png);
    // The bytes begin with the PNG signature.
    static bool isPNG(std::span<const std::uint8_t> data);

private:
    std::filesystem::path directory_;
};
