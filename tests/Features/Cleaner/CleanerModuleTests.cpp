/*
 * Checks that a running cleaner module copies the progress of a clean into the shared core
 * context, and that it clears the value and stops copying once deactivated. The fixture plays the
 * cleaner: a test sets `progress`, the module hears it through the subscribe function it was
 * given, and `writes` gathers what the context then announces.
 */
#include "Features/Cleaner/CleanerModule.h"

#include "Core/Modules/CoreQuickActions.h"
#include "Core/Modules/InMemoryModuleLayoutStore.h"
#include "Core/Modules/ModuleRegistry.h"
#include "Core/Modules/ModuleTestSupport.h"
#include "Core/Modules/TavrinCore.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

namespace {

using M = TavrinModuleID;

class CleanerModuleTest : public ::testing::Test {
protected:
    CleanerModuleTest()
        : registry(
              std::make_shared<InMemoryModuleLayoutStore>(tavrin::testing::layoutWithActive({M::cleaner})),
              [] { return tavrin::testing::layoutWithActive({}); }),
          core(registry, [](const std::string&) {}) {
        module = std::make_shared<CleanerModule>(
            core, [this](auto handler) { return progress.subscribe(std::move(handler)); });
        watch = core.context().cleanupProgress.subscribeChanges(
            [this](const std::optional<double>& value) { writes.push_back(value); });
    }

    platform::Published<std::optional<double>> progress;
    ModuleRegistry registry;
    TavrinCore core;
    std::shared_ptr<CleanerModule> module;
    platform::Subscription watch;
    std::vector<std::optional<double>> writes;
};

TEST_F(CleanerModuleTest, MirrorsTheProgressWhileActiveAndOnlyWhenItChanges) {
    // Set before the start, so the first mirrored value must come from reading the current
    // progress, not from a later change.
    progress.set(0.25);
    core.start({module}, CoreQuickActions{});
    ASSERT_TRUE(module->isRunning());
    EXPECT_EQ(core.context().cleanupProgress.get(), 0.25) << "a clean under way shows at once";

    progress.set(0.25);
    progress.set(0.5);
    progress.set(std::nullopt);
    progress.set(std::nullopt);
    // Five settings make three writes: the second 0.25 and the second nullopt equal what is
    // already shown.
    EXPECT_EQ(writes, (std::vector<std::optional<double>>{0.25, 0.5, std::nullopt}));

    progress.set(0.75);
    module->deactivate();
    // Drops the nullopt that deactivation itself writes, so that anything found below could only
    // come from the 0.9.
    writes.clear();
    progress.set(0.9);
    EXPECT_EQ(core.context().cleanupProgress.get(), std::nullopt);
    EXPECT_TRUE(writes.empty()) << "a stopped module mirrors nothing";
}

} // namespace
