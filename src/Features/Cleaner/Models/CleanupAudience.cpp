/*
 * Maps the two audiences to their raw texts and back through a single table, which also supplies
 * the list of cases, so the three cannot disagree.
 */
#include "Features/Cleaner/Models/CleanupAudience.h"

#include "Platform/RawValues.h"

namespace CleanupAudiences {

namespace {

constexpr auto kRaw = platform::rawValues<CleanupAudience>({
    {CleanupAudience::general, "general"},
    {CleanupAudience::developer, "developer"},
});

} // namespace

std::array<CleanupAudience, 2> allCases() {
    return kRaw.allCases();
}

std::string_view rawValue(CleanupAudience audience) {
    return kRaw.rawValue(audience);
}

std::optional<CleanupAudience> fromRaw(std::string_view raw) {
    return kRaw.fromRaw(raw);
}

} // namespace CleanupAudiences
