#pragma once

#include "Shared/UIComponents/DesignSystem/Components/TavrinButtonColors.h"
#include "Shared/UIComponents/DesignSystem/Components/TavrinButtonMetrics.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinButtonBase.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinButtonRow.h"

#include <optional>

// The filled accent button for the main action of a card, sheet or page:
// an optional symbol (or a spinner while loading) before an optional
// caption. Its height follows the window context unless one is given; a
// button without a caption is at least square. Loading does not disable it.
class TavrinPrimaryButton final : public TavrinButtonBase {
  public:
    // `title` is shown verbatim (callers pass localized text).
    TavrinPrimaryButton(std::optional<QString> title, std::optional<QString> systemImage, bool isLoading,
                        bool fillsWidth, std::optional<double> height, Action action,
                        QWidget* parent = nullptr);
    TavrinPrimaryButton(std::optional<QString> title, Action action, QWidget* parent = nullptr);

    std::optional<QString> title() const { return title_; }
    void setTitle(std::optional<QString> title);
    std::optional<QString> systemImage() const { return systemImage_; }
    void setSystemImage(std::optional<QString> systemImage);
    bool isLoading() const { return isLoading_; }
    // The spinner turns on the frame clock only while loading and visible.
    void setLoading(bool isLoading);
    bool fillsWidth() const { return fillsWidth_; }
    void setFillsWidth(bool fillsWidth);
    std::optional<double> fixedHeight() const { return fixedHeight_; }
    void setButtonHeight(std::optional<double> height);

    TavrinButtonLayout layout() const;
    // The colours the face draws with now, hover animation included.
    TavrinButtonFace face() const;
    bool isSpinning() const { return spinner_.isActive(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintFace(QPainter& painter, const QRectF& bounds) override;
    QPainterPath faceShape(const QRectF& bounds) const override;
    TavrinRGB focusRingColor() const override;

  private:
    void applyLayout();
    TavrinButtonRow row() const;

    std::optional<QString> title_;
    std::optional<QString> systemImage_;
    bool isLoading_ = false;
    bool fillsWidth_ = false;
    std::optional<double> fixedHeight_;
    double loadingStart_ = 0;
    platform::Subscription spinner_;
};
