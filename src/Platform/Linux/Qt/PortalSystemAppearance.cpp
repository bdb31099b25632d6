/*
 * Keeps the desktop's look preferences up to date from three sources: the portal's settings, Qt's
 * palette and the X11 compositor. The constructor sets up the watches and starts the first reads;
 * read replies and change signals then both go through apply(), which stores the value and tells
 * subscribers only if a visible preference changed. Each source has its own optional, so the
 * getters can fall back when one says nothing. Subscribers get no values and ask the getters
 * again.
 */
#include "Platform/Linux/Qt/PortalSystemAppearance.h"

#include "Platform/Linux/Qt/X11CompositorWatch.h"
#include "Platform/Linux/XcbAtom.h"
#include "Platform/Logger.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QEvent>
#include <QGuiApplication>
#include <QPalette>
#include <cstdlib>
#include <string>
#include <xcb/xcb.h>

namespace platform {

namespace {

constexpr const char* kService = "org.freedesktop.portal.Desktop";
constexpr const char* kPath = "/org/freedesktop/portal/desktop";
constexpr const char* kInterface = "org.freedesktop.portal.Settings";
// Also bounds how long isSettled() stays false when a portal never answers.
constexpr int kCallTimeoutMs = 3000;

const QString kAppearance = QStringLiteral("org.freedesktop.appearance");
const QString kGnomeInterface = QStringLiteral("org.gnome.desktop.interface");
const QString kGnomeA11y = QStringLiteral("org.gnome.desktop.a11y.interface");

const Logger& appearanceLog() {
    static const Logger logger("com.tavrin.zodiz", "UI");
    return logger;
}

QVariant unwrapped(QVariant value) {
    // Older portals wrap the value twice; a few levels cover every version.
    for (int i = 0;
         i < 4 && value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>(); ++i) {
        value = value.value<QDBusVariant>().variant();
    }
    return value;
}

// A value that is not a boolean, such as the number 1, counts as no statement at all.
std::optional<bool> boolValue(const QVariant& value) {
    const QVariant v = unwrapped(value);
    if (v.userType() == QMetaType::Bool) {
        return v.toBool();
    }
    return std::nullopt;
}

} // namespace

PortalSystemAppearance::PortalSystemAppearance(QDBusConnection bus, QObject* parent)
    : QObject(parent), bus_(std::move(bus)) {
    compositorWatch_ = X11CompositorWatch::open([this](bool compositing) {
        // Stored before the signal goes out, because subscribers ask reduceTransparency() from
        // inside their callback.
        compositor_ = compositing;
        appearanceLog().info(compositing
                                 ? "Apariencia del sistema: hay un compositor; se permite la transparencia"
                                 : "Apariencia del sistema: sin compositor; se reduce la transparencia");
        changes_.send(Signal{});
    });
    // Without a watch this single check is final, since compositor_ is written nowhere else.
    compositor_ = compositorWatch_ != nullptr ? compositorWatch_->isCompositing()
                                              : compositorRuns(QGuiApplication::platformName());
    // The starting point for eventFilter(), which reports a palette change only when dark and
    // light swap.
    lastPaletteDark_ = qApp != nullptr && isDarkPalette(QGuiApplication::palette());
    if (qApp != nullptr) {
        qApp->installEventFilter(this);
    }
    // Returning here leaves pendingReads_ at 0, so isSettled() is true at once and the getters
    // work from the palette and their defaults.
    if (!bus_.isConnected()) {
        appearanceLog().notice("Apariencia del sistema: sin bus de sesión; se sigue la paleta de Qt");
        return;
    }
    // The slot's argument type must be known by name before D-Bus can match
    // the signal to it.
    qRegisterMetaType<QDBusVariant>();
    // Connected before the first reads, so a change made while a read is on its way still reaches
    // apply(). If connecting fails, the reads below still supply the starting values.
    if (!bus_.connect(QString::fromLatin1(kService), QString::fromLatin1(kPath),
                      QString::fromLatin1(kInterface), QStringLiteral("SettingChanged"), this,
                      SLOT(onSettingChanged(QString, QString, QDBusVariant)))) {
        appearanceLog().notice(
            "Apariencia del sistema: no se pueden seguir los cambios del portal de escritorio");
    }
    read(kAppearance, QStringLiteral("color-scheme"));
    read(kAppearance, QStringLiteral("contrast"));
    read(kGnomeInterface, QStringLiteral("enable-animations"));
    read(kGnomeA11y, QStringLiteral("high-contrast"));
}

// Defined here because the header only forward-declares X11CompositorWatch, and the unique_ptr
// needs the complete type to delete it.
PortalSystemAppearance::~PortalSystemAppearance() = default;

// The call does not block. The watcher is a child of this object and the lambda is tied to it as
// well, so an answer that comes after destruction runs nothing. Namespace and key are captured by
// value because the reply arrives after this method has returned.
void PortalSystemAppearance::read(const QString& nameSpace, const QString& key) {
    auto call = QDBusMessage::createMethodCall(QString::fromLatin1(kService), QString::fromLatin1(kPath),
                                               QString::fromLatin1(kInterface), QStringLiteral("Read"));
    call << nameSpace << key;
    ++pendingReads_;
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call, kCallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, nameSpace, key](QDBusPendingCallWatcher* finished) {
                const QDBusMessage reply = finished->reply();
                // Deleted later, not now, because the watcher is still emitting the signal that
                // runs this lambda.
                finished->deleteLater();
                // Counted down before apply(), so a subscriber told about the last answer already
                // sees isSettled() as true.
                --pendingReads_;
                if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
                    apply(nameSpace, key, reply.arguments().constFirst());
                    return;
                }
                // A missing key is normal (not every desktop has every one);
                // only an absent portal is worth a line, once.
                if (key == QLatin1String("color-scheme") &&
                    reply.errorName() != QLatin1String("org.freedesktop.portal.Error.NotFound")) {
                    appearanceLog().notice("Apariencia del sistema: el portal de escritorio no responde "
                                           "(%{public}s); se sigue la paleta de Qt",
                                           reply.errorName().toStdString());
                }
            });
}

