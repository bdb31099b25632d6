/*
 * Keeps the history behind the live charts as one vector ordered by date, oldest first. Appending
 * repairs the dates after a backward clock step and then trims the old end, and the queries lean
 * on that order, taking the last element as the newest.
 */
#include "Features/Monitor/Services/MonitorTrace.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

double MonitorTrace::Sample::total() const {
    return std::accumulate(parts.begin(), parts.end(), 0.0);
}

// Stores the samples as given, neither sorted nor trimmed, so the caller must pass them with
// ascending dates.
MonitorTrace::MonitorTrace(std::vector<Sample> samples) : samples_(std::move(samples)) {}

std::optional<MonitorTrace::Level> MonitorTrace::levelFromRaw(int raw) {
    switch (raw) {
    case 0:
        return Level::normal;
    case 1:
        return Level::warning;
    case 2:
        return Level::critical;
    default:
        return std::nullopt;
    }
}

std::optional<MonitorTrace::Sample> MonitorTrace::latest() const {
    if (samples_.empty()) {
        return std::nullopt;
    }
    return samples_.back();
}

void MonitorTrace::append(std::vector<double> parts, double date, Level level) {
    if (!samples_.empty() && !(date > samples_.back().date)) {
        // The clock stood still or went back. A small step is a duplicate; a
        // larger one moves the history back, so the chart keeps its shape
        // and the new sample still follows the newest at its usual distance.
        const double jump = std::max(0.0, samples_.back().date - date);
        if (jump <= 0.5) {
            return;
        }
        double step = 1;
        if (samples_.size() >= 2) {
            step = samples_.back().date - samples_[samples_.size() - 2].date;
            // Samples given to the constructor may lie closer together than append() allows; the
            // floor keeps a real gap before the new sample.
            if (!(step > 0.5)) {
                step = 0.5;
            }
        }
        // With samples at 99 and 100 and a new date of 90, jump is 10 and step 1, so they move to
        // 88 and 89.
        for (auto& sample : samples_) {
            sample.date -= jump + step;
        }
    }
    samples_.push_back(Sample{date, std::move(parts), level});
    // A sample exactly `retention` old stays, and the one just added never falls before the
    // cutoff.
    const double cutoff = date - retention;
    std::size_t drop = 0;
    while (drop < samples_.size() && samples_[drop].date < cutoff) {
        ++drop;
    }
    samples_.erase(samples_.begin(), samples_.begin() + static_cast<std::ptrdiff_t>(drop));
}

std::vector<double> MonitorTrace::totals(double lastSeconds) const {
    std::vector<double> result;
    if (samples_.empty()) {
        return result;
    }
    // Measured from the newest sample, not from the present time, so 0 still yields the newest
    // total.
    const double cutoff = samples_.back().date - lastSeconds;
    for (const auto& sample : samples_) {
        if (sample.date >= cutoff) {
            result.push_back(sample.total());
        }
    }
    return result;
}

std::optional<MonitorTrace::Sample> MonitorTrace::nearest(double date) const {
    const Sample* best = nullptr;
    double bestDistance = 0;
    for (const auto& sample : samples_) {
        const double distance = std::abs(sample.date - date);
        // The strict comparison lets the earlier sample win a tie: for 11, between 10 and 12, it
        // picks 10.
        if (best == nullptr || distance < bestDistance) {
            best = &sample;
            bestDistance = distance;
        }
    }
    if (best == nullptr) {
        return std::nullopt;
    }
    return *best;
}
