#pragma once

#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinCaptionedButton.h"

// The filled accent button for the main action of a card, sheet or page:
// an optional symbol (or a spinner while loading) before an optional
// caption. Its height follows the window context unless one is given; a
// button without a caption is at least square. Loading does not disable it.
class TavrinPrimaryButton final : public TavrinCaptionedButton {
    Q_OBJECT

public:
    // `title` is shown verbatim (callers pass localized text).
    TavrinPrimaryButton(std::optional<QString> title, std::optional<QString> systemImage, bool isLoading,
                        bool fillsWidth, std::optional<double> height, Action action,
                        QWidget* parent = nullptr);
    TavrinPrimaryButton(std::optional<QString> title, Action action, QWidget* parent = nullptr);

    bool isLoading() const { return isLoading_; }
    // The spinner turns on the frame clock only while loading and visible.
    void setLoading(bool isLoading);

    TavrinButtonLayout layout() const override;
    TavrinButtonFace face() const override;
    bool isSpinning() const { return spinner_.isActive(); }

protected:
    void paintFace(QPainter& painter, const QRectF& bounds) override;
    TavrinRGB focusRingColor() const override;
    TavrinButtonRow row() const override;

private:
    bool isLoading_ = false;
    double loadingStart_ = 0;
    platform::Subscription spinner_;
};