void PortalSystemAppearance::onSettingChanged(const QString& nameSpace, const QString& key,
                                              const QDBusVariant& value) {
    apply(nameSpace, key, value.variant());
}

// Takes a snapshot, stores the one value and compares. If GNOME's high contrast is already on and
// the portal's contrast turns to 1, increaseContrast() stays true and nobody is told.
void PortalSystemAppearance::apply(const QString& nameSpace, const QString& key, const QVariant& value) {
    const Values before = values();
    if (nameSpace == kAppearance && key == QLatin1String("color-scheme")) {
        // May clear an earlier preference: going from 1 to 0 empties portalDark_, and the palette
        // decides again.
        portalDark_ = darkFromColorScheme(value);
    } else if (nameSpace == kAppearance && key == QLatin1String("contrast")) {
        bool ok = false;
        const uint contrast = unwrapped(value).toUInt(&ok);
        portalContrast_ = ok ? std::optional<bool>(contrast == 1) : std::nullopt;
    } else if (nameSpace == kGnomeInterface && key == QLatin1String("enable-animations")) {
        gnomeAnimations_ = boolValue(value);
    } else if (nameSpace == kGnomeA11y && key == QLatin1String("high-contrast")) {
        gnomeHighContrast_ = boolValue(value);
    } else {
        // The change signal covers settings of every kind, so unknown keys end here without a
        // comparison.
        return;
    }
    notifyIfChanged(before);
}

// Installed on the application object, so it sees many unrelated events. It passes them to the
// base class and does not swallow the palette change it reacts to.
bool PortalSystemAppearance::eventFilter(QObject* watched, QEvent* event) {
    if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange && !portalDark_) {
        // The palette only speaks while the portal says nothing.
        const bool dark = isDarkPalette(QGuiApplication::palette());
        if (dark != lastPaletteDark_) {
            lastPaletteDark_ = dark;
            changes_.send(Signal{});
        }
    }
    return QObject::eventFilter(watched, event);
}

