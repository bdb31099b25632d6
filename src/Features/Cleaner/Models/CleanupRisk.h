#pragma once

#include <optional>

// How safe it is to remove something. The enumerators compare by their raw
// values, so `safe < review < caution` holds as written.
enum class CleanupRisk : int { safe = 0, review = 1, caution = 2 };

namespace CleanupRisks {

int rawValue(CleanupRisk risk);
// 0, 1 or 2; anything else is none.
std::optional<CleanupRisk> fromRaw(int raw);

} // namespace CleanupRisks
