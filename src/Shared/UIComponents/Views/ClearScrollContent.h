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
