#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// An installed application as its XDG desktop entry describes it.
struct DesktopEntry final {
    // The desktop-file id: the path below applications/ with '/' as '-',
    // without ".desktop".
    std::string id;
    std::filesystem::path path;
    // In the preferred language when the entry has it.
    std::string name;
    std::string exec;
    std::string icon;
    std::string startupWMClass;
    bool noDisplay = false;
    // Terminal=true: a program for a terminal, which must be run in one.
    bool terminal = false;
    // Its Categories, in the order listed.
    std::vector<std::string> categories;

    friend bool operator==(const DesktopEntry&, const DesktopEntry&) = default;
};

// The keys of `group` in a key file's text (a desktop entry, a Flatpak's
// metadata) with their values as written, trimmed and not unescaped; the
// first of a repeated key stands. Empty when the group is missing.
std::map<std::string, std::string, std::less<>> keyFileGroup(std::string_view text, std::string_view group);

// The [Desktop Entry] group of one file's text. `languages` are the locale
// keys to try, in order (desktopEntryLanguages gives them): Name[...] is
// taken for the first one the entry has, else Name. None for anything but an
// application with a name, and for a Hidden entry (which means "deleted").
std::optional<DesktopEntry> parseDesktopEntry(std::string_view text,
                                              const std::vector<std::string>& languages);

// The locale names to try for a locale value like "es_ES.UTF-8@euro", in
// matching order.
std::vector<std::string> desktopEntryLanguages(std::string_view locale);

// The arguments of an Exec value (already unescaped as a string value):
// split at unquoted spaces, double-quoted arguments taken with their \" \`
// \$ \\ escapes, field codes (%f, %U, %i, …) dropped and "%%" read as "%".
// None when a quote is left open, or an unquoted argument holds a character
// the rules reserve for quoting; nothing here is ever given to a shell.
std::optional<std::vector<std::string>> splitExecLine(std::string_view exec);

// The command that runs `arguments` in the desktop's terminal: $TERMINAL
// (`terminalVariable`, a program name taking -e) when it is installed, else
// the first installed of xdg-terminal-exec, the Debian alternative
// x-terminal-emulator and the common terminals, each with its own way of
// being handed a command. None when no terminal is installed. `installed`
// answers whether a program name can be run.
std::optional<std::vector<std::string>>
terminalCommand(const std::vector<std::string>& arguments, const std::optional<std::string>& terminalVariable,
                const std::function<bool(std::string_view)>& installed);

// The folders that hold desktop entries, most important first:
// $XDG_DATA_HOME/applications (default ~/.local/share), then each of
// $XDG_DATA_DIRS (default /usr/local/share:/usr/share) + /applications.
std::vector<std::filesystem::path> applicationDirectories(const std::optional<std::string>& dataHome,
                                                          const std::optional<std::string>& dataDirs,
                                                          const std::filesystem::path& home);

// Every application entry in those folders, each id once (the first folder
// that has it wins, a Hidden entry there included). Files whose id is not a
// valid desktop-file id, unreadable or oversized files are skipped. Reads the
// disk: call it off the main thread.
std::vector<DesktopEntry> readDesktopEntries(const std::vector<std::filesystem::path>& directories,
                                             const std::vector<std::string>& languages);

// A window's WM_CLASS property: its instance and class names, each ended by
// a NUL. None when the two are not both there.
struct WindowClass final {
    std::string instance;
    std::string className;
    friend bool operator==(const WindowClass&, const WindowClass&) = default;
};
std::optional<WindowClass> parseWindowClass(std::string_view property);

// The id of the entry a window of this class belongs to: the entry whose
// StartupWMClass is the class (or the instance) name; else one whose id, or
// the last dot-separated part of it, equals the class or instance name
// ignoring ASCII case. None when no entry claims the window.
std::optional<std::string> desktopIdForWindowClass(const WindowClass& window,
                                                   const std::vector<DesktopEntry>& entries);

} // namespace platform
