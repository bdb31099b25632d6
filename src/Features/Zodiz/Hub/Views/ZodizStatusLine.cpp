/*
 * Rebuilds the whole status text from the service whenever the track, the playing flag or the
 * player's name changes, so no partial state is kept between callbacks.
 */
#include "Features/Zodiz/Hub/Views/ZodizStatusLine.h"

#include "Features/Zodiz/Hub/ZodizHubRules.h"
#include "Features/Zodiz/Music/Services/AudioMediaServiceProtocol.h"

ZodizStatusLine::ZodizStatusLine(AudioMediaServiceProtocol& audio, QWidget* parent)
    : QLabel(parent), audio_(audio) {
    // The player's name comes from outside.
    setTextFormat(Qt::PlainText);
    subscriptions_.add(audio_.currentTrack().subscribeChanges([this](const auto&) { refresh(); }));
    subscriptions_.add(audio_.isPlaying().subscribeChanges([this](const auto&) { refresh(); }));
    subscriptions_.add(audio_.activeAppName().subscribeChanges([this](const auto&) { refresh(); }));
    // Fills the label at once instead of waiting for a first change.
    refresh();
}

ZodizStatusLine::~ZodizStatusLine() = default;

void ZodizStatusLine::refresh() {
    setText(QString::fromStdString(ZodizHubRules::status(audio_)));
}
