/*
 * Maps monitor resources to their raw text and back through one constexpr table, so both
 * directions agree on the same spelling for each case.
 */
#include "Core/Modules/TavrinEvent.h"

#include "Platform/RawValues.h"

namespace {
constexpr auto kResourceRawValues = platform::rawValues<TavrinResource>({
    {TavrinResource::cpu, "cpu"},
    {TavrinResource::memory, "memory"},
    {TavrinResource::temperature, "temperature"},
});
} // namespace

std::string_view rawValue(TavrinResource resource) {
    return kResourceRawValues.rawValue(resource);
}

std::optional<TavrinResource> resourceFromRaw(std::string_view raw) {
    return kResourceRawValues.fromRaw(raw);
}
