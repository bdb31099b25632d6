#pragma once

#include "Core/Modules/TavrinConnectionID.h"

#include <string>

// What a connection does, in two sentences: when it acts, and what it
// never does. In the current language; any thread.
namespace HubConnectionText {

std::string when(TavrinConnectionID connection);
std::string never(TavrinConnectionID connection);

} // namespace HubConnectionText
