#include "Platform/Linux/Qt/QtFileTypes.h"

#include "Support/FoundationFixtures.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>

namespace {

bool has(const std::vector<std::string>& kinds, const std::string& kind) {
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

TEST(QtFileTypesTest, TypesByContentWhereTheNameSaysNothing) {
    tavrin::testing::TempDir dir;
    std::ofstream(dir / "installer") << "#!/bin/sh\necho hi\n";
    std::ofstream(dir / "notes.txt") << "hello";
    const platform::QtFileTypes types;
    const auto script = types.mimeTypeAndAncestors(dir / "installer");
    EXPECT_TRUE(has(script, "application/x-shellscript")) << (script.empty() ? "" : script.front());
    EXPECT_TRUE(has(script, "text/plain"));
    EXPECT_FALSE(has(types.mimeTypeAndAncestors(dir / "notes.txt"), "application/x-shellscript"));
    EXPECT_TRUE(types.mimeTypeAndAncestors(dir / "missing").empty());
}

} // namespace
