/*
 * Brings two flows together in one published HUD event. Changes reported by the sound server are
 * posted to the run loop, read back by fetchCurrentSystemVolume and passed to triggerHUD; changes
 * asked for through the setters go to the device or display first and are then published. Both
 * flows end in triggerHUD, which restarts the dismiss timer. The remembered non-zero volume is
 * shared by both, so toggleMute can undo a mute made elsewhere.
 */
#include "Core/SystemServices/SystemHUDService.h"

#include "Shared/Utilities/UnitInterval.h"

#include <algorithm>
#include <cmath>
#include <numeric>

SystemHUDService::SystemHUDService(SystemAudioDeviceProtocol& audioHardware,
                                   platform::AudioDevice& audioEvents,
                                   DisplayBrightnessServiceProtocol& brightness,
                                   ZodizOverlayViewModelProtocol& viewModel,
                                   SettingsManagerProtocol& settings, platform::RunLoop& loop,
                                   const platform::Clock& clock)
    : audioHardware_(audioHardware), audioEvents_(audioEvents), brightness_(brightness),
      viewModel_(viewModel), settings_(settings), loop_(loop), clock_(clock) {
    // Listening starts before the first reading, so a change that falls between the two is still
    // reported.
    setupSystemAudioListener();
    fetchCurrentSystemVolume();
}

std::function<void()> SystemHUDService::deferred(void (SystemHUDService::*handler)()) {
    std::weak_ptr<bool> alive = alive_;
    return [this, alive, handler] {
        // Sound servers call back while they are still inside their own
        // bookkeeping; the work runs in a later turn of the loop instead.
        loop_.post([this, alive, handler] {
            // Checked inside the posted work, not when posting, because the service may be
            // destroyed before that turn of the loop comes.
            if (alive.lock()) {
                (this->*handler)();
            }
        });
    };
}

SystemHUDEvent SystemHUDService::makeEvent(HUDType type, float value, bool isMuted) const {
    return SystemHUDEvent(type, value, isMuted, clock_.now());
}

void SystemHUDService::setupSystemAudioListener() {
    if (!defaultDeviceListener_.isActive()) {
        // On a new default device: follow it first, then report its volume.
        std::weak_ptr<bool> alive = alive_;
        defaultDeviceListener_ = audioEvents_.observeDefaultOutputDevice([this, alive] {
            loop_.post([this, alive] {
                if (alive.lock()) {
                    subscribeToDefaultOutputDevice();
                    fetchCurrentSystemVolume();
                }
            });
        });
    }
    subscribeToDefaultOutputDevice();
}

void SystemHUDService::subscribeToDefaultOutputDevice() {
    const auto device = audioHardware_.defaultOutputDeviceID();
    // A repeated notice for the device already followed keeps its listener instead of adding a
    // second one, which would report each change twice.
    if (device == 0 || device == currentRegisteredDeviceID_) {
        return;
    }
    // The old device's listener goes first, so that its later changes no longer cause readings.
    removeDeviceListeners();
    currentRegisteredDeviceID_ = device;
    auto listener = audioEvents_.observeDevice(device, deferred(&SystemHUDService::fetchCurrentSystemVolume));
    if (listener.isActive()) {
        deviceListeners_.push_back(std::move(listener));
    }
}

void SystemHUDService::removeDeviceListeners() {
    deviceListeners_.clear();
}

void SystemHUDService::fetchCurrentSystemVolume() {
    const auto device = audioHardware_.defaultOutputDeviceID();
    if (device == 0) {
        return;
    }
    const bool deviceMuted = audioHardware_.readMuteState(device);
    const auto volumes = audioHardware_.readChannelVolumes(device);
    // Without a readable volume nothing is published and didInitialFetch_ stays as it was, so the
    // first reading that succeeds still counts as the one at launch.
    if (volumes.empty()) {
        return;
    }
    // A muted device is reported as 0 whatever its volume controls say. previousVolumeBeforeMute_
    // is left alone in that case, so the level to return to survives.
    float volume = 0.0F;
    bool muted = true;
    if (!deviceMuted) {
        // The mean of all values read: 0.5, 0.4 and 0.6 add up to 1.5 and give 0.5. The list is
        // not empty here, so the division is sound, and the 0.0 start value keeps the sum in
        // double.
        const double sum = std::accumulate(volumes.begin(), volumes.end(), 0.0);
        volume = clampUnit(static_cast<float>(sum / static_cast<double>(volumes.size())));
        muted = volume == 0.0F;
        if (volume > 0.0F) {
            previousVolumeBeforeMute_ = volume;
        }
    }
    // Set here as well as in triggerHUD, which returns before publishing anything when the HUD is
    // turned off in the settings.
    currentVolume_.set(volume);
    if (didInitialFetch_) {
        triggerHUD(HUDType::volume, volume, muted);
    } else {
        // The reading at launch sets the scene; it never shows the HUD.
        didInitialFetch_ = true;
        activeHUDEvent_.set(makeEvent(HUDType::volume, volume, muted));
    }
}

