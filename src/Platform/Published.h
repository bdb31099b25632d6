#pragma once

#include "Platform/RunLoop.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

// Cancels a subscription when it goes away (or on cancel()).
class Subscription final {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& other) noexcept : cancel_(std::exchange(other.cancel_, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            cancel();
            cancel_ = std::exchange(other.cancel_, nullptr);
        }
        return *this;
    }
    ~Subscription() { cancel(); }

    void cancel() {
        if (auto c = std::exchange(cancel_, nullptr)) {
            c();
        }
    }
    bool isActive() const { return static_cast<bool>(cancel_); }

private:
    std::function<void()> cancel_;
};

// A bag of subscriptions that all end together.
class SubscriptionSet final {
public:
    void add(Subscription s) { items_.push_back(std::move(s)); }
    void cancelAll() { items_.clear(); }
    bool empty() const { return items_.empty(); }

private:
    std::vector<Subscription> items_;
};

// Unit value for subjects that carry no payload.
struct Signal {
    friend bool operator==(Signal, Signal) { return true; }
};

namespace detail {

// The subscribers of one stream. `R` is what a handler answers: nothing, or
// (bool) whether it took the value for itself.
template <class T, class R = void> class Channel final : public std::enable_shared_from_this<Channel<T, R>> {
public:
    using Handler = std::function<R(const T&)>;

    struct Entry {
        std::uint64_t id;
        std::shared_ptr<Handler> handler;
        std::shared_ptr<std::atomic<bool>> alive;
        RunLoop* postTo;
    };

    // With `initial`, the new subscriber first receives it, the same way as
    // later values (so a posted delivery is dropped when cancelled first).
    Subscription add(Handler handler, RunLoop* postTo, const T* initial = nullptr) {
        auto entry = Entry{0, std::make_shared<Handler>(std::move(handler)),
                           std::make_shared<std::atomic<bool>>(true), postTo};
        {
            std::lock_guard lock(mutex_);
            entry.id = ++nextId_;
            entries_.push_back(entry);
        }
        if (initial != nullptr) {
            deliverTo(entry, *initial);
        }
        std::weak_ptr<Channel> weak = this->shared_from_this();
        auto id = entry.id;
        auto alive = entry.alive;
        return Subscription([weak, id, alive] {
            alive->store(false);
            if (auto self = weak.lock()) {
                self->remove(id);
            }
        });
    }

    void deliverTo(const Entry& entry, const T& value) {
        if (entry.postTo == nullptr) {
            if (entry.alive->load()) {
                (*entry.handler)(value);
            }
            return;
        }
        entry.postTo->post([handler = entry.handler, alive = entry.alive, value] {
            if (alive->load()) {
                (*handler)(value);
            }
        });
    }

    void send(const T& value) {
        for (const auto& entry : snapshot()) {
            deliverTo(entry, value);
        }
    }

    // Asks the subscribers in turn, at once, until one takes the value;
    // whether one did.
    bool sendUntilTaken(const T& value) requires std::is_same_v<R, bool> {
        for (const auto& entry : snapshot()) {
            if (entry.alive->load() && (*entry.handler)(value)) {
                return true;
            }
        }
        return false;
    }

    std::size_t count() const {
        std::lock_guard lock(mutex_);
        return entries_.size();
    }

    // Told, outside the lock, each time a cancelled subscription leaves no
    // subscriber behind.
    void setOnEmpty(std::function<void()> onEmpty) { onEmpty_ = std::move(onEmpty); }

private:
    std::vector<Entry> snapshot() const {
        std::lock_guard lock(mutex_);
        return entries_;
    }

    void remove(std::uint64_t id) {
        bool emptied = false;
        {
            std::lock_guard lock(mutex_);
            emptied =
                std::erase_if(entries_, [id](const Entry& e) { return e.id == id; }) > 0 && entries_.empty();
        }
        if (emptied && onEmpty_) {
            onEmpty_();
        }
    }

    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
    std::uint64_t nextId_ = 0;
    std::function<void()> onEmpty_;
};

} // namespace detail

