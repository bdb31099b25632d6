/*
 * Tests paths against the excluded folders by comparing lists of lowercased path components. The
 * constructor stores one or two such lists per exclusion, and the queries put the tested path
 * through the same steps, so both sides stay comparable.
 */
#include "Features/Cleaner/Engine/CleanupExclusions.h"

#include "Features/Cleaner/Engine/PathContainment.h"
#include "Shared/Utilities/UnicodeText.h"

#include <algorithm>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> lowercasedComponents(const fs::path& path) {
    auto parts = PathContainment::standardizedComponents(path.native());
    for (auto& part : parts) {
        part = UnicodeText::lowercased(part);
    }
    return parts;
}

// Compares whole components, so `/home/a/doc` is not a prefix of `/home/a/documents`. The size
// check comes first to keep `std::equal` from reading past the end of `parts`.
bool startsWith(const std::vector<std::string>& parts, const std::vector<std::string>& prefix) {
    return parts.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), parts.begin());
}

} // namespace

CleanupExclusions::CleanupExclusions(const std::vector<std::string>& excludedPaths,
                                     std::shared_ptr<const platform::FileEntries> entries)
    : entries_(std::move(entries)) {
    for (const auto& text : excludedPaths) {
        const fs::path path(text);
        // A relative or empty entry names no folder; taken as it is, it would
        // exclude everything or nothing by accident.
        if (text.empty() || !path.is_absolute()) {
            continue;
        }
        for (auto& form : formsOf(path)) {
            excluded_.push_back(std::move(form));
        }
    }
}

// The path as written always comes first; the resolved form is added only when it differs. If
// resolving fails, the written form still counts.
std::vector<std::vector<std::string>> CleanupExclusions::formsOf(const fs::path& path) const {
    std::vector<std::vector<std::string>> forms{lowercasedComponents(path)};
    if (!path.is_absolute()) {
        return forms;
    }
    fs::path plain;
    for (const auto& part : PathContainment::standardizedComponents(path.native())) {
        plain /= part;
    }
    if (auto resolved = entries_->resolved(plain)) {
        auto form = lowercasedComponents(*resolved);
        if (form != forms.front()) {
            forms.push_back(std::move(form));
        }
    }
    return forms;
}

bool CleanupExclusions::excludes(const fs::path& path) const {
    if (excluded_.empty()) {
        return false;
    }
    for (const auto& form : formsOf(path)) {
        for (const auto& folder : excluded_) {
            if (startsWith(form, folder)) {
                return true;
            }
        }
    }
    return false;
}

bool CleanupExclusions::excludesUnlinked(const fs::path& path) const {
    if (excluded_.empty()) {
        return false;
    }
    const auto form = lowercasedComponents(path);
    return std::any_of(excluded_.begin(), excluded_.end(),
                       [&](const auto& folder) { return startsWith(form, folder); });
}

// The reverse of `excludes`: here the tested path is the prefix. The excluded folder must be
// strictly deeper, so with `/a/b` excluded, `/a` gives true and `/a/b` itself false; a caller
// about to remove a folder needs both tests.
bool CleanupExclusions::holdsExcluded(const fs::path& path) const {
    if (excluded_.empty()) {
        return false;
    }
    for (const auto& form : formsOf(path)) {
        for (const auto& folder : excluded_) {
            if (folder.size() > form.size() && startsWith(folder, form)) {
                return true;
            }
        }
    }
    return false;
}
