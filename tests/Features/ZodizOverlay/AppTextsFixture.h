#pragma once

#include "Core/Localization/LocalizationManager.h"
#include "Platform/Testing/FakeSystemLocale.h"
#include "Support/InMemorySettings.h"

#include <memory>
#include <string>

namespace tavrin::testing {

// The application's own string tables in English with US formats, installed
// process-wide for as long as the object lives, so rules that look up their
// texts can be checked against the real tables.
struct AppTexts {
    explicit AppTexts(const std::string& language = "en")
        : localization(std::make_unique<LocalizationManager>(
              settings,
              std::make_shared<platform::testing::FakeSystemLocale>(
                  std::vector<std::string>{language == "es" ? "es-ES" : "en-US"},
                  platform::Locale(language == "es" ? "es_ES" : "en_US")),
              nullptr, nullptr, true)) {}

    InMemorySettings settings;
    std::unique_ptr<LocalizationManager> localization;
};

} // namespace tavrin::testing
