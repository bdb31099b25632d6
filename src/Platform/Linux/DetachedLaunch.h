#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The program a command names: a path with a slash as it is, a bare name
// looked up in `searchPath` (colon-separated). None unless it is an
// executable regular file.
std::optional<std::filesystem::path> findExecutable(std::string_view program, std::string_view searchPath);

// Starts `arguments` (the program first, looked up in $PATH) as a process
// that is not ours: a session of its own, reparented to init at once, with
// no descriptor of ours but standard ones on /dev/null, default signal
// handling and an empty signal mask. No shell is involved. False when the
// program cannot be found or the process cannot be made; what the program
// does afterwards is its own affair. Returns as soon as it is started.
bool launchDetached(const std::vector<std::string>& arguments);

} // namespace platform
