/*
 * Checks that QtFileTypes recognises a shell script by its content when the name has no extension,
 * gives the parent types with it, and answers with an empty list for a missing file. It reads the
 * system's MIME database, so XDG_DATA_DIRS is changed for the length of the test.
 */
#include "Platform/Linux/Qt/QtFileTypes.h"

#include "Support/FoundationFixtures.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>

namespace {

bool has(const std::vector<std::string>& kinds, const std::string& kind) {
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

TEST(QtFileTypesTest, TypesByContentWhereTheNameSaysNothing) {
    // The desktop's shared MIME database (read-only system data); the
    // sandbox's data folders hold none.
    const char* previous = std::getenv("XDG_DATA_DIRS");
    const std::string restore = previous != nullptr ? previous : "";
    ::setenv("XDG_DATA_DIRS", "/usr/local/share:/usr/share", 1);
    tavrin::testing::TempDir dir;
    // With no extension to go by, only the "#!/bin/sh" line can tell what this file is.
    std::ofstream(dir / "installer") << "#!/bin/sh\necho hi\n";
    std::ofstream(dir / "notes.txt") << "hello";
    const platform::QtFileTypes types;
    const auto script = types.mimeTypeAndAncestors(dir / "installer");
    EXPECT_TRUE(has(script, "application/x-shellscript")) << (script.empty() ? "" : script.front());
    // A shell script is also plain text in the MIME hierarchy, so the parent type must be listed
    // too.
    EXPECT_TRUE(has(script, "text/plain"));
    EXPECT_FALSE(has(types.mimeTypeAndAncestors(dir / "notes.txt"), "application/x-shellscript"));
    EXPECT_TRUE(types.mimeTypeAndAncestors(dir / "missing").empty());
    ::setenv("XDG_DATA_DIRS", restore.c_str(), 1);
}

} // namespace
