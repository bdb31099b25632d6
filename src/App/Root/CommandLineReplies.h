#pragma once

#include <string>

// What `tavrin --help` and `tavrin --version` print, in the session's
// language (the program's own setting is not read for a start that opens
// nothing). Each text ends with a line break.
struct CommandLineReplies final {
    static std::string help();
    static std::string version();
};
