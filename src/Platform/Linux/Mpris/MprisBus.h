#pragma once

#include "Platform/Linux/Mpris/MprisValue.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <functional>

namespace platform::mpris {

inline constexpr char kPlayerPrefix[] = "org.mpris.MediaPlayer2.";
inline constexpr char kObjectPath[] = "/org/mpris/MediaPlayer2";
inline constexpr char kRootInterface[] = "org.mpris.MediaPlayer2";
inline constexpr char kPlayerInterface[] = "org.mpris.MediaPlayer2.Player";
inline constexpr char kPropertiesInterface[] = "org.freedesktop.DBus.Properties";

// No call to a player (or to the bus) waits longer than this: one that hangs
// holds up nothing else.
inline constexpr int kCallTimeoutMilliseconds = 1000;

// A D-Bus value as the rules see it. Types the rules never expect (structs,
// other dictionaries, nested variants) become `std::monostate`.
MprisValue mprisValue(const QVariant& value);
// A dictionary of properties (a{sv}); empty when `value` is not one.
MprisMap mprisMap(const QVariant& value);

// Sends `call` without waiting and runs `done` on this thread with the reply,
// or with an error message when it failed or took longer than
// `kCallTimeoutMilliseconds`. `context` going away drops the result.
void callAsync(const QDBusConnection& bus, const QDBusMessage& call, QObject* context,
               std::function<void(const QDBusMessage& reply)> done);

QDBusMessage propertiesGetAll(const QString& service, const char* interface);
QDBusMessage propertyGet(const QString& service, const char* interface, const char* property);
QDBusMessage playerMethod(const QString& service, const char* method);

// The wall clock, in microseconds since 1970.
std::int64_t nowEpochMicros();

bool isPlayerName(const QString& name);

} // namespace platform::mpris
