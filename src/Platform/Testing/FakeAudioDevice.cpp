/*
 * Keeps output devices and their controls in memory and tells observers about changes through the
 * run loop. A setter or a test change finds its device, stores the new value at once and posts a
 * notification, so a handler runs only when the loop gets to it and then reads the current state.
 * Only the interface setters add to the write record, which lets a test tell the program's own
 * changes from outside ones. Posted work and subscriptions hold a weak pointer to a shared token,
 * so they leave the fake alone once it is destroyed.
 */
#include "Platform/Testing/FakeAudioDevice.h"

namespace platform::testing {

FakeAudioDevice::FakeAudioDevice(RunLoop& loop) : loop_(loop) {}

AudioDevice::DeviceId FakeAudioDevice::addDevice(Output output) {
    // Devices are never taken out of the map, so size plus one is always a free id: with two
    // devices present the next gets 3.
    const DeviceId id = static_cast<DeviceId>(devices_.size() + 1);
    devices_.emplace(id, output);
    // 0 stands for no default, so a device added after the default was set to 0 becomes the
    // default as well. No default change is announced here.
    if (default_ == 0) {
        default_ = id;
    }
    return id;
}

void FakeAudioDevice::setDefaultOutputDevice(DeviceId device) {
    default_ = device;
    std::weak_ptr<bool> alive = alive_;
    // The callback captures a raw this and may run after the fake is gone; the expired token then
    // makes it do nothing.
    loop_.post([this, alive] {
        if (alive.lock()) {
            defaultChanges_.send(Signal{});
        }
    });
}

void FakeAudioDevice::changeVolume(DeviceId device, VolumeElement element, float value) {
    // control() gives null for an unknown device or an absent control, and then nothing is stored
    // or announced.
    if (auto* c = control(device, element)) {
        *c = value;
        notify(device);
    }
}

void FakeAudioDevice::changeMute(DeviceId device, bool muted) {
    auto it = devices_.find(device);
    // This asks whether the device has a mute control, not whether it is muted: a stored false
    // passes.
    if (it != devices_.end() && it->second.mute) {
        it->second.mute = muted;
        notify(device);
    }
}

std::size_t FakeAudioDevice::observerCount(DeviceId device) const {
    auto it = observers_.find(device);
    return it == observers_.end() ? 0 : it->second;
}

bool FakeAudioDevice::hasMute(DeviceId device) const {
    auto it = devices_.find(device);
    return it != devices_.end() && it->second.mute.has_value();
}

std::optional<bool> FakeAudioDevice::mute(DeviceId device) const {
    auto it = devices_.find(device);
    return it == devices_.end() ? std::nullopt : it->second.mute;
}

bool FakeAudioDevice::setMute(DeviceId device, bool muted) {
    auto it = devices_.find(device);
    if (it == devices_.end() || !it->second.mute) {
        return false;
    }
    // A mute write has no element and carries its state as a number: muting is recorded as 1,
    // unmuting as 0.
    writes_.push_back({device, std::nullopt, muted ? 1.0F : 0.0F});
    it->second.mute = muted;
    notify(device);
    return true;
}

bool FakeAudioDevice::hasVolume(DeviceId device, VolumeElement element) const {
    return volume(device, element).has_value();
}

std::optional<float> FakeAudioDevice::volume(DeviceId device, VolumeElement element) const {
    auto it = devices_.find(device);
    if (it == devices_.end()) {
        return std::nullopt;
    }
    switch (element) {
    case VolumeElement::main:
        return it->second.main;
    case VolumeElement::channel1:
        return it->second.channel1;
    case VolumeElement::channel2:
        return it->second.channel2;
    }
    return std::nullopt;
}

bool FakeAudioDevice::setVolume(DeviceId device, VolumeElement element, float value) {
    auto* c = control(device, element);
    if (c == nullptr) {
        return false;
    }
    writes_.push_back({device, element, value});
    *c = value;
    notify(device);
    return true;
}

Subscription FakeAudioDevice::observeDefaultOutputDevice(std::function<void()> handler) {
    return defaultChanges_.subscribe([handler = std::move(handler)](const Signal&) { handler(); });
}

Subscription FakeAudioDevice::observeDevice(DeviceId device, std::function<void()> handler) {
    // An unknown device gives an empty subscription and isn't counted; adding that device later
    // doesn't bring the handler to life.
    if (devices_.find(device) == devices_.end()) {
        return {};
    }
    ++observers_[device];
    // One subject serves all devices, so each subscriber filters by id: a change to device 2 also
    // reaches the callback for device 1, which ignores it.
    auto inner = deviceChanges_.subscribe([device, handler = std::move(handler)](const DeviceId& changed) {
        if (changed == device) {
            handler();
        }
    });
    std::weak_ptr<bool> alive = alive_;
    // Ending the subscription detaches the handler first, whether or not the fake still exists;
    // the count is touched only while it does.
    return Subscription([this, alive, device, inner = std::make_shared<Subscription>(std::move(inner))] {
        inner->cancel();
        if (alive.lock()) {
            --observers_[device];
        }
    });
}

std::optional<float>* FakeAudioDevice::control(DeviceId device, VolumeElement element) {
    auto it = devices_.find(device);
    if (it == devices_.end()) {
        return nullptr;
    }
    std::optional<float>* c = nullptr;
    switch (element) {
    case VolumeElement::main:
        c = &it->second.main;
        break;
    case VolumeElement::channel1:
        c = &it->second.channel1;
        break;
    case VolumeElement::channel2:
        c = &it->second.channel2;
        break;
    }
    // Non-null means the control exists, so callers may write through the pointer at once. It
    // points into the map's own entry, which stays in place when other devices are added.
    return (c != nullptr && c->has_value()) ? c : nullptr;
}

void FakeAudioDevice::notify(DeviceId device) {
    std::weak_ptr<bool> alive = alive_;
    loop_.post([this, alive, device] {
        if (alive.lock()) {
            deviceChanges_.send(device);
        }
    });
}

} // namespace platform::testing
