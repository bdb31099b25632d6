/*
 * Finds localized texts, picks the key for a count and fills in arguments, logging a text that
 * does not match its arguments once per key. The set of keys already logged is shared by the whole
 * process and guarded by a mutex.
 */
#include "Core/Localization/Loc.h"

#include "Core/Architecture/TavrinLog.h"
#include "Core/Localization/LocalizationManager.h"

#include <mutex>
#include <set>

namespace locDetail {

namespace {

// Keys whose text has already been reported as not matching its arguments:
// a view redrawn every frame must not flood the log.
struct ReportedMismatches {
    std::mutex mutex;
    std::set<std::string, std::less<>> keys;
};

ReportedMismatches& reported() {
    static ReportedMismatches state;
    return state;
}

bool firstMismatchOf(std::string_view key) {
    auto& r = reported();
    std::lock_guard lock(r.mutex);
    // emplace reports true only for a key not yet in the set, so of several threads with the same
    // key just one logs.
    return r.keys.emplace(key).second;
}

} // namespace

void forgetReportedMismatches() {
    auto& r = reported();
    std::lock_guard lock(r.mutex);
    r.keys.clear();
}

std::string lookup(std::string_view key) {
    return LocalizationManager::localizedString(key);
}

std::string countedKey(std::string_view key, std::int64_t count) {
    // A lookup that returns the key itself counts as no text. For "files" and 1, "files.one" is
    // used if it has a text, otherwise "files".
    if (count == 1) {
        std::string one = std::string(key) + ".one";
        if (LocalizationManager::localizedString(one) != one) {
            return one;
        }
    }
    return std::string(key);
}

std::string format(std::string_view key, const std::string& text, std::span<const platform::FormatArg> args) {
    auto result = platform::formatChecked(text, args);
    if (!result.matched && firstMismatchOf(key)) {
        TavrinLog::localization().error("El texto de la clave %{public}s no casa con sus %{public}ld "
                                        "argumentos; se muestra lo que encaja",
                                        std::string(key), static_cast<long>(args.size()));
    }
    return std::move(result.text);
}

} // namespace locDetail
