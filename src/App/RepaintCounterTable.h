#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

// The fixed table a RepaintCounter keeps in its file, read by a benchmark
// from another process while the program runs. Only the program's main
// thread writes it; every counter is read and written through
// std::atomic_ref, so a reader sees each figure whole, and a row is filled
// in before `rowCount` takes it in.
struct RepaintCounterTable {
    static constexpr std::uint32_t kMagic = 0x43525654; // "TVRC" in the file's bytes
    static constexpr std::uint32_t kVersion = 1;
    static constexpr std::size_t kNameSize = 64;
    static constexpr std::size_t kRowCapacity = 256;

    enum class Kind : std::uint32_t {
        // A top-level window, by its object name (its class name when it has none).
        window = 1,
        // A widget class, wherever its widgets are.
        widgetClass = 2,
    };

    struct Row {
        // Ended by a zero byte; a longer name is cut.
        char name[kNameSize];
        std::uint32_t kind;
        std::uint32_t unused;
        // The paint events delivered to widgets of this row.
        std::uint64_t paints;
        // Windows only: the frames that painted in the window, and how long
        // each took, from the update request (or expose, or the first paint)
        // until its painting and flushing were over. A reader may set the
        // longest to 0 to learn the longest of the frames after.
        std::uint64_t frames;
        std::uint64_t frameNanosTotal;
        std::uint64_t frameNanosMax;
    };

    std::uint32_t magic;
    std::uint32_t version;
    std::uint32_t rowCount;
    std::uint32_t unused;
    // Paints of windows and classes that found no free row.
    std::uint64_t unlistedPaints;
    Row rows[kRowCapacity];

    static std::uint64_t load(const std::uint64_t& value) {
        return std::atomic_ref<std::uint64_t>(const_cast<std::uint64_t&>(value))
            .load(std::memory_order_relaxed);
    }
    static void store(std::uint64_t& value, std::uint64_t next) {
        std::atomic_ref<std::uint64_t>(value).store(next, std::memory_order_relaxed);
    }
    std::uint32_t rowsInUse() const {
        return std::atomic_ref<std::uint32_t>(const_cast<std::uint32_t&>(rowCount))
            .load(std::memory_order_acquire);
    }
    void publishRows(std::uint32_t count) {
        std::atomic_ref<std::uint32_t>(rowCount).store(count, std::memory_order_release);
    }

    static std::string nameOf(const Row& row) {
        return std::string(row.name, ::strnlen(row.name, kNameSize));
    }
};

static_assert(sizeof(RepaintCounterTable::Row) % alignof(std::uint64_t) == 0);
static_assert(offsetof(RepaintCounterTable, rows) % std::atomic_ref<std::uint64_t>::required_alignment == 0);
