#pragma once

#include "Platform/Published.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace platform {

// The volume controls an output device may offer: one for the whole device
// and one per channel for the first two channels. A device offers any subset.
enum class VolumeElement { main = 0, channel1 = 1, channel2 = 2 };

// The sound server's output side as the system uses it: the default output
// device, its volume (0...1 is silence to full; above 1 is amplification)
// and mute, and word of their changes.
//
// Called on the main thread. Reads answer at once from what the backend
// last heard from the server, so they never block; writes are handed to the
// server and take effect shortly after. A device is named by a non-zero id;
// 0 means none. Without a sound server there is no device: reads give
// nothing and writes answer false.
class AudioDevice {
public:
    using DeviceId = std::uint32_t;

    virtual ~AudioDevice() = default;

    // 0 when there is no default output device (or no server).
    virtual DeviceId defaultOutputDevice() const = 0;

    virtual bool hasMute(DeviceId device) const = 0;
    virtual std::optional<bool> mute(DeviceId device) const = 0;
    // Whether the request was handed to the server.
    virtual bool setMute(DeviceId device, bool muted) = 0;

    virtual bool hasVolume(DeviceId device, VolumeElement element) const = 0;
    virtual std::optional<float> volume(DeviceId device, VolumeElement element) const = 0;
    // Whether the request was handed to the server.
    virtual bool setVolume(DeviceId device, VolumeElement element, float value) = 0;

    // `handler` runs on the main thread, never inside the call that caused
    // the change, whenever the default output device changes.
    [[nodiscard]] virtual Subscription observeDefaultOutputDevice(std::function<void()> handler) = 0;
    // Likewise whenever the volume or mute of `device` changes. An inactive
    // subscription when the device is unknown.
    [[nodiscard]] virtual Subscription observeDevice(DeviceId device, std::function<void()> handler) = 0;
};

} // namespace platform
