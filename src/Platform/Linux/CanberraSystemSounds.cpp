#include "Platform/Linux/CanberraSystemSounds.h"

#include <canberra.h>
#include <chrono>

namespace platform {

// The context lives on the worker thread only.
struct CanberraSystemSounds::Context {
    ca_context* context = nullptr;

    ~Context() { close(); }

    // Drops the connection; the next sound opens a new one. Outstanding
    // plays are reported as ended inside.
    void close() {
        if (context != nullptr) {
            ca_context_destroy(context);
            context = nullptr;
        }
    }

    // Opens the connection when there is none. A failure leaves none, so a
    // sound server that starts later is reached at the next sound.
    bool ready() {
        if (context != nullptr) {
            return true;
        }
        if (ca_context_create(&context) != CA_SUCCESS) {
            context = nullptr;
            return false;
        }
        ca_context_set_driver(context, "pulse");
        ca_context_change_props(context, CA_PROP_APPLICATION_NAME, "Tavrin", CA_PROP_CANBERRA_XDG_THEME_NAME,
                                "freedesktop", nullptr);
        if (ca_context_open(context) != CA_SUCCESS) {
            close();
            return false;
        }
        return true;
    }
};

namespace {

// The play results that mean the connection is gone (the sound server
// restarted or went away), not that this one sound cannot be played.
bool connectionLost(int result) {
    return result == CA_ERROR_DISCONNECTED || result == CA_ERROR_STATE || result == CA_ERROR_NOTAVAILABLE;
}

} // namespace

CanberraSystemSounds::CanberraSystemSounds() : worker_([this] { run(); }) {}

CanberraSystemSounds::~CanberraSystemSounds() {
    {
        std::lock_guard guard(lock_);
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

std::optional<std::string> CanberraSystemSounds::eventID(const std::string& name) {
    if (name == "Tink") {
        return "bell";
    }
    if (name == "Glass") {
        return "complete";
    }
    return std::nullopt;
}

void CanberraSystemSounds::play(const std::string& name) {
    if (!eventID(name)) {
        return;
    }
    {
        std::lock_guard guard(lock_);
        queue_.push_back(name);
    }
    wake_.notify_all();
}

int CanberraSystemSounds::waitUntilIdle(double seconds) {
    std::unique_lock guard(lock_);
    idle_.wait_for(guard, std::chrono::duration<double>(seconds),
                   [this] { return queue_.empty() && !handing_ && playing_ == 0; });
    return finished_;
}

bool CanberraSystemSounds::playOn(ca_context* context, const std::string& id) {
    // Counted before the call: the end may be reported before it returns.
    {
        std::lock_guard count(lock_);
        ++playing_;
    }
    const auto done = [](ca_context*, uint32_t, int error, void* userdata) {
        auto* self = static_cast<CanberraSystemSounds*>(userdata);
        {
            std::lock_guard count(self->lock_);
            --self->playing_;
            if (error == CA_SUCCESS) {
                ++self->finished_;
            }
        }
        self->idle_.notify_all();
    };
    ca_proplist* props = nullptr;
    ca_proplist_create(&props);
    ca_proplist_sets(props, CA_PROP_EVENT_ID, id.c_str());
    int result = ca_context_play_full(context, 0, props, done, this);
    if (result == CA_ERROR_NOTFOUND) {
        // The theme is installed but not on the data path.
        const auto file = std::filesystem::path(kThemeFolder) / (id + ".oga");
        ca_proplist_sets(props, CA_PROP_MEDIA_FILENAME, file.c_str());
        result = ca_context_play_full(context, 0, props, done, this);
    }
    ca_proplist_destroy(props);
    if (result != CA_SUCCESS) {
        std::lock_guard count(lock_);
        --playing_;
    }
    return !connectionLost(result);
}

void CanberraSystemSounds::run() {
    Context sounds;
    std::unique_lock guard(lock_);
    while (true) {
        wake_.wait(guard, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) {
            break;
        }
        const auto id = *eventID(queue_.front());
        queue_.pop_front();
        handing_ = true;
        guard.unlock();

        // A lost connection is opened again once for the same sound.
        for (int attempt = 0; attempt < 2 && sounds.ready(); ++attempt) {
            if (playOn(sounds.context, id)) {
                break;
            }
            sounds.close();
        }
        guard.lock();
        handing_ = false;
        if (queue_.empty() && playing_ == 0) {
            idle_.notify_all();
        }
    }
    guard.unlock();
    // Closing the context ends what still plays; its callbacks run inside.
}

} // namespace platform
