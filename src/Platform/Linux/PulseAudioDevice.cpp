/*
 * Keeps the main thread's copy of the default sink current and sends mute and volume requests to
 * the sound server. A ready context subscribes to events and asks for the server info, which names
 * the default sink; that sink's info is copied into a SinkState and posted to the main thread,
 * where update() stores it and tells the observers. Setters leave the copy alone: the new level
 * comes back along the same path once the server reports it. Libpulse objects are used from its
 * callbacks, under the loop's lock, or while its thread is not running.
 */
#include "Platform/Linux/PulseAudioDevice.h"

#include <pulse/pulseaudio.h>

#include <cmath>
#include <optional>
#include <string>

namespace platform {

namespace {

// What the main thread keeps of the default sink.
struct SinkState {
    std::uint32_t index = PA_INVALID_INDEX;
    bool muted = false;
    pa_cvolume volume{};

    // Sink 0 becomes id 1, which leaves 0 free to mean no device. An unset index wraps round to 0
    // as well.
    AudioDevice::DeviceId id() const { return index + 1; }
};

// PA_VOLUME_NORM (65536) is 1.0, so 32768 gives 0.5. Nothing is clamped: a sink amplified beyond
// the norm reads above 1.
float toFraction(pa_volume_t v) {
    return static_cast<float>(static_cast<double>(v) / static_cast<double>(PA_VOLUME_NORM));
}

pa_volume_t fromFraction(float value) {
    // NaN needs the finite test, since it would pass the comparison with zero and has no defined
    // conversion to an integer.
    if (!std::isfinite(value) || value <= 0.0F) {
        return PA_VOLUME_MUTED;
    }
    const double raw = std::round(static_cast<double>(value) * static_cast<double>(PA_VOLUME_NORM));
    // Capped before the cast, because converting a double that does not fit the integer type is
    // undefined.
    return raw >= static_cast<double>(PA_VOLUME_MAX) ? PA_VOLUME_MAX : static_cast<pa_volume_t>(raw);
}

} // namespace

// Shared, so that posted work can hold a weak reference. Libpulse gets the bare pointer as
// userdata, so the callbacks must be cut off and the thread stopped before this object goes.
struct PulseAudioDevice::Impl final : std::enable_shared_from_this<Impl> {
    Impl(RunLoop& l, Logger lg) : loop(l), log(std::move(lg)) {}

    RunLoop& loop;
    Logger log;

    // Owned by the libpulse thread; touched elsewhere only under the loop's lock.
    pa_threaded_mainloop* mainloop = nullptr;
    pa_context* context = nullptr;
    // Tells a server that was lost from one that was never reached; becameUnavailable() treats the
    // two differently.
    bool contextWasReady = false;
    bool contextWaits = false;
    // The libpulse thread's own note of the default sink, used to pick out its events. `sink`
    // cannot serve for that, as it belongs to the main thread.
    std::uint32_t defaultSinkIndex = PA_INVALID_INDEX;

    // Main thread only.
    std::optional<SinkState> sink;
    // Never reset, so the message about a missing server appears once per device, however many
    // attempts follow.
    bool loggedUnavailable = false;
    Subject<Signal> defaultChanged;
    Subject<DeviceId> deviceChanged;

    // `waitForServer`: stay connecting until the default server appears.
    void connect(bool waitForServer) {
        // Needs the loop's lock, or a thread that has not started yet. The notes of the former
        // attempt are cleared here, which is why onState() copies them before posting.
        contextWasReady = false;
        contextWaits = waitForServer;
        defaultSinkIndex = PA_INVALID_INDEX;
        context = pa_context_new(pa_threaded_mainloop_get_api(mainloop), "Tavrin");
        if (context == nullptr) {
            return;
        }
        // Set before connecting, so that no change of state goes unheard.
        pa_context_set_state_callback(context, &Impl::onState, this);
        // NOFAIL waits for the default server to appear instead of failing;
        // libpulse watches for it itself, so no timer of ours is needed.
        const auto flags =
            static_cast<pa_context_flags_t>(PA_CONTEXT_NOAUTOSPAWN | (waitForServer ? PA_CONTEXT_NOFAIL : 0));
        if (pa_context_connect(context, nullptr, flags, nullptr) < 0) {
            const std::string reason = pa_strerror(pa_context_errno(context));
            // Posted instead of called: becameUnavailable() drops the context and connects again,
            // which must not happen while this call is still using it.
            post([reason, waitForServer](Impl& self) {
                self.becameUnavailable(reason, false, waitForServer);
            });
        }
    }

