#include "Platform/RawValues.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace {

// Declared out of table order, and with texts that differ from the case
// names only in case, so a lookup by position or a folded compare shows.
enum class Shade { dim, bright, off };

constexpr auto kShades = platform::rawValues<Shade>({
    {Shade::off, "Off"},
    {Shade::dim, "dim"},
    {Shade::bright, "Bright Ñ"},
});

// The lookups work at compile time, so a table can feed constexpr arrays.
static_assert(kShades.allCases() == std::array{Shade::off, Shade::dim, Shade::bright});
static_assert(kShades.rawValue(Shade::bright) == "Bright Ñ");
static_assert(kShades.fromRaw("dim") == Shade::dim);

TEST(RawValues, EveryCaseReadsBackFromItsText) {
    for (const Shade shade : kShades.allCases()) {
        EXPECT_EQ(kShades.fromRaw(kShades.rawValue(shade)), shade);
    }
}

TEST(RawValues, OnlyTheExactTextNamesACase) {
    struct Row {
        std::string_view raw;
        std::optional<Shade> expected;
    };
    const Row rows[] = {
        {"Off", Shade::off},   {"Bright Ñ", Shade::bright}, {"off", std::nullopt},
        {"DIM", std::nullopt}, {"bright ñ", std::nullopt},  {"dim ", std::nullopt},
        {"di", std::nullopt},  {"", std::nullopt},          {std::string_view("dim\0", 4), std::nullopt},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(kShades.fromRaw(row.raw), row.expected) << row.raw;
    }
}

TEST(RawValues, AValueOutsideTheTableReadsAsTheFirstCase) {
    EXPECT_EQ(kShades.rawValue(static_cast<Shade>(7)), "Off");
}

} // namespace
