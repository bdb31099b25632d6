#pragma once

#include "Platform/HotKeyRegistry.h"

#include <map>
#include <set>
#include <utility>

namespace platform::testing {

// A hot-key registry under the test's control: combinations can be marked as
// taken, the handler can be made to fail, and press() plays a press.
class FakeHotKeyRegistry final : public HotKeyRegistry {
public:
    struct Registration {
        std::uint32_t keyCode;
        std::uint32_t modifiers;
        HotKeyID id;
    };

    // Status that installHandler() answers; 0 installs the handler.
    void setInstallStatus(int status) { installStatus_ = status; }
    // A combination that another program holds.
    void markTaken(std::uint32_t keyCode, std::uint32_t modifiers) { taken_.insert({keyCode, modifiers}); }
    void release(std::uint32_t keyCode, std::uint32_t modifiers) { taken_.erase({keyCode, modifiers}); }

    int installHandler(std::function<void(HotKeyID)> onPressed) override {
        ++installCount_;
        if (installStatus_ == 0) {
            onPressed_ = std::move(onPressed);
        }
        return installStatus_;
    }
    void removeHandler() override {
        ++removeCount_;
        onPressed_ = nullptr;
    }
    std::optional<Handle> registerHotKey(std::uint32_t keyCode, std::uint32_t modifiers,
                                         HotKeyID id) override {
        ++registerCount_;
        if (taken_.contains({keyCode, modifiers})) {
            return std::nullopt;
        }
        const Handle handle = ++nextHandle_;
        active_[handle] = Registration{keyCode, modifiers, id};
        return handle;
    }
    void unregisterHotKey(Handle handle) override {
        ++unregisterCount_;
        active_.erase(handle);
    }

    // Presses the registered combination, as the display server would tell it.
    void press() {
        if (onPressed_ && !active_.empty()) {
            onPressed_(active_.begin()->second.id);
        }
    }

    bool hasHandler() const { return static_cast<bool>(onPressed_); }
    const std::map<Handle, Registration>& active() const { return active_; }
    int installCount() const { return installCount_; }
    int removeCount() const { return removeCount_; }
    int registerCount() const { return registerCount_; }
    int unregisterCount() const { return unregisterCount_; }

private:
    int installStatus_ = 0;
    std::set<std::pair<std::uint32_t, std::uint32_t>> taken_;
    std::function<void(HotKeyID)> onPressed_;
    std::map<Handle, Registration> active_;
    Handle nextHandle_ = 0;
    int installCount_ = 0;
    int removeCount_ = 0;
    int registerCount_ = 0;
    int unregisterCount_ = 0;
};

} // namespace platform::testing