    void dropContext() {
        if (context != nullptr) {
            // The callbacks go first. Disconnecting ends the context, and onState() would
            // otherwise report that as a lost server and start a new attempt.
            pa_context_set_state_callback(context, nullptr, nullptr);
            pa_context_set_subscribe_callback(context, nullptr, nullptr);
            pa_context_disconnect(context);
            pa_context_unref(context);
            context = nullptr;
        }
    }

    // Runs `work` on the main thread while the device still exists.
    template <class F> void post(F work) {
        // Work still queued when the device is destroyed finds nothing to lock and does nothing.
        // This needs the object to be owned by a shared_ptr already, so it cannot be used from
        // Impl's constructor.
        std::weak_ptr<Impl> weak = weak_from_this();
        loop.post([weak, work = std::move(work)]() mutable {
            if (auto self = weak.lock()) {
                work(*self);
            }
        });
    }

    // --- libpulse thread ---

    static void onState(pa_context* c, void* userdata) {
        auto& self = *static_cast<Impl*>(userdata);
        switch (pa_context_get_state(c)) {
        case PA_CONTEXT_READY:
            self.contextWasReady = true;
            pa_context_set_subscribe_callback(c, &Impl::onEvent, userdata);
            if (auto* op = pa_context_subscribe(c,
                                                static_cast<pa_subscription_mask_t>(
                                                    PA_SUBSCRIPTION_MASK_SINK | PA_SUBSCRIPTION_MASK_SERVER),
                                                nullptr, nullptr)) {
                // Gives up our reference only; the request itself goes on.
                pa_operation_unref(op);
            }
            // Asked after subscribing: a change that falls between the two then arrives as an
            // event instead of being missed.
            self.requestServerInfo(c);
            break;
        case PA_CONTEXT_FAILED:
        case PA_CONTEXT_TERMINATED: {
            // Copied as text now, because the context may be gone by the time the main thread runs
            // the work.
            const std::string reason = pa_strerror(pa_context_errno(c));
            const bool wasReady = self.contextWasReady;
            const bool waited = self.contextWaits;
            self.post([reason, wasReady, waited](Impl& s) { s.becameUnavailable(reason, wasReady, waited); });
            break;
        }
        default:
            break;
        }
    }

    static void onEvent(pa_context* c, pa_subscription_event_type_t type, std::uint32_t index,
                        void* userdata) {
        auto& self = *static_cast<Impl*>(userdata);
        // One value carries both what changed and how; the two masks take it apart.
        const auto facility = type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK;
        const auto kind = type & PA_SUBSCRIPTION_EVENT_TYPE_MASK;
        if (facility == PA_SUBSCRIPTION_EVENT_SERVER) {
            // The default sink may be another one now, and the event does not say which.
            self.requestServerInfo(c);
        } else if (facility == PA_SUBSCRIPTION_EVENT_SINK && index == self.defaultSinkIndex) {
            // A removed sink can no longer be asked about, so the server is asked for its default
            // again. For any other event the sink is read anew, since the event carries no levels.
            if (kind == PA_SUBSCRIPTION_EVENT_REMOVE) {
                self.requestServerInfo(c);
            } else if (auto* op = pa_context_get_sink_info_by_index(c, index, &Impl::onSinkInfo, userdata)) {
                pa_operation_unref(op);
            }
        }
    }

    void requestServerInfo(pa_context* c) {
        if (auto* op = pa_context_get_server_info(c, &Impl::onServerInfo, this)) {
            pa_operation_unref(op);
        }
    }

    static void onServerInfo(pa_context* c, const pa_server_info* info, void* userdata) {
        auto& self = *static_cast<Impl*>(userdata);
        if (info == nullptr || info->default_sink_name == nullptr || *info->default_sink_name == '\0') {
            // Until a new default is known, no sink event matches this index.
            self.defaultSinkIndex = PA_INVALID_INDEX;
            self.post([](Impl& s) { s.update(std::nullopt); });
            return;
        }
        if (auto* op =
                pa_context_get_sink_info_by_name(c, info->default_sink_name, &Impl::onSinkInfo, userdata)) {
            pa_operation_unref(op);
        }
    }

