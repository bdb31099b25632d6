#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Modifier keys as a Linux desktop names them; a menu shows and a backend
// binds exactly these.
enum class MenuKeyModifier : std::uint8_t {
    control = 1 << 0,
    alt = 1 << 1,
    shift = 1 << 2,
    super = 1 << 3,
};

constexpr std::uint8_t operator|(MenuKeyModifier a, MenuKeyModifier b) {
    return static_cast<std::uint8_t>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr std::uint8_t operator|(std::uint8_t a, MenuKeyModifier b) {
    return static_cast<std::uint8_t>(a | static_cast<std::uint8_t>(b));
}

// The shortcut a menu item shows beside its title. `key` is one character
// (",", "q", "n") or the name "space".
struct KeyEquivalent final {
    std::string key;
    std::uint8_t modifiers = 0;

    bool has(MenuKeyModifier modifier) const {
        return (modifiers & static_cast<std::uint8_t>(modifier)) != 0;
    }
    friend bool operator==(const KeyEquivalent&, const KeyEquivalent&) = default;
};

// The picture in front of a menu item's title.
struct MenuImage final {
    enum class Kind { none, symbol, brandLogo };
    Kind kind = Kind::none;
    // A system symbol name, for `symbol`.
    std::string symbolName;
    // Points, for `brandLogo`.
    double size = 0;

    static MenuImage symbol(std::string name) { return MenuImage{Kind::symbol, std::move(name), 0}; }
    static MenuImage brandLogo(double size) { return MenuImage{Kind::brandLogo, {}, size}; }
    friend bool operator==(const MenuImage&, const MenuImage&) = default;
};

// One row of the status menu, as plain data so the menu is built and
// checked without a toolkit. An item without a command does nothing when
// chosen.
struct MenuItem final {
    bool isSeparator = false;
    std::string title;
    MenuImage image;
    bool enabled = true;
    // Whether the row shows a check box at all, and whether it is ticked.
    bool checkable = false;
    bool checked = false;
    std::string tooltip;
    std::optional<KeyEquivalent> keyEquivalent;
    std::function<void()> command;

    static MenuItem separator() {
        MenuItem item;
        item.isSeparator = true;
        return item;
    }
};

// The program's item in the desktop's status area (the tray) and the menu
// under it. Main thread only. Commands and the will-open hook run on the
// main thread, from the desktop's events.
class StatusItem {
public:
    virtual ~StatusItem() = default;

    // Whether the desktop shows status items at all; without a host the
    // program keeps running and is reached by starting it again.
    virtual bool available() const = 0;

    // Puts the item up with the brand logo at `logoSize` points and the text
    // assistive technologies read for it. Once per item.
    virtual void install(double logoSize, const std::string& accessibleDescription) = 0;
    // Replaces the menu with a new one holding `items`.
    virtual void setMenu(std::vector<MenuItem> items) = 0;
    // Fills the current menu again with `items`; for the will-open hook.
    virtual void refillMenu(std::vector<MenuItem> items) = 0;
    // Runs each time the menu is about to open, before it shows.
    virtual void setMenuWillOpen(std::function<void()> hook) = 0;
    // Opens the menu as a click on the item does.
    virtual void performClick() = 0;
};

} // namespace platform
