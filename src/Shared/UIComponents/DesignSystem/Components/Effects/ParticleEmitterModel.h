#pragma once

#include "Platform/RunLoop.h"
#include "Shared/UIComponents/DesignSystem/Components/Effects/LightEffectModel.h"

#include <cstdint>
#include <deque>
#include <limits>

// Small soft dots in the given colours, born anywhere in the notch, drifting
// toward its bottom edge while they grow and fade over about ten seconds.
//
// One emitter cell per colour. A change of colours retires the old cells
// (they stop giving birth, their particles live out their lives) and drops
// them 108.33 s later, the longest particle life at the idle tempo.
// Particles are a pure function of the emitter's local time: each cell's
// births fall in regular slots, jittered by a seeded generator, so the same
// seed gives the same particles. Main thread only.
class ParticleEmitterModel final : public LightEffectModel {
public:
    // (10 + 3) s / 0.12 in single precision.
    static constexpr double kRetiredCellLifetime = 108.33333575477208;
    static constexpr float kTotalBirthRate = 1.2F;
    static constexpr double kSpriteRadius = 32; // the sprite is 64 × 64

    struct Cell final {
        std::uint64_t serial = 0;
        TavrinRGB color;        // alpha = the effect's opacity
        float birthRate = 0;    // 0 once retired
        float emittingRate = 0; // the rate it was born with
        double lifetime = 10;
        double lifetimeRange = 3;
        double velocity = 7;
        double velocityRange = 3;
        double emissionRange = 0.39269908169872414; // π/8
        double scale = 0.08;
        double scaleRange = 0.04;
        double scaleSpeed = 0.05;
        float alphaSpeed = 0;
        double startedAt = 0;                                       // emitter local time
        double retiredAt = std::numeric_limits<double>::infinity(); // emitter local time
    };

    struct Particle final {
        platform::Point center;
        double radius = 0; // of the soft dot: opaque at the centre, clear at the rim
        TavrinRGB color;   // alpha as it has faded so far
    };

    ParticleEmitterModel(bool isActive, platform::RunLoop& runLoop, const platform::Clock& clock,
                         std::uint64_t seed = 0x7A0D1Bu);
    ~ParticleEmitterModel() override;

    // The particles have no layout gate: the emitter simply fills the view.
    void layout(platform::Size bounds) override;
    void relaunch() override {}
    // A cell giving birth, or a retired one whose last particles may still be
    // alive. Retired cells stay listed until their removal pass, long after
    // their particles have died at full tempo; drawing nothing at the frame
    // rate meanwhile would be wasted.
    bool hasMotion() const override;

    const std::vector<Cell>& cells() const { return cells_; }
    std::vector<Particle> frame(double now) const;
    platform::Size emitterSize() const { return emitterSize_; }

private:
    void applyColors(const LightEffectConfiguration& configuration) override;
    void scheduleRemoval();
    void dropRetiredCells();
    double unitRandom(std::uint64_t serial, std::int64_t slot, int attribute) const;

    std::uint64_t seed_;
    std::uint64_t nextSerial_ = 0;
    platform::Size emitterSize_;
    std::vector<Cell> cells_;
    std::deque<double> removalsDue_; // monotonic times, oldest first
    platform::Timer removalTimer_;
};
