#include "Core/SystemServices/GlobalShortcutService.h"

#include "Core/Architecture/TavrinLog.h"
#include "Core/Localization/Loc.h"
#include "Core/SystemServices/SettingsManagerProtocol.h"
#include "Platform/PhysicalKeys.h"
#include "Platform/RunLoop.h"

#include <array>
#include <utility>

namespace {

struct KeyCap {
    std::uint32_t keyCode;
    const char* label;
};

// Labels of the keys a shortcut is usually made of, by virtual key code (the
// positions of the ANSI keyboard, hence the odd order of the digits).
constexpr std::array<KeyCap, 44> kKeyCaps{{
    {0, "A"},  {1, "S"},  {2, "D"},  {3, "F"},  {4, "H"},   {5, "G"},   {6, "Z"},   {7, "X"},   {8, "C"},
    {9, "V"},  {11, "B"}, {12, "Q"}, {13, "W"}, {14, "E"},  {15, "R"},  {16, "Y"},  {17, "T"},  {31, "O"},
    {32, "U"}, {34, "I"}, {35, "P"}, {37, "L"}, {38, "J"},  {40, "K"},  {45, "N"},  {46, "M"},  {18, "1"},
    {19, "2"}, {20, "3"}, {21, "4"}, {22, "6"}, {23, "5"},  {25, "9"},  {26, "7"},  {28, "8"},  {29, "0"},
    {36, "↩"}, {48, "⇥"}, {51, "⌫"}, {53, "⎋"}, {123, "←"}, {124, "→"}, {125, "↓"}, {126, "↑"},
}};

} // namespace

GlobalShortcutService::GlobalShortcutService(platform::HotKeyRegistry& registry,
                                             SettingsManagerProtocol& settingsManager,
                                             platform::RunLoop& runLoop)
    : registry_(registry), settingsManager_(settingsManager), runLoop_(runLoop),
      lifetime_(std::make_shared<GlobalShortcutService*>(this)) {
    installEventHandler();
    onShortcutTriggered_ = [] { TavrinLog::shortcuts().debug("Atajo global sin acción asignada"); };
    syncWithSettings();
    // Records arrive through the run loop, so a burst of saves is followed
    // after the writer is done; the first delivery repeats the sync above and
    // changes nothing.
    cancellables_.add(settingsManager_.settingsPublisher().subscribe(
        [weak = std::weak_ptr<GlobalShortcutService*>(lifetime_)](const TavrinSettings&) {
            if (auto self = weak.lock()) {
                (*self)->syncWithSettings();
            }
        },
        &runLoop_));
}

GlobalShortcutService::~GlobalShortcutService() {
    cancellables_.cancelAll();
    releaseHotKey();
    if (eventHandlerInstalled_) {
        registry_.removeHandler();
        eventHandlerInstalled_ = false;
    }
}

void GlobalShortcutService::installEventHandler() {
    if (eventHandlerInstalled_) {
        return;
    }
    const int status = registry_.installHandler(
        [this, weak = std::weak_ptr<GlobalShortcutService*>(lifetime_)](platform::HotKeyRegistry::HotKeyID) {
            // Only one hot key is ever registered, so which one fired does not
            // matter. The press is handled once the registry's callback is done.
            runLoop_.post([weak] {
                if (auto self = weak.lock()) {
                    (*self)->handleHotKey();
                }
            });
        });
    if (status != 0) {
        TavrinLog::shortcuts().error("Error al instalar el manejador de eventos Carbon: %d", status);
        return;
    }
    eventHandlerInstalled_ = true;
}

void GlobalShortcutService::handleHotKey() {
    TavrinLog::shortcuts().debug("Atajo global presionado");
    if (onShortcutTriggered_) {
        onShortcutTriggered_();
    }
}

bool GlobalShortcutService::registerHotKey(std::uint32_t keyCode, std::uint32_t modifiers) {
    releaseHotKey();
    // Without a handler no press would ever arrive: a grab would only take
    // the keys away from other programs while the settings page claimed the
    // shortcut works. The missing handler was logged when it failed.
    if (!eventHandlerInstalled_) {
        isRegistered_.set(false);
        return false;
    }
    // A stored record may hold what the recorder refuses (written by hand,
    // or by an older version): never grab it.
    const auto ref =
        isUsable(keyCode, modifiers) ? registry_.registerHotKey(keyCode, modifiers, hotKeyID_) : std::nullopt;
    if (!ref) {
        isRegistered_.set(false);
        TavrinLog::shortcuts().error("Falló el registro del atajo global (ocupado por otra app o no válido)");
        return false;
    }
    hotKeyRef_ = *ref;
    activeKeyCode_.set(keyCode);
    activeModifiers_.set(modifiers);
    isRegistered_.set(true);
    TavrinLog::shortcuts().info("Atajo global registrado: %{public}s",
                                fullShortcutDisplayString(keyCode, modifiers));
    return true;
}

void GlobalShortcutService::releaseHotKey() {
    if (hotKeyRef_) {
        registry_.unregisterHotKey(*hotKeyRef_);
        hotKeyRef_.reset();
    }
}

void GlobalShortcutService::unregisterHotKey() {
    releaseHotKey();
    isRegistered_.set(false);
}

void GlobalShortcutService::syncWithSettings() {
    const TavrinSettings& settings = settingsManager_.settings();
    if (settings.enableGlobalShortcut) {
        if (!isRegistered_.get() || activeKeyCode_.get() != settings.globalShortcutKeyCode ||
            activeModifiers_.get() != settings.globalShortcutModifiers) {
            registerHotKey(settings.globalShortcutKeyCode, settings.globalShortcutModifiers);
        }
        return;
    }
    if (isRegistered_.get()) {
        unregisterHotKey();
        TavrinLog::shortcuts().info("Atajo global desactivado en Ajustes");
    }
}

bool GlobalShortcutService::isUsable(std::uint32_t keyCode, std::uint32_t modifiers) {
    const auto key = platform::PhysicalKeys::forKeyCode(keyCode);
    if (!key) {
        return false;
    }
    if ((modifiers & (kControlMask | kOptionMask | kCommandMask)) != 0) {
        return true;
    }
    return (modifiers & kShiftMask) != 0 && !key->printable;
}

std::vector<std::string> GlobalShortcutService::modifiersSymbols(std::uint32_t modifiers) {
    // Named as the desktop names them in its own shortcut settings; command
    // is the Super key here.
    static constexpr std::array<std::pair<std::uint32_t, const char*>, 4> kNames{{
        {kControlMask, "shortcut.modifier.control"},
        {kOptionMask, "shortcut.modifier.alt"},
        {kShiftMask, "shortcut.modifier.shift"},
        {kCommandMask, "shortcut.modifier.super"},
    }};
    std::vector<std::string> symbols;
    for (const auto& [bit, key] : kNames) {
        if ((modifiers & bit) != 0) {
            symbols.push_back(loc(key));
        }
    }
    return symbols;
}

std::string GlobalShortcutService::keyDisplayString(std::uint32_t keyCode) {
    if (keyCode == kSpaceKeyCode) {
        return loc("shortcut.key.space");
    }
    for (const auto& cap : kKeyCaps) {
        if (cap.keyCode == keyCode) {
            return cap.label;
        }
    }
    return loc("shortcuts.keyFallback", static_cast<std::int64_t>(keyCode));
}

std::string GlobalShortcutService::fullShortcutDisplayString(std::uint32_t keyCode, std::uint32_t modifiers) {
    std::string text;
    for (const auto& symbol : modifiersSymbols(modifiers)) {
        text += symbol;
        text += '+';
    }
    return text + keyDisplayString(keyCode);
}
