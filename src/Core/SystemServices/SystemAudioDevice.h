#pragma once

#include "Core/SystemServices/SystemAudioDeviceProtocol.h"
#include "Platform/AudioDevice.h"

// The default output device through the sound server. Keeps no state of its
// own: every call goes straight to `platform::AudioDevice`.
class SystemAudioDevice final : public SystemAudioDeviceProtocol {
public:
    explicit SystemAudioDevice(platform::AudioDevice& device);

    std::uint32_t defaultOutputDeviceID() const override;
    bool readMuteState(std::uint32_t deviceID) const override;
    void writeMuteState(bool muted, std::uint32_t deviceID) override;
    std::vector<float> readChannelVolumes(std::uint32_t deviceID) const override;
    void writeMasterAndChannelVolumes(float volume, std::uint32_t deviceID) override;

private:
    platform::AudioDevice& device_;
};
