#pragma once

#include "Platform/Linux/Mpris/AdapterCommandLine.h"
#include "Platform/Linux/Mpris/MprisPlayerState.h"
#include "Platform/Logger.h"

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>

namespace platform::mpris {

// The one-shot commands "get", "send" and "seek". They act on the player the
// stream reports (its name kept in the selection file) while that player is
// on the bus, else on the one the selection rule picks from what the players
// answer now. Every call is bounded; the whole command ends within a few
// seconds, with `finished(status)`: 0 done, 1 no player or the player refused.
class MprisOneShot final : public QObject {
    Q_OBJECT

public:
    MprisOneShot(QDBusConnection bus, AdapterCommand command, int output,
                 std::optional<std::filesystem::path> selectionFile, Logger logger);

    void start();

Q_SIGNALS:
    void finished(int status);

private:
    void read(const QStringList& names);
    void act(const MprisPlayerState* player);
    void finish(int status);

    QDBusConnection bus_;
    AdapterCommand command_;
    int output_;
    std::optional<std::filesystem::path> selectionFile_;
    Logger logger_;
    std::map<QString, MprisPlayerState> players_;
    int waiting_ = 0;
    bool done_ = false;
};

} // namespace platform::mpris
