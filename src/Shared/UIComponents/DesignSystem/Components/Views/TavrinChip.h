#pragma once

#include "Shared/UIComponents/DesignSystem/Components/TavrinChipStyle.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinButtonBase.h"

#include <cstdint>
#include <optional>

// The capsule toggle of filter rows: a label and an optional count,
// highlighted in the accent while on. It keeps no state of its own: the
// caller says whether it is on and, from the action, changes what drives it.
// Always its ideal size; never stretched.
class TavrinChip final : public TavrinButtonBase {
    Q_OBJECT

public:
    // `title` is shown verbatim (callers pass localized text).
    TavrinChip(const QString& title, std::optional<std::int64_t> count, bool isOn, Action action,
               QWidget* parent = nullptr);

    QString title() const { return title_; }
    void setTitle(const QString& title);
    std::optional<std::int64_t> count() const { return count_; }
    void setCount(std::optional<std::int64_t> count);
    bool isOn() const { return isChecked(); }
    void setOn(bool isOn);

    TavrinChipLook look() const;
    QString countText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintFace(QPainter& painter, const QRectF& bounds) override;
    QPainterPath faceShape(const QRectF& bounds) const override;
    // A click reports to the caller; only the caller turns the chip on.
    void nextCheckState() override {}

private:
    void applyContent();
    QFont titleFont() const;
    QFont countFont() const;
    double titleWidth() const;
    std::optional<double> countWidth() const;

    QString title_;
    std::optional<std::int64_t> count_;
};
