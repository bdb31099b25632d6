#include "Features/MainWindow/TavrinWindowState.h"

std::string_view TavrinWindowState::rawValue(Section section) {
    switch (section) {
    case Section::home:
        return "home";
    case Section::zodiz:
        return "zodiz";
    case Section::tray:
        return "tray";
    case Section::clipboard:
        return "clipboard";
    case Section::monitor:
        return "monitor";
    case Section::cleaner:
        return "cleaner";
    case Section::focus:
        return "focus";
    case Section::connections:
        return "connections";
    case Section::gallery:
        return "gallery";
    case Section::general:
        return "general";
    case Section::appearance:
        return "appearance";
    case Section::about:
        return "about";
    }
    return "home";
}

std::optional<TavrinWindowState::Section> TavrinWindowState::fromRaw(std::string_view raw) {
    for (const auto section : allSections) {
        if (rawValue(section) == raw) {
            return section;
        }
    }
    return std::nullopt;
}
