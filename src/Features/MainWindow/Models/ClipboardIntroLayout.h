#pragma once

#include "Features/Clipboard/Models/TextItem.h"
#include "Features/MainWindow/Models/HubIntroFrame.h"
#include "Shared/UIComponents/DesignSystem/Components/TavrinCalendarModel.h"

#include <vector>

// The pieces of the clipboard module's intro film and where they stand on the
// stage at each tick of each step (0, 1, any other value the third). Pure.
//
// Step 0 copies a note's line into the list, step 1 types a query into the
// search box, step 2 pins and unpins a colour. Each window is one piece
// ("window": its stage frame, its logical size and scale), followed by the
// pieces laid inside it in order ("header", "row", "search", "chip"); the
// call-out comes last. A row carries its entry ("id", "content", its "age"
// in seconds and "pinned"/"selected" flags); the painter turns it back into
// the clipboard page's own row with entryOf().
namespace ClipboardIntroLayout {
HubIntroFrame frame(int step, int tick, const HubIntroContext& context);
// The same with the calendar that groups the pinning step's entries.
HubIntroFrame frame(int step, int tick, const HubIntroContext& context,
                    const TavrinCalendarModel::Calendar& calendar);

// The five entries the copying step cycles through, newest first.
std::vector<TextItem> pool(double now);
// The sample web address.
inline constexpr const char* kWebAddress = "https://www.example.com/guide";
inline constexpr const char* kCode = "let total = items.count";
inline constexpr const char* kColour = "#3FC6C0";

// The entries whose content holds `typed`, ignoring case (spaces count);
// all of them while nothing is typed.
std::vector<TextItem> narrowed(const std::vector<TextItem>& entries, const std::string& typed);

// The entry a "row" piece shows at `now`.
TextItem entryOf(const HubIntroPiece& row, double now);
} // namespace ClipboardIntroLayout
