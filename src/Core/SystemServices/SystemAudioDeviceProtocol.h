#pragma once

#include <cstdint>
#include <vector>

// Access to the system's default output device, as the HUD service needs it.
// Keeps no state: every call asks the sound server. A device is named by a
// non-zero identifier; 0 means "no device", and every operation treats it so
// (reads give neutral values, writes do nothing). Main thread only; no call
// reports an error.
class SystemAudioDeviceProtocol {
public:
    virtual ~SystemAudioDeviceProtocol() = default;

    // The default output device, or 0 when there is none or it cannot be read.
    virtual std::uint32_t defaultOutputDeviceID() const = 0;
    // True only when the device has a mute control that reads as muted.
    virtual bool readMuteState(std::uint32_t deviceID) const = 0;
    // Sets the device's mute control, if it has one; nothing under tests.
    virtual void writeMuteState(bool muted, std::uint32_t deviceID) = 0;
    // The device's volume controls as read, 0 to 3 values: the device-wide
    // control first when it exists, then the first two channels. Not clamped.
    virtual std::vector<float> readChannelVolumes(std::uint32_t deviceID) const = 0;
    // Writes `volume` unchanged to every volume control the device has (callers
    // clamp it to 0...1); nothing under tests.
    virtual void writeMasterAndChannelVolumes(float volume, std::uint32_t deviceID) = 0;
};
