/*
 * Defines the program's logger accessors through one macro, which pairs each function name with
 * the category its messages carry.
 */
#include "Core/Architecture/TavrinLog.h"

namespace TavrinLog {

// The static local is built on the first call, thread-safely, so logging also works from code that
// runs during static initialisation.
#define TAVRIN_LOGGER(member, category)                                                                      \
    const platform::Logger& member() {                                                                       \
        static const platform::Logger logger(kSubsystem, category);                                          \
        return logger;                                                                                       \
    }

// A new area needs a line here and its declaration in the header.
TAVRIN_LOGGER(app, "App")
TAVRIN_LOGGER(ui, "UI")
TAVRIN_LOGGER(display, "Display")
TAVRIN_LOGGER(power, "Power")
TAVRIN_LOGGER(fileShelf, "FileShelf")
TAVRIN_LOGGER(tasks, "Tasks")
TAVRIN_LOGGER(updates, "Updates")
TAVRIN_LOGGER(shortcuts, "Shortcuts")
TAVRIN_LOGGER(diskCleaner, "DiskCleaner")
TAVRIN_LOGGER(permissions, "Permissions")
TAVRIN_LOGGER(settings, "Settings")
TAVRIN_LOGGER(localization, "Localization")
TAVRIN_LOGGER(pomodoro, "Pomodoro")
TAVRIN_LOGGER(media, "Media")

#undef TAVRIN_LOGGER

} // namespace TavrinLog
