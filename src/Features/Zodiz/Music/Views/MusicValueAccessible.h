#pragma once

#include <QAccessible>
#include <QAccessibleWidget>

// A music slider read as one element: its accessible name, its reading
// ("1:00 / 4:00", "40 %") as the value, and nothing inside it reached on its
// own. `View` answers the reading through accessibleValue(). Install it per
// view type with installAccessibleInterface.
template <class View> class MusicValueAccessible final : public QAccessibleWidget {
public:
    explicit MusicValueAccessible(View* view) : QAccessibleWidget(view, QAccessible::Slider) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value) {
            return static_cast<const View*>(widget())->accessibleValue();
        }
        return QAccessibleWidget::text(kind);
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
};
