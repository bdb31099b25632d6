#pragma once

#include "Support/EnglishTexts.h"

namespace tavrin::testing {

// The clipboard's texts against the real English tables.
using ClipboardTexts = EnglishTexts;

} // namespace tavrin::testing
