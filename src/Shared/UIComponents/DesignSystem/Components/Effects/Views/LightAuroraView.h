/*
 * Pairs the host view with an aurora model and adds only the painting of its frame.
 */
#pragma once

#include "Shared/UIComponents/DesignSystem/Components/Effects/AuroraLayerModel.h"
#include "Shared/UIComponents/DesignSystem/Components/Effects/Views/LightEffectHostView.h"

// The notch's aurora light: three drifting glows.
class LightAuroraView final : public LightEffectHostView {
    Q_OBJECT

public:
    explicit LightAuroraView(bool isActive, QWidget* parent = nullptr);

    // The constructor creates exactly this type of model, so the downcast holds.
    const AuroraLayerModel& aurora() const { return static_cast<const AuroraLayerModel&>(effectModel()); }

protected:
    void paintEffect(QPainter& painter, double now) override;
};
