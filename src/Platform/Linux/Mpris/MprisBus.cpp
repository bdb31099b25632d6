#include "Platform/Linux/Mpris/MprisBus.h"

#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QPointer>
#include <QStringList>
#include <chrono>

namespace platform::mpris {
namespace {

std::string text(const QString& s) {
    return s.toStdString();
}

MprisValue convert(const QVariant& value, int depth);

MprisValue fromArgument(const QDBusArgument& argument, int depth) {
    const QString signature = argument.currentSignature();
    if (depth == 0 && signature == QLatin1String("a{sv}")) {
        QVariantMap map;
        argument >> map;
        MprisMap converted;
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            converted.emplace(text(it.key()), convert(it.value(), depth + 1));
        }
        return converted;
    }
    if (signature == QLatin1String("as")) {
        QStringList list;
        argument >> list;
        std::vector<std::string> converted;
        for (const auto& s : list) {
            converted.push_back(text(s));
        }
        return converted;
    }
    return {};
}

MprisValue convert(const QVariant& value, int depth) {
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::UChar:
    case QMetaType::UShort:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return static_cast<std::uint64_t>(value.toULongLong());
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::LongLong:
        return static_cast<std::int64_t>(value.toLongLong());
    case QMetaType::Double:
        return value.toDouble();
    case QMetaType::QString:
        return text(value.toString());
    case QMetaType::QStringList: {
        std::vector<std::string> list;
        for (const auto& s : value.toStringList()) {
            list.push_back(text(s));
        }
        return list;
    }
    default:
        break;
    }
    if (value.metaType() == QMetaType::fromType<QDBusObjectPath>()) {
        return text(value.value<QDBusObjectPath>().path());
    }
    if (value.metaType() == QMetaType::fromType<QDBusArgument>()) {
        return fromArgument(value.value<QDBusArgument>(), depth);
    }
    return {};
}

} // namespace

MprisValue mprisValue(const QVariant& value) {
    // Only the top level may be a dictionary (the Metadata of GetAll is one
    // level down from the properties, handled by mprisMap).
    return convert(value, 0);
}

MprisMap mprisMap(const QVariant& value) {
    if (value.metaType() != QMetaType::fromType<QDBusArgument>()) {
        return {};
    }
    const auto argument = value.value<QDBusArgument>();
    if (argument.currentSignature() != QLatin1String("a{sv}")) {
        return {};
    }
    QVariantMap map;
    argument >> map;
    MprisMap converted;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        converted.emplace(text(it.key()), convert(it.value(), 0));
    }
    return converted;
}

void callAsync(const QDBusConnection& bus, const QDBusMessage& call, QObject* context,
               std::function<void(const QDBusMessage& reply)> done) {
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, kCallTimeoutMilliseconds), context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context,
                     [watcher, done = std::move(done)](QDBusPendingCallWatcher*) {
                         const QDBusMessage reply = watcher->reply();
                         watcher->deleteLater();
                         done(reply);
                     });
}

QDBusMessage propertiesGetAll(const QString& service, const char* interface) {
    auto call =
        QDBusMessage::createMethodCall(service, QString::fromLatin1(kObjectPath),
                                       QString::fromLatin1(kPropertiesInterface), QStringLiteral("GetAll"));
    call << QString::fromLatin1(interface);
    return call;
}

QDBusMessage propertyGet(const QString& service, const char* interface, const char* property) {
    auto call =
        QDBusMessage::createMethodCall(service, QString::fromLatin1(kObjectPath),
                                       QString::fromLatin1(kPropertiesInterface), QStringLiteral("Get"));
    call << QString::fromLatin1(interface) << QString::fromLatin1(property);
    return call;
}

QDBusMessage playerMethod(const QString& service, const char* method) {
    return QDBusMessage::createMethodCall(service, QString::fromLatin1(kObjectPath),
                                          QString::fromLatin1(kPlayerInterface), QString::fromLatin1(method));
}

std::int64_t nowEpochMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

bool isPlayerName(const QString& name) {
    return name.startsWith(QLatin1String(kPlayerPrefix)) && name.size() > int(sizeof(kPlayerPrefix) - 1);
}

} // namespace platform::mpris
