#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>

// What the monitor found at its alert level.
enum class TavrinResource { cpu, memory, temperature };

std::string_view rawValue(TavrinResource resource);
// Exact, case-sensitive match of the raw text.
std::optional<TavrinResource> resourceFromRaw(std::string_view raw);

// One change of the clipboard history.
struct TavrinClipboardChange {
    enum class Kind { added, removed, cleared };
    enum class Content { text, image };

    Kind kind;
    Content content;
    // Entries of that content after the change.
    int total;

    friend bool operator==(const TavrinClipboardChange&, const TavrinClipboardChange&) = default;
};

// Something that happened inside a module and that others may care about.
// Build one with the named constructors; read it with `as<...>()` or by
// visiting `value`.
struct TavrinEvent {
    struct CleanupFinished {
        std::int64_t movedBytes;
        std::int64_t deletedBytes;
        friend bool operator==(const CleanupFinished&, const CleanupFinished&) = default;
    };
    struct DiskLow {
        std::int64_t freeBytes;
        friend bool operator==(const DiskLow&, const DiskLow&) = default;
    };
    struct ResourcePressure {
        TavrinResource resource;
        friend bool operator==(const ResourcePressure&, const ResourcePressure&) = default;
    };
    struct ClipboardChanged {
        TavrinClipboardChange change;
        friend bool operator==(const ClipboardChanged&, const ClipboardChanged&) = default;
    };
    // A focus block ran to its end; `reachedDailyGoal` when it was the block
    // that met today's goal, which the notch celebrates with a highlight of
    // its own.
    struct FocusCompleted {
        bool reachedDailyGoal = false;
        friend bool operator==(const FocusCompleted&, const FocusCompleted&) = default;
    };
    // The payload-free cases.
    template <int Tag> struct Marker { friend bool operator==(const Marker&, const Marker&) = default; };
    using FocusStarted = Marker<0>;
    using FocusEnded = Marker<1>;
    using BreakStarted = Marker<3>;
    using BreakEnded = Marker<4>;
    using TaskCompleted = Marker<5>;
    using MusicChanged = Marker<6>;

    using Value =
        std::variant<CleanupFinished, DiskLow, ResourcePressure, ClipboardChanged, FocusStarted, FocusEnded,
                     FocusCompleted, BreakStarted, BreakEnded, TaskCompleted, MusicChanged>;

    Value value;

    static TavrinEvent cleanupFinished(std::int64_t movedBytes, std::int64_t deletedBytes) {
        return {CleanupFinished{movedBytes, deletedBytes}};
    }
    static TavrinEvent diskLow(std::int64_t freeBytes) { return {DiskLow{freeBytes}}; }
    static TavrinEvent resourcePressure(TavrinResource resource) { return {ResourcePressure{resource}}; }
    static TavrinEvent clipboardChanged(TavrinClipboardChange change) { return {ClipboardChanged{change}}; }
    static TavrinEvent focusStarted() { return {FocusStarted{}}; }
    static TavrinEvent focusEnded() { return {FocusEnded{}}; }
    static TavrinEvent focusCompleted(bool reachedDailyGoal = false) {
        return {FocusCompleted{reachedDailyGoal}};
    }
    static TavrinEvent breakStarted() { return {BreakStarted{}}; }
    static TavrinEvent breakEnded() { return {BreakEnded{}}; }
    static TavrinEvent taskCompleted() { return {TaskCompleted{}}; }
    static TavrinEvent musicChanged() { return {MusicChanged{}}; }

    // The payload when the event is of that case, else null.
    template <class Case> const Case* as() const { return std::get_if<Case>(&value); }
    template <class Case> bool is() const { return std::holds_alternative<Case>(value); }

    friend bool operator==(const TavrinEvent&, const TavrinEvent&) = default;
};
