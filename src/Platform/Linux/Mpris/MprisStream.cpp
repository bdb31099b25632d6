/*
 * Keeps a Player per bus name in `players_` and turns bus traffic into records on `output_`.
 * Signals and replies alter a Player's state and then call noteChange, which may start `window_`;
 * when that runs out, printUnlessAwaitingPosition chooses a player and print writes what differs
 * from `printed_`. Replies come later than their calls, so the handlers look the player up again
 * by name and compare its owner instead of holding a pointer. `events_` numbers the changes for
 * selectPlayer to order.
 */
#include "Platform/Linux/Mpris/MprisStream.h"

#include "Platform/Files.h"

#include "Platform/Linux/Mpris/MprisBus.h"
#include "Platform/Linux/Mpris/MprisPlayerSelection.h"
#include "Platform/Linux/Mpris/NowPlayingRecord.h"
#include "Platform/Linux/Mpris/SelectedPlayerFile.h"

#include <QDBusVariant>
#include <QStringList>
#include <cerrno>
#include <unistd.h>
#include <vector>

namespace platform::mpris {

MprisStream::MprisStream(QDBusConnection bus, int output, std::optional<std::filesystem::path> selectionFile,
                         Logger logger)
    : bus_(std::move(bus)), output_(output), selectionFile_(std::move(selectionFile)),
      logger_(std::move(logger)) {
    window_.setSingleShot(true);
    window_.setTimerType(Qt::PreciseTimer);
    window_.setInterval(ChangeCoalescer::kWindowMilliseconds);
    connect(&window_, &QTimer::timeout, this, [this] {
        if (coalescer_.fire()) {
            printUnlessAwaitingPosition();
        }
    });
}

// `printedPlayer_` is empty until a record names a player, and again after one for no player, so
// there is then nothing to take back from the file.
MprisStream::~MprisStream() {
    if (selectionFile_ && printedPlayer_) {
        forgetSelectedPlayer(*selectionFile_, *printedPlayer_);
    }
}

bool MprisStream::start() {
    const auto dbus = QStringLiteral("org.freedesktop.DBus");
    const bool subscribed =
        bus_.connect(dbus, QStringLiteral("/org/freedesktop/DBus"), dbus, QStringLiteral("NameOwnerChanged"),
                     this, SLOT(onNameOwnerChanged(QString, QString, QString))) &&
        bus_.connect(QString(), QString::fromLatin1(kObjectPath), QString::fromLatin1(kPropertiesInterface),
                     QStringLiteral("PropertiesChanged"), this, SLOT(onPropertiesChanged(QDBusMessage))) &&
        bus_.connect(QString(), QString::fromLatin1(kObjectPath), QString::fromLatin1(kPlayerInterface),
                     QStringLiteral("Seeked"), this, SLOT(onSeeked(QDBusMessage)));
    // The chain above stops at the first refusal. Returning here means that no names are listed
    // and no first record is printed.
    if (!subscribed) {
        logger_.error("No se pudo escuchar a los reproductores en el bus de sesión");
        return false;
    }
    // Subscribed first, listed second: a player that comes in between is
    // seen by both, and adding it twice is harmless.
    callAsync(bus_,
              QDBusMessage::createMethodCall(dbus, QStringLiteral("/org/freedesktop/DBus"), dbus,
                                             QStringLiteral("ListNames")),
              this, [this, dbus](const QDBusMessage& reply) {
                  // Not fatal: noteChange below still runs, so a first record goes out, and
                  // players that appear later are reported through NameOwnerChanged.
                  if (reply.type() != QDBusMessage::ReplyMessage) {
                      logger_.error("No se pudo listar los reproductores: %{public}@",
                                    reply.errorMessage().toStdString());
                  }
                  for (const auto& name : reply.arguments().value(0).toStringList()) {
                      if (!isPlayerName(name)) {
                          continue;
                      }
                      auto call =
                          QDBusMessage::createMethodCall(dbus, QStringLiteral("/org/freedesktop/DBus"), dbus,
                                                         QStringLiteral("GetNameOwner"));
                      call << name;
                      // The owner is needed because signals carry the sender's unique name, not
                      // the player's well-known one. A name that vanished since the listing gives
                      // an error reply and is skipped.
                      callAsync(bus_, call, this, [this, name](const QDBusMessage& owner) {
                          if (owner.type() == QDBusMessage::ReplyMessage) {
                              addPlayer(name, owner.arguments().value(0).toString());
                          }
                      });
                  }
                  // The first record says what is there, even when nothing is.
                  noteChange();
              });
    return true;
}

void MprisStream::onNameOwnerChanged(const QString& name, const QString& oldOwner, const QString& newOwner) {
    if (!isPlayerName(name)) {
        return;
    }
    // A handover from one owner to another has both names set: the old Player is dropped first, so
    // that nothing of its track or flags passes to the new one.
    if (!oldOwner.isEmpty()) {
        removePlayer(name);
    }
    if (!newOwner.isEmpty()) {
        addPlayer(name, newOwner);
    }
}

void MprisStream::addPlayer(const QString& name, const QString& owner) {
    // Creates an empty slot for a new name. It is filled before anything else looks at the map, so
    // the other methods can dereference the pointers without a test.
    auto& slot = players_[name];
    if (slot && slot->owner == owner) {
        return;
    }
    // Also replaces a Player whose owner differs. Its fresh flags are all false, so calls still
    // running for the old owner do not block new ones.
    slot = std::make_unique<Player>();
    slot->state.busName = name.toStdString();
    slot->owner = owner;
    // Known from now on, shown as an empty session until it answers.
    slot->state.changedAt = ++events_;
    noteChange();
    refresh(name);
    callAsync(bus_, propertiesGetAll(name, kRootInterface), this,
              [this, name, owner](const QDBusMessage& reply) {
                  const auto it = players_.find(name);
                  // The name may have gone or changed hands while the call was under way; an
                  // answer asked of the former owner must not describe the new one.
                  if (it == players_.end() || it->second->owner != owner ||
                      reply.type() != QDBusMessage::ReplyMessage) {
                      return;
                  }
                  if (applyRootProperties(it->second->state, mprisMap(reply.arguments().value(0)))) {
                      noteChange();
                  }
              });
}

void MprisStream::removePlayer(const QString& name) {
    if (players_.erase(name) > 0) {
        noteChange();
    }
}

// Reads all of the player's properties again; one such call at a time,
// and one more when asked meanwhile.
void MprisStream::refresh(const QString& name) {
    // The name has to be in the map, as at() throws otherwise. Callers have just found or added
    // it.
    auto& player = *players_.at(name);
    if (player.refreshInFlight) {
        player.refreshAgain = true;
        return;
    }
    player.refreshInFlight = true;
    const QString owner = player.owner;
    callAsync(bus_, propertiesGetAll(name, kPlayerInterface), this,
              [this, name, owner](const QDBusMessage& reply) {
                  const auto it = players_.find(name);
                  if (it == players_.end() || it->second->owner != owner) {
                      return;
                  }
                  auto& p = *it->second;
                  // Cleared before the reply is examined; otherwise one failed call would keep
                  // this player from being read again.
                  p.refreshInFlight = false;
                  if (reply.type() != QDBusMessage::ReplyMessage) {
                      logger_.info("El reproductor %{public}@ no respondió: %{public}@", name.toStdString(),
                                   reply.errorMessage().toStdString());
                  } else {
                      // Numbered when the answer arrives, not when it was asked for, so it counts
                      // as later than signals handled in between.
                      const auto applied = applyPlayerProperties(
                          p.state, mprisMap(reply.arguments().value(0)), ++events_, nowEpochMicros());
                      if (applied.metadata) {
                          takeArtwork(p);
                      }
                      if (applied.any) {
                          noteChange();
                      }
                  }
                  // Runs after a failure too. Three requests during one call lead to a single
                  // further call, since the flag does not count them.
                  if (p.refreshAgain) {
                      p.refreshAgain = false;
                      refresh(name);
                  }
              });
}

void MprisStream::onPropertiesChanged(const QDBusMessage& message) {
    const QVariantList args = message.arguments();
    if (args.size() < 2) {
        return;
    }
    const QString interface = args[0].toString();
    const MprisMap changed = mprisMap(args[1]);
    // value(2) gives an empty list when the third argument is missing, whereas args[2] would be
    // out of bounds.
    const QStringList invalidated = args.value(2).toStringList();
    for (auto& [name, player] : players_) {
        // Compares owners because a signal does not tell which well-known name it concerns. One
        // connection may own several names, so the loop goes on after a match.
        if (player->owner != message.service()) {
            continue;
        }
        if (interface == QLatin1String(kRootInterface)) {
            if (applyRootProperties(player->state, changed)) {
                noteChange();
            }
            continue;
        }
        if (interface != QLatin1String(kPlayerInterface)) {
            continue;
        }
        const auto applied = applyPlayerProperties(player->state, changed, ++events_, nowEpochMicros());
        if (applied.metadata) {
            takeArtwork(*player);
        }
        // Players may only say that a value changed, not what it is now.
        if (invalidated.contains(QStringLiteral("Metadata")) ||
            invalidated.contains(QStringLiteral("PlaybackStatus"))) {
            refresh(name);
        }
        if (applied.any) {
            // A change of rate alone also has the position read below, but does not hold the
            // record back. Setting the flag before readPosition matters, as the end of that read
            // is what clears it.
            if (applied.status || applied.track) {
                player->awaitingPosition = true;
            }
            noteChange();
            // MPRIS never signals the position; it is read after every change.
            readPosition(name);
        }
    }
}

void MprisStream::onSeeked(const QDBusMessage& message) {
    const QVariant position = message.arguments().value(0);
    for (auto& [name, player] : players_) {
        if (player->owner == message.service()) {
            // The signal brings the new position itself, so no read is asked for. A read already
            // in flight still ends the wait of an earlier change.
            applyPosition(player->state, mprisValue(position), nowEpochMicros());
            noteChange();
        }
    }
}

// One Position call per player at a time; changes meanwhile ask for one more.
void MprisStream::readPosition(const QString& name) {
    // As in refresh, the name must be in the map.
    auto& player = *players_.at(name);
    if (player.positionInFlight) {
        player.positionAgain = true;
        return;
    }
    player.positionInFlight = true;
    const QString owner = player.owner;
    callAsync(bus_, propertyGet(name, kPlayerInterface, "Position"), this,
              [this, name, owner](const QDBusMessage& reply) {
                  const auto it = players_.find(name);
                  if (it == players_.end() || it->second->owner != owner) {
                      return;
                  }
                  auto& p = *it->second;
                  p.positionInFlight = false;
                  // A failed read leaves the position as it was; after a track change that is
                  // usually none, because applyPlayerProperties has reset it.
                  if (reply.type() == QDBusMessage::ReplyMessage) {
                      // Properties.Get answers with a variant, which Qt wraps in a QDBusVariant;
                      // it has to be unwrapped before the value can be converted.
                      const auto value = reply.arguments().value(0).value<QDBusVariant>().variant();
                      applyPosition(p.state, mprisValue(value), nowEpochMicros());
                      noteChange();
                  }
                  // `awaitingPosition` stays set across the repeated read: the answer just
                  // received may predate the latest change.
                  if (p.positionAgain) {
                      p.positionAgain = false;
                      readPosition(name);
                  } else if (p.awaitingPosition) {
                      // The last read a change waits for has ended: what is
                      // known now may go out, the position or its absence.
                      p.awaitingPosition = false;
                      // Needed after a failed read as well. If the window ran out during the wait,
                      // it printed nothing, and without a new note the held record would stay
                      // unprinted until some other change.
                      noteChange();
                  }
              });
}

// Call it after applyPlayerProperties, since it reads the `artUrl` just taken from the metadata.
void MprisStream::takeArtwork(Player& player) {
    player.state.artworkBase64 = player.artwork.artwork(player.state.artUrl);
}

void MprisStream::noteChange() {
    // start() on a running QTimer begins its interval anew, so the coalescer decides when to call
    // it.
    if (coalescer_.noteChange()) {
        window_.start();
    }
}

void MprisStream::printUnlessAwaitingPosition() {
    std::vector<const MprisPlayerState*> states;
    states.reserve(players_.size());
    for (const auto& [name, player] : players_) {
        states.push_back(&player->state);
    }
    const MprisPlayerState* chosen = selectPlayer(states);
    if (chosen != nullptr) {
        // selectPlayer returns a state, while the flag sits in the Player around it; the bus name
        // leads from one to the other.
        const auto it = players_.find(QString::fromStdString(chosen->busName));
        if (it != players_.end() && it->second->awaitingPosition) {
            // Printed once that read ends; a player that is not shown holds nothing up.
            return;
        }
    }
    print();
}

void MprisStream::print() {
    std::vector<const MprisPlayerState*> states;
    states.reserve(players_.size());
    for (const auto& [name, player] : players_) {
        states.push_back(&player->state);
    }
    const MprisPlayerState* chosen = selectPlayer(states);
    const auto chosenName = chosen != nullptr ? std::optional<std::string>(chosen->busName) : std::nullopt;
    auto payload = nowPlayingPayload(chosen);
    // `printed_` is tested too because at first both names are empty and would compare equal, yet
    // the first record must be a full one. It also ensures that `printed_` holds a value when it
    // is dereferenced below.
    const bool switched = !printed_ || chosenName != printedPlayer_;
    // Built before `printed_` is replaced. Going from player A to B gives a full record, so no
    // field of A lingers with the reader; a new title from the same player gives only the changes.
    const auto record = nowPlayingRecord(payload, switched ? nullptr : &*printed_);
    if (switched && selectionFile_) {
        const bool remembered = rememberSelectedPlayer(*selectionFile_, chosenName);
        // Logs the first of a run of failures; a successful save allows the next one to be logged.
        if (!remembered && !rememberFailed_) {
            logger_.error("No se pudo guardar el reproductor elegido en %{public}@",
                          selectionFile_->string());
        }
        rememberFailed_ = !remembered;
    }
    if (switched && chosenName) {
        logger_.info("Reproductor elegido: %{public}@", *chosenName);
    }
    printed_ = std::move(payload);
    printedPlayer_ = chosenName;
    // No record means that nothing visible changed, which is not a write failure. `printed_` is
    // already up to date by then.
    if (record && !write(jsonLine(*record))) {
        Q_EMIT outputClosed();
    }
}

bool MprisStream::write(const std::string& line) {
    return platform::files::writeAll(output_, line);
}

} // namespace platform::mpris
