#pragma once

#include "Shared/UIComponents/DesignSystem/Components/TavrinButtonColors.h"
#include "Shared/UIComponents/DesignSystem/Components/TavrinButtonMetrics.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinButtonBase.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinButtonRow.h"

#include <optional>

// The neutral bordered button for every action that is not the main one; a
// destructive one carries its caption and symbol in the danger colour.
class TavrinSecondaryButton final : public TavrinButtonBase {
  public:
    // `title` is shown verbatim (callers pass localized text).
    TavrinSecondaryButton(std::optional<QString> title, std::optional<QString> systemImage,
                          bool isDestructive, bool fillsWidth, std::optional<double> height, Action action,
                          QWidget* parent = nullptr);
    TavrinSecondaryButton(std::optional<QString> title, Action action, QWidget* parent = nullptr);

    std::optional<QString> title() const { return title_; }
    void setTitle(std::optional<QString> title);
    std::optional<QString> systemImage() const { return systemImage_; }
    void setSystemImage(std::optional<QString> systemImage);
    bool isDestructive() const { return isDestructive_; }
    void setDestructive(bool isDestructive);
    bool fillsWidth() const { return fillsWidth_; }
    void setFillsWidth(bool fillsWidth);
    std::optional<double> fixedHeight() const { return fixedHeight_; }
    void setButtonHeight(std::optional<double> height);

    TavrinButtonLayout layout() const;
    TavrinButtonFace face() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintFace(QPainter& painter, const QRectF& bounds) override;
    QPainterPath faceShape(const QRectF& bounds) const override;

  private:
    void applyLayout();
    TavrinButtonRow row() const;

    std::optional<QString> title_;
    std::optional<QString> systemImage_;
    bool isDestructive_ = false;
    bool fillsWidth_ = false;
    std::optional<double> fixedHeight_;
};
