#pragma once

#include "Platform/AudioDevice.h"

#include <functional>
#include <memory>
#include <utility>

namespace platform {

// What a test run uses for the sound server: the output device is read and
// followed as it is, but no volume or mute is ever written, so the user's
// sound stays as it was. Main thread only, like the device it reads.
class ReadOnlyAudioDevice final : public AudioDevice {
public:
    explicit ReadOnlyAudioDevice(std::unique_ptr<AudioDevice> device)
        : owned_(std::move(device)), device_(*owned_) {}
    // Reads `device`, which must outlive this one.
    explicit ReadOnlyAudioDevice(AudioDevice& device) : device_(device) {}

    DeviceId defaultOutputDevice() const override { return device_.defaultOutputDevice(); }

    bool hasMute(DeviceId device) const override { return device_.hasMute(device); }
    std::optional<bool> mute(DeviceId device) const override { return device_.mute(device); }
    bool setMute(DeviceId, bool) override { return false; }

    bool hasVolume(DeviceId device, VolumeElement element) const override {
        return device_.hasVolume(device, element);
    }
    std::optional<float> volume(DeviceId device, VolumeElement element) const override {
        return device_.volume(device, element);
    }
    bool setVolume(DeviceId, VolumeElement, float) override { return false; }

    [[nodiscard]] Subscription observeDefaultOutputDevice(std::function<void()> handler) override {
        return device_.observeDefaultOutputDevice(std::move(handler));
    }
    [[nodiscard]] Subscription observeDevice(DeviceId device, std::function<void()> handler) override {
        return device_.observeDevice(device, std::move(handler));
    }

private:
    std::unique_ptr<AudioDevice> owned_;
    AudioDevice& device_;
};

} // namespace platform
