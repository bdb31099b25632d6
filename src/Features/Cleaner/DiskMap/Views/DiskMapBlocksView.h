#pragma once

#include "Features/Cleaner/DiskMap/DiskMapNode.h"
#include "Features/Cleaner/DiskMap/Layout/DiskMapBlocksLayout.h"
#include "Features/Cleaner/DiskMap/Views/DiskMapClickSequence.h"
#include "Platform/Published.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAnimator.h"
#include "Shared/UIComponents/Views/FrameClock.h"

#include <QIcon>
#include <QPixmap>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QPainter;
struct TavrinTheme;

// One folder of the disk map as a squarified treemap: a rounded block per
// child with bytes, sized by them, and one neutral block for the bytes of
// the children the tree does not keep. It changes nothing itself: a click
// selects, a double click or Return opens, the arrow keys move the
// selection to the neighbouring block, Backspace goes back; each goes to
// the page through the actions. Its own state is only the block under the
// pointer, cleared when another folder is shown. Screen readers get one
// element per block, named by its label. Another folder comes in with a
// short transition (the old blocks fade out as the new fade in, both
// scaled about the centre, a plain fade under reduce motion); its clock
// runs only while that plays. Main thread only.
class DiskMapBlocksView final : public QWidget {
    Q_OBJECT

public:
    struct Actions {
        // Whether a safe cleanup rule covers the node as a whole.
        std::function<bool(const DiskMapNode&)> isReviewable;
        // How many bytes inside a folder safe rules cover; asked of folders only.
        std::function<std::int64_t(const DiskMapNode&)> reviewableInside;
        // The node picked and the folder it was picked in.
        std::function<void(const DiskMapNode& node, const DiskMapNode& folder)> select;
        std::function<void(const DiskMapNode& node)> open;
        std::function<void()> back;
    };

    // `home` is the size the share texts measure against; the block whose
    // path is `shownPath` is drawn selected.
    DiskMapBlocksView(std::shared_ptr<const DiskMapNode> folder, std::int64_t home, std::string shownPath,
                      Actions actions, QWidget* parent = nullptr);
    ~DiskMapBlocksView() override;

    // Another folder (or the same one rescanned): no block is hovered. A
    // folder at another path plays the transition while the view is shown.
    void setFolder(std::shared_ptr<const DiskMapNode> folder, std::int64_t home);
    void setShownPath(std::string path);
    // Asks the actions again whether each child is reviewable, after the
    // rules changed.
    void refreshReviewable();

    const DiskMapNode& folder() const { return *folder_; }
    std::int64_t home() const { return home_; }
    const std::string& shownPath() const { return shownPath_; }
    bool isTransitioning() const { return transition_.isAnimating(); }
    const FrameClock& frameClock() const { return clock_; }

    // Empty when the pointer is over no block.
    const std::string& hoveredPath() const { return hoveredPath_; }
    // The blocks at the current size.
    const DiskMapBlocksLayout::Plan& plan() const { return plan_; }
    // Where the child at `path` is drawn; none when it has no block.
    std::optional<QRectF> blockRect(const std::string& path) const;
    // What a block's tool tip says; empty for a point over no block.
    QString toolTipAt(QPoint point) const;

    // Screen readers: the container's name, then one element per block (the
    // children's, then the remainder's).
    QString accessibleLabel() const;
    int elementCount() const;
    QString elementLabel(int index) const;
    QString elementHint(int index) const;
    QRect elementRect(int index) const;
    bool elementIsSelected(int index) const;
    // Only the children's blocks act; the remainder is there to be read.
    bool elementActs(int index) const;
    void openElement(int index);
    void selectElement(int index);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    struct Look {
        bool reviewable = false;
        std::optional<QString> badge;
        QIcon icon;
    };

    void readLooks();
    void relayout();
    const DiskMapBlocksLayout::Block* blockUnder(QPointF point) const;
    std::optional<std::size_t> selectedBlock() const;
    void setHovered(std::string path);
    void updateBlockOf(const std::string& path);
    void select(std::size_t child);
    void open(std::size_t child);
    void paintBlocks(QPainter& painter, const QRectF& dirty);
    void paintTransition(QPainter& painter);
    void paintBlock(QPainter& painter, const DiskMapBlocksLayout::Block& block, const TavrinTheme& theme);
    void paintRemainder(QPainter& painter, const DiskMapBlocksLayout::Remainder& remainder,
                        const TavrinTheme& theme);

    std::shared_ptr<const DiskMapNode> folder_;
    std::int64_t home_;
    std::string shownPath_;
    Actions actions_;
    std::vector<Look> looks_;
    DiskMapBlocksLayout::Plan plan_;
    std::string hoveredPath_;
    DiskMapClickSequence clicks_;
    platform::Subscription environment_;
    FrameClock clock_{this};
    // 0 as the old folder leaves, 1 once the new one stands.
    ControlAnimator transition_{clock_, 1};
    bool transitionScales_ = true;
    QPixmap leaving_;
    QPixmap arriving_;
};
