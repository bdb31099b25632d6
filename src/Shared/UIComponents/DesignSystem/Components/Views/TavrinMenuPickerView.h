#pragma once

#include "Platform/Published.h"
#include "Shared/UIComponents/DesignSystem/Components/TavrinMenuPickerModel.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlButton.h"

#include <QPointer>
#include <string>
#include <vector>

class QMenu;

// The menu picker's widget apart from the type of the values it chooses
// (TavrinMenuPicker adds those). Closed, a field-sized rounded control with
// the current choice's title and an up-and-down chevron; a click (or Space,
// Enter) anywhere on it opens the desktop's pop-up menu below it, one
// checkable item per option, checked where the option equals the selection.
// It keeps no state of its own: the title is read from the selection each
// time it is drawn. Always 30 high; spans the width it is offered. Its
// label is what assistive tools call it, never drawn. Main thread only.
class TavrinMenuPickerView : public ControlButton {
    Q_OBJECT

public:
    ~TavrinMenuPickerView() override;

    QString label() const { return label_; }
    // The current choice's title, empty when no option matches.
    QString selectedTitle() const;
    // The title as drawn at the current width.
    QString shownTitle() const;
    TavrinMenuPickerLook look() const;

    // Opens the menu, as a click does; it closes as the desktop's menus do.
    void openMenu();
    // The menu last opened; it goes once it has closed and the loop runs.
    QMenu* menu() const { return menu_; }

    // The selection changed outside the picker: draw it again.
    void selectionChanged();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    TavrinMenuPickerView(const QString& label, QWidget* parent);

    virtual std::vector<std::string> optionTitles() const = 0;
    virtual std::vector<bool> checkedOptions() const = 0;
    virtual std::string currentTitle() const = 0;
    // Writes the option's value into the selection, also when it is the
    // value already selected.
    virtual void choose(std::size_t index) = 0;

    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    QFont titleFont() const;
    double chevronSize() const;

    QString label_;
    QPointer<QMenu> menu_;
    platform::Subscription environment_;
};
