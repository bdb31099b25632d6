#include "Features/Settings/Views/SettingsColumn.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QWidget>

namespace SettingsColumn {

QWidget* make(QWidget* inner, bool showsIndicators, QWidget* parent) {
    auto* scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(showsIndicators ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    auto* holder = new QWidget();
    holder->setAttribute(Qt::WA_TranslucentBackground);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    inner->setMaximumWidth(kMaxWidth);
    row->addWidget(inner, 1, Qt::AlignTop);
    // Beyond the column's widest the room goes here, keeping the column at
    // the leading edge: a box layout centres an item it cannot widen.
    row->addStretch(0);
    scroll->setWidget(holder);
    // The scroll area fills its page with the palette; the page's ground shows here.
    holder->setAutoFillBackground(false);
    return scroll;
}

} // namespace SettingsColumn
