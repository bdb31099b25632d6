#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class AlertStyle { informational, warning, critical };

// One modal alert. Every text is shown as plain text.
struct AlertContent {
    AlertStyle style = AlertStyle::informational;
    std::string messageText;
    std::string informativeText;
    // Left to right in reading order of importance: the first is the default
    // button. Empty shows a single OK button.
    std::vector<std::string> buttons;
    // The button that Escape presses; none lets Escape do nothing when there
    // is more than one button.
    std::optional<std::size_t> cancelButton;
    // A longer text the user can unfold and scroll, such as a report.
    std::optional<std::string> detailText;
    // A text shown whole in the alert itself, in a monospaced font, in a
    // scrolling box the user can select and copy from but not edit.
    std::optional<std::string> accessoryText;
};

// Which button ended the alert: the first is kFirstButton, the next one more.
using ModalResponse = int;
inline constexpr ModalResponse kFirstButton = 1000;

// Modal alerts. Main thread only.
class Alerts {
public:
    virtual ~Alerts() = default;
    // Shows the alert and runs a nested event loop until the user answers:
    // work posted to the main loop meanwhile still runs.
    virtual ModalResponse runModal(const AlertContent& alert) = 0;
    // Shows the alert and returns at once; `done` gets the button that ended
    // it, exactly once, on the main thread, from the main loop. Return
    // presses the first button, Escape the cancel button.
    virtual void open(const AlertContent& alert, std::function<void(ModalResponse)> done) = 0;
};

} // namespace platform
