#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// What the X clipboard's targets mean to the program (see Pasteboard.h).

// The program's name for an X target: the text, image, file-list and
// rich-text targets folded into pasteboardType's names, the selection
// protocol's own targets (TARGETS, MULTIPLE, TIMESTAMP, …) and the legacy
// Latin-1 text targets dropped, anything else passed through as written.
std::optional<std::string> clipboardTypeForTarget(std::string_view target);

// The program's types for an owner's target list, in the owner's order,
// each once.
std::vector<std::string> clipboardTypes(const std::vector<std::string>& targets);

// The text target to ask for among `targets`: the first of
// "text/plain;charset=utf-8", "UTF8_STRING", "text/plain" that is offered;
// none when none is.
std::optional<std::string> preferredTextTarget(const std::vector<std::string>& targets);
// The file-list target to ask for: "text/uri-list", else
// "x-special/gnome-copied-files"; none when neither is offered.
std::optional<std::string> preferredFileListTarget(const std::vector<std::string>& targets);

// The local files named by a file list's bytes, as absolute paths, in
// order: "text/uri-list" lines (comments skipped) or, with `gnomeCopiedFiles`,
// the lines after its leading "copy"/"cut". Only "file:" addresses whose host
// is empty, "localhost" or `hostName` count; percent escapes are decoded, and
// a path that decodes to a NUL or is not absolute is left out.
std::vector<std::string> localFilePaths(std::string_view bytes, std::string_view hostName,
                                        bool gnomeCopiedFiles = false);

// Whether a file list's bytes name any file ("file:" addresses, local or
// not). A browser offers a copied link as a "text/uri-list" of web
// addresses: that is a link, not a copy of files.
bool listNamesFiles(std::string_view bytes, bool gnomeCopiedFiles = false);

// Text received as UTF-8: returned as it is when valid; otherwise each byte
// that breaks the encoding becomes U+FFFD, so what reaches the history is
// always valid UTF-8.
std::string clipboardText(std::string_view bytes);

} // namespace platform
