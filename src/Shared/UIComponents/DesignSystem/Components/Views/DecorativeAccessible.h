#pragma once

#include <QAccessible>
#include <QAccessibleWidget>

// What screen readers are told of a purely decorative view (a glyph tile, a
// wash of colour): an invisible, nameless object they pass over, because the
// text beside it carries the meaning. Install it per view type with
// installAccessibleInterface.
class DecorativeAccessible : public QAccessibleWidget {
public:
    explicit DecorativeAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::NoRole) {}

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.invisible = true;
        s.focusable = false;
        return s;
    }
    QString text(QAccessible::Text) const override { return {}; }
};
