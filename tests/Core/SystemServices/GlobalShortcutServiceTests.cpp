/*
 * A GlobalShortcutService is run here against a fake hot key registry, a real SettingsManager and
 * a loop turned by hand. Settings flow one way: save() stores a record and turns the loop, and the
 * outcome is read from the service's published values, the registry's entries and counts, and the
 * captured log. Presses flow the other way, from the registry through the loop to the trigger. The
 * last test needs no service and checks the display texts in Spanish and English.
 */
#include "Core/SystemServices/GlobalShortcutService.h"

#include "Core/Localization/LocalizationManager.h"
#include "Core/SystemServices/SettingsManager.h"
#include "Platform/Testing/FakeHotKeyRegistry.h"
#include "Platform/Testing/FakeSystemLocale.h"
#include "Platform/Testing/LogCapture.h"
#include "Platform/Testing/ManualRunLoop.h"
#include "Support/FoundationFixtures.h"

#include <gtest/gtest.h>

using platform::LogLevel;
using platform::testing::FakeHotKeyRegistry;

namespace {

constexpr std::uint32_t kSpace = 49;
constexpr std::uint32_t kN = 45;
constexpr std::uint32_t kOption = 0x800;
// 0x300 joins 0x100, shown as Super, and 0x200, shown as Shift, so with key 45 it reads
// "Shift+Super+N".
constexpr std::uint32_t kCommandShift = 0x300;

class GlobalShortcutServiceTest : public ::testing::Test {
protected:
    // The service returned has already handled the stored settings. Without the turn of the loop,
    // a check made right after make() would find no shortcut registered.
    std::unique_ptr<GlobalShortcutService> make() {
        auto service = std::make_unique<GlobalShortcutService>(registry_, settings_, loop_);
        loop_.runPending(); // the subscription's first record
        return service;
    }

    // The change is applied to a copy of the current settings, so fields it leaves alone keep what
    // earlier saves put there. The loop is turned before returning, so the service has reacted by
    // then.
    void save(const std::function<void(TavrinSettings&)>& change) {
        auto s = settings_.settings();
        change(s);
        settings_.updateSettings(s);
        loop_.runPending();
    }

