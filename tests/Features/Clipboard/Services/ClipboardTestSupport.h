#pragma once

#include "Features/Clipboard/Services/ClipboardMonitorService.h"
#include "Platform/Testing/FakeBackground.h"
#include "Platform/Testing/FakeBootTimeScheduler.h"
#include "Platform/Testing/FakePasteboard.h"
#include "Platform/Testing/ManualRunLoop.h"
#include "Support/FoundationFixtures.h"
#include "Support/InMemorySettings.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace tavrin::testing {

// One history service on a fake clipboard, a manual run loop, background
// work run at once and a temporary data folder; the settings store is held
// in memory and followed from construction.
class ClipboardServiceTest : public ::testing::Test {
protected:
    ClipboardServiceTest() { make(); }

    // A new service on the same folder: what a restart sees.
    void make(bool followsSettings = true) {
        service.reset();
        service = std::make_unique<ClipboardMonitorService>(
            ClipboardMonitorService::Dependencies{.pasteboard = pasteboard,
                                                  .runLoop = loop,
                                                  .clock = clock,
                                                  .background = background,
                                                  .bootTimers = bootTimers,
                                                  .imageCodec = nullptr,
                                                  .storageURL = historyFile(),
                                                  .settingsManager = followsSettings ? &settings : nullptr});
    }

    std::filesystem::path historyFile() const { return dir.path() / "clipboard_history.json"; }

    // Another program copies `text`, then one poll runs.
    bool copy(std::string_view text, std::vector<std::string> sources = {},
              std::vector<std::string> types = {}) {
        const auto& before = service->items().get();
        const auto firstBefore = before.empty() ? std::string() : before.front().id;
        pasteboard.setString(text, std::move(sources), std::move(types));
        service->checkClipboard();
        // Every recorded copy is a new entry at the top.
        const auto& after = service->items().get();
        return !after.empty() && after.front().id != firstBefore;
    }

    std::vector<std::string> contents() const {
        std::vector<std::string> out;
        for (const auto& item : service->items().get()) {
            out.push_back(item.content);
        }
        return out;
    }

    // Pending saves run and their results come back.
    void settle() {
        loop.runPending();
        background.runAll();
        loop.runPending();
    }

    // The saved history, by content; empty when there is no file.
    std::vector<std::string> savedContents() const {
        std::ifstream in(historyFile());
        if (!in) {
            return {};
        }
        std::stringstream buffer;
        buffer << in.rdbuf();
        std::vector<std::string> out;
        for (const auto& item : nlohmann::json::parse(buffer.str())) {
            out.push_back(item.at("content").get<std::string>());
        }
        return out;
    }

    void pin(std::string_view content) {
        for (const auto& item : service->items().get()) {
            if (item.content == content) {
                service->togglePin(item.id);
                return;
            }
        }
        ADD_FAILURE() << "no entry " << content;
    }

    TempDir dir;
    platform::testing::FakeClock clock;
    platform::testing::ManualRunLoop loop{&clock};
    platform::testing::FakeBackground background{true};
    platform::testing::FakeBootTimeScheduler bootTimers;
    platform::testing::FakePasteboard pasteboard;
    InMemorySettings settings;
    std::unique_ptr<ClipboardMonitorService> service;
};

} // namespace tavrin::testing
