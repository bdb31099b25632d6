#pragma once

#include "Platform/Published.h"

#include <QWidget>

// A 1-point hairline across the screen, or down it between the list and the
// detail panel. Main thread only.
class UninstallerSeparator final : public QWidget {
    Q_OBJECT

public:
    explicit UninstallerSeparator(Qt::Orientation orientation = Qt::Horizontal, QWidget* parent = nullptr);
    ~UninstallerSeparator() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    platform::Subscription environment_;
};
