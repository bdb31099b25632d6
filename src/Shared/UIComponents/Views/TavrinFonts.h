#pragma once

#include "Shared/UIComponents/DesignSystem/TavrinTypography.h"

#include <QFont>
#include <QString>

class QWidget;

// The fonts behind the text styles: Inter for the system text face, a
// monospaced face for code, and, where a style asks for digits of equal
// width, DejaVu Sans (all of its figures share one width; the toolkit here
// cannot switch Inter's tabular figures on). Sizes are in points of the
// design, which are device-independent pixels. Main thread only.
namespace TavrinFont {

QString textFamily();
QString monospacedFamily();
QString tabularDigitsFamily();

// The style's font at `scale` (sizes land on half points).
QFont font(const TavrinTextStyle& style, double scale = 1.0);

// The named styles at scale 1, made once and shared.
const QFont& title1();
const QFont& title2();
const QFont& headline();
const QFont& body();
const QFont& bodyMedium();
const QFont& bodyStrong();
const QFont& callout();
const QFont& calloutStrong();
const QFont& label();
const QFont& metric();
const QFont& metricLarge();
const QFont& code();

QFont display(double size);
QFont metric(double size, TavrinFontWeight weight);

// Loads the bundled font files once if the font database lacks them.
void ensureLoaded();

} // namespace TavrinFont

// The style's font at the text scale of `widget`'s view environment (1.0
// where nothing sets one), as every view sets its texts.
QFont tavrinFont(const QWidget* widget, const TavrinTextStyle& style);
// Sets that font on `widget`, and again whenever the text scale of its
// environment changes, for as long as the widget lives.
void applyTavrinFont(QWidget* widget, const TavrinTextStyle& style);
