#pragma once

#include "Features/Cleaner/ViewModels/CleanerDiskSpace.h"
#include "Features/Cleaner/ViewModels/CleanerRingInputs.h"

#include <cstdint>
#include <optional>
#include <string>

// What the simple page's disk card shows: the volume's title and size, the
// ring's inputs and the legend's values, from the disk reading, the scan
// and what the simple clean would free now. Pure; texts in the
// application's language.
namespace CleanerDiskCardRules {

struct Inputs final {
    std::optional<CleanerDiskSpace> disk;
    // A scan was started on the cleaner page (and did not fail to finish).
    bool hasScanned = false;
    // The page shows the result of its last clean.
    bool showsResult = false;
    bool isScanning = false;
    double scanProgress = 0;
    // What the simple clean moves now.
    std::int64_t nowBytes = 0;
};

// The ring's inputs as the card gives them; the rest of the ring's inputs
// are fixed here (no accent value, no inner ring).
using Ring = CleanerRingInputs;

struct Card final {
    std::string title;
    // The volume's capacity; none without a reading.
    std::optional<std::string> size;
    Ring ring;
    // Legend values; none reads as a dash.
    std::optional<std::string> used;
    std::string freeable;
    bool freeableIsAccent = false;
    std::optional<std::string> free;

    friend bool operator==(const Card&, const Card&) = default;
};

// What the clean would free now: nothing while a result shows or a scan runs.
std::int64_t freeable(const Inputs& inputs);

Card card(const Inputs& inputs);

} // namespace CleanerDiskCardRules
