#pragma once

#include "Core/Modules/TavrinAction.h"

#include <optional>
#include <string>

// One short message shown by the notch. The text is shown as written.
struct ZodizNotice final {
    // A UUID in its text form.
    std::string id;
    std::string text;
    std::optional<TavrinNoticeAction> action;

    friend bool operator==(const ZodizNotice&, const ZodizNotice&) = default;
};
