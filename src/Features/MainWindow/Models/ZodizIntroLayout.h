#pragma once

#include "Features/MainWindow/Models/HubIntroFrame.h"

#include <array>
#include <string>

// The pieces of the zodiz module's intro film and where they stand on the
// stage at each tick of each step (0, 1, any other value the third). Pure.
//
// Step 0 (music): "zodiz" (the open notch holding the mini player: values
// elapsed, length, progress; texts elapsedText, lengthText), "pointer",
// "callout". Step 1 (pages): "zodiz" (value page), "tab0"…"tab4" (value
// current), "action0"…"action3", "card" (value page; texts symbolName, nameKey,
// detailKey), "callout". Step 2 (peek): "zodiz", "artwork", "bar0"…"bar3",
// "ring" (value fraction), two callouts and "note". Every piece that reads
// a localization key names it in its text "key".
namespace ZodizIntroLayout {
inline constexpr int kPageCount = 5;
inline constexpr int kSongLength = 204;

struct Page final {
    std::string symbol;
    std::string nameKey;
    std::string detailKey;
};
// The notch pages the film cycles through: music first, then the tray,
// clipboard, monitor and focus from their manifests.
std::array<Page, kPageCount> pages();

// The tick formulas.
int elapsed(int tick);
int pageIndex(int tick);
double barHeight(int tick, int bar);
double ringFraction(int tick);

HubIntroFrame frame(int step, int tick, const HubIntroContext& context);
} // namespace ZodizIntroLayout
