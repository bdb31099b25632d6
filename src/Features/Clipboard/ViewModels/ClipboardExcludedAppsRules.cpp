/*
 * Turns the excluded-apps list and the installed applications into what an editor shows, and
 * writes edits back through a settings binding. An edit starts with the list read through the
 * binding, goes through adding or removing, both of which return a new vector, and is stored by
 * handing that vector to the binding's set. Names come from the workspace, with the id standing in
 * when there is none. The binding and the name lookup hold references, so the settings manager and
 * the workspace must outlive them.
 */
#include "Features/Clipboard/ViewModels/ClipboardExcludedAppsRules.h"

#include "Core/SystemServices/SettingsManagerProtocol.h"
#include "Platform/Workspace.h"
#include "Shared/Utilities/UnicodeText.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <unicode/coll.h>
#include <unicode/unistr.h>
#include <utility>

namespace ClipboardExcludedAppsRules {

Binding settingsBinding(SettingsManagerProtocol& settings) {
    return {
        [&settings] { return settings.settings().clipboardExcludedBundleIDs; },
        [&settings](const std::vector<std::string>& ids) {
            // The record is read afresh at the moment of writing, so a setting changed elsewhere
            // since the editor opened is kept and just this list is replaced.
            TavrinSettings record = settings.settings();
            record.clipboardExcludedBundleIDs = ids;
            settings.updateSettings(record);
        },
        [&settings](std::function<void()> onChange) {
            // The new record is ignored and not compared with the old one: onChange may run while
            // the list is the same, and the listener reads the list again through get.
            return settings.settingsPublisher().subscribeChanges(
                [onChange = std::move(onChange)](const TavrinSettings&) { onChange(); });
        },
    };
}

std::string name(const std::string& bundleID, const platform::Workspace& workspace) {
    if (const auto url = workspace.urlForApplication(bundleID)) {
        if (auto shown = workspace.displayName(*url); shown && !shown->empty()) {
            // The name lives inside an optional, so it is moved out explicitly; a plain return
            // would copy it.
            return std::move(*shown);
        }
    }
    return bundleID;
}

NameLookup nameLookup(const platform::Workspace& workspace) {
    return [&workspace](const std::string& bundleID) { return name(bundleID, workspace); };
}

std::vector<std::string> adding(const std::vector<std::string>& current,
                                const std::vector<std::string>& chosen, const NameLookup& name) {
    // The set drops repeats within and across both inputs before any name is looked up.
    std::set<std::string> unique(current.begin(), current.end());
    unique.insert(chosen.begin(), chosen.end());
    // UTF-8 bytes compare in code point order.
    std::vector<std::pair<std::string, std::string>> keyed;
    keyed.reserve(unique.size());
    for (const auto& id : unique) {
        // Names are looked up once per id here and not inside the sort, where the lookup would run
        // for each comparison.
        keyed.emplace_back(UnicodeText::composed(name(id)), id);
    }
    // Pairs compare by name and then by id, so two ids both named "Notes" always come out in the
    // same order, whichever was added first.
    std::sort(keyed.begin(), keyed.end());
    std::vector<std::string> sorted;
    sorted.reserve(keyed.size());
    for (auto& [key, id] : keyed) {
        sorted.push_back(std::move(id));
    }
    return sorted;
}

std::vector<std::string> removing(const std::vector<std::string>& current, const std::string& bundleID) {
    std::vector<std::string> rest;
    rest.reserve(current.size());
    std::copy_if(current.begin(), current.end(), std::back_inserter(rest),
                 [&](const std::string& id) { return id != bundleID; });
    return rest;
}

std::vector<platform::InstalledApplication> pickerRows(std::vector<platform::InstalledApplication> installed,
                                                       const std::vector<std::string>& excluded,
                                                       const std::string& query) {
    const std::string wanted = UnicodeText::trimmed(query);
    // A row is dropped when its id is already excluded, or when a non-blank query does not occur
    // in its name.
    std::erase_if(installed, [&](const platform::InstalledApplication& app) {
        return std::find(excluded.begin(), excluded.end(), app.bundleIdentifier) != excluded.end() ||
               (!wanted.empty() && !platform::containsIgnoringCase(app.name, wanted));
    });
    // The root collation: "éclair" next to "eclair", letter case aside.
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(icu::Locale::getRoot(), status));
    if (U_SUCCESS(status)) {
        // Secondary strength still tells accents apart but ignores case, so "Mail" and "mail" get
        // equal keys and the id decides between them.
        collator->setStrength(icu::Collator::SECONDARY);
    }
    std::vector<std::pair<std::string, platform::InstalledApplication>> keyed;
    keyed.reserve(installed.size());
    for (auto& app : installed) {
        std::string key;
        if (U_SUCCESS(status)) {
            const auto name = icu::UnicodeString::fromUTF8(app.name);
            // The first call has no buffer and just returns the length needed; the second fills
            // the key.
            const int32_t length = collator->getSortKey(name, nullptr, 0);
            key.resize(static_cast<std::size_t>(std::max(length, 0)));
            collator->getSortKey(name, reinterpret_cast<std::uint8_t*>(key.data()), length);
        } else {
            // status does not change inside the loop, so the keys are either all from the collator
            // or all lower-cased names, and the two kinds never meet in one sort.
            key = UnicodeText::lowercased(UnicodeText::composed(app.name));
        }
        keyed.emplace_back(std::move(key), std::move(app));
    }
    // std::string compares its chars as unsigned bytes, which is the order ICU sort keys are made
    // for.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : a.second.bundleIdentifier < b.second.bundleIdentifier;
    });
    std::vector<platform::InstalledApplication> rows;
    rows.reserve(keyed.size());
    for (auto& [key, app] : keyed) {
        rows.push_back(std::move(app));
    }
    return rows;
}

} // namespace ClipboardExcludedAppsRules
