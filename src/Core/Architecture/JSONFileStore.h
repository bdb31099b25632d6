#pragma once

#include "Platform/Background.h"
#include "Platform/Clock.h"
#include "Platform/Expected.h"
#include "Platform/Files.h"
#include "Platform/RunLoop.h"
#include "Platform/StoredJSON.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

// How the JSON text of a store is laid out. Keys come in the order the
// record's coder writes them unless the owner asks for them sorted.
struct JSONOutputFormatting {
    bool prettyPrinted = false;
    bool sortedKeys = false;
};

// The untyped half of JSONFileStore: file access, ordered writes and the
// set-aside of damaged files. Not used on its own.
class JSONFileStorage final {
public:
    // Tickets and the lock that serialises every write of one store.
    struct WriteOrder {
        std::mutex lock;
        std::uint64_t lastTicket = 0;
        std::uint64_t lastWritten = 0;
    };
    using Encoder = std::function<platform::Expected<std::string>()>;

    JSONFileStorage(std::filesystem::path fileURL, platform::Background& background,
                    platform::RunLoop& runLoop, const platform::Clock& clock);

    const std::filesystem::path& fileURL() const { return fileURL_; }

    // The file's bytes; none when it is missing, and none after setting aside
    // a file that exists but cannot be read.
    std::optional<std::string> loadBytes() const;
    // Logs the decoding error and keeps the file under its set-aside name.
    void reportUndecodable(const std::string& reason) const;

    void save(Encoder encode, std::function<void(bool)> done);
    bool saveSync(const Encoder& encode);
    // Deletes the file in the background, in order with the saves: one
    // asked for earlier never brings it back.
    void remove();

private:
    struct SaveTask {
        std::atomic<bool> cancelled{false};
    };

    static bool write(const Encoder& encode, const std::filesystem::path& file, WriteOrder& order,
                      std::uint64_t ticket, const SaveTask* task);
    static platform::Expected<void> writeData(const Encoder& encode, const std::filesystem::path& file,
                                              const SaveTask* task);
    void handleCorruptFile() const;

    std::filesystem::path fileURL_;
    platform::Background& background_;
    platform::RunLoop& runLoop_;
    const platform::Clock& clock_;
    std::shared_ptr<WriteOrder> writeOrder_ = std::make_shared<WriteOrder>();
    std::shared_ptr<SaveTask> activeSaveTask_;
};

// One value (in practice a list of records) kept in one JSON file of the data
// folder. Saves are ordered: a newer value is never overwritten by an older
// one that finishes later; the file is replaced atomically and kept 0600; a
// file that no longer decodes is moved aside, never deleted.
//
// `Value` is coded through nlohmann's to_json/from_json. Dates are numbers of
// seconds since 2001 and byte data Base64 text, as the coders of each record
// write them. load/loadSync/saveSync run on the caller's thread; save writes
// in the background and calls `done` on the main run loop.
//
// The coding lives in JSONFileStoreCoding.h, which only the file that loads
// and saves includes: a store is a member of services that most of the
// program includes, and those need not parse the whole JSON library.
template <class Value> class JSONFileStore final {
public:
    JSONFileStore(std::filesystem::path fileURL, JSONOutputFormatting formatting,
                  platform::Background& background, platform::RunLoop& runLoop, const platform::Clock& clock)
        : formatting_(formatting), storage_(std::move(fileURL), background, runLoop, clock) {}

    const std::filesystem::path& fileURL() const { return storage_.fileURL(); }

    std::optional<Value> load() const { return loadSync(); }

    std::optional<Value> loadSync() const;

    void save(Value value, std::function<void(bool)> done = {}) {
        storage_.save(encoder(std::make_shared<const Value>(std::move(value))), std::move(done));
    }

    bool saveSync(const Value& value) {
        return storage_.saveSync(encoder(std::make_shared<const Value>(value)));
    }

private:
    JSONFileStorage::Encoder encoder(std::shared_ptr<const Value> value) const;

    JSONOutputFormatting formatting_;
    JSONFileStorage storage_;
};
