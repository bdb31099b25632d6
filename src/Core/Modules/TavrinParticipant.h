#pragma once

#include "Core/Modules/TavrinModuleID.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>

// The sender or receiver of an event and the owner of an action handler:
// one of the modules, or the core itself (which is never refused).
class TavrinParticipant final {
public:
    static TavrinParticipant core() { return TavrinParticipant(std::nullopt); }
    static TavrinParticipant module(TavrinModuleID id) { return TavrinParticipant(id); }

    bool isCore() const { return !module_.has_value(); }
    // The module, or none for the core.
    std::optional<TavrinModuleID> moduleID() const { return module_; }

    friend bool operator==(const TavrinParticipant&, const TavrinParticipant&) = default;

private:
    explicit TavrinParticipant(std::optional<TavrinModuleID> module) : module_(module) {}
    std::optional<TavrinModuleID> module_;
};

template <> struct std::hash<TavrinParticipant> {
    std::size_t operator()(const TavrinParticipant& participant) const noexcept {
        // 0 for the core; 1 followed by the module's raw text for a module.
        if (participant.isCore()) {
            return std::hash<int>{}(0);
        }
        const std::size_t text = std::hash<std::string_view>{}(rawValue(*participant.moduleID()));
        return std::hash<int>{}(1) ^ (text + 0x9e3779b97f4a7c15ULL + (text << 6) + (text >> 2));
    }
};
