/*
 * Checks the words the gallery uses for a module's permissions: the name of a single kind, and the
 * line that sums up a manifest. The texts come from the localization tables, so an AppTexts object
 * has to be in place before a text is asked for.
 */
#include "Core/Localization/Loc.h"
#include "Features/MainWindow/HubGalleryText.h"
#include "Features/ZodizOverlay/AppTextsFixture.h"

#include <gtest/gtest.h>

using K = TavrinPermissionKind;

TEST(HubGalleryText, EachKindHasItsOwnName) {
    tavrin::testing::AppTexts texts;
    const std::pair<K, const char*> cases[] = {
        {K::automation, "hub.permission.automation"},
        {K::accessibility, "hub.permission.accessibility"},
        {K::notifications, "hub.permission.notifications"},
        {K::fullDiskAccess, "hub.permission.fullDiskAccess"},
    };
    for (const auto& [kind, key] : cases) {
        EXPECT_EQ(HubGalleryText::permissionName(kind), loc(key)) << key;
        // Comparing with loc alone would also pass if both sides gave back the bare key, so this
        // line demands a real text.
        EXPECT_NE(HubGalleryText::permissionName(kind), key) << "a text in the tables";
    }
}

TEST(HubGalleryText, OneLineOfTheManifestsPermissionsInItsOrder) {
    // Takes the real manifest and replaces its permissions alone, which allows combinations and
    // orders that the module itself does not declare.
    auto manifest = [](TavrinModuleID id, std::vector<K> kinds) {
        auto m = TavrinModuleManifest::manifest(id);
        m.permissions = std::move(kinds);
        return m;
    };
    struct Case {
        const char* language;
        TavrinModuleManifest manifest;
        const char* line;
    };
    // The names are joined with a comma in the order of the list, so swapping notifications and
    // automation swaps the words. An empty list gets a sentence of its own instead of a bare
    // "Uses".
    const Case cases[] = {
        {"en", TavrinModuleManifest::manifest(TavrinModuleID::tray), "Needs no permissions"},
        {"en", TavrinModuleManifest::manifest(TavrinModuleID::zodiz), "Uses media player control (MPRIS)"},
        {"en", TavrinModuleManifest::manifest(TavrinModuleID::cleaner), "Uses the files in your home folder"},
        {"en", TavrinModuleManifest::manifest(TavrinModuleID::focus), "Uses desktop notifications"},
        {"en", manifest(TavrinModuleID::focus, {K::notifications, K::automation}),
         "Uses desktop notifications, media player control (MPRIS)"},
        {"en", manifest(TavrinModuleID::focus, {K::automation, K::notifications}),
         "Uses media player control (MPRIS), desktop notifications"},
        {"es", TavrinModuleManifest::manifest(TavrinModuleID::monitor), "No necesita permisos"},
        {"es", manifest(TavrinModuleID::tray, {K::fullDiskAccess, K::accessibility}),
         "Usa los archivos de tu carpeta personal, entrada simulada de teclado y puntero"},
    };
    for (const Case& c : cases) {
        // Made anew for each case, because the language changes between rows; the manifests were
        // built earlier and carry no wording into the expected line.
        tavrin::testing::AppTexts texts(c.language);
        EXPECT_EQ(HubGalleryText::permissions(c.manifest), c.line);
    }
}
