#pragma once

#include "Features/Cleaner/DiskMap/DiskMapNode.h"
#include "Platform/Published.h"

#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class DiskMapIcon;
class DiskMapModel;
class DiskMapShareRing;
class ElidedLine;
class PlainTextBlock;
class QBoxLayout;
class QVBoxLayout;
class SymbolImage;
class TavrinPrimaryButton;
class TavrinSecondaryButton;

// The card beside the map that tells about one item: its icon, name and
// path, its size and share of home, when it last changed, its largest
// children, whether safe cleanup rules cover it, and what can be done with
// it (review in the cleaner, open the folder, show it in the file manager).
// It keeps nothing of its own: everything is read from the item and the
// model whenever the item changes or the model publishes. Main thread only.
class DiskMapDetailPanel final : public QWidget {
    Q_OBJECT

public:
    DiskMapDetailPanel(DiskMapModel& model, std::function<void()> reviewInCleaner,
                       std::function<void(const DiskMapNode&)> open, QWidget* parent = nullptr);
    ~DiskMapDetailPanel() override;

    const DiskMapNode& node() const { return node_; }
    void setNode(DiskMapNode node);
    // Reads the model again (a scan placed, the map forgotten).
    void reload();

    DiskMapShareRing* ring() const { return ring_; }
    PlainTextBlock* sizeText() const { return size_; }
    // Null while the item's date cannot be read.
    PlainTextBlock* modifiedText() const;
    // Null without a note.
    PlainTextBlock* noteText() const;
    // The largest children's rows shown, in order.
    std::vector<QWidget*> largestRows() const;
    TavrinPrimaryButton* reviewButton() const { return review_; }
    TavrinSecondaryButton* enterButton() const { return enter_; }
    TavrinSecondaryButton* finderButton() const { return finder_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void apply();
    void applyTheme();
    void arrangeSecondary();

    DiskMapModel& model_;
    std::function<void()> reviewInCleaner_;
    std::function<void(const DiskMapNode&)> open_;
    DiskMapNode node_;
    std::vector<DiskMapNode> largest_;
    DiskMapIcon* icon_;
    ElidedLine* name_;
    ElidedLine* path_;
    DiskMapShareRing* ring_;
    PlainTextBlock* size_;
    PlainTextBlock* ofHome_;
    PlainTextBlock* modified_;
    QWidget* note_;
    PlainTextBlock* noteLine_;
    QWidget* largestBox_;
    QVBoxLayout* largestColumn_;
    std::vector<QWidget*> rows_;
    TavrinPrimaryButton* review_;
    QWidget* secondary_;
    QBoxLayout* secondaryLine_;
    TavrinSecondaryButton* enter_;
    TavrinSecondaryButton* finder_;
    SymbolImage* lock_;
    PlainTextBlock* never_;
    std::vector<platform::Subscription> subscriptions_;
    platform::Subscription environment_;
};
