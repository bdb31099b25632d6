#pragma once

#include "Core/Architecture/Installation.h"

#include <cstdint>
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace platform {
class FileBookmarks;
class FileTypes;
} // namespace platform

// One file on the tray's shelf: its address as it came with the drop, the
// name and size text the cards show, and a bookmark to find it again after
// it was renamed or moved. A plain value; may be passed between threads.
//
// Stored as one record of "fileshelf.json": "id" (upper-case UUID),
// "fileURL" ("file://" and the percent-escaped raw path bytes), "fileName",
// "fileSizeFormatted" and, when there is one, "bookmarkData" (Base64).
struct FileShelfItem final {
    // An upper-case UUID text.
    std::string id;
    // Absolute, exactly as it came (not standardized).
    std::filesystem::path fileURL;
    std::string fileName;
    std::string fileSizeFormatted;
    std::optional<std::vector<std::uint8_t>> bookmarkData;

    // An empty record, for decoding into.
    FileShelfItem() = default;
    // A new entry for the file: a fresh id, its name, its size text (the
    // zero-byte text when the size cannot be read) and a bookmark when one
    // can be made. Never fails.
    FileShelfItem(std::filesystem::path fileURL, const platform::FileBookmarks& bookmarks);
    // Every field as given (an entry rebuilt with its old id).
    FileShelfItem(std::string id, std::filesystem::path fileURL, std::string fileName,
                  std::string fileSizeFormatted, std::optional<std::vector<std::uint8_t>> bookmarkData);

    // The name a card shows for `url`: its last component, with bytes that
    // are not UTF-8 shown as U+FFFD (the address keeps them).
    static std::string displayName(const std::filesystem::path& url);
    // The size text of the file at `url` in the application's locale; none
    // when its size cannot be read (a folder, a missing file).
    static std::optional<std::string> formattedSize(const std::filesystem::path& url);

    // Whether the preview may show the file: the entry's own extension and
    // its target's are previewable ones, and the target is no program.
    // Looks at the file system on each call.
    bool isQuickLookSupported() const;
    bool isQuickLookSupported(const platform::FileTypes* types) const;
    // Whether opening the file would start a program or a script: by its own
    // extension, kind or execute bit, then by its target's. Looks at the file
    // system on each call.
    bool isExecutableOrScript() const;
    bool isExecutableOrScript(const platform::FileTypes* types) const;

    // Lower-case extensions without the dot; the two sets share none.
    static const std::set<std::string>& supportedQuickLookExtensions();
    static const std::set<std::string>& executableOrScriptExtensions();
    // MIME types whose files (or files of a type inheriting them) are programs.
    static const std::vector<std::string>& executableMimeTypes();

    // The file a link at `url` finally leads to: links resolved, then up to
    // eight more hops of a link left unresolved (a loop), each resolved in
    // turn. A path that does not exist, or a loop, ends at the last path
    // reached; never fails.
    static std::filesystem::path resolvedTarget(const std::filesystem::path& url);
    // The one-file test behind isExecutableOrScript.
    static bool isExecutableOrScript(const std::filesystem::path& url, const platform::FileTypes* types);

    // The kinds of files the predicates without an argument consult, until
    // the installation goes away; without one they go by extension and
    // execute bit alone.
    [[nodiscard]] static Installation installFileTypes(const platform::FileTypes& types);
    static const platform::FileTypes* installedFileTypes();

    friend bool operator==(const FileShelfItem&, const FileShelfItem&) = default;
};

// The record's JSON form. from_json throws on a missing or mistyped required
// key, an id that is no UUID (either case is read), an address that is no
// file URL or bookmark text that is no Base64.
void to_json(nlohmann::json& j, const FileShelfItem& item);
void to_json(nlohmann::ordered_json& j, const FileShelfItem& item);
void from_json(const nlohmann::json& j, FileShelfItem& item);
