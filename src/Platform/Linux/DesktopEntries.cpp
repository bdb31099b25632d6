#include "Platform/Linux/DesktopEntries.h"

#include "Platform/ApplicationIdentifiers.h"
#include "Platform/Files.h"

#include <algorithm>
#include <map>
#include <set>
#include <system_error>

namespace platform {

namespace {

// Entries are a few kilobytes; anything far larger is not one.
constexpr std::size_t kEntryReadLimit = 256u * 1024u;
// Vendors nest entries one or two folders deep; a deeper tree is a mistake or a loop.
constexpr int kMaximumFolderDepth = 4;

std::string_view trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// The escapes of string values: \s \n \t \r \\; any other backslash stays.
std::string unescapedString(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size()) {
            switch (value[i + 1]) {
            case 's':
                out.push_back(' ');
                ++i;
                continue;
            case 'n':
                out.push_back('\n');
                ++i;
                continue;
            case 't':
                out.push_back('\t');
                ++i;
                continue;
            case 'r':
                out.push_back('\r');
                ++i;
                continue;
            case '\\':
                out.push_back('\\');
                ++i;
                continue;
            default:
                break;
            }
        }
        out.push_back(value[i]);
    }
    return out;
}

bool isTrue(const std::map<std::string, std::string, std::less<>>& keys, std::string_view key) {
    const auto found = keys.find(key);
    return found != keys.end() && found->second == "true";
}

std::string valueOf(const std::map<std::string, std::string, std::less<>>& keys, std::string_view key) {
    const auto found = keys.find(key);
    return found == keys.end() ? std::string() : unescapedString(found->second);
}

} // namespace

std::map<std::string, std::string, std::less<>> keyFileGroup(std::string_view text, std::string_view group) {
    std::map<std::string, std::string, std::less<>> keys;
    bool inGroup = false;
    std::size_t start = 0;
    while (start <= text.size()) {
        auto end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const auto line = trimmed(text.substr(start, end - start));
        start = end + 1;
        if (line.empty() || line.front() == '#') {
            continue;
        }
        if (line.front() == '[') {
            inGroup = line.size() == group.size() + 2 && line.back() == ']' &&
                      line.substr(1, group.size()) == group;
            continue;
        }
        if (!inGroup) {
            continue;
        }
        const auto equals = line.find('=');
        if (equals == std::string_view::npos) {
            continue;
        }
        const auto key = trimmed(line.substr(0, equals));
        // A repeated key is an error in the file; the first one stands.
        keys.emplace(std::string(key), std::string(trimmed(line.substr(equals + 1))));
    }
    return keys;
}

std::optional<DesktopEntry> parseDesktopEntry(std::string_view text,
                                              const std::vector<std::string>& languages) {
    const auto keys = keyFileGroup(text, "Desktop Entry");
    if (valueOf(keys, "Type") != "Application" || isTrue(keys, "Hidden")) {
        return std::nullopt;
    }
    DesktopEntry entry;
    entry.name = valueOf(keys, "Name");
    for (const auto& language : languages) {
        const auto localized = valueOf(keys, "Name[" + language + "]");
        if (!localized.empty()) {
            entry.name = localized;
            break;
        }
    }
    if (entry.name.empty()) {
        return std::nullopt;
    }
    entry.exec = valueOf(keys, "Exec");
    entry.icon = valueOf(keys, "Icon");
    entry.startupWMClass = valueOf(keys, "StartupWMClass");
    entry.noDisplay = isTrue(keys, "NoDisplay");
    entry.terminal = isTrue(keys, "Terminal");
    const auto categories = valueOf(keys, "Categories");
    for (std::size_t from = 0; from < categories.size();) {
        const auto semicolon = std::min(categories.find(';', from), categories.size());
        if (semicolon > from) {
            entry.categories.push_back(categories.substr(from, semicolon - from));
        }
        from = semicolon + 1;
    }
    return entry;
}

