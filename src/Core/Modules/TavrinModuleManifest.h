#pragma once

#include "Core/Modules/TavrinModuleID.h"
#include "Platform/RawValues.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The group a module is shown in.
enum class TavrinModuleCategory { desktop, productivity, system };

std::string_view rawValue(TavrinModuleCategory category);

namespace TavrinModuleCategories {
inline constexpr auto kRawValues = platform::rawValues<TavrinModuleCategory>({
    {TavrinModuleCategory::desktop, "desktop"},
    {TavrinModuleCategory::productivity, "productivity"},
    {TavrinModuleCategory::system, "system"},
});
inline constexpr std::array<TavrinModuleCategory, 3> allCases = kRawValues.allCases();
std::optional<TavrinModuleCategory> fromRaw(std::string_view raw);
std::string_view nameKey(TavrinModuleCategory category);
// Looked up at every call, so it follows a change of language; any thread.
std::string localizedName(TavrinModuleCategory category);
} // namespace TavrinModuleCategories

// A system permission a module needs. The kinds carry no text of their own:
// whoever shows or checks a permission maps the kind to its own texts.
enum class TavrinPermissionKind { automation, accessibility, notifications, fullDiskAccess };

std::string_view rawValue(TavrinPermissionKind kind);

namespace TavrinPermissionKinds {
inline constexpr auto kRawValues = platform::rawValues<TavrinPermissionKind>({
    {TavrinPermissionKind::automation, "automation"},
    {TavrinPermissionKind::accessibility, "accessibility"},
    {TavrinPermissionKind::notifications, "notifications"},
    {TavrinPermissionKind::fullDiskAccess, "fullDiskAccess"},
});
inline constexpr std::array<TavrinPermissionKind, 4> allCases = kRawValues.allCases();
std::optional<TavrinPermissionKind> fromRaw(std::string_view raw);
} // namespace TavrinPermissionKinds

// The places a module is shown, as a plain set of bits. Any raw value is
// accepted, bits that name no place included.
struct TavrinSurfaces {
    std::int64_t rawValue = 0;

    constexpr TavrinSurfaces() = default;
    constexpr explicit TavrinSurfaces(std::int64_t raw) : rawValue(raw) {}
    // The union of the members listed.
    constexpr TavrinSurfaces(std::initializer_list<TavrinSurfaces> members) {
        for (const auto member : members) {
            rawValue |= member.rawValue;
        }
    }

    static const TavrinSurfaces hubPage;
    static const TavrinSurfaces zodizPage;
    static const TavrinSurfaces menuBarTile;
    static const TavrinSurfaces quickAction;
    static const TavrinSurfaces closedIndicator;

    // True when every bit of `member` is set.
    constexpr bool contains(TavrinSurfaces member) const {
        return (rawValue & member.rawValue) == member.rawValue;
    }
    constexpr bool isEmpty() const { return rawValue == 0; }
    constexpr void insert(TavrinSurfaces member) { rawValue |= member.rawValue; }
    constexpr void remove(TavrinSurfaces member) { rawValue &= ~member.rawValue; }

    friend constexpr TavrinSurfaces operator|(TavrinSurfaces a, TavrinSurfaces b) {
        return TavrinSurfaces(a.rawValue | b.rawValue);
    }
    friend constexpr TavrinSurfaces operator&(TavrinSurfaces a, TavrinSurfaces b) {
        return TavrinSurfaces(a.rawValue & b.rawValue);
    }
    friend constexpr TavrinSurfaces operator^(TavrinSurfaces a, TavrinSurfaces b) {
        return TavrinSurfaces(a.rawValue ^ b.rawValue);
    }
    friend constexpr TavrinSurfaces operator-(TavrinSurfaces a, TavrinSurfaces b) {
        return TavrinSurfaces(a.rawValue & ~b.rawValue);
    }
    friend constexpr bool operator==(TavrinSurfaces, TavrinSurfaces) = default;
};

inline constexpr TavrinSurfaces TavrinSurfaces::hubPage{std::int64_t{1}};
inline constexpr TavrinSurfaces TavrinSurfaces::zodizPage{std::int64_t{2}};
inline constexpr TavrinSurfaces TavrinSurfaces::menuBarTile{std::int64_t{4}};
inline constexpr TavrinSurfaces TavrinSurfaces::quickAction{std::int64_t{8}};
inline constexpr TavrinSurfaces TavrinSurfaces::closedIndicator{std::int64_t{16}};

// The fixed, built-in description of one module. Never stored and never
// changed by the user: what the user changes lives in the module layout.
struct TavrinModuleManifest {
    TavrinModuleID id;
    std::string nameKey;
    std::string descriptionKey;
    std::string symbol;
    std::vector<TavrinPermissionKind> permissions;
    TavrinSurfaces surfaces;
    std::vector<std::string> zodizPageKeys;
    bool isActiveByDefault;

    friend bool operator==(const TavrinModuleManifest&, const TavrinModuleManifest&) = default;

    // The six manifests in module order, built once (thread-safe) and never changed.
    static const std::vector<TavrinModuleManifest>& all();
    // A copy of the module's manifest.
    static TavrinModuleManifest manifest(TavrinModuleID id);

    // Looked up at every call, so they follow a change of language; any thread.
    std::string localizedName() const;
    std::string localizedDescription() const;
    TavrinModuleCategory category() const;
};
