/*
 * Translates between the target names an X clipboard owner offers and the program's own types, and
 * reads the bytes those targets deliver. One side works on names alone: folding them into types,
 * or picking the best text or file-list target to request. The other side takes the bytes
 * received, turning file lists into local paths and text into valid UTF-8. Both file-list readers
 * share one line walker, so they agree on what counts as an entry. Nothing here keeps state
 * between calls.
 */
#include "Platform/Linux/ClipboardTargets.h"

#include "Platform/Hex.h"
#include "Platform/Pasteboard.h"
#include "Platform/Utf8.h"

#include <algorithm>
#include <array>
#include <utility>

namespace platform {
namespace {

// The order is the preference preferredTextTarget follows; clipboardTypeForTarget only tests
// membership.
constexpr std::array<std::string_view, 3> kTextTargets{"text/plain;charset=utf-8", "UTF8_STRING",
                                                       "text/plain"};

// Targets that describe the transfer, not the content, and text targets
// that only repeat the UTF-8 text in an older encoding.
constexpr std::array<std::string_view, 12> kDropped{
    "TARGETS",       "MULTIPLE", "TIMESTAMP", "SAVE_TARGETS",  "DELETE",
    "INCR",          "STRING",   "TEXT",      "COMPOUND_TEXT", "text/plain;charset=ISO-8859-1",
    "_QT_SELECTION", "CLIPBOARD"};

// Only `text` is folded, and only A to Z, so `prefix` must be given in lower case.
bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        const char a = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (a != prefix[i])
            return false;
    }
    return true;
}

std::optional<std::string> localPath(std::string_view uri, std::string_view hostName) {
    if (!startsWithIgnoringCase(uri, "file:"))
        return std::nullopt;
    std::string_view rest = uri.substr(5);
    if (rest.starts_with("//")) {
        rest.remove_prefix(2);
        const auto slash = rest.find('/');
        if (slash == std::string_view::npos)
            return std::nullopt;
        const std::string_view host = rest.substr(0, slash);
        if (!host.empty() && host != "localhost" && (hostName.empty() || host != hostName))
            return std::nullopt;
        rest.remove_prefix(slash);
    }
    // A query or fragment is no part of a file's name.
    rest = rest.substr(0, rest.find_first_of("?#"));
    // Decoding after the cut keeps escaped marks in the name: "/a%23b?x" is cut to "/a%23b" and
    // becomes "/a#b".
    auto path = percentDecoded(rest);
    if (!path || path->empty() || path->front() != '/' || path->find('\0') != std::string::npos)
        return std::nullopt;
    return path;
}

} // namespace

std::optional<std::string> clipboardTypeForTarget(std::string_view target) {
    if (target.empty() || std::find(kDropped.begin(), kDropped.end(), target) != kDropped.end())
        return std::nullopt;
    if (std::find(kTextTargets.begin(), kTextTargets.end(), target) != kTextTargets.end())
        return std::string(pasteboardType::plainText);
    if (target == "x-special/gnome-copied-files")
        return std::string(pasteboardType::fileURL);
    if (target == "text/richtext")
        return std::string(pasteboardType::rtf);
    return std::string(target);
}

std::vector<std::string> clipboardTypes(const std::vector<std::string>& targets) {
    std::vector<std::string> types;
    for (const auto& target : targets) {
        auto type = clipboardTypeForTarget(target);
        // Several targets fold into one type, so "UTF8_STRING" followed by "text/plain" gives a
        // single entry, at the place of the first.
        if (type && std::find(types.begin(), types.end(), *type) == types.end())
            types.push_back(std::move(*type));
    }
    return types;
}

std::optional<std::string> preferredTextTarget(const std::vector<std::string>& targets) {
    // Looping over the candidates outside makes our preference win over the owner's order:
    // {"text/plain", "UTF8_STRING"} gives "UTF8_STRING".
    for (const auto candidate : kTextTargets)
        if (std::find(targets.begin(), targets.end(), candidate) != targets.end())
            return std::string(candidate);
    return std::nullopt;
}

std::optional<std::string> preferredFileListTarget(const std::vector<std::string>& targets) {
    for (const std::string_view candidate : {"text/uri-list", "x-special/gnome-copied-files"})
        if (std::find(targets.begin(), targets.end(), candidate) != targets.end())
            return std::string(candidate);
    return std::nullopt;
}

namespace {

// Calls `each` with every entry of a file list: its lines without the line
// ends, comments and empty lines, and gnome-copied-files' leading verb.
template <class Each> void forEachListEntry(std::string_view bytes, bool gnomeCopiedFiles, Each each) {
    bool first = true;
    while (!bytes.empty()) {
        const auto end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        // A last line without a line feed leaves `end` at npos; emptying `bytes` then is what ends
        // the loop.
        bytes = end == std::string_view::npos ? std::string_view{} : bytes.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // Cleared before any skip, so a verb counts only on the very first line, even if that line
        // is blank or a comment.
        const bool isFirst = std::exchange(first, false);
        if (gnomeCopiedFiles && isFirst && (line == "copy" || line == "cut"))
            continue;
        if (line.empty() || line.front() == '#')
            continue;
        each(line);
    }
}

} // namespace

std::vector<std::string> localFilePaths(std::string_view bytes, std::string_view hostName,
                                        bool gnomeCopiedFiles) {
    std::vector<std::string> paths;
    forEachListEntry(bytes, gnomeCopiedFiles, [&](std::string_view line) {
        // An entry that is not a local file is skipped without failing the rest of the list;
        // duplicates are kept.
        if (auto path = localPath(line, hostName))
            paths.push_back(std::move(*path));
    });
    return paths;
}

bool listNamesFiles(std::string_view bytes, bool gnomeCopiedFiles) {
    bool names = false;
    forEachListEntry(bytes, gnomeCopiedFiles,
                     [&](std::string_view line) { names = names || startsWithIgnoringCase(line, "file:"); });
    return names;
}

std::string clipboardText(std::string_view bytes) {
    if (isValidUtf8(bytes))
        return std::string(bytes);
    std::string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        // The longest valid sequence starting here, else one replaced byte.
        std::size_t taken = 0;
        // Four bytes is the longest UTF-8 character, though a window may also hold several shorter
        // ones. In "a\xFF" the windows shrink to "a", then 0xFF fits none and is replaced. A
        // character cut short at the end, "\xE2\x82", gives two replacements, one per byte.
        for (std::size_t length = 4; length >= 1; --length) {
            if (i + length <= bytes.size() && isValidUtf8(bytes.substr(i, length))) {
                taken = length;
                break;
            }
        }
        if (taken == 0) {
            out += "\xEF\xBF\xBD";
            // Moving on by a single byte lets a valid character right after the bad one survive.
            ++i;
        } else {
            out.append(bytes.substr(i, taken));
            i += taken;
        }
    }
    return out;
}

} // namespace platform
