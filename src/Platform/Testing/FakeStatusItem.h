#pragma once

#include "Platform/StatusItem.h"

#include <string>
#include <utility>
#include <vector>

namespace platform::testing {

// A status item that keeps what it was given; the test opens its menu.
class FakeStatusItem final : public StatusItem {
public:
    bool available() const override { return available_; }
    void install(double logoSize, const std::string& accessibleDescription) override {
        ++installCount;
        installedLogoSize = logoSize;
        installedDescription = accessibleDescription;
    }
    void setMenu(std::vector<MenuItem> items) override {
        ++menusSet;
        items_ = std::move(items);
    }
    void refillMenu(std::vector<MenuItem> items) override {
        ++refills;
        items_ = std::move(items);
    }
    void setMenuWillOpen(std::function<void()> hook) override { willOpen_ = std::move(hook); }
    void performClick() override {
        ++clicks;
        openMenu();
    }

    // --- test controls ---
    void setAvailable(bool available) { available_ = available; }
    // The menu is about to show: the hook runs, as the desktop calls it.
    void openMenu() {
        if (willOpen_) {
            willOpen_();
        }
    }
    const std::vector<MenuItem>& items() const { return items_; }
    // The first item with this title; null when there is none.
    const MenuItem* item(const std::string& title) const {
        for (const auto& item : items_) {
            if (!item.isSeparator && item.title == title) {
                return &item;
            }
        }
        return nullptr;
    }
    // Chooses the item with this title; false when it is missing or has no command.
    bool choose(const std::string& title) {
        const MenuItem* found = item(title);
        if (found == nullptr || !found->command) {
            return false;
        }
        auto command = found->command;
        command();
        return true;
    }

    int installCount = 0;
    double installedLogoSize = 0;
    std::string installedDescription;
    int menusSet = 0;
    int refills = 0;
    int clicks = 0;

private:
    bool available_ = true;
    std::vector<MenuItem> items_;
    std::function<void()> willOpen_;
};

} // namespace platform::testing
