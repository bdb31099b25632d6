#pragma once

#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinCaptionedButton.h"

// The neutral bordered button for every action that is not the main one; a
// destructive one carries its caption and symbol in the danger colour.
class TavrinSecondaryButton final : public TavrinCaptionedButton {
    Q_OBJECT

public:
    // `title` is shown verbatim (callers pass localized text).
    TavrinSecondaryButton(std::optional<QString> title, std::optional<QString> systemImage,
                          bool isDestructive, bool fillsWidth, std::optional<double> height, Action action,
                          QWidget* parent = nullptr);
    TavrinSecondaryButton(std::optional<QString> title, Action action, QWidget* parent = nullptr);

    bool isDestructive() const { return isDestructive_; }
    void setDestructive(bool isDestructive);

    TavrinButtonLayout layout() const override;
    TavrinButtonFace face() const override;

protected:
    void paintFace(QPainter& painter, const QRectF& bounds) override;

private:
    bool isDestructive_ = false;
};
