#pragma once

#include "Platform/ImageCodec.h"

namespace platform {

// Decodes with QImage (every format the installed Qt image plugins read).
class QtImageCodec final : public ImageCodec {
public:
    std::optional<RGBAImage> decodeScaled(std::span<const std::uint8_t> bytes, int width,
                                          int height) const override;
};

} // namespace platform
