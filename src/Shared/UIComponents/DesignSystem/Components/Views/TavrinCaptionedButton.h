#pragma once

#include "Shared/UIComponents/DesignSystem/Components/TavrinButtonColors.h"
#include "Shared/UIComponents/DesignSystem/Components/TavrinButtonMetrics.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinButtonBase.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinButtonRow.h"

#include <optional>

// A pressable button whose face carries one row: an optional symbol before
// an optional caption. Its height follows the window context unless one is
// given, and it takes the width it needs or all it is offered. The primary
// and secondary buttons differ only in their metrics and colours.
class TavrinCaptionedButton : public TavrinButtonBase {
    Q_OBJECT

public:
    std::optional<QString> title() const { return title_; }
    // Shown verbatim (callers pass localized text); also what assistive tools read.
    void setTitle(std::optional<QString> title);
    std::optional<QString> systemImage() const { return systemImage_; }
    void setSystemImage(std::optional<QString> systemImage);
    bool fillsWidth() const { return fillsWidth_; }
    void setFillsWidth(bool fillsWidth);
    std::optional<double> fixedHeight() const { return fixedHeight_; }
    void setButtonHeight(std::optional<double> height);

    virtual TavrinButtonLayout layout() const = 0;
    // The colours the face draws with now, hover animation included.
    virtual TavrinButtonFace face() const = 0;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    TavrinCaptionedButton(std::optional<QString> title, std::optional<QString> systemImage, bool fillsWidth,
                          std::optional<double> height, QWidget* parent);

    QPainterPath faceShape(const QRectF& bounds) const override;
    // The face's row as laid out and coloured now.
    virtual TavrinButtonRow row() const;
    void applyLayout();

private:
    std::optional<QString> title_;
    std::optional<QString> systemImage_;
    bool fillsWidth_ = false;
    std::optional<double> fixedHeight_;
};
