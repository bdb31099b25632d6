/*
 * Builds the sample that a connection's preview draws. The make function turns the preview's width
 * into a notice width, picks the case for the connection and fills the mock through one of two
 * helpers, each of which fixes its own height and corner radius. Texts are looked up and sample
 * amounts formatted during the call, so a finished mock keeps the language it was made in.
 */
#include "Features/MainWindow/Connections/HubConnectionMock.h"

#include "Core/Localization/Loc.h"
#include "Core/Localization/LocalizationManager.h"
#include "Shared/Utilities/TavrinByteFormat.h"

#include <algorithm>

namespace {

std::string bytes(std::int64_t count) {
    return TavrinByteFormat::string(count, LocalizationManager::appLocale());
}

HubConnectionMock notice(double width, std::string text,
                         std::optional<TavrinNoticeAction> action = std::nullopt) {
    HubConnectionMock mock;
    mock.kind = HubConnectionMock::Kind::notice;
    mock.width = width;
    mock.height = 46;
    mock.radius = 16;
    mock.text = std::move(text);
    mock.action = action;
    return mock;
}

HubConnectionMock pill(double width, std::string text, std::string symbol) {
    HubConnectionMock mock;
    mock.kind = HubConnectionMock::Kind::pill;
    mock.width = width;
    mock.height = 32;
    mock.radius = 14;
    mock.text = std::move(text);
    mock.symbol = std::move(symbol);
    return mock;
}

} // namespace

// Zero is applied last, so a narrow preview gives 0 rather than a negative width: 300 gives 280,
// 400 gives 316, 10 gives 0.
double HubConnectionMock::noticeWidth(double previewWidth) {
    return std::max(0.0, std::min(previewWidth - 20, 316.0));
}

HubConnectionMock HubConnectionMock::make(TavrinConnectionID connection, double previewWidth) {
    const double w = noticeWidth(previewWidth);
    switch (connection) {
    case TavrinConnectionID::resourceAlert:
        return notice(w, loc("connection.notice.cpu"));
    case TavrinConnectionID::cleanupSummary:
        return notice(w, loc("connection.notice.cleanup", bytes(1'300'000'000)),
                      TavrinNoticeAction::openTrash);
    case TavrinConnectionID::diskLowSuggestion:
        return notice(w, loc("connection.notice.diskLow", bytes(9'800'000'000)));
    case TavrinConnectionID::focusQuiet:
        // A sample clock reading, the same in every language.
        return pill(150, "24:12", {});
    case TavrinConnectionID::celebration:
        return notice(w, loc("connection.notice.focusDone"));
    case TavrinConnectionID::breakMusic:
        // Narrower than a notice by 16 and again kept from going negative: a preview of 300 gives
        // 264.
        return pill(std::max(0.0, w - 16), loc("connections.preview.breakMusic"), "pause.fill");
    }
    // Reached only by a value outside the cases above; the mock then has no text.
    return notice(w, {});
}