    static void onSinkInfo(pa_context*, const pa_sink_info* info, int eol, void* userdata) {
        auto& self = *static_cast<Impl*>(userdata);
        if (eol < 0) {
            // The sink vanished between the two requests; the server event that follows names the next one.
            self.defaultSinkIndex = PA_INVALID_INDEX;
            self.post([](Impl& s) { s.update(std::nullopt); });
            return;
        }
        // The answer comes as a list: one call with the sink, then a closing call with no info and
        // a positive `eol`, which must not touch the state.
        if (info == nullptr) {
            return;
        }
        // Copied field by field, because `info` is valid only during this callback.
        SinkState state;
        state.index = info->index;
        state.muted = info->mute != 0;
        state.volume = info->volume;
        self.defaultSinkIndex = info->index;
        self.post([state](Impl& s) { s.update(state); });
    }

    // --- main thread ---

    void update(std::optional<SinkState> next) {
        const DeviceId before = sink ? sink->id() : 0;
        const bool sameLevels =
            sink && next && sink->muted == next->muted && pa_cvolume_equal(&sink->volume, &next->volume) != 0;
        // Stored before anyone is told, so a handler that reads the device sees the new state.
        sink = next;
        const DeviceId after = sink ? sink->id() : 0;
        // One notice at most. Going from sink 3 to sink 5 changes the id from 4 to 6 and sends
        // `defaultChanged` alone, whatever the levels. If sink 3 stays and its mute flips,
        // `deviceChanged` sends 4. An event that altered neither mute nor volume sends nothing.
        if (before != after) {
            defaultChanged.send(Signal{});
        } else if (after != 0 && !sameLevels) {
            deviceChanged.send(after);
        }
    }

    void becameUnavailable(const std::string& reason, bool wasReady, bool wasWaiting) {
        // The device is gone for observers before any new attempt begins.
        update(std::nullopt);
        if (wasReady) {
            log.notice("Servidor de sonido perdido (%{public}s); se espera a que vuelva", reason);
        } else if (!loggedUnavailable) {
            loggedUnavailable = true;
            log.error("Servidor de sonido no disponible (%{public}s): sin control del volumen del sistema",
                      reason);
        }
        // One attempt that waits for the server (the sound server often
        // starts alongside us at login). A waiting attempt that failed all the
        // same names a server of its own, which will not come back by itself.
        if ((wasReady || !wasWaiting) && mainloop != nullptr) {
            pa_threaded_mainloop_lock(mainloop);
            // A failed context cannot be connected again, so a new one takes its place.
            dropContext();
            connect(true);
            pa_threaded_mainloop_unlock(mainloop);
        }
    }

    // An id kept from an earlier default sink fails here, so it cannot read or change the present
    // one.
    bool isCurrent(DeviceId device) const { return device != 0 && sink && sink->id() == device; }

