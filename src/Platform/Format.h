#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace platform {

// One typed argument of a format string. Table texts and log formats are
// matched against these, never handed to printf as they are.
class FormatArg final {
public:
    using Storage = std::variant<std::string, std::int64_t, std::uint64_t, double>;

    FormatArg(std::string v) : value_(std::move(v)) {}
    FormatArg(std::string_view v) : value_(std::string(v)) {}
    FormatArg(const char* v) : value_(std::string(v != nullptr ? v : "")) {}
    FormatArg(bool v) : value_(static_cast<std::int64_t>(v ? 1 : 0)) {}
    template <class I, std::enable_if_t<std::is_integral_v<I> && std::is_signed_v<I>, int> = 0>
    FormatArg(I v) : value_(static_cast<std::int64_t>(v)) {}
    template <
        class I,
        std::enable_if_t<std::is_integral_v<I> && std::is_unsigned_v<I> && !std::is_same_v<I, bool>, int> = 0>
    FormatArg(I v) : value_(static_cast<std::uint64_t>(v)) {}
    FormatArg(double v) : value_(v) {}
    FormatArg(float v) : value_(static_cast<double>(v)) {}

    const Storage& value() const { return value_; }
    // The argument as %@ shows it.
    std::string description() const;

private:
    Storage value_;
};

enum class FormatPrivacy {
    // Every argument is shown.
    ShowAll,
    // Log rules: arguments marked {private}, and strings without a {public}
    // mark, show as "<private>".
    RedactPrivate,
};

struct FormatResult {
    std::string text;
    // False when a placeholder had no argument or an argument of the wrong type.
    bool matched = true;
};

// Formats printf/object-style strings: %@, %s, %d, %i, %u, %x, %X, %o, %c,
// %f, %e, %g (with flags, width, precision and the length modifiers h, hh, l,
// ll, q, z, j, t, L), %%, positional %n$… and the log marks %{public}…,
// %{private}…. A mismatch renders the argument's description (or nothing for
// a missing one) and reports it; it never reads memory it was not given.
FormatResult formatChecked(std::string_view format, std::span<const FormatArg> args,
                           FormatPrivacy privacy = FormatPrivacy::ShowAll);

} // namespace platform
