#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace platform::mpris {

struct MprisValue;
// A dictionary of D-Bus values as a player sends it (a{sv}).
using MprisMap = std::map<std::string, MprisValue, std::less<>>;

// One D-Bus value as the adapter's rules see it, free of the bus library: a
// boolean, a signed or unsigned integer of any width, a double, a text (an
// object path counts as one), a list of texts or a nested dictionary. Any
// other D-Bus type arrives as `std::monostate` and is ignored wherever a
// field expects something else.
struct MprisValue {
    using Storage = std::variant<std::monostate, bool, std::int64_t, std::uint64_t, double, std::string,
                                 std::vector<std::string>, std::shared_ptr<const MprisMap>>;
    Storage value;

    MprisValue() = default;
    MprisValue(bool v) : value(v) {}
    MprisValue(std::int64_t v) : value(v) {}
    MprisValue(int v) : value(static_cast<std::int64_t>(v)) {}
    MprisValue(std::uint64_t v) : value(v) {}
    MprisValue(double v) : value(v) {}
    MprisValue(std::string v) : value(std::move(v)) {}
    MprisValue(const char* v) : value(std::string(v)) {}
    MprisValue(std::vector<std::string> v) : value(std::move(v)) {}
    MprisValue(MprisMap v) : value(std::make_shared<const MprisMap>(std::move(v))) {}

    template <class T> const T* get() const { return std::get_if<T>(&value); }
    const MprisMap* map() const {
        const auto* held = std::get_if<std::shared_ptr<const MprisMap>>(&value);
        return held != nullptr && *held ? held->get() : nullptr;
    }
};

} // namespace platform::mpris
