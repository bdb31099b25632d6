#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QString>

// A pressable row or tile read as one selectable button: named by `label`,
// selected while `selected` (isSelected unless told) says so, pressed through
// the press action while enabled. What it holds (a trailing view, a caption's texts) is read as part
// of it, never on its own. Install it per control type with
// installAccessibleInterface.
template <class Control, QString (Control::*label)() const,
          bool (Control::*selected)() const = &Control::isSelected>
class SelectableButtonAccessible final : public QAccessibleWidget {
public:
    explicit SelectableButtonAccessible(Control* control) : QAccessibleWidget(control, QAccessible::Button) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) {
            return (control()->*label)();
        }
        return QAccessibleWidget::text(kind);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.selectable = true;
        state.selected = (control()->*selected)();
        return state;
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QStringList actionNames() const override { return {QAccessibleActionInterface::pressAction()}; }
    void doAction(const QString& name) override {
        if (name == QAccessibleActionInterface::pressAction() && control()->isEnabled()) {
            control()->click();
        }
    }

private:
    Control* control() const { return static_cast<Control*>(widget()); }
};
