#pragma once

#include "Shared/UIComponents/DesignSystem/Components/Effects/PulseLayerModel.h"
#include "Shared/UIComponents/DesignSystem/Components/Effects/Views/LightEffectHostView.h"

// The notch's pulse light: rings growing from near the lower left.
class LightPulseView final : public LightEffectHostView {
    Q_OBJECT

public:
    explicit LightPulseView(bool isActive, QWidget* parent = nullptr);

    const PulseLayerModel& pulse() const { return static_cast<const PulseLayerModel&>(effectModel()); }

protected:
    void paintEffect(QPainter& painter, double now) override;
};
