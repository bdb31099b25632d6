#pragma once

// The playback time of one group of animations, the way a layer tree keeps
// it: local time = (now − beginTime) × speed + timeOffset. Every animation of
// the group reads its position from localTime(), so changing the speed of the
// group changes the speed of all of them. Main thread only.
class AnimationLayer final {
public:
    AnimationLayer() = default;

    double localTime(double now) const { return (now - beginTime_) * speed_ + timeOffset_; }
    float speed() const { return speed_; }
    double beginTime() const { return beginTime_; }
    double timeOffset() const { return timeOffset_; }

    // Moves the anchor to `now` while keeping the local time there, then takes
    // the new speed: running animations go on from where they are, only faster
    // or slower, without a jump.
    void reanchor(double now, float speed) {
        const double local = localTime(now);
        beginTime_ = now;
        timeOffset_ = local;
        speed_ = speed;
    }

    // Starts the local clock again at zero from `now`, at the current speed.
    void restart(double now) {
        beginTime_ = now;
        timeOffset_ = 0;
    }

private:
    double beginTime_ = 0;
    double timeOffset_ = 0;
    float speed_ = 1.0F;
};