// The order must match the fields of Values. Transparency is left out because the compositor
// callback sends its own signal.
PortalSystemAppearance::Values PortalSystemAppearance::values() const {
    return {prefersDark(), increaseContrast(), reduceMotion()};
}

void PortalSystemAppearance::notifyIfChanged(const Values& before) {
    // eventFilter() skips palette changes while the portal has a preference, so its stored value
    // can be out of date. Refreshing it here gives the next palette event a correct value to
    // compare with.
    lastPaletteDark_ = qApp != nullptr && isDarkPalette(QGuiApplication::palette());
    if (!(values() == before)) {
        changes_.send(Signal{});
    }
}

bool PortalSystemAppearance::prefersDark() const {
    if (portalDark_) {
        return *portalDark_;
    }
    return qApp != nullptr && isDarkPalette(QGuiApplication::palette());
}

// Either source is enough to turn it on; one that is silent counts as off.
bool PortalSystemAppearance::increaseContrast() const {
    return portalContrast_.value_or(false) || gnomeHighContrast_.value_or(false);
}

// An empty optional is not equal to false, so motion is reduced only when animations are known to
// be off, not when the key is missing.
bool PortalSystemAppearance::reduceMotion() const {
    return gnomeAnimations_ == false;
}

Subscription PortalSystemAppearance::subscribeChanges(std::function<void()> onChange) {
    return changes_.subscribe([onChange = std::move(onChange)](const Signal&) { onChange(); });
}

std::optional<bool> PortalSystemAppearance::darkFromColorScheme(const QVariant& value) {
    bool ok = false;
    const uint scheme = unwrapped(value).toUInt(&ok);
    if (!ok) {
        return std::nullopt;
    }
    if (scheme == 1) {
        return true;
    }
    if (scheme == 2) {
        return false;
    }
    return std::nullopt;
}

// Lightness runs from 0 to 255 and is split in the middle: a window grey of 32 is dark, while 128
// and 240 are light.
bool PortalSystemAppearance::isDarkPalette(const QPalette& palette) {
    return palette.color(QPalette::Active, QPalette::Window).lightness() < 128;
}

bool PortalSystemAppearance::compositorRuns(const QString& platformName, const char* displayName) {
    // A prefix test, because Qt has several Wayland platform names, such as "wayland-egl".
    if (platformName.startsWith(QLatin1String("wayland"))) {
        return true;
    }
    if (platformName == QLatin1String("xcb")) {
        return x11CompositorOwnsSelection(displayName);
    }
    return false;
}

bool PortalSystemAppearance::x11CompositorOwnsSelection(const char* displayName) {
    int screen = 0;
    // Opens a connection of its own and fills in the screen number from the display name: ":0.1"
    // gives 1, so the selection asked for is _NET_WM_CM_S1.
    xcb_connection_t* connection = xcb_connect(displayName, &screen);
    // xcb_connect reports failure through an error state on the connection it returns, and even
    // such a connection must be disconnected to free it.
    if (connection == nullptr || xcb_connection_has_error(connection) != 0) {
        if (connection != nullptr) {
            xcb_disconnect(connection);
        }
        return false;
    }
    const std::string name = "_NET_WM_CM_S" + std::to_string(screen);
    bool owned = false;
    if (const xcb_atom_t atom = XcbAtom::intern(connection, name); atom != XCB_ATOM_NONE) {
        auto ownerCookie = xcb_get_selection_owner(connection, atom);
        // The reply is allocated by xcb and belongs to the caller, hence the free. No reply leaves
        // owned at false, the same as a selection without an owner.
        if (auto* owner = xcb_get_selection_owner_reply(connection, ownerCookie, nullptr)) {
            owned = owner->owner != XCB_NONE;
            std::free(owner);
        }
    }
    xcb_disconnect(connection);
    return owned;
}

} // namespace platform
