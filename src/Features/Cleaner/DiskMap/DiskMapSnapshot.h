#pragma once

#include "Features/Cleaner/DiskMap/DiskMapNode.h"

// The disk map's size tree with the moment the scan that made its root
// finished, in seconds since 2001-01-01 UTC. A rescan of one folder inside
// the tree keeps the date.
struct DiskMapSnapshot {
    double date = 0;
    DiskMapNode root;

    friend bool operator==(const DiskMapSnapshot&, const DiskMapSnapshot&) = default;
};
