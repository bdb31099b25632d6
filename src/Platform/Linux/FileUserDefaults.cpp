#include "Platform/Linux/FileUserDefaults.h"

#include "Platform/Base64.h"
#include "Platform/Files.h"
#include "Platform/Identifiers.h"
#include "Platform/Logger.h"

#include <chrono>
#include <cmath>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>

namespace platform {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

const Logger& defaultsLog() {
    static const Logger logger("com.tavrin.zodiz", "Settings");
    return logger;
}

double wallNow(const Clock* clock) {
    if (clock != nullptr) {
        return clock->now();
    }
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(now).count() - kSecondsFrom1970To2001;
}

json toJson(const DefaultsValue& v) {
    return std::visit(
        [](const auto& x) -> json {
            using X = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<X, DefaultsData>) {
                return json{{"$data", base64Encode(x.bytes)}};
            } else if constexpr (std::is_same_v<X, DefaultsDate>) {
                return json{{"$date", x.secondsSince2001}};
            } else if constexpr (std::is_same_v<X, std::shared_ptr<const DefaultsArray>>) {
                json a = json::array();
                for (const auto& item : *x) {
                    a.push_back(toJson(item));
                }
                return a;
            } else if constexpr (std::is_same_v<X, std::shared_ptr<const DefaultsDictionary>>) {
                json d = json::object();
                for (const auto& [k, item] : *x) {
                    d[k] = toJson(item);
                }
                return json{{"$dictionary", d}};
            } else {
                return json(x);
            }
        },
        v.storage());
}

