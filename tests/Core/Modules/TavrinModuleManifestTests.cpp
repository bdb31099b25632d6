#include "Core/Modules/TavrinConnectionID.h"
#include "Core/Modules/TavrinModuleManifest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using nlohmann::json;
using M = TavrinModuleID;
using C = TavrinConnectionID;

TEST(TavrinModuleIdentifiers, RawTextsMatchExactlyOrGiveNothing) {
    EXPECT_EQ(TavrinModuleIDs::fromRaw("zodiz"), M::zodiz);
    EXPECT_EQ(TavrinModuleIDs::fromRaw("focus"), M::focus);
    EXPECT_EQ(TavrinModuleCategories::fromRaw("system"), TavrinModuleCategory::system);
    EXPECT_EQ(TavrinPermissionKinds::fromRaw("fullDiskAccess"), TavrinPermissionKind::fullDiskAccess);
    EXPECT_EQ(TavrinConnectionIDs::fromRaw("breakMusic"), C::breakMusic);
    for (const char* text : {"Zodiz", " zodiz", "", "ZODIZ", "disk"}) {
        EXPECT_FALSE(TavrinModuleIDs::fromRaw(text)) << text;
    }
    for (const char* text : {"Desktop", " desktop", ""}) {
        EXPECT_FALSE(TavrinModuleCategories::fromRaw(text)) << text;
    }
    for (const char* text : {"Automation", " automation", ""}) {
        EXPECT_FALSE(TavrinPermissionKinds::fromRaw(text)) << text;
    }
    for (const char* text : {"BreakMusic", ""}) {
        EXPECT_FALSE(TavrinConnectionIDs::fromRaw(text)) << text;
    }
    // Every case survives its own raw text.
    for (const auto id : TavrinModuleIDs::allCases) {
        EXPECT_EQ(TavrinModuleIDs::fromRaw(rawValue(id)), id);
    }
    for (const auto id : TavrinConnectionIDs::allCases) {
        EXPECT_EQ(TavrinConnectionIDs::fromRaw(rawValue(id)), id);
    }
}

TEST(TavrinModuleIdentifiers, IdsTravelAsTheirRawText) {
    EXPECT_EQ(TavrinModuleIDs::toJSON(M::cleaner), json("cleaner"));
    EXPECT_EQ(*TavrinModuleIDs::fromJSON(json("monitor")), M::monitor);
    EXPECT_FALSE(TavrinModuleIDs::fromJSON(json("disk")).hasValue());
    EXPECT_FALSE(TavrinModuleIDs::fromJSON(json(3)).hasValue());
    EXPECT_EQ(TavrinConnectionIDs::toJSON(C::focusQuiet), json("focusQuiet"));
    EXPECT_FALSE(TavrinConnectionIDs::fromJSON(json("FocusQuiet")).hasValue());
}

