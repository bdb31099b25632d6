#pragma once

#include "Platform/Published.h"
#include "Shared/UIComponents/DesignSystem/Components/TavrinModuleIconStyle.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAnimator.h"
#include "Shared/UIComponents/Views/FrameClock.h"

#include <QWidget>

class QGraphicsDropShadowEffect;

// The square tile that carries a module's symbol: a soft vertical gradient,
// a highlight along the top edge and a ring, and when the module is live an
// accent glyph and ring and an accent glow cast below the tile (drawn
// outside it). Turning live or back eases out over 0.4 s, at once under
// reduced motion; a live icon is otherwise still, so its frame clock rests.
// Exactly `size` square. Decoration only: screen readers skip it. Main
// thread only.
class TavrinModuleIcon final : public QWidget {
    Q_OBJECT

public:
    TavrinModuleIcon(const QString& systemImage, bool isLive, double size, QWidget* parent = nullptr);
    ~TavrinModuleIcon() override;

    QString systemImage() const { return systemImage_; }
    void setSystemImage(const QString& systemImage);
    double tileSize() const { return size_; }
    bool isLive() const { return live_.target() > 0.5; }
    void setLive(bool isLive);
    // How far the look has gone toward live (0...1).
    double liveAmount() const { return live_.value(); }

    TavrinModuleIconLook look() const;
    const FrameClock& frameClock() const { return frameClock_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void applyGlow();

    QString systemImage_;
    double size_;
    FrameClock frameClock_;
    ControlAnimator live_;
    QGraphicsDropShadowEffect* glow_;
    platform::Subscription environment_;
    platform::Subscription frames_;
};
