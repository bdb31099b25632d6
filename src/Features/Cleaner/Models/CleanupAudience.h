#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// Who a cleaner category is meant for: everyone, or only those who turned on
// the developer rules.
enum class CleanupAudience : std::uint8_t { general, developer };

namespace CleanupAudiences {

std::array<CleanupAudience, 2> allCases();
std::string_view rawValue(CleanupAudience audience);
// Exact, case-sensitive match of "general" or "developer".
std::optional<CleanupAudience> fromRaw(std::string_view raw);

} // namespace CleanupAudiences
