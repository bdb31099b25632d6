/*
 * Works on names and text handed in by the caller and keeps no changing state, so its functions
 * need no call order. Key-file lookups go through keyFileValue, which leaves escapes in place;
 * desktopEntryPrograms then undoes them and has splitExecLine cut the Exec line into arguments. An
 * AppImage's identifier comes from cutting its file name at the first separator that introduces a
 * version or an architecture. The AppStream version comes from a plain text search for the first
 * release tag, not from an XML parser.
 */
#include "Platform/Linux/ApplicationPackageFiles.h"

#include "Platform/Linux/DesktopEntries.h"

#include <algorithm>

namespace platform::applicationPackageFiles {

namespace {

char lowered(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lowered(x) == lowered(y); });
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The escapes of key-file string values that a path may carry.
std::string unescaped(std::string_view value) {
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size()) {
            const char next = value[i + 1];
            const char replacement = next == 's' ? ' ' : next == 't' ? '\t' : next == '\\' ? '\\' : '\0';
            if (replacement != '\0') {
                out.push_back(replacement);
                ++i;
                continue;
            }
        }
        out.push_back(value[i]);
    }
    return out;
}

constexpr std::array<std::string_view, 10> kArchitectures = {
    "x86_64", "x86-64", "amd64", "aarch64", "arm64", "armhf", "armv7l", "i386", "i686", "x64",
};

// Where the version or the architecture starts: a separator followed by a
// digit, a "v" and a digit, or an architecture's name.
bool startsDecoration(std::string_view rest) {
    if (rest.empty()) {
        return false;
    }
    if (isDigit(rest.front())) {
        return true;
    }
    if ((rest.front() == 'v' || rest.front() == 'V') && rest.size() > 1 && isDigit(rest[1])) {
        return true;
    }
    return std::any_of(kArchitectures.begin(), kArchitectures.end(), [rest](std::string_view arch) {
        // The name must end the text or be followed by a separator: "x64.1" counts, while "x64dbg"
        // does not, so a program called "Foo-x64dbg" keeps its whole name.
        return rest.size() >= arch.size() && equalsIgnoringCase(rest.substr(0, arch.size()), arch) &&
               (rest.size() == arch.size() || rest[arch.size()] == '-' || rest[arch.size()] == '_' ||
                rest[arch.size()] == '.');
    });
}

// The attribute `name` of one XML start tag's text, quoted either way.
std::optional<std::string> attribute(std::string_view tag, std::string_view name) {
    std::size_t at = 0;
    while ((at = tag.find(name, at)) != std::string_view::npos) {
        // White space must come before the name, so that a search for "version" passes over
        // "data-version".
        const bool boundary = at > 0 && (tag[at - 1] == ' ' || tag[at - 1] == '\t' || tag[at - 1] == '\n' ||
                                         tag[at - 1] == '\r');
        auto next = at + name.size();
        while (next < tag.size() && (tag[next] == ' ' || tag[next] == '\t')) {
            ++next;
        }
        if (boundary && next < tag.size() && tag[next] == '=') {
            ++next;
            while (next < tag.size() && (tag[next] == ' ' || tag[next] == '\t')) {
                ++next;
            }
            if (next < tag.size() && (tag[next] == '"' || tag[next] == '\'')) {
                // The value ends at the same kind of quote that opened it, so the other kind may
                // appear inside.
                const auto end = tag.find(tag[next], next + 1);
                if (end == std::string_view::npos) {
                    return std::nullopt;
                }
                return std::string(tag.substr(next + 1, end - next - 1));
            }
            return std::nullopt;
        }
        at = next;
    }
    return std::nullopt;
}

} // namespace

bool hasAppImageMagic(std::string_view firstBytes) {
    // Eleven bytes are needed because offset 10 is read. The literal is split after \x7f since "E"
    // is a hexadecimal digit and would otherwise be read as part of the escape.
    return firstBytes.size() >= 11 &&
           firstBytes.substr(0, 4) == "\x7f"
                                      "ELF" &&
           firstBytes[8] == 'A' && firstBytes[9] == 'I' &&
           (firstBytes[10] == '\x01' || firstBytes[10] == '\x02');
}

