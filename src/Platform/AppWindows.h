#pragma once

#include "Platform/Geometry.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {

// One of the program's own windows (the hub or the onboarding window). Frames
// are in global coordinates, origin at the bottom left of the primary screen,
// y up. Main thread only; every operation on a window that is gone does
// nothing.
class AppWindow {
public:
    virtual ~AppWindow() = default;

    virtual Rect frame() const = 0;
    // Moves and resizes without painting first; the window paints when it next shows.
    virtual void setFrame(const Rect& frame) = 0;
    // Centres the window on the screen the desktop considers current.
    virtual void center() = 0;
    virtual void setTitle(const std::string& title) = 0;

    virtual bool isVisible() const = 0;
    virtual bool isMinimized() const = 0;
    virtual void deminiaturize() = 0;
    // Shows and raises the window without asking for keyboard focus.
    virtual void orderFrontRegardless() = 0;
    // Shows, raises and asks for keyboard focus.
    virtual void makeKeyAndOrderFront() = 0;
    // Closes as the user would: the will-close handler runs first.
    virtual void close() = 0;

    // Builds the window's content through the factory the application gave
    // for this kind of window, replacing any earlier content.
    virtual void setContent() = 0;
    // Discards the content with all its state.
    virtual void removeContent() = 0;
    virtual bool hasContent() const = 0;

    // Runs just before the window closes, whoever closes it.
    virtual void setWillClose(std::function<void()> handler) = 0;
    // Runs on the standard settings command (Ctrl+comma) inside the window.
    virtual void setSettingsCommand(std::function<void()> handler) = 0;
};

// The activation policy the system asks for: a regular application while
// the hub window is open, an agent that lives in the status area otherwise.
enum class ActivationPolicy { regular, accessory };

// What the onboarding window's content is built with.
struct OnboardingContent final {
    int initialStep = 0;
    std::function<void()> onComplete;
    std::function<void()> onClose;
};

// Creates the program's windows and speaks for the application as a whole.
// Main thread only.
class AppWindows {
public:
    virtual ~AppWindows() = default;

    // The hub window, empty, with its size rules, hidden; closing hides it
    // and keeps it. Whenever it takes focus or a click, the policy becomes
    // regular again (and a click activates the application).
    virtual std::shared_ptr<AppWindow> createHubWindow(const std::string& title) = 0;
    // The onboarding window, empty and hidden; its content is built with `content`.
    virtual std::shared_ptr<AppWindow> createOnboardingWindow(OnboardingContent content) = 0;

    // The area of the screen with this frame that windows may use (without
    // panels and docks); none when no such screen is connected.
    virtual std::optional<Rect> visibleFrame(const Rect& screenFrame) const = 0;

    virtual ActivationPolicy activationPolicy() const = 0;
    virtual void setActivationPolicy(ActivationPolicy policy) = 0;
    // Brings the application forward: its front window is raised and asks for focus.
    virtual void activate() = 0;
    // Runs on the standard quit command (Ctrl+Q) while one of these windows
    // is the active one; an empty handler ends that.
    virtual void setQuitCommand(std::function<void()> command) = 0;
};

} // namespace platform
