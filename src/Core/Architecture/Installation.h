#pragma once

#include <functional>
#include <utility>

// Something put in place for as long as this object lives: a shared
// instance, a timing source, a link from one service to another. What
// undoes it runs once, when the installation goes away or is replaced, so an
// owner that keeps the installation beside what it installed takes both down
// in the right order without a word of its own. Movable, not copyable; an
// empty installation undoes nothing.
class [[nodiscard]] Installation final {
public:
    Installation() = default;
    explicit Installation(std::function<void()> undo) : undo_(std::move(undo)) {}
    ~Installation() { undo(); }

    Installation(Installation&& other) noexcept : undo_(std::exchange(other.undo_, {})) {}
    Installation& operator=(Installation&& other) noexcept {
        if (this != &other) {
            undo();
            undo_ = std::exchange(other.undo_, {});
        }
        return *this;
    }
    Installation(const Installation&) = delete;
    Installation& operator=(const Installation&) = delete;

private:
    void undo() {
        if (auto undo = std::exchange(undo_, {})) {
            undo();
        }
    }

    std::function<void()> undo_;
};
