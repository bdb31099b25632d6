/*
 * Remembers the last zone name the host gave and replaces ICU's default only when a later answer
 * differs.
 */
#include "Features/Focus/Services/HostTimeZone.h"

#include "Core/Architecture/TavrinLog.h"

#include <memory>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

namespace {

std::string idOf(const icu::TimeZone& zone) {
    icu::UnicodeString id;
    zone.getID(id);
    std::string text;
    id.toUTF8String(text);
    return text;
}

} // namespace

HostTimeZone::HostTimeZone() {
    // Only the name is taken; ICU's default is left alone until `refresh()` sees a change.
    const std::unique_ptr<icu::TimeZone> host(icu::TimeZone::detectHostTimeZone());
    if (host) {
        id_ = idOf(*host);
    }
}

bool HostTimeZone::refresh() {
    std::unique_ptr<icu::TimeZone> host(icu::TimeZone::detectHostTimeZone());
    if (!host) {
        return false;
    }
    const std::string id = idOf(*host);
    // A host that cannot say (no TZ, no readable /etc/localtime) changes nothing.
    if (id == id_ || id == "Etc/Unknown") {
        return false;
    }
    TavrinLog::pomodoro().info("Zona horaria del sistema cambiada de %{public}s a %{public}s", id_, id);
    id_ = id;
    // `adoptDefault` takes ownership, hence `release()`: keeping the pointer here would delete the
    // zone twice.
    icu::TimeZone::adoptDefault(host.release());
    return true;
}
