/*
 * Emits soft fading dots without storing a single one: applyColors records one cell per colour,
 * and frame recomputes each living particle from its cell, its birth slot and hashed random
 * numbers. Cells measure time on the carrier's local clock, while the queue of removals uses
 * monotonic time. A colour change retires the running cells, queues a removal time and arms the
 * timer, whose callback drops retired cells and arms the next removal while entries remain.
 */
#include "Shared/UIComponents/DesignSystem/Components/Effects/ParticleEmitterModel.h"

#include "Platform/Clock.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Scrambles 64 bits so that neighbouring serials, slots and attributes give unrelated numbers;
// unsigned overflow wraps and is part of the mixing.
std::uint64_t splitMix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30U)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27U)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31U);
}

// Attributes drawn for each particle, one random number each.
enum Attribute { birthJitter, lifetimeDraw, velocityDraw, angleDraw, scaleDraw, unitX, unitY };

} // namespace

ParticleEmitterModel::ParticleEmitterModel(bool isActive, platform::RunLoop& runLoop,
                                           const platform::Clock& clock, std::uint64_t seed)
    : LightEffectModel(isActive, runLoop, clock), seed_(seed) {}

ParticleEmitterModel::~ParticleEmitterModel() = default;

void ParticleEmitterModel::layout(platform::Size bounds) {
    emitterSize_ = bounds;
}

void ParticleEmitterModel::applyColors(const LightEffectConfiguration& configuration) {
    const double local = nowLocal();
    const auto n = static_cast<float>(configuration.colors.size());
    std::vector<Cell> fresh;
    for (const auto& c : configuration.colors) {
        Cell cell;
        cell.serial = nextSerial_++;
        cell.color = TavrinRGB{c.red, c.green, c.blue, configuration.opacity};
        // The total rate is shared: three colours give 0.4 births per second each, one every 2.5
        // s. An empty list never enters the loop, so n = 0 divides nothing.
        cell.birthRate = kTotalBirthRate / n;
        cell.emittingRate = cell.birthRate;
        // Opacity reaches zero after 10 s: 0.5 falls by 0.05 per second. A particle whose drawn
        // life is longer ends by fading out.
        cell.alphaSpeed = -static_cast<float>(configuration.opacity) / 10.0F;
        cell.startedAt = local;
        fresh.push_back(cell);
    }
    // The old particles live on; only their cells stop giving birth.
    std::vector<Cell> next;
    bool retiredAny = false;
    for (const auto& cell : cells_) {
        if (cell.birthRate > 0) {
            Cell retired = cell;
            // emittingRate stays, since frame needs the old slot length to find the particles
            // already born.
            retired.birthRate = 0;
            retired.retiredAt = local;
            next.push_back(retired);
            retiredAny = true;
        }
    }
    // Cells retired earlier stay too, until their own removal pass: the
    // emitter is given the retired copies and the new cells, and anything
    // else it held (cells already retired) is kept with them.
    std::vector<Cell> waiting;
    for (const auto& cell : cells_) {
        if (cell.birthRate <= 0) {
            waiting.push_back(cell);
        }
    }
    waiting.insert(waiting.end(), next.begin(), next.end());
    waiting.insert(waiting.end(), fresh.begin(), fresh.end());
    cells_ = std::move(waiting);
    if (retiredAny) {
        removalsDue_.push_back(clock().monotonic() + kRetiredCellLifetime);
        scheduleRemoval();
    }
}

bool ParticleEmitterModel::hasMotion() const {
    const double local = nowLocal();
    return std::any_of(cells_.begin(), cells_.end(), [local](const Cell& cell) {
        // This is local time, so at a slower tempo the 13 s last longer on the clock.
        return cell.birthRate > 0 || local < cell.retiredAt + cell.lifetime + cell.lifetimeRange;
    });
}

