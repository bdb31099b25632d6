#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

// Screen readers pass over a closed-notch indicator whose neighbour already
// says the same thing: an invisible, nameless object.
class ZodizDecorativeAccessible final : public QAccessibleWidget {
public:
    explicit ZodizDecorativeAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::NoRole) {}

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.invisible = true;
        s.focusable = false;
        return s;
    }
    QString text(QAccessible::Text) const override { return {}; }
};