    // The order of these members matters: the loop is built on the clock, and the settings on the
    // environment and the clock. The service is a local of the test body, so it goes before the
    // registry and the loop it uses.
    tavrin::testing::TestEnvironment env_;
    platform::testing::FakeClock clock_;
    platform::testing::ManualRunLoop loop_{&clock_};
    SettingsManager settings_{env_.environment(), clock_};
    FakeHotKeyRegistry registry_;
    platform::testing::LogCapture logs_;
};

TEST_F(GlobalShortcutServiceTest, RegistersTheDefaultShortcutAtStartOnlyOnce) {
    auto service = make();

    EXPECT_TRUE(service->isRegistered().get());
    ASSERT_EQ(registry_.active().size(), 1u);
    const auto& reg = registry_.active().begin()->second;
    EXPECT_EQ(reg.keyCode, kSpace);
    EXPECT_EQ(reg.modifiers, kOption);
    EXPECT_EQ(reg.id.signature, 0x5456524Eu); // "TVRN"
    EXPECT_EQ(reg.id.id, 1u);
    // The expected text is built with the service's own display function, so the check does not
    // depend on the language in use.
    EXPECT_EQ(logs_.count("Atajo global registrado: " +
                              GlobalShortcutService::fullShortcutDisplayString(kSpace, kOption),
                          "Shortcuts"),
              1u);

    // A save that leaves the shortcut alone registers nothing new.
    save([](TavrinSettings& s) { s.neonIntensity = 0.9; });
    EXPECT_EQ(registry_.registerCount(), 1);
}

TEST_F(GlobalShortcutServiceTest, FollowsTheSwitchAndTheCombination) {
    auto service = make();

    save([](TavrinSettings& s) { s.enableGlobalShortcut = false; });
    EXPECT_FALSE(service->isRegistered().get());
    EXPECT_TRUE(registry_.active().empty());
    EXPECT_EQ(logs_.count("Atajo global desactivado en Ajustes"), 1u);

    // The switch, the key and the modifiers travel in one record, so the service goes straight to
    // the new combination without taking the old one back first.
    save([](TavrinSettings& s) {
        s.enableGlobalShortcut = true;
        s.globalShortcutKeyCode = kN;
        s.globalShortcutModifiers = kCommandShift;
    });
    EXPECT_TRUE(service->isRegistered().get());
    ASSERT_EQ(registry_.active().size(), 1u);
    EXPECT_EQ(registry_.active().begin()->second.keyCode, kN);
    EXPECT_EQ(service->activeModifiers().get(), kCommandShift);
    EXPECT_EQ(logs_.count("Atajo global registrado: " +
                          GlobalShortcutService::fullShortcutDisplayString(kN, kCommandShift)),
              1u);
}

TEST_F(GlobalShortcutServiceTest, ATakenCombinationLeavesNoShortcutAndIsRetriedOnTheNextSave) {
    auto service = make();
    registry_.markTaken(kN, kOption);

    save([](TavrinSettings& s) { s.globalShortcutKeyCode = kN; });

    EXPECT_FALSE(service->isRegistered().get());
    EXPECT_TRUE(registry_.active().empty())
        << "the previous shortcut is released before the new one is tried";
    // The active key code still names the last key that was registered, although nothing is held
    // now. It has a meaning only together with isRegistered().
    EXPECT_EQ(service->activeKeyCode().get(), kSpace);
    EXPECT_EQ(logs_.count("Falló el registro del atajo global (ocupado por otra app o no válido)"), 1u);
    EXPECT_EQ(logs_.countAtLevel(LogLevel::Error), 1u);

    registry_.release(kN, kOption);
    // This save touches only the intensity, but the record still holds kN from the save before. As
    // that key is not registered yet, the service tries again; with a shortcut already in place
    // the same kind of save registers nothing.
    save([](TavrinSettings& s) { s.neonIntensity = 0.2; });
    EXPECT_TRUE(service->isRegistered().get());
    EXPECT_EQ(service->activeKeyCode().get(), kN);
}

// A record may hold what the recorder refuses: written by hand, or by a
// version that took Shift with a letter. Grabbed, it would keep that key from
// typing in every program.
TEST_F(GlobalShortcutServiceTest, CombinationsThatWouldKeepAKeyFromTypingAreNeverGrabbed) {
    auto service = make();
    struct Row {
        std::uint32_t keyCode;
        std::uint32_t modifiers;
        bool grabbed;
        const char* name;
    };
    // One service goes through the rows in order. The first refused row must release the default
    // taken in make(), and each grabbed row must replace the one before it, so the registry holds
    // one entry at most. Shift by itself is enough for keys 96 and 36 but not for 0 or 49, which
    // need another modifier such as 0x100 or 0x1000.
    for (const Row& row : {
             Row{0, 0x200, false, "Shift+A"},
             Row{49, 0x200, false, "Shift+Space"},
             Row{49, 0, false, "Space alone"},
             Row{96, 0, false, "F5 alone"},
             Row{0, 0x400, false, "A with caps lock's bit only"},
             Row{200, 0x800, false, "Alt and a key no keyboard has"},
             Row{96, 0x200, true, "Shift+F5"},
             Row{36, 0x200, true, "Shift+Return"},
             Row{0, 0x300, true, "Shift+Super+A"},
             Row{0, 0x1000, true, "Ctrl+A"},
         }) {
        save([&](TavrinSettings& s) {
            s.globalShortcutKeyCode = row.keyCode;
            s.globalShortcutModifiers = row.modifiers;
        });
        EXPECT_EQ(service->isRegistered().get(), row.grabbed) << row.name;
        EXPECT_EQ(registry_.active().size(), row.grabbed ? 1u : 0u) << row.name;
        EXPECT_EQ(GlobalShortcutService::isUsable(row.keyCode, row.modifiers), row.grabbed) << row.name;
    }
    // The six refused rows log one failure each, with the same text as a combination that is
    // taken.
    EXPECT_EQ(logs_.count("Falló el registro del atajo global (ocupado por otra app o no válido)"), 6u);
}

TEST_F(GlobalShortcutServiceTest, WithoutAPressHandlerTheShortcutIsNotReportedAsRegistered) {
    // The status is set before make() so that the service meets it at its very start. The same
    // number must turn up in the logged error.
    registry_.setInstallStatus(7);
    auto service = make();

    EXPECT_FALSE(service->isRegistered().get());
    EXPECT_TRUE(registry_.active().empty()) << "no key is taken from other programs for nothing";
    // A direct call is refused just like a registration that comes from the settings. The single
    // error counted below covers the start, this call and the save after it.
    EXPECT_FALSE(service->registerHotKey(kN, kOption));
    save([](TavrinSettings& s) { s.globalShortcutKeyCode = kN; });
    EXPECT_FALSE(service->isRegistered().get());
    EXPECT_EQ(logs_.count("Error al instalar el manejador de eventos Carbon: 7"), 1u);
    EXPECT_EQ(logs_.countAtLevel(LogLevel::Error), 1u) << "the missing handler is told once";
}

TEST_F(GlobalShortcutServiceTest, APressRunsTheTriggerAfterTheRegistryCallbackReturns) {
    auto service = make();
    int presses = 0;
    service->setOnShortcutTriggered([&] { ++presses; });

    registry_.press();
    EXPECT_EQ(presses, 0);
    loop_.runPending();
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(logs_.count("Atajo global presionado"), 1u);

    // A press queued while the service goes away is dropped.
    registry_.press();
    // The service is destroyed between the press and the turn of the loop, so the queued job
    // outlives it and must not reach the trigger.
    service.reset();
    loop_.runPending();
    EXPECT_EQ(presses, 1);
}

TEST_F(GlobalShortcutServiceTest, TheDefaultTriggerOnlyLogs) {
    auto service = make();
    registry_.press();
    loop_.runPending();
    EXPECT_EQ(logs_.count("Atajo global presionado"), 1u);
    EXPECT_EQ(logs_.count("Atajo global sin acción asignada"), 1u);
}

TEST_F(GlobalShortcutServiceTest, TerminationReleasesAndTheEndRemovesTheHandler) {
    auto service = make();
    // Unregistering gives back the key but keeps the press handler installed; the handler is
    // removed only when the service is destroyed, and just once.
    service->unregisterHotKey();
    EXPECT_FALSE(service->isRegistered().get());
    EXPECT_TRUE(registry_.active().empty());
    EXPECT_TRUE(registry_.hasHandler());

    service.reset();
    EXPECT_FALSE(registry_.hasHandler());
    EXPECT_EQ(registry_.removeCount(), 1);
    // Settings saved after the service is gone reach nothing.
    save([](TavrinSettings& s) { s.globalShortcutKeyCode = kN; });
    EXPECT_EQ(registry_.registerCount(), 1);
}

// The caps' texts in both tables: the desktop's modifier names in the order
// Ctrl, Alt, Shift, Super whatever bits are set besides, and the ANSI labels.
TEST(GlobalShortcutKeyCaps, TextsForEachMaskAndKeyInBothLanguages) {
    tavrin::testing::TestEnvironment env;
    platform::testing::FakeClock clock;
    SettingsManager settings(env.environment(), clock);
    // The display functions are static and take no language, yet their texts must follow
    // setLanguage() on this manager.
    LocalizationManager localization(
        settings, std::make_shared<platform::testing::FakeSystemLocale>(std::vector<std::string>{"es-ES"}),
        nullptr, nullptr, true);

    using V = std::vector<std::string>;
    struct Row {
        std::uint32_t keyCode;
        std::uint32_t modifiers;
        V capsEs;
        const char* textEs;
        const char* textEn;
    };
    // The mask 0x1b00 is 0x1000 + 0x800 + 0x200 + 0x100, which gives Ctrl, Alt, Shift and Super in
    // that order. A key without a label falls back to its number, as 96 does with "Key 96", and an
    // empty mask leaves the key's text with no plus sign.
    for (const Row& row : {
             Row{49, 0x800, V{"Alt"}, "Alt+Espacio", "Alt+Space"},
             Row{45, 0x300, V{"Mayús", "Super"}, "Mayús+Super+N", "Shift+Super+N"},
             Row{45, 0x800, V{"Alt"}, "Alt+N", "Alt+N"},
             Row{49, 0x1800, V{"Ctrl", "Alt"}, "Ctrl+Alt+Espacio", "Ctrl+Alt+Space"},
             Row{40, 0x1b00, V{"Ctrl", "Alt", "Mayús", "Super"}, "Ctrl+Alt+Mayús+Super+K",
                 "Ctrl+Alt+Shift+Super+K"},
             Row{96, 0x200, V{"Mayús"}, "Mayús+Tecla 96", "Shift+Key 96"}, // Shift-F5
             Row{22, 0, V{}, "6", "6"}, // the ANSI positions put 6 before 5
             Row{23, 0, V{}, "5", "5"},
             Row{51, 0x1000, V{"Ctrl"}, "Ctrl+⌫", "Ctrl+⌫"},
             Row{126, 0, V{}, "↑", "↑"},
             Row{10, 0, V{}, "Tecla 10", "Key 10"},
             // caps lock, the low bits and the high ones name nothing
             Row{200, 0x800 | 0x400 | 0x1 | 0x80000000u, V{"Alt"}, "Alt+Tecla 200", "Alt+Key 200"},
         }) {
        localization.setLanguage("es", false);
        EXPECT_EQ(GlobalShortcutService::modifiersSymbols(row.modifiers), row.capsEs) << row.textEs;
        EXPECT_EQ(GlobalShortcutService::fullShortcutDisplayString(row.keyCode, row.modifiers), row.textEs);
        localization.setLanguage("en", false);
        EXPECT_EQ(GlobalShortcutService::fullShortcutDisplayString(row.keyCode, row.modifiers), row.textEn);
    }
}

} // namespace
