#pragma once

#include "Platform/Published.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"

#include <functional>

class QWidget;

// The environment values of the views: set on a widget for its whole subtree
// and read by every widget below it. Per value, the nearest widget (the reader
// itself included) that sets it wins; with none, the default applies.
//
//   theme       the built-in dark theme
//   accentRole  brand
//   isWindow    false (notch sizes; true selects the hub window's sizes)
//   textScale   1.0
//   enabled     true
//
// Enabled is the widget's own Qt enabled state: disabling a widget disables
// its subtree and nothing below can re-enable itself, so a disabled section
// never shows a live control.
//
// Changing a value repaints the subtree and tells every subscriber whose
// resolved values changed, also when a subscriber's subtree is moved under
// another parent. Main thread only.
class ViewEnvironment final {
public:
    // Which values changed, as flags.
    enum Change : unsigned {
        themeChanged = 1U << 0U,
        accentRoleChanged = 1U << 1U,
        isWindowChanged = 1U << 2U,
        textScaleChanged = 1U << 3U,
        enabledChanged = 1U << 4U,
    };
    using Changes = unsigned;

    ViewEnvironment() = delete;

    static TavrinTheme theme(const QWidget* widget);
    static TavrinAccentRole accentRole(const QWidget* widget);
    static bool isWindow(const QWidget* widget);
    static double textScale(const QWidget* widget);
    static bool isEnabled(const QWidget* widget);

    static void setTheme(QWidget* widget, const TavrinTheme& theme);
    // Installs a theme and an accent role for a subtree at once, as the notch
    // overlay does to show a theme other than the window's; the toolkit's own
    // widgets below take the theme's light or dark palette.
    static void setTheme(QWidget* widget, const TavrinTheme& theme, TavrinAccentRole role);
    // Installs each theme `themes` holds on `widget`, as setTheme with a role
    // above does: the current one at once, every later one as it is
    // published, so the subtree follows the settings and the desktop live.
    // Ends with the subscription; a widget gone meanwhile is left alone.
    [[nodiscard]] static platform::Subscription
    followTheme(QWidget* widget, platform::Published<TavrinTheme>& themes, TavrinAccentRole role);
    static void setAccentRole(QWidget* widget, TavrinAccentRole role);
    static void setIsWindow(QWidget* widget, bool isWindow);
    static void setTextScale(QWidget* widget, double scale);
    static void setEnabled(QWidget* widget, bool enabled);

    // The widget stops setting these values and inherits them again.
    static void clear(QWidget* widget, Changes values);

    // `onChange` runs with the values whose resolved value changed for `widget`.
    // It ends with the subscription or with the widget, whichever goes first.
    [[nodiscard]] static platform::Subscription subscribe(QWidget* widget,
                                                          std::function<void(Changes)> onChange);
};
