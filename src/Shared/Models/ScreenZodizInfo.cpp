/*
 * Stores the screen's values as given and derives from them the identifier used to remember it.
 */
#include "Shared/Models/ScreenZodizInfo.h"

#include <utility>

ScreenZodizInfo::ScreenZodizInfo(std::string id, std::optional<std::string> uuid,
                                 std::optional<std::uint32_t> directDisplayID, std::string localizedName,
                                 platform::Rect frame, double safeAreaTop, bool hasHardwareZodiz,
                                 double physicalZodizWidth, double physicalZodizHeight, bool isMain)
    : id(std::move(id)), uuid(std::move(uuid)), directDisplayID(directDisplayID),
      localizedName(std::move(localizedName)), frame(frame), safeAreaTop(safeAreaTop),
      hasHardwareZodiz(hasHardwareZodiz), physicalZodizWidth(physicalZodizWidth),
      physicalZodizHeight(physicalZodizHeight), isMain(isMain) {}

std::string ScreenZodizInfo::persistentID() const {
    if (uuid && !uuid->empty()) {
        return *uuid;
    }
    // `id` is used only when there is neither a usable UUID nor a number. With an empty UUID and
    // number 7 the result is "display_7", whatever `id` says.
    if (!directDisplayID) {
        return id;
    }
    return "display_" + std::to_string(*directDisplayID);
}
