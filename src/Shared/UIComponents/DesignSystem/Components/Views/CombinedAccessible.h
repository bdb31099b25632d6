#pragma once

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QString>
#include <cstddef>
#include <type_traits>

// A view read as one element: what it holds (texts, a symbol, a button) is
// joined into the name `label` gives, and none of it is reached on its own.
// With `pressTarget` (a getter of the view answering a button or null), that
// button, while there and enabled, is the element's press action. Install it
// per view type with installAccessibleInterface.
template <class View, QString (View::*label)() const, QAccessible::Role elementRole,
          auto pressTarget = nullptr>
class CombinedAccessible final : public QAccessibleWidget {
public:
    explicit CombinedAccessible(View* view) : QAccessibleWidget(view, elementRole) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) {
            return (view()->*label)();
        }
        return QAccessibleWidget::text(kind);
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QStringList actionNames() const override {
        if (pressable() != nullptr) {
            return {QAccessibleActionInterface::pressAction()};
        }
        return QAccessibleWidget::actionNames();
    }
    void doAction(const QString& name) override {
        if (QAbstractButton* button = pressable();
            button != nullptr && name == QAccessibleActionInterface::pressAction()) {
            button->click();
            return;
        }
        QAccessibleWidget::doAction(name);
    }

private:
    View* view() const { return static_cast<View*>(widget()); }
    QAbstractButton* pressable() const {
        if constexpr (std::is_same_v<decltype(pressTarget), std::nullptr_t>) {
            return nullptr;
        } else {
            QAbstractButton* button = (view()->*pressTarget)();
            return button != nullptr && button->isEnabled() ? button : nullptr;
        }
    }
};
