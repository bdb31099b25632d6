#pragma once

#include "Features/Cleaner/ViewModels/CleanerDiskBarRules.h"
#include "Features/Cleaner/ViewModels/CleanerDiskSpace.h"
#include "Platform/Published.h"

#include <QWidget>
#include <cstdint>
#include <optional>

class PlainTextBlock;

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

    PlainTextBlock* nameBlock() const { return name_; }
    // Hidden, like the free text, without a usable reading.
    QWidget* bar() const { return bar_; }
    PlainTextBlock* freeBlock() const { return free_; }
    // What the bar draws; none while it is hidden.
    std::optional<CleanerDiskBarRules::Shares> shares() const { return shares_; }
    // What screen readers are told of the whole row.
    QString label() const;

private:
    void applyTheme();

    std::optional<CleanerDiskBarRules::Shares> shares_;
    PlainTextBlock* name_;
    QWidget* bar_;
    PlainTextBlock* free_;
    platform::Subscription environment_;
};
