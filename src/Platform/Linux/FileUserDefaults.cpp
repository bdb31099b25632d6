/*
 * Keeps user defaults in memory by suite and, when a folder is given, mirrors each suite to one
 * JSON file there. The provider hands out light handles; those for the same suite share one store
 * through the registry, which loads the file at the first opening. A write changes the map and
 * rewrites the whole file under the store's mutex, and observers are told after the mutex is
 * released. A file that cannot be decoded is moved aside rather than overwritten, and if that
 * fails the suite lives in memory only.
 */
#include "Platform/Linux/FileUserDefaults.h"

#include "Platform/Base64.h"
#include "Platform/Files.h"
#include "Platform/Identifiers.h"
#include "Platform/Logger.h"
#include "Platform/StoredJSON.h"
#include "Platform/Utf8.h"

#include <chrono>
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

// Seconds since the start of 2001. The system clock counts from 1970, hence the subtraction; an
// injected clock is used as it is.
double wallNow(const Clock* clock) {
    if (clock != nullptr) {
        return clock->now();
    }
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(now).count() - kSecondsFrom1970To2001;
}

// Levels are those of the file's text, its top object being level 1, so that
// whatever is written also passes the nesting bound of the load. `level` is
// the level of the container that will hold `v`. None beyond the bound: the
// coder recurses once per level and must not follow a value down the stack.
std::optional<json> toJson(const DefaultsValue& v, std::size_t level) {
    constexpr std::size_t kLimit = kStoredJSONDepthLimit;
    return std::visit(
        [level](const auto& x) -> std::optional<json> {
            using X = std::decay_t<decltype(x)>;
            // Data and dates are wrapped in an object with a single tagged key, since JSON has no
            // type for them. The wrapper is a container of its own and so costs one level.
            if constexpr (std::is_same_v<X, DefaultsData>) {
                return level + 1 <= kLimit ? std::optional<json>(json{{"$data", base64Encode(x.bytes)}})
                                           : std::nullopt;
            } else if constexpr (std::is_same_v<X, DefaultsDate>) {
                return level + 1 <= kLimit ? std::optional<json>(json{{"$date", x.secondsSince2001}})
                                           : std::nullopt;
            } else if constexpr (std::is_same_v<X, std::shared_ptr<const DefaultsArray>>) {
                if (level + 1 > kLimit) {
                    return std::nullopt;
                }
                json a = json::array();
                // The array sits at `level + 1`, and that is the level its items are coded with.
                // One item too deep rejects the whole value, never just a part of it.
                for (const auto& item : *x) {
                    auto j = toJson(item, level + 1);
                    if (!j) {
                        return std::nullopt;
                    }
                    a.push_back(std::move(*j));
                }
                return a;
            } else if constexpr (std::is_same_v<X, std::shared_ptr<const DefaultsDictionary>>) {
                // A dictionary costs two levels, the tagged wrapper and the object inside.
                // Directly in a suite, at level 1, the wrapper is at 2 and the entries' object at
                // 3, so the entries are coded with 3.
                if (level + 2 > kLimit) {
                    return std::nullopt;
                }
                json d = json::object();
                for (const auto& [k, item] : *x) {
                    auto j = toJson(item, level + 2);
                    if (!j) {
                        return std::nullopt;
                    }
                    d[k] = std::move(*j);
                }
                return json{{"$dictionary", std::move(d)}};
            } else {
                return json(x);
            }
        },
        v.storage());
}

// The reverse of `toJson`. A null, an untagged object or bad base64 gives none, and one such item
// makes every container around it fail as well. It sets no depth bound itself, so the caller must
// have checked the nesting.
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
        // The size test makes the tag exact: an object with further keys is not data. A user's own
        // dictionary with a "$data" key is not mistaken for it, because it is stored as
        // {"$dictionary": {"$data": ...}}.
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

} // namespace

namespace detail {

// One suite's values and file, shared by all handles on it. `mutex` guards the values and the two
// disk flags once the store is published; `changes` must be sent to without holding it.
struct DefaultsSuiteStore {
    std::string name;
    std::optional<fs::path> file;
    std::mutex mutex;
    // The transparent comparison allows lookups by string_view without building a string.
    std::map<std::string, DefaultsValue, std::less<>> values;
    Subject<std::string> changes;
    // Set when the file exists but could neither be read nor moved aside:
    // a save would replace the only copy, so this run keeps its changes in memory.
    bool keepOffDisk = false;
    // Limits the message about unsaved changes to one per run, as each later save would repeat it.
    bool toldOffDisk = false;

