#include "Features/MainWindow/TavrinWindowState.h"

std::string_view TavrinWindowState::rawValue(Section section) {
    return kSectionRawValues.rawValue(section);
}

std::optional<TavrinWindowState::Section> TavrinWindowState::fromRaw(std::string_view raw) {
    return kSectionRawValues.fromRaw(raw);
}