    template <class Request> bool send(Request request) {
        // The callers make sure that `mainloop` is not null.
        pa_threaded_mainloop_lock(mainloop);
        pa_operation* op = nullptr;
        // A context that is still connecting, or has failed and awaits replacement, takes no
        // requests.
        if (context != nullptr && pa_context_get_state(context) == PA_CONTEXT_READY) {
            op = request(context);
        }
        if (op != nullptr) {
            pa_operation_unref(op);
        }
        pa_threaded_mainloop_unlock(mainloop);
        // True means the request was handed to libpulse, not that the server carried it out. The
        // pointer is compared, no longer followed.
        return op != nullptr;
    }
};

PulseAudioDevice::PulseAudioDevice(RunLoop& loop, Logger log)
    : impl_(std::make_shared<Impl>(loop, std::move(log))) {
    impl_->mainloop = pa_threaded_mainloop_new();
    if (impl_->mainloop == nullptr) {
        // These arguments ask for the log line without a new attempt, which would need a loop.
        impl_->becameUnavailable("sin bucle de eventos", false, true);
        return;
    }
    // The thread is not running yet, so no lock is needed.
    impl_->connect(false);
    if (pa_threaded_mainloop_start(impl_->mainloop) < 0) {
        // The context uses the loop's interface and has to go before the loop is freed. Clearing
        // the pointer keeps work that connect() may have posted from using it later.
        impl_->dropContext();
        pa_threaded_mainloop_free(impl_->mainloop);
        impl_->mainloop = nullptr;
        impl_->becameUnavailable("sin hilo de eventos", false, true);
    }
}

PulseAudioDevice::~PulseAudioDevice() {
    if (impl_->mainloop != nullptr) {
        pa_threaded_mainloop_lock(impl_->mainloop);
        impl_->dropContext();
        // Released before stopping: stop waits for the thread to finish, and the thread needs this
        // lock to get there.
        pa_threaded_mainloop_unlock(impl_->mainloop);
        pa_threaded_mainloop_stop(impl_->mainloop);
        pa_threaded_mainloop_free(impl_->mainloop);
        impl_->mainloop = nullptr;
    }
}

bool PulseAudioDevice::isAvailable() const {
    return impl_->sink.has_value();
}

AudioDevice::DeviceId PulseAudioDevice::defaultOutputDevice() const {
    return impl_->sink ? impl_->sink->id() : 0;
}

bool PulseAudioDevice::hasMute(DeviceId device) const {
    return impl_->isCurrent(device);
}

std::optional<bool> PulseAudioDevice::mute(DeviceId device) const {
    if (!impl_->isCurrent(device)) {
        return std::nullopt;
    }
    return impl_->sink->muted;
}

bool PulseAudioDevice::setMute(DeviceId device, bool muted) {
    if (!impl_->isCurrent(device) || impl_->mainloop == nullptr) {
        return false;
    }
    const std::uint32_t index = impl_->sink->index;
    return impl_->send([index, muted](pa_context* c) {
        return pa_context_set_sink_mute_by_index(c, index, muted ? 1 : 0, nullptr, nullptr);
    });
}

bool PulseAudioDevice::hasVolume(DeviceId device, VolumeElement element) const {
    return element == VolumeElement::main && impl_->isCurrent(device);
}

std::optional<float> PulseAudioDevice::volume(DeviceId device, VolumeElement element) const {
    if (!hasVolume(device, element)) {
        return std::nullopt;
    }
    return toFraction(pa_cvolume_max(&impl_->sink->volume));
}

bool PulseAudioDevice::setVolume(DeviceId device, VolumeElement element, float value) {
    if (!hasVolume(device, element) || impl_->mainloop == nullptr) {
        return false;
    }
    // A copy is scaled, so the stored state goes on showing what the server last reported.
    pa_cvolume target = impl_->sink->volume;
    // With channels at 65536 and 32768, a `value` of 0.5 gives level 32768, and the channels
    // become 32768 and 16384.
    const pa_volume_t level = fromFraction(value);
    // With every channel at zero there is no balance to keep, so all get the same level.
    if (pa_cvolume_max(&target) == PA_VOLUME_MUTED) {
        pa_cvolume_set(&target, target.channels, level);
    } else {
        // Scaling keeps the channels' balance.
        pa_cvolume_scale(&target, level);
    }
    const std::uint32_t index = impl_->sink->index;
    return impl_->send([index, target](pa_context* c) {
        return pa_context_set_sink_volume_by_index(c, index, &target, nullptr, nullptr);
    });
}

Subscription PulseAudioDevice::observeDefaultOutputDevice(std::function<void()> handler) {
    return impl_->defaultChanged.subscribe([handler = std::move(handler)](const Signal&) { handler(); });
}

Subscription PulseAudioDevice::observeDevice(DeviceId device, std::function<void()> handler) {
    // An id that is not the current sink gets an empty subscription, and its handler never runs.
    if (!impl_->isCurrent(device)) {
        return {};
    }
    return impl_->deviceChanged.subscribe([device, handler = std::move(handler)](const DeviceId& changed) {
        // The subject carries the changes of whichever sink is the default. The handler stays
        // silent while another one is, and is called again if its own sink returns under the same
        // id.
        if (changed == device) {
            handler();
        }
    });
}

} // namespace platform
