#pragma once

#include "Platform/Linux/Mpris/ChangeCoalescer.h"
#include "Platform/Linux/Mpris/LocalArtwork.h"
#include "Platform/Linux/Mpris/MprisPlayerState.h"
#include "Platform/Logger.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QString>
#include <QTimer>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

namespace platform::mpris {

// The "stream" command: watches every org.mpris.MediaPlayer2.* name on the
// bus and prints a record whenever what the chosen player shows changes.
// Everything is driven by the bus: the names' owners (NameOwnerChanged),
// PropertiesChanged and Seeked signals, and asynchronous calls bounded by
// kCallTimeoutMilliseconds (GetAll when a player appears, Position after
// each change). The one timer is the coalescing window, armed only by a
// change, so an idle bus costs nothing. While the player to be shown waits
// for the Position read of a status or track change, the window's record is
// held until that read ends.
class MprisStream final : public QObject {
    Q_OBJECT

public:
    // `output` is the descriptor the records go to; `selectionFile` where the
    // chosen player's name is kept for the one-shot commands (none: nowhere).
    MprisStream(QDBusConnection bus, int output, std::optional<std::filesystem::path> selectionFile,
                Logger logger);
    ~MprisStream() override;

    // Subscribes to the signals and looks for the players already there.
    // False when the bus refused the subscriptions.
    bool start();

Q_SIGNALS:
    // Writing failed for good (the reader went away): the program ends.
    void outputClosed();

private Q_SLOTS:
    void onNameOwnerChanged(const QString& name, const QString& oldOwner, const QString& newOwner);
    void onPropertiesChanged(const QDBusMessage& message);
    void onSeeked(const QDBusMessage& message);

private:
    struct Player {
        MprisPlayerState state;
        QString owner; // the unique name the player's signals come from
        ArtworkReader artwork;
        bool positionInFlight = false;
        bool positionAgain = false;
        // A status or track change waits for the Position read it asked for
        // (answered or failed, bounded by the call timeout) before it prints,
        // so that it never goes out with the position of an earlier moment.
        bool awaitingPosition = false;
        bool refreshInFlight = false;
        bool refreshAgain = false;
    };

    void addPlayer(const QString& name, const QString& owner);
    void removePlayer(const QString& name);
    void refresh(const QString& name);
    void readPosition(const QString& name);
    void takeArtwork(Player& player);
    void noteChange();
    void print();
    void printUnlessAwaitingPosition();
    bool write(const std::string& line);

    QDBusConnection bus_;
    int output_;
    std::optional<std::filesystem::path> selectionFile_;
    Logger logger_;
    std::map<QString, std::unique_ptr<Player>> players_;
    std::uint64_t events_ = 0;
    ChangeCoalescer coalescer_;
    QTimer window_;
    std::optional<nlohmann::json> printed_;
    std::optional<std::string> printedPlayer_;
    bool rememberFailed_ = false;
};

} // namespace platform::mpris
