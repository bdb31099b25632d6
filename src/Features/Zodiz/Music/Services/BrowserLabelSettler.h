#pragma once

#include "Features/Zodiz/Music/Models/TrackInfo.h"
#include "Features/Zodiz/Music/Services/NowPlayingSnapshot.h"

#include <optional>
#include <variant>

// Holds back a browser track's label change until it has settled: a held
// snapshot is due once the label has stayed the same for `settleSeconds`,
// and at the latest `maxHoldSeconds` after the hold began. A plain value;
// times are the clock's monotonic seconds.
struct BrowserLabelSettler final {
    static constexpr double kSettleSeconds = 0.7;
    static constexpr double kMaxHoldSeconds = 2.0;

    struct Apply {
        std::optional<NowPlayingSnapshot> snapshot;
    };
    struct Hold {
        double until = 0;
    };
    // Pass this snapshot on now, or hold it back until then.
    using Decision = std::variant<Apply, Hold>;

    double settleSeconds = kSettleSeconds;
    double maxHoldSeconds = kMaxHoldSeconds;
    // All three set while a hold runs, all none otherwise.
    std::optional<NowPlayingSnapshot> pending;
    std::optional<double> heldSince;
    std::optional<double> deadline;

    Decision receive(std::optional<NowPlayingSnapshot> snapshot, const std::optional<TrackInfo>& shown,
                     double now);
    // The held snapshot, ending the hold.
    std::optional<NowPlayingSnapshot> takePending();
    void reset();

    // Whether `snapshot` changes the label of the browser track `shown`.
    static bool isLabelChange(const NowPlayingSnapshot& snapshot, const std::optional<TrackInfo>& shown);
};
