#pragma once

#include "Platform/RunLoop.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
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

template <class T> class Channel final : public std::enable_shared_from_this<Channel<T>> {
public:
    using Handler = std::function<void(const T&)>;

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
        std::vector<Entry> snapshot;
        {
            std::lock_guard lock(mutex_);
            snapshot = entries_;
        }
        for (const auto& entry : snapshot) {
            deliverTo(entry, value);
        }
    }

    std::size_t count() const {
        std::lock_guard lock(mutex_);
        return entries_.size();
    }

private:
    void remove(std::uint64_t id) {
        std::lock_guard lock(mutex_);
        std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
    }

    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
    std::uint64_t nextId_ = 0;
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
