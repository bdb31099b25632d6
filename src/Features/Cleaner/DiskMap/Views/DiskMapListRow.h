#pragma once

#include "Platform/Published.h"

#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>

class DiskMapIcon;
class ElidedLine;
class SymbolImage;
class TavrinBadge;
class TavrinProgressBar;

// One row of the disk map's list: the item's icon, its name, a badge when
// safe rules cover it, a bar of its share of the folder, its size and its
// share of home. The remainder row (the children the tree does not keep)
// shows a "more" symbol in place of the icon and takes no click. Rows are
// reused as the list shows other folders. One element for screen readers.
// Main thread only.
class DiskMapListRow final : public QWidget {
    Q_OBJECT

public:
    struct Content {
        // Empty for the remainder row.
        std::string path;
        bool isFolder = false;
        std::string name;
        bool isSelected = false;
        bool reviewable = false;
        // 0...1 of the folder listed.
        double barValue = 0;
        std::string sizeText;
        std::string shareText;
        std::string accessibleLabel;

        bool isRemainder() const { return path.empty(); }
        friend bool operator==(const Content&, const Content&) = default;
    };

    // What the list hears of the pointer and of screen readers.
    struct Handlers {
        std::function<void()> press;
        std::function<void(bool onRow)> release;
        std::function<void()> doubleClick;
        std::function<void()> open;
        std::function<void()> select;
    };

    explicit DiskMapListRow(Handlers handlers, QWidget* parent = nullptr);
    ~DiskMapListRow() override;

    const Content& content() const { return content_; }
    void setContent(Content content);

    QString accessibleLabel() const;
    QString accessibleHint() const;
    bool acts() const { return !content_.isRemainder(); }
    void open();
    void select();

    ElidedLine* nameLine() const { return name_; }
    TavrinBadge* badge() const { return badge_; }
    TavrinProgressBar* bar() const { return bar_; }
    ElidedLine* sizeLine() const { return size_; }
    ElidedLine* shareLine() const { return share_; }
    DiskMapIcon* icon() const { return icon_; }
    SymbolImage* moreSymbol() const { return more_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void apply();
    void applyTheme();

    Handlers handlers_;
    Content content_;
    DiskMapIcon* icon_;
    SymbolImage* more_;
    ElidedLine* name_;
    TavrinBadge* badge_;
    TavrinProgressBar* bar_;
    ElidedLine* size_;
    ElidedLine* share_;
    platform::Subscription environment_;
};
