#pragma once

#include "Core/Localization/LocalizationManager.h"
#include "Platform/Testing/FakeSystemLocale.h"
#include "Support/InMemorySettings.h"

#include <memory>
#include <string>
#include <vector>

namespace tavrin::testing {

// The application's English tables with US formats, installed process-wide
// while the object lives, so the clipboard's texts are checked against the
// real tables.
struct ClipboardEnglishTexts {
    ClipboardEnglishTexts()
        : localization(std::make_unique<LocalizationManager>(
              settings,
              std::make_shared<platform::testing::FakeSystemLocale>(std::vector<std::string>{"en-US"},
                                                                    platform::Locale("en_US")),
              nullptr, nullptr, true)) {}

    InMemorySettings settings;
    std::unique_ptr<LocalizationManager> localization;
};

} // namespace tavrin::testing