    // Fills `values` from the file, or leaves them empty. Takes no lock: it runs while the
    // registry is still creating the store, before another thread can reach it.
    void load(const Clock* clock) {
        if (!file) {
            return;
        }
        const auto fileName = file->filename().string();
        // A link is read and written through: a damaged file is its target, and the link stays.
        const auto resolved = files::writeTarget(*file);
        const fs::path target = resolved ? *resolved : *file;
        if (const auto swept = files::removeStaleTemporaries(*file); swept > 0) {
            defaultsLog().notice(
                "Eliminados %{public}ld archivos temporales de guardados interrumpidos de %{public}s",
                static_cast<long>(swept), fileName);
        }
        auto bytes = files::readFile(*file);
        if (!bytes) {
            const auto& failure = bytes.error();
            // No file yet is the normal first start, so nothing is logged and the first save
            // creates it.
            if (failure.kind == files::ReadFailure::NotFound) {
                return;
            }
            defaultsLog().error("No se pudieron leer las preferencias %{public}s: %{public}s", fileName,
                                failure.error.message);
            if (failure.kind == files::ReadFailure::Folder) {
                defaultsLog().error(
                    "Hay una carpeta en lugar de las preferencias %{public}s; se deja como está "
                    "y no se guardará encima",
                    fileName);
                keepOffDisk = true;
                return;
            }
            if (failure.kind == files::ReadFailure::NotRegularFile) {
                defaultsLog().error("Las preferencias %{public}s no son un archivo normal", fileName);
            }
            // Starting empty would let the next save replace the only copy.
            setAside(failure.kind == files::ReadFailure::NotRegularFile ? *file : target, clock);
            return;
        }
        // Decoded apart and moved over only when complete, so that a damaged file does not leave
        // half its keys in the suite.
        std::map<std::string, DefaultsValue, std::less<>> loaded;
        // The bound comes first: the parse and the decoder below recurse once per level.
        bool ok = jsonNestingWithin(*bytes);
        if (ok) {
            // Exceptions are turned off. Text that does not parse gives a discarded value, which
            // is not an object and so counts as damaged.
            json root = json::parse(*bytes, nullptr, false);
            ok = root.is_object();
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
        }
        if (ok) {
            values = std::move(loaded);
            return;
        }
        // Keep the damaged file for inspection; the suite starts empty.
        setAside(target, clock);
    }

    // `what` is the file or, through a link, the plain file it leads to, so
    // that the link itself stays for the next save.
    void setAside(const fs::path& what, const Clock* clock) {
        const auto fileName = file->filename().string();
        auto aside = files::setAside(what, wallNow(clock));
        if (!aside) {
            defaultsLog().error("Preferencias dañadas en %{public}s y no se pudieron apartar: %{public}s",
                                fileName, aside.error().message);
            // The unreadable file is still in place, so from here on `persist` must refuse to
            // write over it.
            keepOffDisk = true;
            return;
        }
        defaultsLog().error("Preferencias dañadas en %{public}s; apartadas como %{public}s", fileName,
                            aside->filename().string());
    }

    // Caller holds the mutex. False when the file could not be written.
    bool persist() {
        // A suite without a file lives in memory by design, and so counts as saved.
        if (!file) {
            return true;
        }
        const auto fileName = file->filename().string();
        if (keepOffDisk) {
            if (!toldOffDisk) {
                toldOffDisk = true;
                defaultsLog().error(
                    "No se guardan las preferencias %{public}s en esta sesión: lo que ocupa su "
                    "lugar no se pudo apartar",
                    fileName);
            }
            return false;
        }
        // The whole suite is written each time, not just the changed key. The text is built
        // completely before the file is touched, so a value that cannot be coded leaves the
        // previous file as it was.
        json root = json::object();
        for (const auto& [k, v] : values) {
            // Level 1 is the top object. `set` uses the same number, so what it accepts is
            // accepted here too.
            auto j = toJson(v, 1);
            if (!j) {
                defaultsLog().error(
                    "No se pudieron guardar las preferencias %{public}s: la clave %{public}s está "
                    "anidada en exceso",
                    fileName, k);
                return false;
            }
            root[k] = std::move(*j);
        }
        // Compact: indentation grows with nesting, many times the text itself.
        auto written = files::saveStoredFile(*file, root.dump());
        if (!written) {
            defaultsLog().error("No se pudieron guardar las preferencias %{public}s: %{public}s", fileName,
                                written.error().message);
            return false;
        }
        return true;
    }
};

// The open suites by name. Folder, standard name and clock are set by the provider's constructor
// before a suite is opened, and are only read afterwards.
struct DefaultsRegistry {
    std::optional<fs::path> folder;
    std::string standardName;
    const Clock* clock = nullptr;
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<DefaultsSuiteStore>, std::less<>> stores;

