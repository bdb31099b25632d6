#pragma once

#include <string>

// The machine's time zone as the calendars see it. ICU reads the host's zone
// once, at first use, and keeps it for the life of the process, so a zone
// set while the program runs (a trip, the desktop's date settings) would go
// unseen and days would keep starting at the old midnight. `refresh()` asks
// the host again; when it names another zone than the last answer, that
// zone becomes ICU's default, so every calendar made from then on
// (`TavrinCalendarModel::appCalendar()`) counts days in it, and the answer
// is true. A default chosen by hand (a test pinning its zone) stays until
// the host's own zone changes. Main thread only.
class HostTimeZone final {
public:
    HostTimeZone();

    bool refresh();
    // The IANA name the host gave last.
    const std::string& id() const { return id_; }

private:
    std::string id_;
};
