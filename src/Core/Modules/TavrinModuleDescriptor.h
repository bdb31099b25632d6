#pragma once

#include "Core/Modules/TavrinAnyView.h"
#include "Core/Modules/TavrinHubTiles.h"
#include "Core/Modules/TavrinModuleID.h"
#include "Platform/Published.h"
#include "Shared/Models/ZodizPage.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class HoverDetectorServiceProtocol;
class ModuleRegistry;
class QuickLookServiceProtocol;
class SettingsManagerProtocol;
class SystemHUDServiceProtocol;
class TavrinCore;
class TavrinModule;
class TavrinModuleEngine;
struct MenuBarStatus;
struct TavrinEngineContext;

namespace platform {
class BootTimeScheduler;
class Workspace;
} // namespace platform

// What the open notch lends the view of one of its pages. Everything
// outlives the page.
struct TavrinZodizPageContext {
    // The page area's width.
    double width;
    // How long a title that does not fit holds before it scrolls.
    double marqueeHoldDelay;
    // None while the notch has no HUD.
    SystemHUDServiceProtocol* hud;
    HoverDetectorServiceProtocol& hover;
    QuickLookServiceProtocol& quickLook;
    SettingsManagerProtocol& settings;
    // None: a notch built without the boot-time clock its pages keep their
    // notices on.
    platform::BootTimeScheduler* bootTimers;
};

// What the hub window lends the views of a module's page.
struct TavrinHubPageContext {
    ModuleRegistry& registry;
    SettingsManagerProtocol& settings;
    QuickLookServiceProtocol& quickLook;
    platform::BootTimeScheduler& bootTimers;
    // The desktop's applications, as the option cards list them.
    platform::Workspace& workspace;
};

// A module's page in the hub window: its tabs, in order, and where the
// choice between them is kept (the hub's navigation state, which outlives
// the window).
struct TavrinHubPage {
    struct Tab {
        // How the page frames the tab's view.
        enum class Frame {
            // As it is.
            bare,
            // Under the module's description and above the note that changes
            // apply at once, in the page's column.
            moduleSettings,
            // In the page's scrolling column.
            optionsColumn,
        };

        std::string titleKey;
        Frame frame = Frame::bare;
        // A fresh view at each call; none, or an empty view, leaves a place
        // that says the tab is still to come.
        std::function<TavrinAnyView()> build;
    };

    enum class Picker {
        // One segment per tab.
        segments,
        // The first tab with a button that turns the second, the options, on.
        optionsButton,
    };

    Picker picker = Picker::segments;
    std::vector<Tab> tabs;
    // The tab shown, as an index into `tabs`.
    std::function<std::size_t()> selectedTab;
    std::function<void(std::size_t)> selectTab;
    // Calls back after every change of the tab shown, until the
    // subscription goes.
    std::function<platform::Subscription(std::function<void()>)> observeTab;

    // The page whose choice is `field`, its tabs paired with the field's values.
    template <class T>
    static TavrinHubPage over(platform::Published<T>& field, std::vector<std::pair<T, Tab>> tabs,
                              Picker picker = Picker::segments) {
        TavrinHubPage page;
        page.picker = picker;
        std::vector<T> values;
        for (auto& [value, tab] : tabs) {
            values.push_back(value);
            page.tabs.push_back(std::move(tab));
        }
        page.selectedTab = [&field, values] {
            for (std::size_t i = 0; i < values.size(); ++i) {
                if (values[i] == field.get()) {
                    return i;
                }
            }
            return std::size_t{0};
        };
        page.selectTab = [&field, values](std::size_t index) {
            if (index < values.size()) {
                field.set(values[index]);
            }
        };
        page.observeTab = [&field](std::function<void()> changed) {
            return field.subscribeChanges([changed = std::move(changed)](const T&) { changed(); });
        };
        return page;
    }
};

// Everything the shell asks of one module, given in the module's own folder:
// the composition root keeps the one list of them and hands each piece to
// whoever shows it. The shell, the hub and the notch walk the list; none of
// them names a module. A piece left empty is one the module does not have.
struct TavrinModuleDescriptor {
    TavrinModuleID id;

    // Its engine: the services and the backends they stand on. Built by the
    // root in module order, after the core exists and before the notch.
    std::function<std::unique_ptr<TavrinModuleEngine>(TavrinEngineContext&)> makeEngine;
    // The module object the core's registry holds. Building it starts nothing.
    std::function<std::shared_ptr<TavrinModule>(TavrinCore&)> makeModule;

    // The hub's home tile, sidebar value and status line.
    TavrinHubTiles::TileBuilder hubTile;
    TavrinHubTiles::ViewBuilder sidebarValue;
    TavrinHubTiles::ViewBuilder statusLine;
    // Its page in the hub window, built when the page opens, its views over
    // what the hub lends them.
    std::function<TavrinHubPage(const TavrinHubPageContext&)> hubPage;

    // Its part of the status item's menu, written into a fresh snapshot at
    // every opening of the menu.
    std::function<void(MenuBarStatus&)> statusItemLine;

    // The view of one of its notch pages (those its manifest lists).
    std::function<TavrinAnyView(ZodizPage, const TavrinZodizPageContext&)> zodizPage;
};
