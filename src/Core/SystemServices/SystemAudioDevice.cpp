/*
 * Turns volume and mute requests into calls on the sound server's device object. Reads and writes
 * share the same guards: device 0 is turned away before the sound server is asked, and a control
 * is used only after the device reports having it. The result of a write is dropped, so a caller
 * learns the outcome only by reading again.
 */
#include "Core/SystemServices/SystemAudioDevice.h"

#include <array>

namespace {

// Device-wide control first, then the first two channels: callers rely on
// the main value leading the list when it exists.
constexpr std::array<platform::VolumeElement, 3> kVolumeElements{
    platform::VolumeElement::main, platform::VolumeElement::channel1, platform::VolumeElement::channel2};

} // namespace

SystemAudioDevice::SystemAudioDevice(platform::AudioDevice& device) : device_(device) {}

std::uint32_t SystemAudioDevice::defaultOutputDeviceID() const {
    return device_.defaultOutputDevice();
}

bool SystemAudioDevice::readMuteState(std::uint32_t deviceID) const {
    if (deviceID == 0 || !device_.hasMute(deviceID)) {
        return false;
    }
    // A mute control that exists but gives no value counts as not muted.
    return device_.mute(deviceID).value_or(false);
}

void SystemAudioDevice::writeMuteState(bool muted, std::uint32_t deviceID) {
    if (deviceID == 0 || !device_.hasMute(deviceID)) {
        return;
    }
    (void)device_.setMute(deviceID, muted);
}

std::vector<float> SystemAudioDevice::readChannelVolumes(std::uint32_t deviceID) const {
    std::vector<float> volumes;
    if (deviceID == 0) {
        return volumes;
    }
    for (const auto element : kVolumeElements) {
        if (!device_.hasVolume(deviceID, element)) {
            continue;
        }
        // A control that fails to read is left out rather than counted as 0, which would pull down
        // an average taken over the list.
        if (const auto value = device_.volume(deviceID, element)) {
            volumes.push_back(*value);
        }
    }
    return volumes;
}

void SystemAudioDevice::writeMasterAndChannelVolumes(float volume, std::uint32_t deviceID) {
    if (deviceID == 0) {
        return;
    }
    for (const auto element : kVolumeElements) {
        if (device_.hasVolume(deviceID, element)) {
            (void)device_.setVolume(deviceID, element, volume);
        }
    }
}
