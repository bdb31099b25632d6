/*
 * Hands out a copy of the mount list last set, empty by default, so a list already taken stays
 * unchanged when another is set.
 */
#pragma once

#include "Platform/MountTable.h"

#include <vector>

namespace platform::testing {

class FakeMountTable final : public MountTable {
public:
    explicit FakeMountTable(std::vector<MountPoint> mounts = {}) : mounts_(std::move(mounts)) {}
    void setMountPoints(std::vector<MountPoint> mounts) { mounts_ = std::move(mounts); }
    std::vector<MountPoint> mountPoints() const override { return mounts_; }

private:
    std::vector<MountPoint> mounts_;
};

} // namespace platform::testing
