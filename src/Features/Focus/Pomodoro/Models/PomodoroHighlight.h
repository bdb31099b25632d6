#pragma once

#include <string>

// A moment worth telling: the day's goal reached or a cycle completed. The
// message is already localized and shown as written.
struct PomodoroHighlight final {
    std::string message;

    friend bool operator==(const PomodoroHighlight&, const PomodoroHighlight&) = default;
};
