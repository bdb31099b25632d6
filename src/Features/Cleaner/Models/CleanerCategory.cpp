/*
 * Ties each cleaner category to its stored text, title key, icon and audience. One table pairs
 * categories with raw values by name, the other is read by position, and the audience is a cut in
 * the declaration order, so adding or moving a case touches all three. The JSON functions at the
 * end code a category purely through its raw value.
 */
#include "Features/Cleaner/Models/CleanerCategory.h"

#include "Core/Localization/Loc.h"
#include "Platform/RawValues.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace CleanerCategories {

namespace {

// Altering a text here cuts off what was saved under the old one: in a scan summary that key would
// still count in the total but drop out of the ranking.
constexpr auto kRaw = platform::rawValues<CleanerCategory>({
    {CleanerCategory::userCaches, "Cachés de apps"},
    {CleanerCategory::browserCache, "Caché de Navegadores"},
    {CleanerCategory::userLogs, "Registros de apps"},
    {CleanerCategory::incompleteDownloads, "Descargas incompletas"},
    {CleanerCategory::diskImages, "Imágenes de disco"},
    {CleanerCategory::largeFiles, "Archivos Grandes (>100MB)"},
    {CleanerCategory::systemTrash, "Papelera de Reciclaje"},
    {CleanerCategory::xcodeDerivedData, "Xcode DerivedData"},
    {CleanerCategory::xcodeDeviceSupport, "Soporte de dispositivos"},
    {CleanerCategory::xcodeArchives, "Archivos de Xcode (Archives)"},
    {CleanerCategory::xcodeCaches, "Cachés de Xcode y simuladores"},
    {CleanerCategory::simulators, "Simuladores no disponibles"},
    {CleanerCategory::packageCaches, "Gestores de paquetes"},
    {CleanerCategory::projectArtifacts, "Artefactos de proyectos"},
});

// What the user sees of a category. None of it goes through the JSON functions, so a title key or
// icon can change without touching saved data.
struct Look {
    std::string_view titleKey;
    std::string_view iconName;
};

// In declaration order, so the case's number is its row.
constexpr std::array<Look, 14> kLooks{{
    {locKey("cleaner.category.userCaches"), "internaldrive.fill"},
    {locKey("cleaner.category.browser"), "safari.fill"},
    {locKey("cleaner.category.userLogs"), "doc.text.fill"},
    {locKey("cleaner.category.incompleteDownloads"), "arrow.down.circle.fill"},
    {locKey("cleaner.category.diskImages"), "opticaldiscdrive.fill"},
    {locKey("cleaner.category.large"), "doc.badge.gearshape.fill"},
    {locKey("cleaner.category.trash"), "trash.fill"},
    {locKey("cleaner.category.xcode"), "hammer.fill"},
    {locKey("cleaner.category.xcodeDeviceSupport"), "iphone"},
    {locKey("cleaner.category.xcodeArchives"), "archivebox.fill"},
    {locKey("cleaner.category.xcodeCaches"), "square.stack.3d.up.fill"},
    {locKey("cleaner.category.simulators"), "ipad.and.iphone"},
    {locKey("cleaner.category.packageCaches"), "shippingbox.fill"},
    {locKey("cleaner.category.projectArtifacts"), "cube.fill"},
}};

// A number past the table, which takes a cast to produce, gets row 0 instead of reading out of
// bounds: `projectArtifacts` is 13, the last row, while 14 would look like `userCaches`.
const Look& lookOf(CleanerCategory category) {
    const auto row = static_cast<std::size_t>(category);
    return kLooks[row < kLooks.size() ? row : 0];
}

} // namespace

std::array<CleanerCategory, 14> allCases() {
    return kRaw.allCases();
}

std::string_view rawValue(CleanerCategory category) {
    return kRaw.rawValue(category);
}

std::optional<CleanerCategory> fromRaw(std::string_view raw) {
    return kRaw.fromRaw(raw);
}

// Compares by declaration order: `systemTrash` is 6 and general, `xcodeDerivedData` is 7 and the
// first developer case. A general category declared after it would be taken for a developer one.
CleanupAudience audience(CleanerCategory category) {
    return category >= CleanerCategory::xcodeDerivedData ? CleanupAudience::developer
                                                         : CleanupAudience::general;
}

std::string_view titleKey(CleanerCategory category) {
    return lookOf(category).titleKey;
}

std::string localizedTitle(CleanerCategory category) {
    return loc(titleKey(category));
}

std::string_view iconName(CleanerCategory category) {
    return lookOf(category).iconName;
}

} // namespace CleanerCategories

void to_json(nlohmann::json& j, CleanerCategory category) {
    j = std::string(CleanerCategories::rawValue(category));
}

// The library's `ordered_json` is a type of its own, so it has its own overload with the same
// coding.
void to_json(nlohmann::ordered_json& j, CleanerCategory category) {
    j = std::string(CleanerCategories::rawValue(category));
}

// Assigns only once both checks have passed, so a throw leaves the caller's category as it was.
void from_json(const nlohmann::json& j, CleanerCategory& category) {
    if (!j.is_string()) {
        throw std::invalid_argument("la categoría no es texto");
    }
    // Borrows the string held in `j` without copying it; `get_ref` needs the type to match, which
    // the check above ensures.
    const auto found = CleanerCategories::fromRaw(j.get_ref<const std::string&>());
    if (!found) {
        throw std::invalid_argument("categoría desconocida");
    }
    category = *found;
}