std::optional<std::vector<std::string>>
terminalCommand(const std::vector<std::string>& arguments, const std::optional<std::string>& terminalVariable,
                const std::function<bool(std::string_view)>& installed) {
    struct Terminal final {
        std::string_view program;
        // What comes between the terminal and the command; none for those
        // that take the command as their own arguments.
        std::vector<std::string_view> before;
    };
    static const std::vector<Terminal> known{
        {"xdg-terminal-exec", {}},
        {"x-terminal-emulator", {"-e"}},
        {"gnome-terminal", {"--"}},
        {"konsole", {"-e"}},
        {"xfce4-terminal", {"-x"}},
        {"mate-terminal", {"-x"}},
        {"kitty", {}},
        {"alacritty", {"-e"}},
        {"foot", {}},
        {"xterm", {"-e"}},
    };
    if (arguments.empty()) {
        return std::nullopt;
    }
    const auto command = [&arguments](std::string_view program, const std::vector<std::string_view>& before) {
        std::vector<std::string> out{std::string(program)};
        out.insert(out.end(), before.begin(), before.end());
        out.insert(out.end(), arguments.begin(), arguments.end());
        return out;
    };
    if (terminalVariable && !terminalVariable->empty() && installed(*terminalVariable)) {
        return command(*terminalVariable, {"-e"});
    }
    for (const auto& terminal : known) {
        if (installed(terminal.program)) {
            return command(terminal.program, terminal.before);
        }
    }
    return std::nullopt;
}

std::vector<std::string> desktopEntryLanguages(std::string_view locale) {
    const auto at = locale.find('@');
    const auto modifier = at == std::string_view::npos ? std::string_view() : locale.substr(at + 1);
    auto base = locale.substr(0, at);
    base = base.substr(0, base.find('.'));
    const auto underscore = base.find('_');
    const auto lang = base.substr(0, underscore);
    const auto country =
        underscore == std::string_view::npos ? std::string_view() : base.substr(underscore + 1);
    if (lang.empty() || lang == "C" || lang == "POSIX") {
        return {};
    }
    std::vector<std::string> keys;
    const std::string l(lang);
    if (!country.empty() && !modifier.empty()) {
        keys.push_back(l + "_" + std::string(country) + "@" + std::string(modifier));
    }
    if (!country.empty()) {
        keys.push_back(l + "_" + std::string(country));
    }
    if (!modifier.empty()) {
        keys.push_back(l + "@" + std::string(modifier));
    }
    keys.push_back(l);
    return keys;
}

std::optional<std::vector<std::string>> splitExecLine(std::string_view exec) {
    std::vector<std::string> arguments;
    std::string current;
    bool started = false;
    bool quoted = false;
    auto finish = [&] {
        if (started) {
            arguments.push_back(std::move(current));
        }
        current.clear();
        started = false;
    };
    for (std::size_t i = 0; i < exec.size(); ++i) {
        const char c = exec[i];
        if (c == '%') {
            if (i + 1 >= exec.size()) {
                return std::nullopt;
            }
            if (exec[++i] == '%') {
                current.push_back('%');
                started = true;
            }
            // Every other field code stands for files, addresses or the
            // entry itself, none of which an application is opened with here.
            continue;
        }
        if (quoted) {
            if (c == '"') {
                quoted = false;
            } else if (c == '\\' && i + 1 < exec.size() &&
                       std::string_view("\"`$\\").find(exec[i + 1]) != std::string_view::npos) {
                current.push_back(exec[++i]);
            } else {
                current.push_back(c);
            }
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\n') {
            finish();
        } else if (c == '"') {
            quoted = true;
            started = true;
        } else if (c == '\\' || c == '\'' || c == '`') {
            // Quoting characters outside double quotes mean the line was
            // written for a shell; its arguments cannot be known for sure.
            return std::nullopt;
        } else {
            current.push_back(c);
            started = true;
        }
    }
    if (quoted) {
        return std::nullopt;
    }
    finish();
    if (arguments.empty()) {
        return std::nullopt;
    }
    return arguments;
}