std::string withoutAppImageExtension(std::string_view fileName) {
    constexpr std::string_view kExtension = ".appimage";
    // Strictly longer, so a file called just ".AppImage" keeps its name instead of becoming empty.
    if (fileName.size() > kExtension.size() &&
        equalsIgnoringCase(fileName.substr(fileName.size() - kExtension.size()), kExtension)) {
        fileName.remove_suffix(kExtension.size());
    }
    return std::string(fileName);
}

std::string appImageIdentifier(std::string_view fileName) {
    const auto stem = withoutAppImageExtension(fileName);
    // Starting at 1 keeps at least one character in the result. "Foo.Bar-v2" passes the dot, as
    // "Bar" starts no version, and is cut at the hyphen before "v2", giving "Foo.Bar".
    for (std::size_t i = 1; i < stem.size(); ++i) {
        const char c = stem[i];
        if ((c == '-' || c == '_' || c == ' ' || c == '.') &&
            startsDecoration(std::string_view(stem).substr(i + 1))) {
            return stem.substr(0, i);
        }
    }
    return stem;
}

std::optional<std::string> keyFileValue(std::string_view text, std::string_view group, std::string_view key) {
    const auto keys = keyFileGroup(text, group);
    const auto found = keys.find(key);
    if (found == keys.end()) {
        return std::nullopt;
    }
    return found->second;
}

std::vector<std::string> desktopEntryPrograms(std::string_view entryText) {
    std::vector<std::string> programs;
    if (const auto tryExec = keyFileValue(entryText, "Desktop Entry", "TryExec");
        tryExec && !tryExec->empty()) {
        // TryExec is one path, not a command line, so it is unescaped but not split: a space in it
        // belongs to the path.
        programs.push_back(unescaped(*tryExec));
    }
    const auto exec = keyFileValue(entryText, "Desktop Entry", "Exec");
    if (!exec) {
        return programs;
    }
    // Key-file escapes are undone before the line is split, because they belong to the value as a
    // whole. When splitting fails, a TryExec found above is still returned.
    const auto arguments = splitExecLine(unescaped(*exec));
    if (!arguments) {
        return programs;
    }
    auto argument = arguments->begin();
    if (argument != arguments->end() && *argument == "env") {
        ++argument;
        // "env LANG=C /opt/foo/run" gives "/opt/foo/run". An argument starting with "/" is taken
        // as the program even when its path contains "=".
        while (argument != arguments->end() && argument->find('=') != std::string::npos &&
               !argument->starts_with("/")) {
            ++argument;
        }
    }
    if (argument != arguments->end() && !argument->empty() &&
        std::find(programs.begin(), programs.end(), *argument) == programs.end()) {
        programs.push_back(*argument);
    }
    return programs;
}

std::optional<std::string> flatpakMetadataName(std::string_view metadataText) {
    auto name = keyFileValue(metadataText, "Application", "name");
    // An empty name counts as missing, so callers never receive an empty id.
    if (!name || name->empty()) {
        return std::nullopt;
    }
    return name;
}

std::optional<std::string> appStreamVersion(std::string_view xml) {
    std::size_t at = 0;
    while ((at = xml.find("<release", at)) != std::string_view::npos) {
        const auto after = at + std::string_view("<release").size();
        // Not <releases>, which only holds them.
        if (after < xml.size() && (xml[after] == ' ' || xml[after] == '\t' || xml[after] == '\n' ||
                                   xml[after] == '\r' || xml[after] == '/' || xml[after] == '>')) {
            const auto end = xml.find('>', after);
            if (end == std::string_view::npos) {
                return std::nullopt;
            }
            auto version = attribute(xml.substr(at, end - at), "version");
            if (version && !version->empty()) {
                return version;
            }
            // The first release tag decides: without a usable version the answer is none, rather
            // than the version of a later, older release.
            return std::nullopt;
        }
        // Continues behind a longer tag name such as <releases>, so the search moves forward each
        // time.
        at = after;
    }
    return std::nullopt;
}

} // namespace platform::applicationPackageFiles
