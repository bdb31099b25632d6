#pragma once

#include <string>
#include <string_view>
#include <vector>

// Whether one path lies inside another, judged on the written paths alone:
// nothing is read from disk and no link is resolved, so it answers on any
// thread, also inside a scan.
class PathContainment final {
public:
    // True when `path` equals `root` or lies below it. Both are standardized
    // first ("." and ".." taken out) and compared component by component,
    // ignoring letter case: it keeps items from overlapping and leftovers out
    // of excluded folders, where a false match only ever holds more back.
    static bool isPath(std::string_view path, std::string_view root);

    // The components of `path` with "." and empty parts dropped and ".."
    // taken back; an absolute path starts with "/" (".." never climbs above
    // it), a relative one keeps the ".." it cannot take back.
    static std::vector<std::string> standardizedComponents(std::string_view path);
};
