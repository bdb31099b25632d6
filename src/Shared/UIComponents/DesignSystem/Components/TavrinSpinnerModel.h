#pragma once

// The small indeterminate spinner of a loading button: twelve spokes round a
// circle, the leading one opaque and the ones behind it fading, the lead
// stepping on one spoke at a time like the toolkit's own spinners.
namespace TavrinSpinnerModel {

inline constexpr int spokeCount = 12;
// Seconds for the lead to go once round.
inline constexpr double revolution = 1.0;
// The faintest a spoke gets.
inline constexpr double minimumOpacity = 0.25;

// The spoke that leads at `elapsed` seconds (0 points up, counting clockwise).
int leadingSpoke(double elapsed);
// Opacity of spoke `spoke` at `elapsed` seconds.
double spokeOpacity(int spoke, double elapsed);

} // namespace TavrinSpinnerModel
