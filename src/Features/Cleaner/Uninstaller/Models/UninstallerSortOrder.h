#pragma once

#include "Features/Cleaner/Uninstaller/Engine/UninstallerRecords.h"

#include <cstdint>
#include <string_view>
#include <vector>

enum class UninstallerSortOrder : std::uint8_t { size, cache, lastUsed, name };

namespace UninstallerSortOrders {
// The rows whose name or identifier holds the search text, in `order`;
// stable.
std::vector<UninstallableApp> visible(UninstallerSortOrder order, const std::vector<UninstallableApp>& apps,
                                      std::string_view search);
} // namespace UninstallerSortOrders
