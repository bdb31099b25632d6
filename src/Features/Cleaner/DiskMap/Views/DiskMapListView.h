#pragma once

#include "Features/Cleaner/DiskMap/DiskMapNode.h"
#include "Features/Cleaner/DiskMap/Views/DiskMapClickSequence.h"

#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class DiskMapListRow;
class QScrollArea;
class QVBoxLayout;

// One folder of the disk map as a scrolling list: a row per child in the
// folder's order (those of 0 bytes too), then one for the bytes of the
// children the tree does not keep. It changes nothing itself: a click on a
// row selects it, a double click opens it, both through the actions. Rows
// are kept and refilled as folders change. Main thread only.
class DiskMapListView final : public QWidget {
    Q_OBJECT

public:
    struct Actions {
        // Whether a safe cleanup rule covers the node as a whole.
        std::function<bool(const DiskMapNode&)> isReviewable;
        // The node picked and the folder it was picked in.
        std::function<void(const DiskMapNode& node, const DiskMapNode& folder)> select;
        std::function<void(const DiskMapNode& node)> open;
    };

    // `home` is the size the share texts measure against; the row whose
    // path is `shownPath` is drawn selected.
    DiskMapListView(std::shared_ptr<const DiskMapNode> folder, std::int64_t home, std::string shownPath,
                    Actions actions, QWidget* parent = nullptr);
    ~DiskMapListView() override;

    void setFolder(std::shared_ptr<const DiskMapNode> folder, std::int64_t home);
    void setShownPath(std::string path);
    // Asks the actions again whether each child is reviewable.
    void refreshReviewable();

    const DiskMapNode& folder() const { return *folder_; }
    const std::string& shownPath() const { return shownPath_; }
    // The rows shown: the children's, then the remainder's when there is one.
    int rowCount() const { return shownRows_; }
    DiskMapListRow* row(int index) const;
    QScrollArea* scrollArea() const { return scroll_; }

private:
    void fill();
    void press(int index);
    void release(int index, bool onRow);
    void doubleClick(int index);
    void select(int index);
    void open(int index);

    std::shared_ptr<const DiskMapNode> folder_;
    std::int64_t home_;
    std::string shownPath_;
    Actions actions_;
    std::vector<DiskMapListRow*> rows_;
    int shownRows_ = 0;
    DiskMapClickSequence clicks_;
    QScrollArea* scroll_;
    QVBoxLayout* column_;
};
