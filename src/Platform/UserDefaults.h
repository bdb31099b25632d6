#pragma once

#include "Platform/Published.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

class DefaultsValue;
using DefaultsArray = std::vector<DefaultsValue>;
using DefaultsDictionary = std::map<std::string, DefaultsValue>;

struct DefaultsData {
    std::vector<std::uint8_t> bytes;
    friend bool operator==(const DefaultsData&, const DefaultsData&) = default;
};

struct DefaultsDate {
    double secondsSince2001 = 0;
    friend bool operator==(const DefaultsDate&, const DefaultsDate&) = default;
};

// One typed value of the user defaults.
class DefaultsValue final {
public:
    using Storage =
        std::variant<bool, std::int64_t, double, std::string, DefaultsData, DefaultsDate,
                     std::shared_ptr<const DefaultsArray>, std::shared_ptr<const DefaultsDictionary>>;

    DefaultsValue(bool v) : storage_(v) {}
    DefaultsValue(int v) : storage_(static_cast<std::int64_t>(v)) {}
    DefaultsValue(std::int64_t v) : storage_(v) {}
    DefaultsValue(double v) : storage_(v) {}
    DefaultsValue(std::string v) : storage_(std::move(v)) {}
    DefaultsValue(const char* v) : storage_(std::string(v)) {}
    DefaultsValue(DefaultsData v) : storage_(std::move(v)) {}
    DefaultsValue(DefaultsDate v) : storage_(v) {}
    DefaultsValue(DefaultsArray v) : storage_(std::make_shared<const DefaultsArray>(std::move(v))) {}
    DefaultsValue(DefaultsDictionary v)
        : storage_(std::make_shared<const DefaultsDictionary>(std::move(v))) {}

    const Storage& storage() const { return storage_; }

    const bool* asBool() const { return std::get_if<bool>(&storage_); }
    const std::int64_t* asInteger() const { return std::get_if<std::int64_t>(&storage_); }
    const double* asDouble() const { return std::get_if<double>(&storage_); }
    const std::string* asString() const { return std::get_if<std::string>(&storage_); }
    const DefaultsData* asData() const { return std::get_if<DefaultsData>(&storage_); }
    const DefaultsDate* asDate() const { return std::get_if<DefaultsDate>(&storage_); }
    const DefaultsArray* asArray() const;
    const DefaultsDictionary* asDictionary() const;

    friend bool operator==(const DefaultsValue& a, const DefaultsValue& b);

private:
    Storage storage_;
};

// A user-defaults domain (one suite). Handles for the same suite share their
// values. Called on any thread; writes are persisted before set() returns.
class UserDefaults {
public:
    virtual ~UserDefaults() = default;

    virtual const std::string& suiteName() const = 0;
    virtual std::optional<DefaultsValue> object(std::string_view key) const = 0;
    // False when the value was refused (a non-finite number) or could not be
    // persisted; the value is then still held for this run.
    virtual bool set(std::string_view key, DefaultsValue value) = 0;
    virtual void remove(std::string_view key) = 0;
    // Empties the named domain and removes what stored it.
    virtual void removePersistentDomain(std::string_view suiteName) = 0;
    // Told, on the writing thread, the key of every change of this suite.
    [[nodiscard]] virtual Subscription
    observeChanges(std::function<void(const std::string& key)> handler) = 0;

    // Typed reads with the usual conversions: a missing or unrelated value
    // reads as false / 0 / none.
    bool boolForKey(std::string_view key) const;
    std::int64_t integerForKey(std::string_view key) const;
    double doubleForKey(std::string_view key) const;
    std::optional<std::string> stringForKey(std::string_view key) const;
    std::optional<std::vector<std::uint8_t>> dataForKey(std::string_view key) const;
    std::optional<double> dateForKey(std::string_view key) const;
    std::optional<DefaultsArray> arrayForKey(std::string_view key) const;
    std::optional<std::vector<std::string>> stringArrayForKey(std::string_view key) const;
    std::optional<DefaultsDictionary> dictionaryForKey(std::string_view key) const;
    bool contains(std::string_view key) const { return object(key).has_value(); }
};

// Opens user-defaults domains: the application's standard one and named suites.
class UserDefaultsProvider {
public:
    virtual ~UserDefaultsProvider() = default;
    virtual std::shared_ptr<UserDefaults> standard() = 0;
    // None for a name that cannot name a suite (empty, or with a path separator).
    virtual std::shared_ptr<UserDefaults> suite(std::string_view name) = 0;
};

} // namespace platform
