/*
 * Shortens a path under the home folder by comparing text, with the home folder resolved anew on
 * each call.
 */
#include "Shared/Utilities/HomeRelativePath.h"

#include "Platform/Files.h"

#include <string_view>
#include <system_error>

namespace HomeRelativePath {

namespace {

std::string resolvedHome(const std::filesystem::path& home) {
    const auto normal = platform::files::standardized(home);
    std::error_code error;
    // Accepts a home folder that does not exist; on an error the lexical form serves instead.
    const auto resolved = std::filesystem::weakly_canonical(normal, error);
    return error ? normal.string() : platform::files::standardized(resolved).string();
}

} // namespace

std::string abbreviate(const std::filesystem::path& path, const std::filesystem::path& home) {
    const std::string text = path.string();
    if (home.empty()) {
        return text;
    }
    const std::string root = resolvedHome(home);
    if (text == root) {
        return "~";
    }
    // The root folder as home already ends in its separator.
    const std::string prefix = root.ends_with('/') ? root : root + "/";
    // With the prefix "/home/bob/" of ten characters, "/home/bob/x" keeps "x". The strict size
    // test leaves "/home/bob/" itself unchanged.
    if (text.size() > prefix.size() && std::string_view(text).starts_with(prefix)) {
        return "~/" + text.substr(prefix.size());
    }
    return text;
}

} // namespace HomeRelativePath
