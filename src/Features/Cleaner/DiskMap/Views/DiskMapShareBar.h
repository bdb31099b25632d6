#pragma once

#include "Features/Cleaner/DiskMap/Layout/DiskMapShareBarLayout.h"
#include "Features/Cleaner/ViewModels/CleanerDiskSpace.h"

#include <QWidget>
#include <cstdint>

// A thin bar that shows, against the whole home volume, the home folder
// (solid), the rest of the used space (faded) and the free space (the bare
// track). It fills whatever its parent gives it and has no size of its own.
// No text: the summary beside it says the figures. Hidden from assistive
// tools. Main thread only.
class DiskMapShareBar final : public QWidget {
    Q_OBJECT

public:
    DiskMapShareBar(std::int64_t home, CleanerDiskSpace disk, QWidget* parent = nullptr);
    ~DiskMapShareBar() override;

    void setValues(std::int64_t home, CleanerDiskSpace disk);
    std::int64_t home() const { return home_; }
    const CleanerDiskSpace& disk() const { return disk_; }
    // What the bar draws at its current width.
    DiskMapShareBarLayout::Widths widths() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::int64_t home_;
    CleanerDiskSpace disk_;
};
