/*
 * Pairs the host view with a particle model and adds only the drawing of its dots.
 */
#pragma once

#include "Shared/UIComponents/DesignSystem/Components/Effects/ParticleEmitterModel.h"
#include "Shared/UIComponents/DesignSystem/Components/Effects/Views/LightEffectHostView.h"

// The notch's particles light: soft dots drifting toward the bottom edge.
class ArtworkParticlesView final : public LightEffectHostView {
    Q_OBJECT

public:
    explicit ArtworkParticlesView(bool isActive, QWidget* parent = nullptr);

    // The cast holds because the constructor always hands the host a ParticleEmitterModel.
    const ParticleEmitterModel& particles() const {
        return static_cast<const ParticleEmitterModel&>(effectModel());
    }

protected:
    void paintEffect(QPainter& painter, double now) override;
};
