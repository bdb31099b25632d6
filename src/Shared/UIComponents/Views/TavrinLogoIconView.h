#pragma once

#include "Platform/Published.h"
#include "Shared/UIComponents/DesignSystem/TavrinRGB.h"
#include "Shared/UIComponents/TavrinLogoTileStyle.h"

#include <QPainterPath>
#include <QRectF>
#include <QWidget>

struct TavrinTheme;

// The brand mark's outline mapped into `rect`, ready to fill with the
// non-zero rule (the winding fill rule is set on the path).
QPainterPath tavrinLogoPath(const QRectF& rect);

// The brand mark on its square, icon-like tile, `tileSize` points on a side,
// in the colours of the environment's theme. It has no state, no hover and no
// motion; assistive technologies read it as the product's name.
class TavrinLogoIconView final : public QWidget {
    Q_OBJECT

public:
    explicit TavrinLogoIconView(double size, QWidget* parent = nullptr);

    double tileSize() const { return size_; }
    void setTileSize(double size);

    TavrinLogoTileLook look() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double size_ = 0;
    platform::Subscription environment_;
};
