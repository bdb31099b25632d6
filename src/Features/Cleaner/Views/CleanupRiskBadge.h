#pragma once

#include "Features/Cleaner/Models/CleanupRisk.h"

#include <QWidget>

class TavrinBadge;

// The small badge that names an item's cleanup risk, with a tooltip on what
// the level means. Follows the theme; no state beyond its risk. Main thread
// only.
class CleanupRiskBadge final : public QWidget {
    Q_OBJECT

public:
    explicit CleanupRiskBadge(CleanupRisk risk, QWidget* parent = nullptr);
    ~CleanupRiskBadge() override;

    CleanupRisk risk() const { return risk_; }
    void setRisk(CleanupRisk risk);
    TavrinBadge* badge() const { return badge_; }

private:
    void apply();

    CleanupRisk risk_;
    TavrinBadge* badge_;
};
