#pragma once

#include "Platform/SystemAppearance.h"

#include <QDBusConnection>
#include <QDBusVariant>
#include <QObject>
#include <QVariant>
#include <memory>
#include <optional>

class QPalette;

namespace platform {

class X11CompositorWatch;

// The desktop's appearance through the desktop portal's settings on the
// session bus: "org.freedesktop.appearance" "color-scheme" and "contrast",
// GNOME's "enable-animations" and "high-contrast". Values are read
// asynchronously at construction and followed through the portal's change
// signal. Without a portal (or without a colour-scheme preference) the dark
// look follows the lightness of Qt's window colour. No desktop offers a
// reduce-transparency preference; what matters to us is whether translucency
// can be shown at all, so it counts as on wherever no compositor runs. On
// X11 the compositor is followed through the owner of _NET_WM_CM_S<screen>,
// so one that starts or stops later is told like any other change.
//
// Main thread; needs a QGuiApplication for the palette and platform checks.
class PortalSystemAppearance final : public QObject, public SystemAppearance {
    Q_OBJECT

public:
    explicit PortalSystemAppearance(QDBusConnection bus = QDBusConnection::sessionBus(),
                                    QObject* parent = nullptr);
    ~PortalSystemAppearance() override;

    bool prefersDark() const override;
    bool reduceTransparency() const override { return !compositor_; }
    bool increaseContrast() const override;
    bool reduceMotion() const override;
    bool hasCompositor() const override { return compositor_; }
    [[nodiscard]] Subscription subscribeChanges(std::function<void()> onChange) override;

    // Whether every portal read has answered (with a value or an error).
    bool isSettled() const { return pendingReads_ == 0; }

    // The portal's colour scheme: 1 prefers dark, 2 prefers light, anything
    // else says nothing. Nested variants are unwrapped.
    static std::optional<bool> darkFromColorScheme(const QVariant& value);
    // A light palette's window colour is light; so is a missing palette.
    static bool isDarkPalette(const QPalette& palette);
    // A compositor runs on Wayland, and on X11 when a client owns the
    // _NET_WM_CM_S<screen> selection of `displayName` (nullptr: $DISPLAY).
    // Offscreen and other platforms have none.
    static bool compositorRuns(const QString& platformName, const char* displayName = nullptr);
    static bool x11CompositorOwnsSelection(const char* displayName);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private Q_SLOTS:
    // Connected by name: Qt 6.4 offers D-Bus signals only to named slots.
    void onSettingChanged(const QString& nameSpace, const QString& key, const QDBusVariant& value);

private:
    struct Values {
        bool dark;
        bool contrast;
        bool reducedMotion;
        friend bool operator==(const Values&, const Values&) = default;
    };
    Values values() const;
    void read(const QString& nameSpace, const QString& key);
    void apply(const QString& nameSpace, const QString& key, const QVariant& value);
    void notifyIfChanged(const Values& before);

    QDBusConnection bus_;
    bool compositor_ = false;
    std::unique_ptr<X11CompositorWatch> compositorWatch_;
    int pendingReads_ = 0;
    std::optional<bool> portalDark_;
    std::optional<bool> portalContrast_;
    std::optional<bool> gnomeHighContrast_;
    std::optional<bool> gnomeAnimations_;
    bool lastPaletteDark_ = false;
    Subject<Signal> changes_;
};

} // namespace platform
