#pragma once

#include "Features/Cleaner/Engine/CleanupRemoval.h"
#include "Platform/Expected.h"
#include "Platform/Trash.h"

#include <string>

// Why something could not be cleaned, as the user reads it, in their
// language: the reasons a cleaning run records and the Trash gives.
namespace CleanupFailureText {

// The common refusals of the system by name; anything else with the
// system's own words.
std::string ofSystemError(const platform::Error& error);
std::string ofRemoval(const CleanupRemoval::Error& error);
std::string ofTrash(const platform::TrashError& error);

} // namespace CleanupFailureText
