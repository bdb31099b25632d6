/*
 * Converts a risk to its number and back, with a switch for reading because a plain cast would let
 * unknown numbers through as risks.
 */
#include "Features/Cleaner/Models/CleanupRisk.h"

namespace CleanupRisks {

int rawValue(CleanupRisk risk) {
    return static_cast<int>(risk);
}

std::optional<CleanupRisk> fromRaw(int raw) {
    switch (raw) {
    case 0:
        return CleanupRisk::safe;
    case 1:
        return CleanupRisk::review;
    case 2:
        return CleanupRisk::caution;
    default:
        return std::nullopt;
    }
}

} // namespace CleanupRisks
