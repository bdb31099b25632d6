#pragma once

#include "Platform/Published.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlButton.h"

#include <functional>

class PlainTextBlock;
class TavrinModuleIcon;

// The dashed card in the home grid that leads to the module gallery: a plus,
// a title and a line of detail, centred in whatever box it is given. The
// whole card is one button. The theme comes from the nearest
// ViewEnvironment. Main thread only.
class HubAddModulesCard final : public ControlButton {
    Q_OBJECT
public:
    static constexpr double kRadius = 16;
    static constexpr int kPadding = 16;

    explicit HubAddModulesCard(std::function<void()> action, QWidget* parent = nullptr);
    ~HubAddModulesCard() override;

    QString titleText() const;
    QString detailText() const;
    TavrinModuleIcon* icon() const { return icon_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    // The rounded card, not its square corners.
    bool hitButton(const QPoint& pos) const override;

private:
    void applyTheme();

    std::function<void()> action_;
    TavrinModuleIcon* icon_ = nullptr;
    PlainTextBlock* title_ = nullptr;
    PlainTextBlock* detail_ = nullptr;
    platform::Subscription environment_;
};
