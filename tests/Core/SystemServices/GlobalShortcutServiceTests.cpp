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
constexpr std::uint32_t kCommandShift = 0x300;

class GlobalShortcutServiceTest : public ::testing::Test {
protected:
    std::unique_ptr<GlobalShortcutService> make() {
        auto service = std::make_unique<GlobalShortcutService>(registry_, settings_, loop_);
        loop_.runPending(); // the subscription's first record
        return service;
    }

    void save(const std::function<void(TavrinSettings&)>& change) {
        auto s = settings_.settings();
        change(s);
        settings_.updateSettings(s);
        loop_.runPending();
    }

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
    EXPECT_EQ(logs_.count("Atajo global registrado: ⌥ " + GlobalShortcutService::keyDisplayString(kSpace),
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

    save([](TavrinSettings& s) {
        s.enableGlobalShortcut = true;
        s.globalShortcutKeyCode = kN;
        s.globalShortcutModifiers = kCommandShift;
    });
    EXPECT_TRUE(service->isRegistered().get());
    ASSERT_EQ(registry_.active().size(), 1u);
    EXPECT_EQ(registry_.active().begin()->second.keyCode, kN);
    EXPECT_EQ(service->activeModifiers().get(), kCommandShift);
    EXPECT_EQ(logs_.count("Atajo global registrado: ⇧ ⌘ N"), 1u);
}

TEST_F(GlobalShortcutServiceTest, ATakenCombinationLeavesNoShortcutAndIsRetriedOnTheNextSave) {
    auto service = make();
    registry_.markTaken(kN, kOption);

    save([](TavrinSettings& s) { s.globalShortcutKeyCode = kN; });

    EXPECT_FALSE(service->isRegistered().get());
    EXPECT_TRUE(registry_.active().empty())
        << "the previous shortcut is released before the new one is tried";
    EXPECT_EQ(service->activeKeyCode().get(), kSpace);
    EXPECT_EQ(logs_.count("Falló el registro del atajo global (ocupado por otra app o no válido)"), 1u);
    EXPECT_EQ(logs_.countAtLevel(LogLevel::Error), 1u);

    registry_.release(kN, kOption);
    save([](TavrinSettings& s) { s.neonIntensity = 0.2; });
    EXPECT_TRUE(service->isRegistered().get());
    EXPECT_EQ(service->activeKeyCode().get(), kN);
}

TEST_F(GlobalShortcutServiceTest, WithoutAPressHandlerTheShortcutIsNotReportedAsRegistered) {
    registry_.setInstallStatus(7);
    auto service = make();

    EXPECT_FALSE(service->isRegistered().get());
    EXPECT_TRUE(registry_.active().empty()) << "no key is taken from other programs for nothing";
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

TEST(GlobalShortcutKeyCaps, ModifierSymbolsKeepTheirOrderAndIgnoreOtherBits) {
    using V = std::vector<std::string>;
    EXPECT_EQ(GlobalShortcutService::modifiersSymbols(0x1000 | 0x800 | 0x200 | 0x100),
              (V{"⌃", "⌥", "⇧", "⌘"}));
    EXPECT_EQ(GlobalShortcutService::modifiersSymbols(0x100 | 0x1000), (V{"⌃", "⌘"}));
    EXPECT_TRUE(GlobalShortcutService::modifiersSymbols(0).empty());
    EXPECT_TRUE(GlobalShortcutService::modifiersSymbols(0x400 | 0x1 | 0x80000000u).empty());
}

TEST(GlobalShortcutKeyCaps, LabelsAndTheirLocalizedTexts) {
    tavrin::testing::TestEnvironment env;
    platform::testing::FakeClock clock;
    SettingsManager settings(env.environment(), clock);
    LocalizationManager localization(
        settings, std::make_shared<platform::testing::FakeSystemLocale>(std::vector<std::string>{"es-ES"}),
        nullptr, nullptr, true);
    localization.setLanguage("es", false);

    struct Row {
        std::uint32_t keyCode;
        std::uint32_t modifiers;
        const char* text;
    };
    for (const Row& row : {
             Row{49, 0x800, "⌥ Espacio"},
             Row{45, 0x300, "⇧ ⌘ N"},
             Row{49, 0x1800, "⌃ ⌥ Espacio"},
             Row{22, 0, "6"}, // the ANSI positions put 6 before 5
             Row{23, 0, "5"},
             Row{51, 0x1000, "⌃ ⌫"},
             Row{126, 0, "↑"},
             Row{10, 0, "Tecla 10"},
             Row{127, 0, "Tecla 127"},
             Row{200, 0x800, "⌥ Tecla 200"},
         }) {
        EXPECT_EQ(GlobalShortcutService::fullShortcutDisplayString(row.keyCode, row.modifiers), row.text)
            << "key " << row.keyCode;
    }
}

} // namespace
