#pragma once

#include "Shared/UIComponents/DesignSystem/TavrinTypography.h"

class PlainTextBlock;

// Gives `block` the text style `style`, its size shrunk (to no less than
// `minimumScale` of it) until the block's text fits its width on one line.
// A block not laid out yet (no width) keeps the full size.
void monitorFitText(PlainTextBlock* block, const TavrinTextStyle& style, double minimumScale);
