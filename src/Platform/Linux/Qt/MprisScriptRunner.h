#pragma once

#include "Platform/ScriptRunner.h"

#include <QDBusConnection>
#include <mutex>

namespace platform {

// Player requests carried out over MPRIS on the session bus. The target is
// the org.mpris.MediaPlayer2.* name whose application identifier (its
// DesktopEntry, else its name) is the request's application. Transport maps
// to the player's methods, a seek to SetPosition on the track id (a relative
// Seek without one), reads to its properties, activate to Raise.
//
// perform() may be called from any thread; calls are carried out one at a
// time, and every D-Bus round trip of a request waits only for what is left
// of the request's time, so a player that hangs or vanishes costs at most
// that. Nothing is kept between requests.
class MprisScriptRunner final : public ScriptRunner {
public:
    explicit MprisScriptRunner(QDBusConnection bus = QDBusConnection::sessionBus());

    ScriptResult perform(const ScriptRequest& request, double timeoutSeconds) override;

private:
    QDBusConnection bus_;
    std::timed_mutex oneAtATime_;
};

} // namespace platform
