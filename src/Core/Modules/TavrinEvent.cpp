#include "Core/Modules/TavrinEvent.h"

#include <array>

namespace {
constexpr std::array<TavrinResource, 3> kResources{TavrinResource::cpu, TavrinResource::memory,
                                                   TavrinResource::temperature};
} // namespace

std::string_view rawValue(TavrinResource resource) {
    switch (resource) {
    case TavrinResource::cpu:
        return "cpu";
    case TavrinResource::memory:
        return "memory";
    case TavrinResource::temperature:
        return "temperature";
    }
    return "cpu";
}

std::optional<TavrinResource> resourceFromRaw(std::string_view raw) {
    for (const auto resource : kResources) {
        if (rawValue(resource) == raw) {
            return resource;
        }
    }
    return std::nullopt;
}