void SystemHUDService::triggerHUD(HUDType type, float value, bool isMuted) {
    if (!settings_.settings().enableSystemHUD) {
        return;
    }
    // Every type other than brightness is stored as the volume.
    if (type == HUDType::brightness) {
        currentBrightness_.set(value);
    } else {
        currentVolume_.set(value);
    }
    activeHUDEvent_.set(makeEvent(type, value, isMuted));
    if (!isHUDVisible_.get()) {
        isHUDVisible_.set(true);
    }
    // An expanded notch stays as it is; only the published values change.
    if (viewModel_.state().get() != ZodizState::expanded) {
        viewModel_.showHUD();
    }
    std::weak_ptr<bool> alive = alive_;
    // The new timer takes the place of the pending one: calls at 0 s and 1.0 s end the HUD at 2.4
    // s, not at 1.4 s.
    dismissTimer_ = platform::Timer::after(loop_, kHUDDuration, [this, alive] {
        if (alive.lock()) {
            dismissHUD();
        }
    });
}

void SystemHUDService::dismissHUD() {
    isHUDVisible_.set(false);
    // Needed when the HUD is dismissed early; otherwise the pending timer would call this method a
    // second time.
    dismissTimer_.cancel();
    // The view model is told only while it shows the HUD, so an expanded notch is not closed by
    // the timer.
    if (viewModel_.state().get() == ZodizState::hud) {
        viewModel_.dismissHUD();
    }
}

void SystemHUDService::setSystemVolume(float value) {
    const float v = clampUnit(value);
    currentVolume_.set(v);
    // Volume 0 is not remembered, which is what lets toggleMute find the earlier level after it
    // has called this method with 0.
    if (v > 0.0F) {
        previousVolumeBeforeMute_ = v;
    }
    if (const auto device = audioHardware_.defaultOutputDeviceID(); device != 0) {
        // Volume 0 also mutes the device, and anything above unmutes it.
        audioHardware_.writeMuteState(v == 0.0F, device);
        audioHardware_.writeMasterAndChannelVolumes(v, device);
    }
    // Published before the settings are looked at, so followers of the event see the change even
    // with the HUD turned off.
    activeHUDEvent_.set(makeEvent(HUDType::volume, v, v == 0.0F));
    if (settings_.settings().enableSystemHUD) {
        triggerHUD(HUDType::volume, v, v == 0.0F);
        // triggerHUD does not open the HUD over an expanded notch, so the volume slider is
        // revealed there for the same length of time.
        if (viewModel_.state().get() == ZodizState::expanded) {
            revealTemporaryVolumeSlider(kHUDDuration);
        }
    }
}

void SystemHUDService::setSystemBrightness(float value) {
    const float v = clampUnit(value);
    // A level no display took is not one to announce: the screen did not change.
    if (!brightness_.setBrightness(v)) {
        return;
    }
    currentBrightness_.set(v);
    activeHUDEvent_.set(makeEvent(HUDType::brightness, v, false));
    if (settings_.settings().enableSystemHUD) {
        triggerHUD(HUDType::brightness, v, false);
    }
}

void SystemHUDService::toggleMute() {
    if (currentVolume_.get() > 0.0F) {
        // At 0.7 this stores 0.7 and sets 0; the next call finds 0 and sets 0.7 again.
        previousVolumeBeforeMute_ = currentVolume_.get();
        setSystemVolume(0.0F);
        return;
    }
    // The stored level starts at kStartVolume and only takes values above 0, so a service that
    // starts on a muted device unmutes it to 0.5.
    setSystemVolume(previousVolumeBeforeMute_ > 0.0F ? previousVolumeBeforeMute_ : kStartVolume);
}

void SystemHUDService::revealTemporaryVolumeSlider(double durationSeconds) {
    if (!isTemporarilyShowingVolumeSlider_.get()) {
        isTemporarilyShowingVolumeSlider_.set(true);
    }
    std::weak_ptr<bool> alive = alive_;
    // A further call replaces this timer, so the slider stays until the latest duration has run
    // out. It is separate from dismissTimer_, and dismissHUD does not hide the slider.
    temporarySliderTimer_ = platform::Timer::after(loop_, durationSeconds, [this, alive] {
        if (alive.lock()) {
            isTemporarilyShowingVolumeSlider_.set(false);
        }
    });
}
