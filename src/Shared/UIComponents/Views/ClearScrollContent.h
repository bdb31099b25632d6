#pragma once

#include <QScrollArea>
#include <QWidget>

// Puts `content` in `area` so that the ground behind the area shows through.
// QScrollArea::setWidget turns the widget's background fill on; a widget that
// also paints no background of its own (a translucent one) then counts as
// opaque, so nothing is painted under it and the gaps between its children
// keep whatever the window showed there before, such as the previous page.
inline void setClearScrollContent(QScrollArea& area, QWidget* content) {
    area.setWidget(content);
    content->setAutoFillBackground(false);
}

// A frameless area over the ground behind it holding `content`: it scrolls
// vertically under the wheel and, with `showsBars` false, draws no bars. A
// click on its blank space takes no keyboard focus.
inline QScrollArea* makeClearScrollArea(QWidget* content, QWidget* parent = nullptr, bool showsBars = false) {
    auto* scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(showsBars ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setAttribute(Qt::WA_TranslucentBackground);
    content->setAttribute(Qt::WA_TranslucentBackground);
    setClearScrollContent(*scroll, content);
    return scroll;
}
