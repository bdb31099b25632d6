/*
 * Works out the user's directories from environment variables, with fixed fallbacks. The base
 * directories share baseDir(), which falls back on a folder under home(); userFolder() tries the
 * environment, then user-dirs.dirs under configHome(), then a default name under home(). No result
 * is cached, so each call looks its variables up again through env_. Paths are only computed here:
 * none is created or checked for existence.
 */
#include "Platform/Linux/XdgStandardPaths.h"

#include "Platform/Files.h"

#include <cstdlib>
#include <optional>
#include <pwd.h>
#include <unistd.h>

namespace platform {

namespace fs = std::filesystem;

EnvironmentLookup processEnvironment() {
    return [](const std::string& name) { return files::environmentValue(name); };
}

XdgStandardPaths::XdgStandardPaths(EnvironmentLookup env) : env_(std::move(env)) {}

// An empty HOME counts as unset. The account database is asked next, for the effective user, and
// the root directory is the last resort, so callers always get a path to build on.
fs::path XdgStandardPaths::home() const {
    if (auto h = env_("HOME"); h && !h->empty()) {
        return fs::path(*h);
    }
    if (const passwd* pw = ::getpwuid(::geteuid()); pw != nullptr && pw->pw_dir != nullptr) {
        return fs::path(pw->pw_dir);
    }
    return fs::path("/");
}

// With XDG_CONFIG_HOME set to "conf", the value is passed over and the result is .config under the
// home directory.
fs::path XdgStandardPaths::baseDir(const char* variable, const char* fallback) const {
    // The XDG rules ignore relative values.
    if (auto v = env_(variable); v && !v->empty() && fs::path(*v).is_absolute()) {
        return fs::path(*v);
    }
    return home() / fallback;
}

fs::path XdgStandardPaths::configHome() const {
    return baseDir("XDG_CONFIG_HOME", ".config");
}
fs::path XdgStandardPaths::stateHome() const {
    return baseDir("XDG_STATE_HOME", ".local/state");
}
fs::path XdgStandardPaths::applicationSupport() const {
    return baseDir("XDG_DATA_HOME", ".local/share");
}
fs::path XdgStandardPaths::caches() const {
    return baseDir("XDG_CACHE_HOME", ".cache");
}

// Follows the same rule for relative values as baseDir(), but the fallback does not depend on the
// home directory.
fs::path XdgStandardPaths::temporary() const {
    if (auto t = env_("TMPDIR"); t && !t->empty() && fs::path(*t).is_absolute()) {
        return fs::path(*t);
    }
    return fs::path("/tmp");
}

namespace {

// The quoted value at the start of `text`, with the shell's backslash escapes
// undone (xdg-user-dirs-update writes `\"`, `\\`, `\$` and `` \` ``);
// none without a closing quote. What follows the quote is not read.
std::optional<std::string> quotedValue(std::string_view text) {
    if (text.empty() || text.front() != '"') {
        return std::nullopt;
    }
    std::string value;
    for (std::size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            return value;
        }
        // The backslash is dropped and the next character taken as it is, so an escaped quote does
        // not end the value: "a\"b" gives a"b.
        if (c == '\\' && i + 1 < text.size()) {
            ++i;
        }
        value.push_back(text[i]);
    }
    return std::nullopt;
}

} // namespace

std::map<std::string, fs::path> XdgStandardPaths::parseUserDirs(std::string_view text, const fs::path& home) {
    std::map<std::string, fs::path> out;
    std::size_t pos = 0;
    // The last line may lack a newline. For the three characters a, newline, b, the second round
    // sets end to 3 and pos to 4, which ends the loop.
    while (pos <= text.size()) {
        auto end = text.find('\n', pos);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) {
            line.remove_prefix(1);
        }
        if (line.empty() || line.front() == '#') {
            continue;
        }
        const auto eq = line.find('=');
        if (eq == std::string_view::npos || eq == 0) {
            continue;
        }
        const std::string name(line.substr(0, eq));
        // The quote must follow the equals sign directly, as in a shell assignment; a space there
        // makes the line one to skip.
        const auto value = quotedValue(line.substr(eq + 1));
        if (!value) {
            continue;
        }
        // Only "$HOME", "$HOME/…" or an absolute path: the file is meant to be
        // sourced by a shell, and anything else would need one to mean a thing.
        std::string expanded;
        // The slash is part of the test so that "$HOMEwork" is not taken for the home directory.
        // Dropping the 5 characters of "$HOME" turns "$HOME/Music" into "/home/u/Music" for the
        // home "/home/u".
        if (*value == "$HOME" || value->starts_with("$HOME/")) {
            expanded = home.string() + value->substr(5);
        } else if (!value->empty() && value->front() == '/') {
            expanded = *value;
        } else {
            continue;
        }
        auto path = fs::path(expanded).lexically_normal();
        // A trailing slash survives normalisation as an empty file name, so "/data/music/" is cut
        // to "/data/music". The root has no relative part and stays "/".
        if (!path.has_filename() && path.has_relative_path()) {
            path = path.parent_path();
        }
        // A variable set twice keeps its last value, as it would in a shell.
        out[name] = path;
    }
    return out;
}

fs::path XdgStandardPaths::userFolder(UserFolder folder) const {
    // The Downloads values are preset, so that case has nothing to assign.
    const char* variable = "XDG_DOWNLOAD_DIR";
    const char* fallback = "Downloads";
    switch (folder) {
    case UserFolder::Desktop:
        variable = "XDG_DESKTOP_DIR";
        fallback = "Desktop";
        break;
    case UserFolder::Documents:
        variable = "XDG_DOCUMENTS_DIR";
        fallback = "Documents";
        break;
    case UserFolder::Downloads:
        break;
    case UserFolder::Music:
        variable = "XDG_MUSIC_DIR";
        fallback = "Music";
        break;
    case UserFolder::Pictures:
        variable = "XDG_PICTURES_DIR";
        fallback = "Pictures";
        break;
    case UserFolder::Movies:
        variable = "XDG_VIDEOS_DIR";
        fallback = "Videos";
        break;
    }
    if (auto v = env_(variable); v && !v->empty() && fs::path(*v).is_absolute()) {
        return fs::path(*v);
    }
    // If the file gives no text, or has no usable line for this variable, the default name below
    // applies.
    if (auto text = files::readFile(configHome() / "user-dirs.dirs", 256 * 1024)) {
        const auto dirs = parseUserDirs(*text, home());
        if (auto it = dirs.find(variable); it != dirs.end()) {
            return it->second;
        }
    }
    return home() / fallback;
}

} // namespace platform
