#include "Features/Settings/ShortcutRecorderRules.h"

#include "Platform/PhysicalKeys.h"

namespace ShortcutRecorderRules {
namespace {

constexpr std::uint32_t kEscapeKeyCode = 53;
constexpr std::uint32_t kShiftMask = 0x200;

} // namespace

std::uint32_t modifierMask(bool control, bool alt, bool shift, bool super) {
    return (control ? 0x1000u : 0u) | (alt ? 0x800u : 0u) | (shift ? kShiftMask : 0u) | (super ? 0x100u : 0u);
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
    if (mask == 0) {
        return {};
    }
    // Grabbed for the whole desktop, Shift and a letter would take that
    // capital letter away from every program.
    if (mask == kShiftMask && key->printable) {
        return {};
    }
    return {Kind::record, key->keyCode, mask};
}

} // namespace ShortcutRecorderRules
