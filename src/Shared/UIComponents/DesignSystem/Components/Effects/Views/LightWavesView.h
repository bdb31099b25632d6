#pragma once

#include "Shared/UIComponents/DesignSystem/Components/Effects/Views/LightEffectHostView.h"
#include "Shared/UIComponents/DesignSystem/Components/Effects/WaveLayerModel.h"

// The notch's waves light: three rolling waves along the bottom edge.
class LightWavesView final : public LightEffectHostView {
    Q_OBJECT

public:
    explicit LightWavesView(bool isActive, QWidget* parent = nullptr);

    const WaveLayerModel& waves() const { return static_cast<const WaveLayerModel&>(effectModel()); }

protected:
    void paintEffect(QPainter& painter, double now) override;
};
