#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace platform {

// One case of an enum and the text it is stored and exchanged as.
template <class Enum> struct RawCase {
    Enum value;
    std::string_view raw;
};

// The raw texts of an enum, written once as a table in case order. Raw texts
// end up in settings and layouts, so once shipped a row's text never changes.
template <class Enum, std::size_t N> class RawValues final {
public:
    static_assert(N > 0, "an enum has at least one case");

    consteval explicit RawValues(const RawCase<Enum> (&rows)[N]) {
        for (std::size_t i = 0; i < N; ++i) {
            for (std::size_t j = 0; j < i; ++j) {
                // Either slip would make one text read back as the wrong case.
                if (rows[j].value == rows[i].value) {
                    throw "a case is listed twice";
                }
                if (rows[j].raw == rows[i].raw) {
                    throw "two cases share a raw text";
                }
            }
            rows_[i] = rows[i];
        }
    }

    // The cases in table order.
    constexpr std::array<Enum, N> allCases() const {
        std::array<Enum, N> cases{};
        for (std::size_t i = 0; i < N; ++i) {
            cases[i] = rows_[i].value;
        }
        return cases;
    }

    // A value outside the table (only a cast makes one) reads as the first case.
    constexpr std::string_view rawValue(Enum value) const {
        for (const auto& row : rows_) {
            if (row.value == value) {
                return row.raw;
            }
        }
        return rows_.front().raw;
    }

    // Exact, case-sensitive match of the raw text.
    constexpr std::optional<Enum> fromRaw(std::string_view raw) const {
        for (const auto& row : rows_) {
            if (row.raw == raw) {
                return row.value;
            }
        }
        return std::nullopt;
    }

private:
    std::array<RawCase<Enum>, N> rows_{};
};

// `rawValues<Enum>({{Enum::a, "a"}, {Enum::b, "b"}})`: the row count comes from the list.
template <class Enum, std::size_t N> consteval RawValues<Enum, N> rawValues(const RawCase<Enum> (&rows)[N]) {
    return RawValues<Enum, N>(rows);
}

} // namespace platform
