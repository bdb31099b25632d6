#include "Features/Tray/Hub/TrayText.h"

#include "Core/Localization/Loc.h"

namespace TrayText {

std::string added(std::int64_t count) {
    return loc("hub.tray.added", LocCount{count}, count);
}

std::string count(std::int64_t count) {
    if (count == 0) {
        // Shown as written: the empty text takes no argument.
        return localized("hub.zodiz.shelf.emptySub");
    }
    return loc("hub.zodiz.shelf.files", LocCount{count}, count);
}

} // namespace TrayText