TEST(TavrinModuleManifest, TheTableDescribesEachModuleOnce) {
    const auto& all = TavrinModuleManifest::all();
    ASSERT_EQ(all.size(), 6u);
    std::vector<bool> defaults;
    std::vector<std::string> pages;
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i].id, TavrinModuleIDs::allCases[i]);
        EXPECT_EQ(TavrinModuleManifest::manifest(all[i].id), all[i]);
        EXPECT_EQ(all[i].nameKey, "module." + std::string(rawValue(all[i].id)));
        EXPECT_EQ(all[i].descriptionKey, all[i].nameKey + ".desc");
        EXPECT_TRUE(
            all[i].surfaces.contains(TavrinSurfaces{TavrinSurfaces::hubPage, TavrinSurfaces::zodizPage}));
        EXPECT_EQ(all[i].zodizPageKeys.size(), 1u);
        defaults.push_back(all[i].isActiveByDefault);
        pages.push_back(all[i].zodizPageKeys.front());
        // Only the focus module offers a quick action.
        EXPECT_EQ(all[i].surfaces.contains(TavrinSurfaces::quickAction), all[i].id == M::focus);
    }
    EXPECT_EQ(defaults, (std::vector<bool>{true, true, true, true, false, false}));
    EXPECT_EQ(pages, (std::vector<std::string>{"music", "fileShelf", "text", "systemMonitor", "cleaner",
                                               "pomodoro"}));

    const auto focus = TavrinModuleManifest::manifest(M::focus);
    EXPECT_EQ(focus.permissions, std::vector{TavrinPermissionKind::notifications});
    EXPECT_EQ(focus.surfaces.rawValue, 31);
    const auto monitor = TavrinModuleManifest::manifest(M::monitor);
    EXPECT_EQ(monitor.surfaces.rawValue, 23);
    EXPECT_TRUE(monitor.surfaces.contains(TavrinSurfaces::menuBarTile));
    EXPECT_TRUE(monitor.surfaces.contains(TavrinSurfaces::closedIndicator));
    EXPECT_TRUE(TavrinModuleManifest::manifest(M::tray).permissions.empty());
    EXPECT_EQ(TavrinModuleManifest::manifest(M::zodiz).permissions,
              std::vector{TavrinPermissionKind::automation});

    EXPECT_EQ(TavrinModuleManifest::manifest(M::cleaner).category(), TavrinModuleCategory::system);
    EXPECT_EQ(TavrinModuleManifest::manifest(M::focus).category(), TavrinModuleCategory::productivity);
    EXPECT_EQ(TavrinModuleManifest::manifest(M::tray).category(), TavrinModuleCategory::desktop);

    auto changed = focus;
    changed.zodizPageKeys.push_back("music");
    EXPECT_NE(changed, focus);
}

TEST(TavrinSurfaces, BehavesAsAPlainSetOfBits) {
    using S = TavrinSurfaces;
    auto set = S{S::hubPage, S::hubPage, S::zodizPage};
    EXPECT_EQ(set.rawValue, 3);
    set.remove(S::zodizPage);
    EXPECT_EQ(set.rawValue, 1);
    EXPECT_EQ(S{}.rawValue, 0);
    EXPECT_TRUE(S{}.isEmpty());
    EXPECT_EQ((S::hubPage | S::quickAction).rawValue, 9);
    EXPECT_EQ((S(7) & S(12)).rawValue, 4);
    EXPECT_EQ((S(7) ^ S(12)).rawValue, 11);
    EXPECT_EQ((S(31) - S::quickAction).rawValue, 23);
    // Bits that name no member are kept.
    EXPECT_EQ((S(64) | S::hubPage).rawValue, 65);
    EXPECT_FALSE(S(1).contains(S(3)));
}

TEST(TavrinConnectionID, TheTableOfConnections) {
    std::vector<std::string> order;
    std::vector<std::string> offByDefault;
    std::vector<std::string> notForTheNotch;
    for (const auto id : TavrinConnectionIDs::allCases) {
        order.emplace_back(rawValue(id));
        if (!TavrinConnectionIDs::isOnByDefault(id)) {
            offByDefault.emplace_back(rawValue(id));
        }
        if (TavrinConnectionIDs::to(id) != M::zodiz) {
            notForTheNotch.emplace_back(rawValue(id));
        }
        EXPECT_EQ(TavrinConnectionIDs::titleKey(id), "connection." + std::string(rawValue(id)) + ".title");
        EXPECT_EQ(TavrinConnectionIDs::descriptionKey(id),
                  "connection." + std::string(rawValue(id)) + ".desc");
    }
    EXPECT_EQ(order, (std::vector<std::string>{"resourceAlert", "cleanupSummary", "diskLowSuggestion",
                                               "focusQuiet", "celebration", "breakMusic"}));
    EXPECT_EQ(offByDefault, (std::vector<std::string>{"diskLowSuggestion", "breakMusic"}));
    EXPECT_EQ(notForTheNotch, (std::vector<std::string>{"diskLowSuggestion"}));
    EXPECT_EQ(TavrinConnectionIDs::from(C::resourceAlert), M::monitor);
    EXPECT_EQ(TavrinConnectionIDs::from(C::cleanupSummary), M::cleaner);
    EXPECT_EQ(TavrinConnectionIDs::from(C::breakMusic), M::focus);
    EXPECT_EQ(TavrinConnectionIDs::to(C::diskLowSuggestion), M::cleaner);
}
