#pragma once

#include "Features/Cleaner/Models/CleanerCategory.h"
#include "Features/Cleaner/Services/DiskCleanerService.h"

#include <QWidget>
#include <optional>
#include <string>

// One row of the cleaner's category list, 64 high: the category's icon,
// name and explanation (also its tooltip) and, while a scan runs, how far
// the scan has come for it. Its spinner turns only while it is scanning
// and seen. Main thread only.
class CleanerStageRow final : public QWidget {
    Q_OBJECT

public:
    using Stage = DiskCleanerService::ScanStage;

    CleanerStageRow(CleanerCategory category, std::string info, std::optional<Stage> stage,
                    QWidget* parent = nullptr);
    ~CleanerStageRow() override;

    CleanerCategory category() const;
    void setInfo(std::string info);
    // None: no status mark.
    void setStage(std::optional<Stage> stage);

    // (the implementer adds what tests read and the private state here)
};
