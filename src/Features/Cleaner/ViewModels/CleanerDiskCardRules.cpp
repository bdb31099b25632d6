#include "Features/Cleaner/ViewModels/CleanerDiskCardRules.h"

#include "Core/Localization/Loc.h"
#include "Core/Localization/LocalizationManager.h"
#include "Features/Cleaner/Models/CleanerItem.h"
#include "Shared/Utilities/TavrinNumberFormat.h"

#include <algorithm>

namespace CleanerDiskCardRules {

namespace {

// U+2014, where a figure is not known.
const std::string kDash = "\xE2\x80\x94";

std::string bytes(std::int64_t count) {
    return CleanerItem::format(count);
}

std::int64_t usedBytes(const CleanerDiskSpace& disk) {
    return std::max<std::int64_t>(disk.total - disk.available, 0);
}

} // namespace

std::int64_t freeable(const Inputs& inputs) {
    return inputs.showsResult || inputs.isScanning ? 0 : inputs.nowBytes;
}

Card card(const Inputs& inputs) {
    const std::int64_t freed = freeable(inputs);
    const auto& disk = inputs.disk;
    Card card;
    card.title = disk && disk->name && !disk->name->empty() ? *disk->name : loc("cleaner.hero.disk");
    if (disk) {
        card.size = bytes(disk->total);
    }

    Ring& ring = card.ring;
    const std::string a11y = disk ? loc("cleaner.ring.a11y", bytes(usedBytes(*disk)), bytes(disk->total))
                                  : loc("cleaner.hero.disk");
    if (inputs.isScanning) {
        // The arcs wait behind the progress arc, so that they grow back from
        // the disk as it is when the scan ends.
        ring.arcs = disk ? disk->arcs(0, 0) : CleanerDiskSpace::Arcs{};
        ring.scanProgress = inputs.scanProgress;
        ring.value = locPercent(inputs.scanProgress, LocalizationManager::appLocale());
        ring.caption = loc("cleaner.hero.scanning");
    } else if (!disk) {
        ring.value = kDash;
        ring.caption = loc("cleaner.hero.unknown");
    } else {
        // The same count twice: the ring shows no part as "not selected".
        ring.arcs = disk->arcs(freed, freed);
        ring.value = bytes(disk->available);
        ring.caption = loc("cleaner.hero.free", bytes(disk->total));
    }
    ring.accessibilityText = a11y;

    const bool scanned = inputs.hasScanned && !inputs.isScanning;
    if (disk) {
        card.used = bytes(std::max<std::int64_t>(usedBytes(*disk) - freed, 0));
        card.free = bytes(disk->available);
    }
    card.freeable = scanned ? bytes(freed) : loc("cleaner.legend.notScanned");
    card.freeableIsAccent = scanned && freed >= 1;
    return card;
}

} // namespace CleanerDiskCardRules