void ParticleEmitterModel::scheduleRemoval() {
    // One timer serves the whole queue: a colour change while it waits only adds an entry.
    if (removalTimer_.isScheduled() || removalsDue_.empty()) {
        return;
    }
    const double delay = std::max(0.0, removalsDue_.front() - clock().monotonic());
    removalTimer_ = platform::Timer::after(runLoop(), delay, [this] {
        removalsDue_.pop_front();
        dropRetiredCells();
        scheduleRemoval();
    });
}

void ParticleEmitterModel::dropRetiredCells() {
    // Every cell not giving birth at this moment goes, including those
    // retired by a later change of colours.
    std::erase_if(cells_, [](const Cell& cell) { return cell.birthRate <= 0; });
}

double ParticleEmitterModel::unitRandom(std::uint64_t serial, std::int64_t slot, int attribute) const {
    std::uint64_t h = splitMix(seed_ ^ splitMix(serial));
    h = splitMix(h ^ static_cast<std::uint64_t>(slot));
    h = splitMix(h ^ static_cast<std::uint64_t>(attribute));
    // Keeps the top 53 bits, as many as a double holds exactly, giving a value from 0 up to but
    // excluding 1.
    return static_cast<double>(h >> 11U) * 0x1.0p-53;
}

std::vector<ParticleEmitterModel::Particle> ParticleEmitterModel::frame(double now) const {
    std::vector<Particle> particles;
    const double local = localTime(now);
    const double w = emitterSize_.width;
    const double h = emitterSize_.height;
    for (const auto& cell : cells_) {
        const double rate = cell.emittingRate;
        if (rate <= 0) {
            continue;
        }
        const double slot = 1.0 / rate;
        const double lastBirth = std::min(local, cell.retiredAt);
        if (lastBirth <= cell.startedAt) {
            continue;
        }
        const double longest = cell.lifetime + cell.lifetimeRange;
        // Skips slots whose particles must be dead by now. With one colour (slot 0.833 s), 20 s
        // after the start, (20 - 13) / 0.833 floors to 8 and minus one is 7, while the last slot
        // is 24.
        const auto first = std::max<std::int64_t>(
            0, static_cast<std::int64_t>(std::floor((local - cell.startedAt - longest) / slot)) - 1);
        const auto last = static_cast<std::int64_t>(std::floor((lastBirth - cell.startedAt) / slot));
        for (std::int64_t k = first; k <= last; ++k) {
            const double born =
                cell.startedAt + (static_cast<double>(k) + unitRandom(cell.serial, k, birthJitter)) * slot;
            // Jitter can place a birth later in its slot than the present moment or the cell's
            // retirement.
            if (born > local || born >= cell.retiredAt) {
                continue;
            }
            const double age = local - born;
            const double life =
                cell.lifetime + cell.lifetimeRange * (2 * unitRandom(cell.serial, k, lifetimeDraw) - 1);
            if (age >= life) {
                continue;
            }
            const double alpha = cell.color.alpha + static_cast<double>(cell.alphaSpeed) * age;
            if (alpha <= 0) {
                continue;
            }
            const double speed =
                cell.velocity + cell.velocityRange * (2 * unitRandom(cell.serial, k, velocityDraw) - 1);
            // Straight down the view, spread over a narrow cone.
            const double angle =
                std::numbers::pi / 2 + cell.emissionRange * (unitRandom(cell.serial, k, angleDraw) - 0.5);
            const double scale0 =
                cell.scale + cell.scaleRange * (2 * unitRandom(cell.serial, k, scaleDraw) - 1);
            const double scale = std::max(0.0, scale0 + cell.scaleSpeed * age);
            Particle p;
            // The birthplace is a fraction of the current size, so a resize moves living particles
            // with it.
            p.center = {unitRandom(cell.serial, k, unitX) * w + speed * std::cos(angle) * age,
                        unitRandom(cell.serial, k, unitY) * h + speed * std::sin(angle) * age};
            // A dot of scale 0.08 starts at 2.56 points and grows by 1.6 a second.
            p.radius = kSpriteRadius * scale;
            p.color = cell.color.withAlpha(alpha);
            particles.push_back(p);
        }
    }
    return particles;
}
