/*
 * Carries either a result or a failure back to the caller in one return value. A function returns
 * a plain T or E and the converting constructors store it under the matching index; the caller
 * then tests hasValue() or the bool conversion before reading value() or error(). The void
 * specialization has no result to hold, so it keeps a flag beside the error.
 */
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace platform {

// A failure as a value: a short machine-readable code (errno where the OS
// gave one, 0 otherwise) and a message that log lines can carry.
struct Error {
    int code = 0;
    std::string message;

    static Error fromErrno(int errnoValue, std::string context = {});
    static Error withMessage(std::string message) { return Error{0, std::move(message)}; }
};

template <class T, class E = Error> class [[nodiscard]] Expected final {
public:
    Expected(T value) : storage_(std::in_place_index<0>, std::move(value)) {}
    Expected(E error) : storage_(std::in_place_index<1>, std::move(error)) {}

    bool hasValue() const { return storage_.index() == 0; }
    explicit operator bool() const { return hasValue(); }

    T& value() & { return std::get<0>(storage_); }
    const T& value() const& { return std::get<0>(storage_); }
    T&& value() && { return std::get<0>(std::move(storage_)); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }

    // Reading the side that is not held makes std::get throw std::bad_variant_access. The void
    // form differs: its error() after success gives a default-constructed E.
    const E& error() const { return std::get<1>(storage_); }

private:
    std::variant<T, E> storage_;
};

template <class E> class [[nodiscard]] Expected<void, E> final {
public:
    Expected() = default;
    Expected(E error) : error_(std::move(error)), failed_(true) {}

    bool hasValue() const { return !failed_; }
    explicit operator bool() const { return hasValue(); }
    const E& error() const { return error_; }

private:
    E error_{};
    bool failed_ = false;
};

} // namespace platform