// A stream of values without a current value. send() delivers to every
// subscriber at once (or posts to the run loop a subscriber named).
template <class T> class Subject final {
public:
    using Handler = std::function<void(const T&)>;

    Subject() : channel_(std::make_shared<detail::Channel<T>>()) {}
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;

    [[nodiscard]] Subscription subscribe(Handler handler, RunLoop* postTo = nullptr) {
        return channel_->add(std::move(handler), postTo);
    }
    void send(const T& value) { channel_->send(value); }
    std::size_t subscriberCount() const { return channel_->count(); }

private:
    std::shared_ptr<detail::Channel<T>> channel_;
};

// A subject in front of a source that costs something to watch (a device
// connection, an event filter, a timer), so that the source runs only while
// someone listens. `start` is asked as each subscriber arrives, before it is
// added: it starts the source unless it runs already (so a source that died
// while watched comes back with the next subscriber) and answers whether it
// runs; a subscriber it refuses gets an inactive subscription. `stop` is told
// when the last subscriber leaves. Without hooks it is a plain subject.
//
// A subscription may outlive the subject: ending it then does nothing. A
// handler may end subscriptions, its own included, while a value is being
// delivered; an ended one is not called again, and ending the last one stops
// the source there and then. Handlers answer `R`: nothing, or (bool) whether
// they take the value for themselves (see sendUntilTaken). Delivery is
// immediate. Main thread only.
template <class T, class R = void> class OnDemandSubject final {
public:
    using Handler = std::function<R(const T&)>;

    OnDemandSubject() : channel_(std::make_shared<detail::Channel<T, R>>()) {}
    OnDemandSubject(std::function<bool()> start, std::function<void()> stop)
        : channel_(std::make_shared<detail::Channel<T, R>>()), start_(std::move(start)) {
        channel_->setOnEmpty(std::move(stop));
    }
    OnDemandSubject(const OnDemandSubject&) = delete;
    OnDemandSubject& operator=(const OnDemandSubject&) = delete;

    [[nodiscard]] Subscription subscribe(Handler handler) {
        if (start_ && !start_()) {
            return {};
        }
        return channel_->add(std::move(handler), nullptr);
    }

    void send(const T& value) requires std::is_void_v<R> { channel_->send(value); }
    // Asks the subscribers in the order they came until one answers true;
    // whether one did. The later ones are not asked.
    bool sendUntilTaken(const T& value) requires std::is_same_v<R, bool> {
        return channel_->sendUntilTaken(value);
    }

    std::size_t subscriberCount() const { return channel_->count(); }

private:
    std::shared_ptr<detail::Channel<T, R>> channel_;
    std::function<bool()> start_;
};

// A current value that tells its subscribers about every assignment. A new
// subscriber receives the current value at once.
template <class T> class Published final {
public:
    using Handler = std::function<void(const T&)>;

    Published() : channel_(std::make_shared<detail::Channel<T>>()) {}
    explicit Published(T initial)
        : value_(std::move(initial)), channel_(std::make_shared<detail::Channel<T>>()) {}
    Published(const Published&) = delete;
    Published& operator=(const Published&) = delete;

    const T& get() const { return value_; }
    const T& operator*() const { return value_; }
    const T* operator->() const { return &value_; }

    // Every assignment notifies, equal values included.
    void set(T value) {
        willChange_.send(Signal{});
        value_ = std::move(value);
        channel_->send(value_);
    }
    // Notifies only when the value differs from the current one.
    void setIfChanged(T value) {
        if (!(value_ == value)) {
            set(std::move(value));
        }
    }

    [[nodiscard]] Subscription subscribe(Handler handler, RunLoop* postTo = nullptr) {
        return channel_->add(std::move(handler), postTo, &value_);
    }
    // Only later assignments, not the current value.
    [[nodiscard]] Subscription subscribeChanges(Handler handler, RunLoop* postTo = nullptr) {
        return channel_->add(std::move(handler), postTo);
    }
    // Told before each assignment, like an observable object's will-change signal.
    [[nodiscard]] Subscription subscribeWillChange(std::function<void(const Signal&)> handler) {
        return willChange_.subscribe(std::move(handler));
    }
    std::size_t subscriberCount() const { return channel_->count(); }

private:
    T value_{};
    std::shared_ptr<detail::Channel<T>> channel_;
    Subject<Signal> willChange_;
};

} // namespace platform
