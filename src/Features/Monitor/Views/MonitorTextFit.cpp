/*
 * Shrinks a block's text style until its text fits the block's width, starting from the given
 * style and not the current one, so a widened block grows back.
 */
#include "Features/Monitor/Views/MonitorTextFit.h"

#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/Views/TavrinFonts.h"

#include <QFontMetricsF>

#include <algorithm>

void monitorFitText(PlainTextBlock* block, const TavrinTextStyle& style, double minimumScale) {
    const double room = block->width();
    const auto advance = [&](double scale) {
        TavrinTextStyle scaled = style;
        scaled.size = style.size * scale;
        return QFontMetricsF(tavrinFont(block, scaled)).horizontalAdvance(block->text());
    };
    double scale = 1;
    if (const double natural = advance(1); room > 0 && natural > room) {
        // A text 100 wide in a room of 90 starts at 0.9.
        scale = std::max(minimumScale, room / natural);
        // Glyphs do not scale exactly with the size: step down until the line fits.
        for (int step = 0; step < 4 && scale > minimumScale; ++step) {
            const double shown = advance(scale);
            if (shown <= room) {
                break;
            }
            // If it still measures 92 there, the next try is 0.9 * 90 / 92 - 0.001, about 0.879.
            scale = std::max(minimumScale, scale * room / shown - 0.001);
        }
    }
    TavrinTextStyle fitted = style;
    fitted.size = style.size * scale;
    if (!(block->textStyle() == fitted)) {
        block->setTextStyle(fitted);
    }
}
