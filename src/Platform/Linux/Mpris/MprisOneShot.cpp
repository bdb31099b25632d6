#include "Platform/Linux/Mpris/MprisOneShot.h"

#include "Platform/Files.h"

#include "Platform/Linux/Mpris/LocalArtwork.h"
#include "Platform/Linux/Mpris/MprisBus.h"
#include "Platform/Linux/Mpris/MprisPlayerSelection.h"
#include "Platform/Linux/Mpris/NowPlayingRecord.h"
#include "Platform/Linux/Mpris/SelectedPlayerFile.h"

#include <QDBusObjectPath>
#include <QStringList>
#include <cerrno>
#include <nlohmann/json.hpp>
#include <unistd.h>
#include <vector>

namespace platform::mpris {

MprisOneShot::MprisOneShot(QDBusConnection bus, AdapterCommand command, int output,
                           std::optional<std::filesystem::path> selectionFile, Logger logger)
    : bus_(std::move(bus)), command_(command), output_(output), selectionFile_(std::move(selectionFile)),
      logger_(std::move(logger)) {}

void MprisOneShot::start() {
    const auto dbus = QStringLiteral("org.freedesktop.DBus");
    callAsync(bus_,
              QDBusMessage::createMethodCall(dbus, QStringLiteral("/org/freedesktop/DBus"), dbus,
                                             QStringLiteral("ListNames")),
              this, [this](const QDBusMessage& reply) {
                  QStringList players;
                  for (const auto& name : reply.arguments().value(0).toStringList()) {
                      if (isPlayerName(name)) {
                          players.push_back(name);
                      }
                  }
                  const auto remembered =
                      selectionFile_ ? rememberedPlayer(*selectionFile_) : std::optional<std::string>();
                  if (remembered && players.contains(QString::fromStdString(*remembered))) {
                      players = QStringList{QString::fromStdString(*remembered)};
                  }
                  read(players);
              });
}

void MprisOneShot::read(const QStringList& names) {
    if (names.isEmpty()) {
        act(nullptr);
        return;
    }
    // Both interfaces of every candidate at once; one that hangs costs the
    // call timeout, not the others' answers.
    waiting_ = 2 * static_cast<int>(names.size());
    for (const auto& name : names) {
        players_[name].busName = name.toStdString();
        for (const char* interface : {kRootInterface, kPlayerInterface}) {
            callAsync(bus_, propertiesGetAll(name, interface), this,
                      [this, name, interface](const QDBusMessage& reply) {
                          if (reply.type() == QDBusMessage::ReplyMessage) {
                              auto& state = players_[name];
                              const auto properties = mprisMap(reply.arguments().value(0));
                              if (interface == kRootInterface) {
                                  applyRootProperties(state, properties);
                              } else {
                                  applyPlayerProperties(state, properties, 1, nowEpochMicros());
                              }
                          }
                          if (--waiting_ == 0) {
                              std::vector<const MprisPlayerState*> states;
                              for (const auto& [n, s] : players_) {
                                  states.push_back(&s);
                              }
                              act(selectPlayer(states));
                          }
                      });
        }
    }
}

void MprisOneShot::act(const MprisPlayerState* player) {
    if (command_.kind == AdapterCommand::Kind::get) {
        std::optional<MprisPlayerState> shown;
        if (player != nullptr) {
            shown = *player;
            ArtworkReader artwork;
            shown->artworkBase64 = artwork.artwork(shown->artUrl);
        }
        const std::string line = jsonLine(nowPlayingPayload(shown ? &*shown : nullptr));
        finish(platform::files::writeAll(output_, line) ? 0 : 1);
        return;
    }
    if (player == nullptr) {
        logger_.info("Ningún reproductor para la orden");
        finish(1);
        return;
    }
    const QString service = QString::fromStdString(player->busName);
    QDBusMessage call;
    if (command_.kind == AdapterCommand::Kind::send) {
        call = playerMethod(service, mprisMethod(command_.transport));
    } else if (player->trackId) {
        call = playerMethod(service, "SetPosition");
        call << QVariant::fromValue(QDBusObjectPath(QString::fromStdString(*player->trackId)))
             << qlonglong(command_.positionMicros);
    } else if (player->positionMicros) {
        // Without a track id only a relative seek is possible.
        call = playerMethod(service, "Seek");
        call << qlonglong(command_.positionMicros - *player->positionMicros);
    } else {
        logger_.info("El reproductor %{public}@ no dice su pista ni su posición", player->busName);
        finish(1);
        return;
    }
    callAsync(bus_, call, this, [this, service](const QDBusMessage& reply) {
        if (reply.type() != QDBusMessage::ReplyMessage) {
            logger_.info("El reproductor %{public}@ rechazó la orden: %{public}@", service.toStdString(),
                         reply.errorMessage().toStdString());
            finish(1);
            return;
        }
        finish(0);
    });
}

void MprisOneShot::finish(int status) {
    if (!done_) {
        done_ = true;
        Q_EMIT finished(status);
    }
}

} // namespace platform::mpris
