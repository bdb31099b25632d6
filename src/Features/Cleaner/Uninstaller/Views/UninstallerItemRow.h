#pragma once

#include "Features/Cleaner/Uninstaller/Models/UninstallerScreenDetail.h"
#include "Platform/Published.h"

#include <QWidget>
#include <functional>
#include <string>

class ElidedLine;
class TavrinBadge;
class TavrinCheckbox;
class TavrinIconButton;

// One tickable row of the detail panel (a cache group, the application
// itself, a leftover): the tick box, the title with its tags, the path on a
// line cut in the middle, the size and a reveal button. It keeps no choice
// of its own: the owner says whether it is ticked and what a press does.
// Rows are kept and refilled. Main thread only.
class UninstallerItemRow final : public QWidget {
    Q_OBJECT

public:
    // The panel's own row; its paths are the owner's to act on.
    using Content = UninstallerScreenDetail::Row;

    UninstallerItemRow(std::function<void()> tick, std::function<void()> reveal, QWidget* parent = nullptr);
    ~UninstallerItemRow() override;

    const Content& content() const { return content_; }
    void setContent(Content content);

    TavrinCheckbox* checkbox() const { return checkbox_; }
    TavrinBadge* userDataTag() const { return userData_; }
    TavrinBadge* reviewTag() const { return review_; }
    ElidedLine* titleLine() const { return title_; }
    ElidedLine* detailLine() const { return detail_; }
    ElidedLine* sizeLine() const { return size_; }
    TavrinIconButton* revealButton() const { return reveal_; }

private:
    void apply();
    void applyTheme();

    Content content_;
    TavrinCheckbox* checkbox_;
    ElidedLine* title_;
    TavrinBadge* userData_;
    TavrinBadge* review_;
    ElidedLine* detail_;
    ElidedLine* size_;
    TavrinIconButton* reveal_;
    platform::Subscription environment_;
};
