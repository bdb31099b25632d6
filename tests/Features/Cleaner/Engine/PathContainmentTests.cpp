#include "Features/Cleaner/Engine/PathContainment.h"

#include <gtest/gtest.h>

namespace {

struct ContainmentCase {
    const char* path;
    const char* root;
    bool inside;
};

TEST(PathContainment, ComparesStandardizedComponentsIgnoringCase) {
    const ContainmentCase cases[] = {
        {"/Users/Ana/Library/Caches", "/users/ana", true},
        {"/a/b", "/a/b", true},
        {"/a/b/", "/a/b", true},
        {"/a/bc", "/a/b", false},
        {"/a", "/a/b", false},
        {"/a/b/../c", "/a/c", true},
        {"/a/b/../c", "/a/b", false},
        {"/a/./b//c", "/a/b", true},
        // ".." never climbs above the root.
        {"/../a", "/a", true},
        // A relative path is not inside an absolute one of the same names.
        {"a/b", "/a", false},
        {"../a", "a", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PathContainment::isPath(c.path, c.root), c.inside) << c.path << " in " << c.root;
    }
}

} // namespace
