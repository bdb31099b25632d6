/*
 * Picks one leading piece by priority, then lists the remaining activities as extras.
 */
#include "Features/ZodizOverlay/ViewModels/ZodizWingLayout.h"

ZodizWingLayout ZodizWingLayout::make(bool musicAvailable, bool focusActive, bool cleanupRunning,
                                      bool musicFirst) {
    ZodizWingLayout layout;
    // With all three going on and musicFirst false, the focus ring leads, the cleanup ring follows
    // and the cover is left out; with musicFirst true, the cover leads and both rings follow.
    if (musicAvailable && (!focusActive || musicFirst)) {
        layout.showsMusic = true;
        layout.leading = Piece::cover;
        if (focusActive) {
            layout.extras.push_back(Piece::focusRing);
        }
    } else if (focusActive) {
        layout.leading = Piece::focusRing;
    } else if (cleanupRunning) {
        layout.leading = Piece::cleanupRing;
    }
    if (cleanupRunning && layout.leading != Piece::cleanupRing) {
        layout.extras.push_back(Piece::cleanupRing);
    }
    return layout;
}
