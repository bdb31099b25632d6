#pragma once

#include <optional>
#include <vector>

// The processor load between two readings, in percent of all processors.
struct CPULoad final {
    double user = 0;
    double system = 0;

    double total() const { return user + system; }
    friend bool operator==(const CPULoad&, const CPULoad&) = default;
};

// A short time series for the live charts: dates strictly increasing (even
// when the wall clock jumps back), at most 130 s of samples. Dates are
// seconds since 2001-01-01, as the clock gives them. A value type.
class MonitorTrace final {
public:
    // Severity of one sample; compares by raw value.
    enum class Level : int { normal = 0, warning = 1, critical = 2 };

    struct Sample final {
        double date = 0;
        // The stacked components, in the order their producer defines.
        std::vector<double> parts;
        Level level = Level::normal;

        double total() const;
        friend bool operator==(const Sample&, const Sample&) = default;
    };

    // The window a chart of a trace shows, in seconds.
    static constexpr double span = 120;
    // How far back from the newest sample samples are kept.
    static constexpr double retention = 130;

    MonitorTrace() = default;
    explicit MonitorTrace(std::vector<Sample> samples);

    static int rawValue(Level level) { return static_cast<int>(level); }
    static std::optional<Level> levelFromRaw(int raw);

    const std::vector<Sample>& samples() const { return samples_; }
    bool isEmpty() const { return samples_.empty(); }
    std::optional<Sample> latest() const;

    // A sample dated at most 0.5 s before (or at) the newest one is dropped;
    // one further back moves every stored sample back so the new one follows
    // the newest at its usual step.
    void append(std::vector<double> parts, double date, Level level);
    // The totals of the samples no more than `lastSeconds` older than the newest, oldest first.
    std::vector<double> totals(double lastSeconds) const;
    // The sample closest to `date`; of two equally close, the older.
    std::optional<Sample> nearest(double date) const;
    void removeAll() { samples_.clear(); }

    friend bool operator==(const MonitorTrace&, const MonitorTrace&) = default;

private:
    std::vector<Sample> samples_;
};
