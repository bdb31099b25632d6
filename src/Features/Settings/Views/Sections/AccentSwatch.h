#pragma once

#include "Platform/Published.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlButton.h"
#include "Shared/UIComponents/DesignSystem/TavrinTokens.h"

#include <functional>

// One colour of the accent palette as a plain round button: a 24-point dot
// with a hairline edge, or, when it is the accent in force, a ring of the
// primary text colour around a ring of window colour. 28 points square with
// its padding, which is all hit area. No hover or press look: the ring
// alone tells the choice. Its tool tip and accessible name are the colour's
// name; assistive tools hear the ringed one as selected. Main thread only.
class AccentSwatch final : public ControlButton {
    Q_OBJECT

public:
    AccentSwatch(TavrinTokens::AccentOption option, bool isSelected, std::function<void()> action,
                 QWidget* parent = nullptr);
    ~AccentSwatch() override;

    const TavrinTokens::AccentOption& option() const { return option_; }
    QString name() const;
    bool isSelected() const { return isSelected_; }
    void setSelected(bool isSelected);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    void applyName();

    TavrinTokens::AccentOption option_;
    bool isSelected_;
    std::function<void()> action_;
    platform::Subscription environment_;
};
