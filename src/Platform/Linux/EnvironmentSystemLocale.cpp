/*
 * Derives the user's languages and number format from locale variables, read through the injected
 * lookup on each call. Both queries take the first variable that is not empty and pass it through
 * `languageTag`, which also decides whether it names a language at all.
 */
#include "Platform/Linux/EnvironmentSystemLocale.h"

#include <algorithm>

namespace platform {

EnvironmentSystemLocale::EnvironmentSystemLocale(EnvironmentLookup env) : env_(std::move(env)) {}

std::optional<std::string> EnvironmentSystemLocale::languageTag(std::string_view value) {
    // Cuts the encoding or modifier, whichever comes first: "ca_ES.UTF-8@valencia" becomes
    // "ca_ES".
    if (const auto dot = value.find_first_of(".@"); dot != std::string_view::npos) {
        value = value.substr(0, dot);
    }
    if (value.empty() || value == "C" || value == "POSIX") {
        return std::nullopt;
    }
    std::string tag(value);
    std::replace(tag.begin(), tag.end(), '_', '-');
    return tag;
}

std::vector<std::string> EnvironmentSystemLocale::preferredLanguages() const {
    std::vector<std::string> out;
    auto add = [&out](std::string_view v) {
        // Keeps the first place of a repeated language and skips entries that name none.
        if (auto tag = languageTag(v); tag && std::find(out.begin(), out.end(), *tag) == out.end()) {
            out.push_back(*tag);
        }
    };
    // LANGUAGE only counts when a real locale is set, as gettext does.
    std::optional<std::string> main;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (auto v = env_(name); v && !v->empty()) {
            main = *v;
            break;
        }
    }
    if (main && languageTag(*main)) {
        if (auto list = env_("LANGUAGE"); list && !list->empty()) {
            std::string_view rest = *list;
            while (!rest.empty()) {
                const auto colon = rest.find(':');
                add(rest.substr(0, colon));
                if (colon == std::string_view::npos) {
                    break;
                }
                rest.remove_prefix(colon + 1);
            }
        }
        // The locale itself comes last, as the fallback: LANGUAGE "es:en" with LANG "es_MX.UTF-8"
        // gives es, en, es-MX.
        add(*main);
    }
    return out;
}

Locale EnvironmentSystemLocale::currentLocale() const {
    for (const char* name : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        if (auto v = env_(name); v && !v->empty()) {
            if (auto tag = languageTag(*v)) {
                std::string id = *tag;
                std::replace(id.begin(), id.end(), '-', '_');
                return Locale(id);
            }
            // A set variable decides even when it names no language: LC_ALL "C" gives en_US and
            // LANG is not consulted.
            break;
        }
    }
    return Locale("en_US");
}

} // namespace platform
