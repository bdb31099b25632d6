#pragma once

#include "Platform/Logger.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct xcb_connection_t;

namespace platform {

// The colour ramps of one CRTC, 16-bit entries per channel.
struct GammaRamp final {
    std::vector<std::uint16_t> red;
    std::vector<std::uint16_t> green;
    std::vector<std::uint16_t> blue;

    friend bool operator==(const GammaRamp&, const GammaRamp&) = default;
};

// The linear ramp of `size` entries scaled by `factor` (clamped to 0...1):
// entry i is factor * i / (size - 1) of full scale. 1 is the identity, 0 black.
GammaRamp scaledGammaRamp(std::size_t size, float factor);

// Software dimming through XRandR gamma ramps, on a connection of its own to
// the X server. Outputs are RandR output ids, the display numbers the screen
// list reports. The ramps an output's CRTC had before its first change are
// kept, so restore() gives back exactly what was there (a night-light tool's
// ramps included). Main thread only; each call is a few round trips to the
// local X server.
class XRandrGamma final {
public:
    // `displayName` as for XOpenDisplay; null uses $DISPLAY.
    explicit XRandrGamma(Logger log, const char* displayName = nullptr);
    ~XRandrGamma();
    XRandrGamma(const XRandrGamma&) = delete;
    XRandrGamma& operator=(const XRandrGamma&) = delete;

    // Connected to an X server with RandR 1.3 or later.
    bool isAvailable() const { return connection_ != nullptr; }

    // Connected outputs that drive a CRTC, in the server's order.
    std::vector<std::uint32_t> activeOutputs() const;
    std::optional<std::string> outputName(std::uint32_t output) const;
    // The primary output, else the first active one; 0 without any.
    std::uint32_t primaryOutput() const;

    // Sets the scaled linear ramp on the output's CRTC; false when the output
    // has none, its ramps are too short, or the server refused.
    bool setScale(std::uint32_t output, float factor);
    std::optional<GammaRamp> readRamp(std::uint32_t output) const;
    // Puts back the ramps saved before the first change; nothing when none was changed.
    void restore();
    // Linear ramps on every CRTC.
    void reset();

private:
    std::optional<std::uint32_t> crtcOf(std::uint32_t output) const;
    std::vector<std::uint32_t> allCrtcs() const;
    std::optional<GammaRamp> readCrtc(std::uint32_t crtc) const;
    std::size_t gammaSize(std::uint32_t crtc) const;
    bool writeCrtc(std::uint32_t crtc, const GammaRamp& ramp);

    Logger log_;
    xcb_connection_t* connection_ = nullptr;
    std::uint32_t root_ = 0;
    std::map<std::uint32_t, GammaRamp> saved_;
};

} // namespace platform
