#pragma once

#include "Features/Cleaner/ViewModels/CleanerDiskSpace.h"

#include <QWidget>
#include <cstdint>
#include <optional>

// The clean tab's one-line disk summary above the detailed results: the
// volume's name, a bar of its used part with the selected bytes at the end
// of it, and the free space of the total. One accessibility element. Main
// thread only.
class CleanerDiskBar final : public QWidget {
    Q_OBJECT

public:
    explicit CleanerDiskBar(QWidget* parent = nullptr);
    ~CleanerDiskBar() override;

    // None: no reading; only the name shows.
    void setDisk(std::optional<CleanerDiskSpace> disk, std::int64_t selectedBytes);

    // (the implementer adds what tests read and the private state here)
};
