#include "Features/Settings/ShortcutRecorderRules.h"

#include "Core/SystemServices/GlobalShortcutService.h"
#include "Platform/PhysicalKeys.h"

namespace ShortcutRecorderRules {
namespace {

constexpr std::uint32_t kEscapeKeyCode = 53;

} // namespace

std::uint32_t modifierMask(bool control, bool alt, bool shift, bool super) {
    using S = GlobalShortcutService;
    return (control ? S::kControlMask : 0u) | (alt ? S::kOptionMask : 0u) | (shift ? S::kShiftMask : 0u) |
           (super ? S::kCommandMask : 0u);
}

Outcome judge(const KeyPress& press) {
    using Kind = Outcome::Kind;
    const auto key = platform::PhysicalKeys::forXKeycode(press.xKeycode);
    if (press.escape || (key && key->keyCode == kEscapeKeyCode)) {
        return {Kind::endRecording, 0, 0};
    }
    // A modifier pressed on its own, or a key no stored code names.
    if (!key) {
        return {};
    }
    const std::uint32_t mask = modifierMask(press.control, press.alt, press.shift, press.super);
    // No modifier, or Shift alone on a key that types: not a shortcut.
    if (!GlobalShortcutService::isUsable(key->keyCode, mask)) {
        return {};
    }
    return {Kind::record, key->keyCode, mask};
}

} // namespace ShortcutRecorderRules
