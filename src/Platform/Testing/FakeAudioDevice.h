#pragma once

#include "Platform/AudioDevice.h"
#include "Platform/RunLoop.h"

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace platform::testing {

// An in-memory sound server. Changes, whether made through the interface or
// by the test (as another program or a key press would), reach observers
// through the run loop, as they do from a real server.
class FakeAudioDevice final : public AudioDevice {
public:
    // What one output device offers; an absent control is one it lacks.
    struct Output {
        std::optional<bool> mute;
        std::optional<float> main;
        std::optional<float> channel1;
        std::optional<float> channel2;
    };
    struct Write {
        DeviceId device;
        std::optional<VolumeElement> element; // none: the mute control
        float value;
    };

    explicit FakeAudioDevice(RunLoop& loop);

    // Adds a device (ids count from 1); the first one becomes the default.
    DeviceId addDevice(Output output);
    // 0 leaves the system without an output device.
    void setDefaultOutputDevice(DeviceId device);
    // A change made outside the program.
    void changeVolume(DeviceId device, VolumeElement element, float value);
    void changeMute(DeviceId device, bool muted);

    const Output& output(DeviceId device) const { return devices_.at(device); }
    const std::vector<Write>& writes() const { return writes_; }
    std::size_t observerCount(DeviceId device) const;

    DeviceId defaultOutputDevice() const override { return default_; }
    bool hasMute(DeviceId device) const override;
    std::optional<bool> mute(DeviceId device) const override;
    bool setMute(DeviceId device, bool muted) override;
    bool hasVolume(DeviceId device, VolumeElement element) const override;
    std::optional<float> volume(DeviceId device, VolumeElement element) const override;
    bool setVolume(DeviceId device, VolumeElement element, float value) override;
    Subscription observeDefaultOutputDevice(std::function<void()> handler) override;
    Subscription observeDevice(DeviceId device, std::function<void()> handler) override;

private:
    std::optional<float>* control(DeviceId device, VolumeElement element);
    void notify(DeviceId device);

    RunLoop& loop_;
    std::map<DeviceId, Output> devices_;
    DeviceId default_ = 0;
    std::vector<Write> writes_;
    Subject<DeviceId> deviceChanges_;
    Subject<Signal> defaultChanges_;
    std::map<DeviceId, std::size_t> observers_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace platform::testing
