/*
 * Checks the list of places where a module can be seen, as the hub tells it to the user.
 * HubSurfaces::labels reads the registry: the hub comes first, then a word about the notch if the
 * zodiz module is on, then the menu bar for monitor and focus. The expected labels come from loc,
 * so the tests do not depend on the wording.
 */
#include "Core/Localization/Loc.h"
#include "Features/MainWindow/HubSurfaces.h"
#include "Features/MainWindow/HubTestRegistry.h"
#include "Features/ZodizOverlay/AppTextsFixture.h"

#include <gtest/gtest.h>

using M = TavrinModuleID;

TEST(HubSurfaces, TheHubThenTheNotchWhileItIsOnThenTheMenuBar) {
    tavrin::testing::AppTexts texts;
    const auto hub = loc("hub.surfaces.hub");
    const auto notch = loc("hub.surfaces.zodiz");
    const auto menuBar = loc("hub.surfaces.menuBar");
    const auto hidden = loc("hub.surfaces.zodizHidden");
    struct Case {
        M module;
        bool notchOn;
        std::vector<std::string> labels;
    };
    // With the notch off, its label is left out altogether instead of turning into the hidden one:
    // the tray keeps the hub alone, and the monitor's menu bar moves up to second place.
    const Case cases[] = {
        {M::zodiz, true, {hub, notch}},
        {M::tray, true, {hub, notch}},
        {M::clipboard, true, {hub, notch}},
        {M::cleaner, true, {hub, hidden}}, // not registered, so not shown there
        {M::monitor, true, {hub, notch, menuBar}},
        {M::focus, true, {hub, notch, menuBar}},
        {M::tray, false, {hub}},
        {M::monitor, false, {hub, menuBar}},
    };
    for (const auto& c : cases) {
        tavrin::testing::HubTestRegistry registry(
            c.notchOn ? std::initializer_list<M>{M::zodiz, M::tray, M::clipboard, M::monitor, M::focus}
                      : std::initializer_list<M>{M::tray, M::clipboard, M::monitor, M::focus});
        EXPECT_EQ(HubSurfaces::labels(c.module, registry.registry), c.labels) << rawValue(c.module);
    }
}

TEST(HubSurfaces, HiddenNotchPagesSayTheModuleIsHiddenThereUntilShownAgain) {
    tavrin::testing::AppTexts texts;
    tavrin::testing::HubTestRegistry hub({M::zodiz, M::tray});
    // Only the visibility changes; the tray stays switched on throughout.
    hub.registry.setVisibleInZodiz(M::tray, false);
    EXPECT_EQ(HubSurfaces::labels(M::tray, hub.registry),
              (std::vector<std::string>{loc("hub.surfaces.hub"), loc("hub.surfaces.zodizHidden")}));
    hub.registry.setVisibleInZodiz(M::tray, true);
    EXPECT_EQ(HubSurfaces::labels(M::tray, hub.registry)[1], loc("hub.surfaces.zodiz"));
}
