// The user's transport commands: the published state and the clock change at
// once, the command goes to the player, and the change is taken back when no
// snapshot arrives in time to confirm it.
#include "Features/Zodiz/Music/Services/AudioMediaService.h"

#include <cmath>

namespace {

// The adapter's command numbers.
constexpr int kAdapterPlay = 0;
constexpr int kAdapterPause = 1;
constexpr int kAdapterTogglePlayPause = 2;
constexpr int kAdapterNextTrack = 4;
constexpr int kAdapterPreviousTrack = 5;

// A position the player can take: negative, infinite and NaN positions all give 0.
double seekablePosition(double seconds) {
    return std::isfinite(seconds) && seconds >= 0 ? seconds : 0;
}

} // namespace

void AudioMediaService::play() {
    expectConfirmation();
    setPlaying(true);
    playbackIntent_ = PlaybackIntent{true, now()};
    clock_->setPlaying(true, now());
    sendControl(MusicAppleScriptBridge::Transport::play, [this] { source_->send(kAdapterPlay); });
}

void AudioMediaService::pause() {
    expectConfirmation();
    setPlaying(false);
    playbackIntent_ = PlaybackIntent{false, now()};
    clock_->setPlaying(false, now());
    sendControl(MusicAppleScriptBridge::Transport::pause, [this] { source_->send(kAdapterPause); });
}

void AudioMediaService::togglePlayPause() {
    expectConfirmation();
    const bool playing = !isPlaying_.get();
    setPlaying(playing);
    playbackIntent_ = PlaybackIntent{playing, now()};
    clock_->setPlaying(playing, now());
    sendControl(MusicAppleScriptBridge::Transport::playPause,
                [this] { source_->send(kAdapterTogglePlayPause); });
}

void AudioMediaService::nextTrack() {
    currentTime_.set(0);
    clock_->seek(0, now());
    sendControl(MusicAppleScriptBridge::Transport::next, [this] { source_->send(kAdapterNextTrack); });
}

void AudioMediaService::previousTrack() {
    currentTime_.set(0);
    clock_->seek(0, now());
    sendControl(MusicAppleScriptBridge::Transport::previous,
                [this] { source_->send(kAdapterPreviousTrack); });
}

void AudioMediaService::seek(double seconds) {
    const double position = seekablePosition(seconds);
    expectConfirmation();
    currentTime_.set(position);
    clock_->seek(position, now());
    sendControl(MusicAppleScriptBridge::Seek{position}, [this, position] { source_->seek(position); });
}

void AudioMediaService::sendControl(const PlayerCommand& command, const std::function<void()>& mediaRemote) {
    if (const auto app = playerOverride_->app()) {
        bridge_->send(command, *app);
        return;
    }
    if (source_->hasAdapter()) {
        mediaRemote();
    }
}

void AudioMediaService::expectConfirmation() {
    if (playerOverride_->app() || !currentTrack_.get()) {
        return;
    }
    // After a burst of commands with no snapshot between them, a revert
    // restores the state before the first.
    if (!unconfirmedCommand_ || unconfirmedCommand_->generation != mediaRemoteGeneration_) {
        unconfirmedCommand_ =
            UnconfirmedCommand{mediaRemoteGeneration_, isPlaying_.get(), clock_->currentTime().get(), now()};
    }
    commandConfirmationTask_ =
        platform::Timer::after(runLoop_, commandConfirmationSeconds,
                               guarded([](AudioMediaService& self) { self.revertUnconfirmedCommand(); }));
}

void AudioMediaService::revertUnconfirmedCommand() {
    const auto command = std::exchange(unconfirmedCommand_, std::nullopt);
    if (!command || command->generation != mediaRemoteGeneration_ || !currentTrack_.get() ||
        playerOverride_->app()) {
        return;
    }
    const double t = now();
    double position = command->position;
    if (command->isPlaying) {
        position += (t - command->sentAt) * currentPlaybackRate_;
    }
    playbackIntent_.reset();
    setPlaying(command->isPlaying);
    currentTime_.set(position);
    clock_->calibrate(position, command->isPlaying, currentPlaybackRate_, t);
}