    std::shared_ptr<DefaultsSuiteStore> open(std::string_view name) {
        // Held through the load as well, so two threads asking for the same new suite get one
        // store and the file is read once. Two stores on one file would overwrite each other's
        // changes.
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

// A handle with no state of its own. It shares ownership of the registry and the store, so it
// remains usable after the provider is gone.
class FileUserDefaults final : public UserDefaults {
public:
    FileUserDefaults(std::shared_ptr<detail::DefaultsRegistry> registry,
                     std::shared_ptr<detail::DefaultsSuiteStore> store)
        : registry_(std::move(registry)), store_(std::move(store)) {}

    const std::string& suiteName() const override { return store_->name; }

    std::optional<DefaultsValue> object(std::string_view key) const override {
        std::lock_guard lock(store_->mutex);
        if (auto it = store_->values.find(key); it != store_->values.end()) {
            // Returns a copy made under the mutex, so it stays valid when another thread replaces
            // or removes the entry.
            return it->second;
        }
        return std::nullopt;
    }

    // Checks key and value first, and a refused one changes nothing and notifies nobody. Once
    // accepted, the value is kept in memory and announced even if saving fails; false then means
    // that it may not survive this run.
    bool set(std::string_view key, DefaultsValue value) override {
        if (!isValidUtf8(key)) {
            defaultsLog().error("Clave que no es UTF-8 rechazada en %{public}s", store_->name);
            return false;
        }
        // Coded before it is kept: the coder stops at the nesting bound, and
        // what it builds shows anything JSON cannot carry.
        const auto coded = toJson(value, 1);
        if (!coded) {
            defaultsLog().error("Valor anidado en exceso rechazado para la clave %{public}s",
                                std::string(key));
            return false;
        }
        if (auto problem = jsonEncodingProblem(*coded)) {
            defaultsLog().error("Valor rechazado para la clave %{public}s: %{public}s", std::string(key),
                                *problem);
            return false;
        }
        bool persisted = false;
        {
            std::lock_guard lock(store_->mutex);
            store_->values.insert_or_assign(std::string(key), std::move(value));
            persisted = store_->persist();
        }
        // Sent after the mutex is released, because a handler may well read the suite again and
        // would otherwise deadlock on it. Setting an equal value is announced too.
        store_->changes.send(std::string(key));
        return persisted;
    }

    // A key that is not there causes neither a write nor a notification. A failed save is only
    // logged, and the key is still gone from memory.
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

    // Empties any suite by name, not just the one of this handle. An invalid name is ignored.
    void removePersistentDomain(std::string_view suiteName) override {
        if (!FileUserDefaultsProvider::isValidSuiteName(suiteName)) {
            return;
        }
        // Opening loads the suite if need be, so the keys to announce are known. Handles already
        // open on it share this store and see it empty at once.
        auto target = registry_->open(suiteName);
        std::vector<std::string> keys;
        {
            std::lock_guard lock(target->mutex);
            // The keys are copied because the map is cleared before they are announced.
            for (const auto& [k, v] : target->values) {
                keys.push_back(k);
            }
            target->values.clear();
            // A folder in the file's place is not ours to remove, even when empty.
            std::error_code ec;
            // symlink_status looks at the entry itself, so a link to a folder is not taken for
            // one, and removing a link leaves its target alone. Errors land in `ec` instead of
            // being thrown.
            if (target->file && fs::symlink_status(*target->file, ec).type() != fs::file_type::directory) {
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

// No folder means that suites are kept in memory only. The clock is not owned and must outlive the
// registry, which handles can keep alive beyond the provider; null selects the system clock.
FileUserDefaultsProvider::FileUserDefaultsProvider(std::optional<fs::path> folder,
                                                   std::string standardSuiteName, const Clock* clock)
    : registry_(std::make_shared<detail::DefaultsRegistry>()) {
    registry_->folder = std::move(folder);
    registry_->standardName = std::move(standardSuiteName);
    registry_->clock = clock;
}

FileUserDefaultsProvider::~FileUserDefaultsProvider() = default;

// The name becomes a file name, so only ASCII letters, digits, dots, dashes and underscores pass.
// Without slashes or a leading dot it cannot lead out of the folder or make a hidden file:
// "com.app-1" passes, "../x" and "a/b" do not. At most 200 bytes leaves room for ".json" within
// the usual limit of 255.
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
    // Goes through the same check as other suites, so an invalid standard name gives null here.
    return suite(registry_->standardName);
}

std::shared_ptr<UserDefaults> FileUserDefaultsProvider::suite(std::string_view name) {
    if (!isValidSuiteName(name)) {
        return nullptr;
    }
    // Each call makes a new handle, but those of one name share their values and notifications.
    return std::make_shared<FileUserDefaults>(registry_, registry_->open(name));
}

} // namespace platform
