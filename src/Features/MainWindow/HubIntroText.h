#pragma once

#include "Core/Modules/TavrinModuleID.h"

#include <string>
#include <string_view>

// The texts of a module's three-step introduction. Steps count from 0 inside
// the program and from 1 in every key and text; a step past the last reads
// the last. Looked up at every call, so the texts follow a change of
// language. Pure apart from the lookup; never fails.
namespace HubIntroText {

inline constexpr int kStepCount = 3;

// 1, 2 or 3: the number a step is shown as.
int stepNumber(int step);

std::string_view titleKey(TavrinModuleID module, int step);
std::string_view textKey(TavrinModuleID module, int step);
std::string_view permissionKey(TavrinModuleID module);

std::string title(TavrinModuleID module, int step);
std::string text(TavrinModuleID module, int step);
std::string permission(TavrinModuleID module);

} // namespace HubIntroText
