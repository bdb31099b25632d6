#pragma once

#include <string>
#include <string_view>
#include <vector>

// The processes that are, on this desktop, the applications the catalog's
// rules name as owners (`CleanupRule::appBundleIDs`). A process is known by
// its command name (`/proc/<pid>/comm`, which the kernel cuts to 15 bytes)
// and its executable's base name; a browser's launcher script execs one of
// these. An application that does not run here has no processes.
namespace CleanupOwnerProcesses {

// The owners that can run here, in the table's order.
const std::vector<std::string>& appIDs();

// The names, in no meaningful order; empty for an id with no process here.
const std::vector<std::string>& processNames(std::string_view appID);

// Whether a process of that command or executable name is the application.
bool isProcessOf(std::string_view appID, std::string_view processName);

// The desktop-file ids the application is installed under, the most likely
// first: its package's entry, then the sandboxed builds' (Flatpak, Snap).
// Empty for an id with no process here.
const std::vector<std::string>& desktopEntryIDs(std::string_view appID);

// The application's usual name, for when no installed entry gives one;
// empty for an id with no process here.
std::string_view fallbackName(std::string_view appID);

} // namespace CleanupOwnerProcesses
