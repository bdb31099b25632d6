#pragma once

#include "Features/Cleaner/ViewModels/CleanerDiskSpace.h"

#include <QWidget>
#include <optional>
#include <string>

// The cleaner's disk gauge: a track whose used part splits into three arcs
// (kept, selected, recoverable but not selected), a single progress arc in
// their place while a scan runs, an optional thin inner ring for a share of
// the selection, and a value with a caption in the centre. Changes of the
// arcs, the progress or the share animate with the standard motion (the
// reduced one under reduce motion); at rest no frame clock runs. The caller
// gives it its square frame. Main thread only.
class CleanerDiskRing final : public QWidget {
    Q_OBJECT

public:
    struct Inputs {
        CleanerDiskSpace::Arcs arcs;
        // Present: the scan's fraction 0…1, drawn instead of the arcs.
        std::optional<double> scanProgress;
        std::string value;
        std::string caption;
        bool valueIsAccent = false;
        std::optional<double> selectionShare;
        std::string accessibilityText;
        double lineWidth = 18;

        friend bool operator==(const Inputs&, const Inputs&) = default;
    };

    explicit CleanerDiskRing(QWidget* parent = nullptr);
    ~CleanerDiskRing() override;

    const Inputs& inputs() const;
    // The same inputs again change nothing and start no animation.
    void setInputs(Inputs inputs);

    // (the implementer adds what tests read and the private state here)
};
