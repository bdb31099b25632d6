#pragma once

#include "Core/Modules/TavrinAction.h"
#include "Core/Modules/TavrinConnectionID.h"

#include <optional>
#include <string>

// The sample of a connection's effect that its preview draws in a small
// notch: a notice (text, maybe an action) or a pill (text, maybe a symbol),
// and the notch's size. Texts in the current language; any thread.
struct HubConnectionMock final {
    enum class Kind { notice, pill };

    Kind kind = Kind::notice;
    double width = 0;
    double height = 0;
    double radius = 0;
    std::string text;
    std::optional<TavrinNoticeAction> action;
    // A pill's symbol; a pill without one shows an accent dot.
    std::string symbol;

    // The mock for `connection` in a preview granted `previewWidth`.
    static HubConnectionMock make(TavrinConnectionID connection, double previewWidth);
    // The widest a notice mock gets: the preview's width less its margins,
    // at most 316.
    static double noticeWidth(double previewWidth);
};
