#pragma once

#include "Features/Tray/FileShelf/ViewModels/ShelfToolbarRules.h"
#include "Platform/Published.h"

#include <QWidget>
#include <functional>
#include <vector>

class QLabel;
class TavrinBadge;
class TavrinButtonBase;
class TavrinCheckbox;
class TavrinTextButton;

// The shelf page's one-line toolbar, 26 high: the select-all check box and
// its text (which takes the same clicks), while files are selected their
// actions, a flexible space, the capacity badge and clear-all or deselect.
// Where the line with titled buttons does not fit the width it falls back to
// 24-point icon buttons, their titles serving as labels. It keeps no state:
// the page passes the counts and one action each, and a button only calls
// its action. Main thread only.
class ShelfToolbarHeaderView final : public QWidget {
    Q_OBJECT

public:
    using Inputs = ShelfToolbarRules::Inputs;
    using Action = std::function<void()>;
    struct Actions final {
        Action onToggleSelectAll;
        Action onTriggerQuickLook;
        Action onCopySelected;
        Action onAirDropSelected;
        Action onRemoveSelected;
        Action onDeselectAll;
        Action onClearAll;
    };

    ShelfToolbarHeaderView(const Inputs& inputs, Actions actions, QWidget* parent = nullptr);
    ~ShelfToolbarHeaderView() override;

    const Inputs& inputs() const { return inputs_; }
    void setInputs(const Inputs& inputs);

    // The pieces, for the page and for tests.
    TavrinCheckbox* checkbox() const { return checkbox_; }
    QLabel* selectionLabel() const { return selectionLabel_; }
    // The area of the check box and its text, which toggles select-all.
    QWidget* selectAllArea() const { return selectAll_; }
    TavrinBadge* capacityBadge() const { return badge_; }
    TavrinTextButton* trailingButton() const { return trailing_; }
    // The selection's buttons as shown now, in order; empty without a selection.
    std::vector<TavrinButtonBase*> quickActionButtons() const;
    bool showsTitles() const { return showsTitles_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void rebuildQuickActions();
    void refresh();
    void place();
    Action actionFor(ShelfToolbarRules::Action action) const;
    int lineWidth(bool withTitles) const;

    Inputs inputs_;
    Actions actions_;
    bool showsTitles_ = true;

    QWidget* selectAll_ = nullptr;
    TavrinCheckbox* checkbox_ = nullptr;
    QLabel* selectionLabel_ = nullptr;
    QWidget* titled_ = nullptr;
    QWidget* iconOnly_ = nullptr;
    std::vector<TavrinButtonBase*> titledButtons_;
    std::vector<TavrinButtonBase*> iconButtons_;
    TavrinBadge* badge_ = nullptr;
    TavrinTextButton* trailing_ = nullptr;
    platform::Subscription environment_;
};
