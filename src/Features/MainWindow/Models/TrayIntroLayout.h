#pragma once

#include "Features/MainWindow/Models/HubIntroFrame.h"

// The pieces of the tray module's intro film and where they stand on the
// stage at each tick of each step (0, 1, any other value the third). Pure.
//
// Step 0 (shelf): "zodiz" (the open notch), "eyebrow", "report", "photos",
// "slot" (the shelf's empty place), "window" (downloads), "plan",
// "installer", "windowSlot", "dragged" (the notes file), "callout".
// Step 1 (window): "window" (the tray page), "eyebrow", "dropZone" (value
// lit), "dragged" (the report), "callout". Step 2 (links): "window",
// "report", "photos", "notes", "link", "callout".
//
// A file piece carries its name in the text "key" and its type in "type"
// (a MIME type name); "moving" is 1 for the dragged card. The
// dragged card's frame is where it is drawn (its scale already applied,
// about the centre of its unmoved 96 × 72 frame) and its value "animate"
// asks the stage to ease it over that many seconds whenever "in" changes.
// A window's title is a key in "key" or, with "appName" 1, the program's
// name.
namespace TrayIntroLayout {
inline constexpr double kCardWidth = 96;
inline constexpr double kCardHeight = 72;

// Whether the dragged file rests in its target at this tick (it flies out
// at every multiple of 4 and back in the next tick).
bool isIn(int tick);

HubIntroFrame frame(int step, int tick, const HubIntroContext& context);
} // namespace TrayIntroLayout
