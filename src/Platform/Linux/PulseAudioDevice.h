#pragma once

#include "Platform/AudioDevice.h"
#include "Platform/Logger.h"
#include "Platform/RunLoop.h"

#include <memory>

namespace platform {

// The default sink of the PulseAudio server (which PipeWire also serves) as
// the system's output device. libpulse runs on a thread of its own; what it
// hears is handed to the main thread through the run loop, where a copy of
// the default sink's state answers every read without a round trip.
//
// The sink offers a mute control and one device-wide volume (the loudest
// channel, as desktop mixers show it); setting it scales all channels, so a
// balance the user set survives. Device ids are the sink index plus one.
//
// Without a server the device is absent (id 0) and one line is logged. The
// backend then waits for the default server to appear (or to come back after
// it went away) without polling: libpulse watches for it. A server named
// through PULSE_SERVER that fails stays unavailable until the next start.
class PulseAudioDevice final : public AudioDevice {
public:
    PulseAudioDevice(RunLoop& loop, Logger log);
    ~PulseAudioDevice() override;
    PulseAudioDevice(const PulseAudioDevice&) = delete;
    PulseAudioDevice& operator=(const PulseAudioDevice&) = delete;

    // Connected and the default sink known.
    bool isAvailable() const;

    DeviceId defaultOutputDevice() const override;
    bool hasMute(DeviceId device) const override;
    std::optional<bool> mute(DeviceId device) const override;
    bool setMute(DeviceId device, bool muted) override;
    bool hasVolume(DeviceId device, VolumeElement element) const override;
    std::optional<float> volume(DeviceId device, VolumeElement element) const override;
    bool setVolume(DeviceId device, VolumeElement element, float value) override;
    Subscription observeDefaultOutputDevice(std::function<void()> handler) override;
    Subscription observeDevice(DeviceId device, std::function<void()> handler) override;

    struct Impl;

private:
    std::shared_ptr<Impl> impl_;
};

} // namespace platform
