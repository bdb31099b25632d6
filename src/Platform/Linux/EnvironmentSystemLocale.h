#pragma once

#include "Platform/Locale.h"
#include "Platform/StandardPaths.h"

#include <optional>

namespace platform {

// Languages and formats from the session's locale variables: LANGUAGE (a
// colon-separated preference list), then LC_ALL, LC_MESSAGES and LANG for
// languages; LC_ALL, LC_NUMERIC and LANG for formats. "C" and "POSIX" name
// no language.
class EnvironmentSystemLocale final : public SystemLocale {
public:
    explicit EnvironmentSystemLocale(EnvironmentLookup env);

    std::vector<std::string> preferredLanguages() const override;
    Locale currentLocale() const override;

    // "es_MX.UTF-8" → "es-MX"; none for C, POSIX and empty values.
    static std::optional<std::string> languageTag(std::string_view posixLocale);

private:
    EnvironmentLookup env_;
};

} // namespace platform
