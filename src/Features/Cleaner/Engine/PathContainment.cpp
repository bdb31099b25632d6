/*
 * Splits both paths into normalized components, then tests whether the root's components are a
 * prefix of the path's.
 */
#include "Features/Cleaner/Engine/PathContainment.h"

#include "Shared/Utilities/UnicodeText.h"

std::vector<std::string> PathContainment::standardizedComponents(std::string_view path) {
    std::vector<std::string> out;
    const bool absolute = !path.empty() && path.front() == '/';
    if (absolute) {
        out.emplace_back("/");
    }
    const std::size_t floor = absolute ? 1 : 0;
    std::size_t pos = 0;
    while (pos <= path.size()) {
        auto end = path.find('/', pos);
        if (end == std::string_view::npos) {
            end = path.size();
        }
        const auto part = path.substr(pos, end - pos);
        pos = end + 1;
        if (part.empty() || part == ".") {
            continue;
        }
        if (part == "..") {
            // The floor keeps the leading "/" from being popped, and a kept ".." is not cancelled
            // by the next: "/a/../../b" gives "/", "b", while "../../a" stays whole.
            if (out.size() > floor && out.back() != "..") {
                out.pop_back();
            } else if (!absolute) {
                out.emplace_back("..");
            }
            continue;
        }
        out.emplace_back(part);
    }
    return out;
}

bool PathContainment::isPath(std::string_view path, std::string_view root) {
    const auto pathParts = standardizedComponents(path);
    const auto rootParts = standardizedComponents(root);
    if (pathParts.size() < rootParts.size()) {
        return false;
    }
    // Whole components are compared, so "/a/bc" is not inside "/a/b". A root of "" or "." has no
    // components, and every path then matches.
    for (std::size_t i = 0; i < rootParts.size(); ++i) {
        if (UnicodeText::lowercased(pathParts[i]) != UnicodeText::lowercased(rootParts[i])) {
            return false;
        }
    }
    return true;
}
