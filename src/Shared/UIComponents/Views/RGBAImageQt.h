#pragma once

#include "Platform/ImageCodec.h"

#include <QImage>

#include <memory>
#include <optional>

// The picture as Qt paints it; none when there is no picture or its pixels
// fall short of its size.
std::optional<QImage> toQImage(const std::shared_ptr<const platform::RGBAImage>& image);
