#pragma once

#include "Shared/UIComponents/DesignSystem/Components/TavrinButtonColors.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinButtonBase.h"

#include <QColor>
#include <optional>

// The round symbol-only button, with its label as tooltip and accessible
// name. Active marks an option that is on; a tint overrides the symbol's
// colour. Switching active recolours the symbol at once, even while the
// fill around it animates.
class TavrinIconButton final : public TavrinButtonBase {
    Q_OBJECT

public:
    // `label` is shown verbatim (callers pass localized text).
    TavrinIconButton(const QString& systemImage, const QString& label, bool isActive, bool isDestructive,
                     std::optional<double> size, std::optional<QColor> tint, Action action,
                     QWidget* parent = nullptr);
    TavrinIconButton(const QString& systemImage, const QString& label, Action action,
                     QWidget* parent = nullptr);

    QString systemImage() const { return systemImage_; }
    void setSystemImage(const QString& systemImage);
    QString label() const { return label_; }
    void setLabel(const QString& label);
    bool isActive() const { return active_.target(); }
    // With an animation the fill moves along it, the symbol still swaps at once.
    void setActive(bool isActive, const std::optional<TavrinAnimationCurve>& animation = std::nullopt);
    bool isDestructive() const { return isDestructive_; }
    void setDestructive(bool isDestructive);
    std::optional<double> size() const { return size_; }
    void setSize(std::optional<double> size);
    std::optional<QColor> tint() const { return tint_; }
    void setTint(std::optional<QColor> tint);

    // The width and height of the circle, and its symbol's size.
    double diameter() const;
    double symbolSize() const;
    // The colours drawn now: the fill as its animations stand, the symbol
    // as the state is.
    TavrinButtonFace face() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintFace(QPainter& painter, const QRectF& bounds) override;
    QPainterPath faceShape(const QRectF& bounds) const override;

private:
    QRectF circle(const QRectF& bounds) const;
    std::optional<TavrinRGB> tintColor() const;

    QString systemImage_;
    QString label_;
    bool isDestructive_ = false;
    std::optional<double> size_;
    std::optional<QColor> tint_;
    // The fill's share of the active look, and the symbol's.
    ControlAnimator active_;
    ControlAnimator symbolActive_;
};
