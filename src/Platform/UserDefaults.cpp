/*
 * Turns stored values into the types callers ask for. Each typed read fetches the value through
 * the virtual object() and keeps it in a local, because the pointers from the accessors point into
 * it. Bool, integer and double reads convert among one another and parse strings; the other reads
 * accept only their own type, so a stored integer 5 read by stringForKey() gives none. Equality
 * compares arrays and dictionaries by content.
 */
#include "Platform/UserDefaults.h"

#include <cmath>
#include <cstdlib>

namespace platform {

const DefaultsArray* DefaultsValue::asArray() const {
    const auto* p = std::get_if<std::shared_ptr<const DefaultsArray>>(&storage_);
    return p != nullptr ? p->get() : nullptr;
}

const DefaultsDictionary* DefaultsValue::asDictionary() const {
    const auto* p = std::get_if<std::shared_ptr<const DefaultsDictionary>>(&storage_);
    return p != nullptr ? p->get() : nullptr;
}

bool operator==(const DefaultsValue& a, const DefaultsValue& b) {
    // The types must agree first, so integer 1 and double 1.0 differ. This also ensures that b
    // holds the same kind of container when it is dereferenced below.
    if (a.storage_.index() != b.storage_.index()) {
        return false;
    }
    // Containers sit behind a shared_ptr, whose own == compares addresses, so two arrays built
    // separately from equal items would differ without this step. Nested values recurse through
    // this operator.
    if (const auto* x = a.asArray()) {
        return *x == *b.asArray();
    }
    if (const auto* x = a.asDictionary()) {
        return *x == *b.asDictionary();
    }
    return a.storage_ == b.storage_;
}

bool UserDefaults::boolForKey(std::string_view key) const {
    const auto v = object(key);
    if (!v) {
        return false;
    }
    if (const auto* b = v->asBool()) {
        return *b;
    }
    if (const auto* i = v->asInteger()) {
        return *i != 0;
    }
    if (const auto* d = v->asDouble()) {
        return *d != 0;
    }
    if (const auto* s = v->asString()) {
        // Beyond the four words a string counts by its leading number: "2x" gives 2 and reads
        // true, "0" and "on" give 0 and read false.
        return *s == "YES" || *s == "yes" || *s == "true" || *s == "TRUE" || std::atoi(s->c_str()) != 0;
    }
    return false;
}

std::int64_t UserDefaults::integerForKey(std::string_view key) const {
    const auto v = object(key);
    if (!v) {
        return 0;
    }
    if (const auto* i = v->asInteger()) {
        return *i;
    }
    if (const auto* b = v->asBool()) {
        return *b ? 1 : 0;
    }
    if (const auto* d = v->asDouble()) {
        // Truncates toward zero, 3.9 to 3 and -3.9 to -3; infinity and NaN have no integer value
        // and read as 0.
        return std::isfinite(*d) ? static_cast<std::int64_t>(*d) : 0;
    }
    if (const auto* s = v->asString()) {
        // Parses the leading number: "12px" gives 12, "px" gives 0.
        return std::atoll(s->c_str());
    }
    return 0;
}

double UserDefaults::doubleForKey(std::string_view key) const {
    const auto v = object(key);
    if (!v) {
        return 0;
    }
    if (const auto* d = v->asDouble()) {
        return *d;
    }
    if (const auto* i = v->asInteger()) {
        return static_cast<double>(*i);
    }
    if (const auto* b = v->asBool()) {
        return *b ? 1 : 0;
    }
    if (const auto* s = v->asString()) {
        return std::atof(s->c_str());
    }
    return 0;
}

std::optional<std::string> UserDefaults::stringForKey(std::string_view key) const {
    const auto v = object(key);
    if (!v) {
        return std::nullopt;
    }
    if (const auto* s = v->asString()) {
        return *s;
    }
    return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> UserDefaults::dataForKey(std::string_view key) const {
    const auto v = object(key);
    if (!v) {
        return std::nullopt;
    }
    if (const auto* d = v->asData()) {
        return d->bytes;
    }
    return std::nullopt;
}

std::optional<double> UserDefaults::dateForKey(std::string_view key) const {
    const auto v = object(key);
    if (!v) {
        return std::nullopt;
    }
    if (const auto* d = v->asDate()) {
        return d->secondsSince2001;
    }
    return std::nullopt;
}

std::optional<DefaultsArray> UserDefaults::arrayForKey(std::string_view key) const {
    const auto v = object(key);
    if (!v) {
        return std::nullopt;
    }
    if (const auto* a = v->asArray()) {
        // Copies the outer array; arrays and dictionaries nested in it stay shared, being held by
        // pointers to const.
        return *a;
    }
    return std::nullopt;
}

std::optional<std::vector<std::string>> UserDefaults::stringArrayForKey(std::string_view key) const {
    const auto a = arrayForKey(key);
    if (!a) {
        return std::nullopt;
    }
    std::vector<std::string> out;
    for (const auto& item : *a) {
        const auto* s = item.asString();
        if (s == nullptr) {
            // One item of another type voids the whole result rather than being dropped; an empty
            // array still gives an empty list, not none.
            return std::nullopt;
        }
        out.push_back(*s);
    }
    return out;
}

std::optional<DefaultsDictionary> UserDefaults::dictionaryForKey(std::string_view key) const {
    const auto v = object(key);
    if (!v) {
        return std::nullopt;
    }
    if (const auto* d = v->asDictionary()) {
        return *d;
    }
    return std::nullopt;
}

} // namespace platform
