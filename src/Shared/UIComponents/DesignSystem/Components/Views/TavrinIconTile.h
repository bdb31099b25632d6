#pragma once

#include "Platform/Published.h"
#include "Shared/UIComponents/DesignSystem/Components/TavrinIconTileStyle.h"

#include <QWidget>

// The square symbol tile that heads rows, cards and headers; the accent look
// when selected. Pure decoration: the text beside it carries the meaning.
// Exactly `size` points square whatever the text scale.
class TavrinIconTile final : public QWidget {
    Q_OBJECT

public:
    TavrinIconTile(const QString& systemImage, double size, bool isSelected, QWidget* parent = nullptr);

    QString systemImage() const { return systemImage_; }
    void setSystemImage(const QString& systemImage);
    double tileSize() const { return size_; }
    bool isSelected() const { return isSelected_; }
    void setSelected(bool isSelected);

    TavrinIconTileLook look() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString systemImage_;
    double size_;
    bool isSelected_;
    platform::Subscription environment_;
};
