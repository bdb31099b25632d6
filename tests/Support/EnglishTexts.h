#pragma once

#include "Core/Localization/LocalizationManager.h"
#include "Platform/Testing/FakeSystemLocale.h"
#include "Support/InMemorySettings.h"

#include <memory>
#include <string>
#include <vector>

namespace tavrin::testing {

// The application's English string tables with US formats, installed
// process-wide while the object lives, so a module's texts are checked
// against the real tables.
struct EnglishTexts {
    EnglishTexts()
        : localization(std::make_unique<LocalizationManager>(
              settings,
              std::make_shared<platform::testing::FakeSystemLocale>(std::vector<std::string>{"en-US"},
                                                                    platform::Locale("en_US")),
              nullptr, nullptr, true)) {}

    InMemorySettings settings;
    std::unique_ptr<LocalizationManager> localization;
    platform::Locale locale{"en_US"};
};

} // namespace tavrin::testing
