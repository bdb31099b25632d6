#pragma once

#include "Support/EnglishTexts.h"

namespace tavrin::testing {

// The monitor's texts against the real English tables.
using MonitorTexts = EnglishTexts;

} // namespace tavrin::testing