std::optional<DefaultsValue> fromJson(const json& j) {
    switch (j.type()) {
    case json::value_t::boolean:
        return DefaultsValue(j.get<bool>());
    case json::value_t::number_integer:
        return DefaultsValue(j.get<std::int64_t>());
    case json::value_t::number_unsigned:
        return DefaultsValue(static_cast<std::int64_t>(j.get<std::uint64_t>()));
    case json::value_t::number_float:
        return DefaultsValue(j.get<double>());
    case json::value_t::string:
        return DefaultsValue(j.get<std::string>());
    case json::value_t::array: {
        DefaultsArray a;
        for (const auto& item : j) {
            auto v = fromJson(item);
            if (!v) {
                return std::nullopt;
            }
            a.push_back(std::move(*v));
        }
        return DefaultsValue(std::move(a));
    }
    case json::value_t::object: {
        if (j.size() == 1 && j.contains("$data") && j["$data"].is_string()) {
            auto bytes = base64Decode(j["$data"].get<std::string>());
            if (!bytes) {
                return std::nullopt;
            }
            return DefaultsValue(DefaultsData{std::move(*bytes)});
        }
        if (j.size() == 1 && j.contains("$date") && j["$date"].is_number()) {
            return DefaultsValue(DefaultsDate{j["$date"].get<double>()});
        }
        if (j.size() == 1 && j.contains("$dictionary") && j["$dictionary"].is_object()) {
            DefaultsDictionary d;
            for (const auto& [k, item] : j["$dictionary"].items()) {
                auto v = fromJson(item);
                if (!v) {
                    return std::nullopt;
                }
                d.emplace(k, std::move(*v));
            }
            return DefaultsValue(std::move(d));
        }
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

bool containsNonFinite(const DefaultsValue& v) {
    if (const auto* d = v.asDouble()) {
        return !std::isfinite(*d);
    }
    if (const auto* d = v.asDate()) {
        return !std::isfinite(d->secondsSince2001);
    }
    if (const auto* a = v.asArray()) {
        for (const auto& item : *a) {
            if (containsNonFinite(item)) {
                return true;
            }
        }
    }
    if (const auto* d = v.asDictionary()) {
        for (const auto& [k, item] : *d) {
            if (containsNonFinite(item)) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

namespace detail {

struct DefaultsSuiteStore {
    std::string name;
    std::optional<fs::path> file;
    std::mutex mutex;
    std::map<std::string, DefaultsValue, std::less<>> values;
    Subject<std::string> changes;

    void load(const Clock* clock) {
        if (!file) {
            return;
        }
        auto bytes = files::readFile(*file);
        if (!bytes) {
            if (bytes.error().kind != files::ReadFailure::NotFound) {
                defaultsLog().error("No se pudieron leer las preferencias %{public}s: %{public}s",
                                    file->filename().string(), bytes.error().error.message);
            }
            return;
        }
        json root = json::parse(*bytes, nullptr, false);
        bool ok = root.is_object();
        std::map<std::string, DefaultsValue, std::less<>> loaded;
        if (ok) {
            for (const auto& [k, item] : root.items()) {
                auto v = fromJson(item);
                if (!v) {
                    ok = false;
                    break;
                }
                loaded.emplace(k, std::move(*v));
            }
        }
        if (ok) {
            values = std::move(loaded);
            return;
        }
        // Keep the damaged file for inspection; the suite starts empty.
        const auto aside =
            file->parent_path() / (file->filename().string() + ".corrupt-" + setAsideStamp(wallNow(clock)));
        std::error_code ec;
        fs::rename(*file, aside, ec);
        if (ec) {
            defaultsLog().error("Preferencias dañadas en %{public}s y no se pudieron apartar: %{public}s",
                                file->filename().string(), ec.message());
        } else {
            defaultsLog().error("Preferencias dañadas en %{public}s; apartadas como %{public}s",
                                file->filename().string(), aside.filename().string());
        }
    }

    // Caller holds the mutex. False when the file could not be written.
    bool persist() {
        if (!file) {
            return true;
        }
        json root = json::object();
        for (const auto& [k, v] : values) {
            root[k] = toJson(v);
        }
        std::error_code ec;
        fs::create_directories(file->parent_path(), ec);
        files::setPermissions(file->parent_path(), 0700);
        auto written = files::writeFileAtomically(*file, root.dump(2), 0600);
        if (!written) {
            defaultsLog().error("No se pudieron guardar las preferencias %{public}s: %{public}s",
                                file->filename().string(), written.error().message);
            return false;
        }
        return true;
    }
};

struct DefaultsRegistry {
    std::optional<fs::path> folder;
    std::string standardName;
    const Clock* clock = nullptr;
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<DefaultsSuiteStore>, std::less<>> stores;

    std::shared_ptr<DefaultsSuiteStore> open(std::string_view name) {
        std::lock_guard lock(mutex);
        if (auto it = stores.find(name); it != stores.end()) {
            return it->second;
        }
        auto store = std::make_shared<DefaultsSuiteStore>();
        store->name = std::string(name);
        if (folder) {
            store->file = *folder / (std::string(name) + ".json");
        }
        store->load(clock);
        stores.emplace(std::string(name), store);
        return store;
    }
};

} // namespace detail

namespace {

class FileUserDefaults final : public UserDefaults {
public:
    FileUserDefaults(std::shared_ptr<detail::DefaultsRegistry> registry,
                     std::shared_ptr<detail::DefaultsSuiteStore> store)
        : registry_(std::move(registry)), store_(std::move(store)) {}

    const std::string& suiteName() const override { return store_->name; }

    std::optional<DefaultsValue> object(std::string_view key) const override {
        std::lock_guard lock(store_->mutex);
        if (auto it = store_->values.find(key); it != store_->values.end()) {
            return it->second;
        }
        return std::nullopt;
    }

    bool set(std::string_view key, DefaultsValue value) override {
        if (containsNonFinite(value)) {
            defaultsLog().error("Valor no finito rechazado para la clave %{public}s", std::string(key));
            return false;
        }
        bool persisted = false;
        {
            std::lock_guard lock(store_->mutex);
            store_->values.insert_or_assign(std::string(key), std::move(value));
            persisted = store_->persist();
        }
        store_->changes.send(std::string(key));
        return persisted;
    }

    void remove(std::string_view key) override {
        bool removed = false;
        {
            std::lock_guard lock(store_->mutex);
            if (auto it = store_->values.find(key); it != store_->values.end()) {
                store_->values.erase(it);
                store_->persist();
                removed = true;
            }
        }
        if (removed) {
            store_->changes.send(std::string(key));
        }
    }

    void removePersistentDomain(std::string_view suiteName) override {
        if (!FileUserDefaultsProvider::isValidSuiteName(suiteName)) {
            return;
        }
        auto target = registry_->open(suiteName);
        std::vector<std::string> keys;
        {
            std::lock_guard lock(target->mutex);
            for (const auto& [k, v] : target->values) {
                keys.push_back(k);
            }
            target->values.clear();
            if (target->file) {
                std::error_code ec;
                fs::remove(*target->file, ec);
            }
        }
        for (const auto& k : keys) {
            target->changes.send(k);
        }
    }

    Subscription observeChanges(std::function<void(const std::string& key)> handler) override {
        return store_->changes.subscribe(std::move(handler));
    }

private:
    std::shared_ptr<detail::DefaultsRegistry> registry_;
    std::shared_ptr<detail::DefaultsSuiteStore> store_;
};

} // namespace

FileUserDefaultsProvider::FileUserDefaultsProvider(std::optional<fs::path> folder,
                                                   std::string standardSuiteName, const Clock* clock)
    : registry_(std::make_shared<detail::DefaultsRegistry>()) {
    registry_->folder = std::move(folder);
    registry_->standardName = std::move(standardSuiteName);
    registry_->clock = clock;
}

FileUserDefaultsProvider::~FileUserDefaultsProvider() = default;

bool FileUserDefaultsProvider::isValidSuiteName(std::string_view name) {
    if (name.empty() || name.size() > 200 || name == "." || name == ".." || name.front() == '.') {
        return false;
    }
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '.' || c == '-' || c == '_';
        if (!ok) {
            return false;
        }
    }
    return true;
}

std::shared_ptr<UserDefaults> FileUserDefaultsProvider::standard() {
    return suite(registry_->standardName);
}

std::shared_ptr<UserDefaults> FileUserDefaultsProvider::suite(std::string_view name) {
    if (!isValidSuiteName(name)) {
        return nullptr;
    }
    return std::make_shared<FileUserDefaults>(registry_, registry_->open(name));
}

} // namespace platform
