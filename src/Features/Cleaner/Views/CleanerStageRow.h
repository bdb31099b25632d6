#pragma once

#include "Features/Cleaner/Models/CleanerCategory.h"
#include "Features/Cleaner/Services/DiskCleanerService.h"

#include "Platform/Published.h"

#include <QWidget>
#include <optional>
#include <string>

class FrameClock;
class PlainTextBlock;
class SymbolImage;
class TavrinIconTile;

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

    class Spinner;

    std::optional<Stage> stage() const { return stage_; }
    TavrinIconTile* iconTile() const { return tile_; }
    PlainTextBlock* titleLabel() const { return title_; }
    PlainTextBlock* infoLabel() const { return info_; }
    // The status mark: hidden without a stage.
    QWidget* statusMark() const { return status_; }
    PlainTextBlock* statusText() const { return statusText_; }
    SymbolImage* statusIcon() const { return statusIcon_; }
    const FrameClock& spinnerClock() const;
    QWidget* spinner() const;
    // Name, explanation and status, as one element reads them.
    QString accessibleLabel() const;

private:
    void apply();
    void applyTheme();

    CleanerCategory category_;
    std::string infoText_;
    std::optional<Stage> stage_;
    TavrinIconTile* tile_ = nullptr;
    PlainTextBlock* title_ = nullptr;
    PlainTextBlock* info_ = nullptr;
    QWidget* status_ = nullptr;
    Spinner* spinner_ = nullptr;
    SymbolImage* statusIcon_ = nullptr;
    PlainTextBlock* statusText_ = nullptr;
    platform::Subscription environment_;
};
