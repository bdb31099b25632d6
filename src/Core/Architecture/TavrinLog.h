/*
 * Declares the functions through which the rest of the program reaches its loggers; each returns a
 * reference to an object that stays in place between calls, so callers neither build nor own one.
 */
#pragma once

#include "Platform/Logger.h"

// One logger per area, all under the subsystem "com.tavrin.zodiz".
namespace TavrinLog {

inline constexpr const char* kSubsystem = "com.tavrin.zodiz";

const platform::Logger& app();
const platform::Logger& ui();
const platform::Logger& display();
const platform::Logger& power();
const platform::Logger& fileShelf();
const platform::Logger& tasks();
const platform::Logger& updates();
const platform::Logger& shortcuts();
const platform::Logger& diskCleaner();
const platform::Logger& permissions();
const platform::Logger& settings();
const platform::Logger& localization();
const platform::Logger& pomodoro();
const platform::Logger& media();

} // namespace TavrinLog