std::vector<std::filesystem::path> applicationDirectories(const std::optional<std::string>& dataHome,
                                                          const std::optional<std::string>& dataDirs,
                                                          const std::filesystem::path& home) {
    std::vector<std::filesystem::path> directories;
    // Relative paths are invalid in these variables and are ignored.
    if (dataHome && !dataHome->empty() && dataHome->front() == '/') {
        directories.push_back(std::filesystem::path(*dataHome) / "applications");
    } else {
        directories.push_back(home / ".local/share/applications");
    }
    const std::string dirs = dataDirs && !dataDirs->empty() ? *dataDirs : "/usr/local/share:/usr/share";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        auto end = dirs.find(':', start);
        if (end == std::string::npos) {
            end = dirs.size();
        }
        const auto dir = dirs.substr(start, end - start);
        start = end + 1;
        if (!dir.empty() && dir.front() == '/') {
            auto path = std::filesystem::path(dir) / "applications";
            if (std::find(directories.begin(), directories.end(), path) == directories.end()) {
                directories.push_back(std::move(path));
            }
        }
    }
    return directories;
}

std::vector<DesktopEntry> readDesktopEntries(const std::vector<std::filesystem::path>& directories,
                                             const std::vector<std::string>& languages) {
    std::vector<DesktopEntry> entries;
    std::set<std::string> seen;
    for (const auto& directory : directories) {
        std::error_code error;
        std::filesystem::recursive_directory_iterator it(
            directory, std::filesystem::directory_options::skip_permission_denied, error);
        if (error) {
            continue;
        }
        std::vector<std::filesystem::path> files;
        for (const std::filesystem::recursive_directory_iterator end; it != end; it.increment(error)) {
            if (error) {
                break;
            }
            if (it.depth() >= kMaximumFolderDepth) {
                it.disable_recursion_pending();
            }
            if (it->path().extension() == ".desktop" && !it->is_directory(error)) {
                files.push_back(it->path());
            }
        }
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            auto relative = file.lexically_relative(directory).string();
            relative.resize(relative.size() - std::string_view(".desktop").size());
            std::replace(relative.begin(), relative.end(), '/', '-');
            if (!isValidDesktopFileId(relative) || !seen.insert(relative).second) {
                continue;
            }
            auto text = files::readFile(file, kEntryReadLimit);
            if (!text) {
                continue;
            }
            auto entry = parseDesktopEntry(text.value(), languages);
            if (!entry) {
                continue;
            }
            entry->id = relative;
            entry->path = file;
            entries.push_back(std::move(*entry));
        }
    }
    return entries;
}

std::optional<WindowClass> parseWindowClass(std::string_view property) {
    const auto first = property.find('\0');
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    const auto rest = property.substr(first + 1);
    const auto second = rest.find('\0');
    // The last NUL is sometimes left out.
    const auto className = rest.substr(0, second);
    if (className.empty()) {
        return std::nullopt;
    }
    return WindowClass{std::string(property.substr(0, first)), std::string(className)};
}

namespace {

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto lower = [](char c) {
                   return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
               };
               return lower(x) == lower(y);
           });
}

} // namespace

std::optional<std::string> desktopIdForWindowClass(const WindowClass& window,
                                                   const std::vector<DesktopEntry>& entries) {
    for (const auto& entry : entries) {
        if (!entry.startupWMClass.empty() &&
            (entry.startupWMClass == window.className || entry.startupWMClass == window.instance)) {
            return entry.id;
        }
    }
    auto names = [&](std::string_view candidate) {
        return !candidate.empty() &&
               (equalsIgnoringAsciiCase(candidate, window.className) ||
                (!window.instance.empty() && equalsIgnoringAsciiCase(candidate, window.instance)));
    };
    for (const auto& entry : entries) {
        if (names(entry.id)) {
            return entry.id;
        }
    }
    for (const auto& entry : entries) {
        const auto dot = entry.id.rfind('.');
        if (dot != std::string::npos && names(std::string_view(entry.id).substr(dot + 1))) {
            return entry.id;
        }
    }
    return std::nullopt;
}

} // namespace platform
