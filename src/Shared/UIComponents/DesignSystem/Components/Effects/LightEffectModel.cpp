/*
 * Holds the behaviour common to the light effects. Inputs arrive through update, which hands
 * changed colours to applyColors and a changed activity to the tempo; sizes arrive through layout,
 * which lets build run only when its gate opens. The tempo works on the carrier layer, and
 * nowLocal reads that layer's time, so a change of pace reaches the motion without new geometry.
 */
#include "Shared/UIComponents/DesignSystem/Components/Effects/LightEffectModel.h"

#include "Platform/Clock.h"
#include "Shared/UIComponents/DesignSystem/Components/LayerTempo.h"

LightEffectModel::LightEffectModel(bool isActive, platform::RunLoop& runLoop, const platform::Clock& clock)
    : runLoop_(runLoop), clock_(clock), carrier_(std::make_shared<AnimationLayer>()),
      tempo_(std::make_unique<LayerTempo>(carrier_, runLoop, clock)), isActive_(isActive) {
    tempo_->set(isActive ? LayerTempo::kActiveSpeed : LayerTempo::kIdleSpeed, 0);
}

LightEffectModel::~LightEffectModel() = default;

void LightEffectModel::update(const std::vector<TavrinRGB>& colors, double opacity, bool isActive) {
    configure(colors, opacity);
    if (isActive != isActive_) {
        isActive_ = isActive;
        tempo_->set(isActive ? LayerTempo::kActiveSpeed : LayerTempo::kIdleSpeed, kTempoRamp);
    }
}

void LightEffectModel::configure(const std::vector<TavrinRGB>& colors, double opacity) {
    // The wrapper hands the same inputs again on every rebuild of the notch;
    // re-applying them would retire every particle and restart nothing useful.
    if (configuration_ && configuration_->colors == colors && configuration_->opacity == opacity) {
        return;
    }
    configuration_ = LightEffectConfiguration{colors, opacity};
    applyColors(*configuration_);
}

void LightEffectModel::layout(platform::Size bounds) {
    if (bounds != laidOutSize_ && bounds.width > 0) {
        // The size is not recorded here: build must call setLaidOutSize, or every later pass would
        // rebuild.
        build(bounds);
    }
}

void LightEffectModel::relaunch() {
    // An empty size differs from every size of positive width, so the gate opens again.
    laidOutSize_ = {};
}

bool LightEffectModel::isRampingTempo() const {
    return tempo_->isRamping();
}

const TavrinRGB& LightEffectModel::cycledColor(const std::vector<TavrinRGB>& colors, std::size_t k) {
    return colors[k % colors.size()];
}

double LightEffectModel::nowLocal() const {
    return carrier_->localTime(clock_.monotonic());
}
