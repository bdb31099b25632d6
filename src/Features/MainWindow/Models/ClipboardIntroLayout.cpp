/*
 * Builds the clipboard film from sample entries: each step makes its entries, works out from the
 * tick what has changed, and emits a list window followed by the pieces inside it. Those pieces
 * copy the list's whole frame instead of a position of their own, so their order in the frame
 * matters. row stores an entry as texts and values, and entryOf reverses it for the same now.
 * Sample texts are localized at each call, while the web address, code and colour are fixed.
 */
#include "Features/MainWindow/Models/ClipboardIntroLayout.h"

#include "Features/MainWindow/Models/HubIntroWindowFrame.h"

#include "Core/Localization/Loc.h"
#include "Features/Clipboard/ViewModels/ClipboardGroup.h"
#include "Shared/Utilities/UnicodeText.h"

#include <string>

namespace ClipboardIntroLayout {

namespace {

// Sample entries keep one identifier per sample text so that a row keeps its
// identity from one tick to the next and a film stays a function of its tick.
TextItem sample(const std::string& name, const std::string& content, double timestamp, bool pinned) {
    // The name, not the content, makes the identifier, so it stays the same when the language
    // changes the text.
    return TextItem("intro-" + name, content, timestamp, pinned);
}

HubIntroPiece window(double x, double y, double width, double height, double scale) {
    return HubIntroWindowFrame::scaledWindow("module.clipboard", x, y, width, height, scale);
}

// A row keeps the entry's age rather than its date, so that a list whose
// entries do not change is the same frame from one second to the next.
HubIntroPiece row(const HubIntroPiece& in, const TextItem& item, bool selected, double now) {
    // Takes the list's frame as it is; nothing here computes where the row stands within it.
    auto p = HubIntroPiece::at("row", in.x, in.y, in.width, in.height);
    p.texts["id"] = item.id;
    p.texts["content"] = item.content;
    p.values["age"] = now - item.timestamp;
    p.values["pinned"] = item.isPinned ? 1 : 0;
    p.values["selected"] = selected ? 1 : 0;
    return p;
}

HubIntroPiece header(const HubIntroPiece& in, ClipboardGroup::Kind kind) {
    auto p = HubIntroPiece::at("header", in.x, in.y, in.width, in.height);
    p.texts["kind"] = std::string(rawValue(kind));
    return p;
}

HubIntroPiece callout(std::string key, double x, double y) {
    // Zero width and height mean no size is set here; pinning gives its call-out a width
    // afterwards.
    auto p = HubIntroPiece::at("callout", x, y, 0, 0);
    p.texts["key"] = std::move(key);
    return p;
}

std::string meeting() {
    return loc("hub.intro.sample.meeting");
}

HubIntroFrame copying(int tick, double now) {
    const auto samples = pool(now);
    // Moves to the next sample every 3 ticks and comes round after 15.
    const int start = (tick / 3) % 5;
    HubIntroFrame frame;

    auto note = window(30, 44, 290, 150, 1);
    note.name = "note";
    note.texts["title"] = "hub.intro.sample.notes";
    note.texts["heading"] = "hub.intro.sample.noteTitle";
    // The selected line is the same sample that becomes the list's top row below, so the note and
    // the list agree on what was copied.
    note.texts["selection"] = samples[static_cast<std::size_t>(start)].content;
    frame.pieces.push_back(note);

    auto keys = HubIntroPiece::at("keys", 236, 150, 0, 0);
    keys.texts["first"] = "Ctrl";
    keys.texts["second"] = "C";
    frame.pieces.push_back(keys);

    auto arrow = HubIntroPiece::at("arrow", 336, 120, 22, 22);
    arrow.texts["symbolName"] = "arrow.right";
    frame.pieces.push_back(arrow);

    auto list = window(362, 46, 460, 370, 0.72);
    list.values["padding"] = 14;
    list.values["start"] = start;
    frame.pieces.push_back(list);
    frame.pieces.push_back(header(list, ClipboardGroup::Kind::today));
    for (int i = 0; i < 4; ++i) {
        // Walks back from the current sample, so the latest copy is on top and four of the five
        // are shown. Adding 10 keeps the remainder from going negative: with start 1 the indexes
        // are 1, 0, 4 and 3.
        const auto& from = samples[static_cast<std::size_t>((start - i + 10) % 5)];
        // Keeps the sample's identifier and text but dates it by its place in the list: 0, 180,
        // 360 and 540 seconds old. The ages given by pool would be out of order once the cycle has
        // moved on.
        const TextItem shown(from.id, from.content, now - 180.0 * i, false);
        frame.pieces.push_back(row(list, shown, i == 0, now));
    }

    frame.pieces.push_back(callout("hub.intro.clipboard.call.copy", 60, 236));
    return frame;
}

HubIntroFrame searching(int tick, double now) {
    const std::string query = loc("hub.intro.sample.query");
    const int n = static_cast<int>(UnicodeText::characterCount(query));
    // One more character each tick, then a rest on the full query. With 7 characters the cycle is
    // 11 ticks: nothing typed at 0, all of it from 7 to 10. The count and the prefix both come
    // from UnicodeText, since std::string would count bytes.
    const int k = tick % (n + 4);
    const std::string typed = UnicodeText::prefix(query, static_cast<std::size_t>(std::min(k, n)));

    const std::vector<TextItem> entries{
        sample("invoice1", loc("hub.intro.sample.invoice1"), now, false),
        sample("invoice2", loc("hub.intro.sample.invoice2"), now - 600, false),
        sample("meeting", meeting(), now - 1200, false),
        sample("budget", loc("hub.intro.sample.budget"), now - 1800, false),
    };
    const auto shown = narrowed(entries, typed);

    HubIntroFrame frame;
    auto list = window(150, 30, 560, 380, 0.7);
    list.values["padding"] = 18;
    frame.pieces.push_back(list);

    auto search = HubIntroPiece::at("search", list.x, list.y, list.width, list.height);
    search.texts["typed"] = typed;
    search.values["typedCount"] = std::min(k, n);
    frame.pieces.push_back(search);

    const auto count = static_cast<double>(shown.size());
    auto all = HubIntroPiece::at("chip", list.x, list.y, list.width, list.height);
    all.texts["option"] = "all";
    all.values["count"] = count;
    all.values["on"] = 1;
    frame.pieces.push_back(all);
    // Copies the first chip to keep its frame and count, then changes only the option and the on
    // flag. The counts agree because every sample here is a text entry.
    auto text = all;
    text.texts["option"] = "text";
    text.values["on"] = 0;
    frame.pieces.push_back(text);

    for (std::size_t i = 0; i < shown.size(); ++i) {
        frame.pieces.push_back(row(list, shown[i], i == 0, now));
    }

    frame.pieces.push_back(callout("hub.intro.clipboard.call.search", 560, 136));
    return frame;
}

HubIntroFrame pinning(int tick, double now, const TavrinCalendarModel::Calendar& calendar) {
    // Unpinned for ticks 0 to 2, pinned for 3 to 5, then over again.
    const bool colourPinned = (tick / 3) % 2 == 1;
    const std::vector<TextItem> entries{
        sample("email", loc("hub.intro.sample.email"), now - 259200, true),
        sample("colour", kColour, now - 60, colourPinned),
        sample("web", kWebAddress, now - 600, false),
        sample("meeting", meeting(), now - 1200, false),
    };

    HubIntroFrame frame;
    auto list = window(176, 28, 520, 380, 0.72);
    list.values["padding"] = 16;
    list.values["colourPinned"] = colourPinned ? 1 : 0;
    frame.pieces.push_back(list);
    // Grouping is left to ClipboardGroup, so the colour can change group when its pin changes. The
    // selected row is therefore found by content, not by index.
    for (const auto& group : ClipboardGroup::make(entries, now, calendar)) {
        frame.pieces.push_back(header(list, group.kind));
        for (const auto& item : group.items) {
            frame.pieces.push_back(row(list, item, item.content == kColour, now));
        }
    }

    auto note = callout("hub.intro.clipboard.call.pin", 566, 130);
    note.width = 150;
    frame.pieces.push_back(note);
    return frame;
}

} // namespace

std::vector<TextItem> pool(double now) {
    const std::vector<std::pair<std::string, std::string>> texts{
        {"meeting", meeting()},
        {"web", kWebAddress},
        {"code", kCode},
        {"email", loc("hub.intro.sample.email")},
        {"budget", loc("hub.intro.sample.budget")},
    };
    std::vector<TextItem> entries;
    // Entries are 180 seconds apart: the first is dated now, the fifth 720 seconds earlier.
    for (std::size_t k = 0; k < texts.size(); ++k) {
        entries.push_back(
            sample(texts[k].first, texts[k].second, now - 180.0 * static_cast<double>(k), false));
    }
    return entries;
}

std::vector<TextItem> narrowed(const std::vector<TextItem>& entries, const std::string& typed) {
    std::vector<TextItem> shown;
    const std::string needle = UnicodeText::lowercased(typed);
    for (const auto& entry : entries) {
        // Matches keep their order, so in the searching step the first match is the selected row.
        if (typed.empty() || UnicodeText::lowercased(entry.content).find(needle) != std::string::npos) {
            shown.push_back(entry);
        }
    }
    return shown;
}

TextItem entryOf(const HubIntroPiece& row, double now) {
    // Undoes row: an age of 600 gives a timestamp 600 seconds before now. Pass the same now the
    // frame was built with, or the entry's date shifts by the difference. The selected flag is not
    // part of the entry and has to be read from the piece.
    return TextItem(row.text("id"), row.text("content"), now - row.value("age"), row.value("pinned") != 0);
}

HubIntroFrame frame(int step, int tick, const HubIntroContext& context,
                    const TavrinCalendarModel::Calendar& calendar) {
    switch (step) {
    case 0:
        return copying(tick, context.now);
    case 1:
        return searching(tick, context.now);
    default:
        // The only step that uses the calendar; the other two give the same frame with any.
        return pinning(tick, context.now, calendar);
    }
}

HubIntroFrame frame(int step, int tick, const HubIntroContext& context) {
    return frame(step, tick, context, TavrinCalendarModel::appCalendar());
}

} // namespace ClipboardIntroLayout
