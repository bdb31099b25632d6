#pragma once

#include "Features/Cleaner/Models/CleanerCategory.h"

#include <string>

// What a cleanup category holds and why it may go, in the current language.
// The large-files text carries the threshold in whole megabytes (written
// without grouping); the project-artifacts text its fixed age of 90 days.
// Any thread.
std::string localizedInfo(CleanerCategory category, int minimumLargeFileMB);
