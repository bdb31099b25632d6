#pragma once

#include "Core/Architecture/JSONFileStore.h"
#include "Platform/StoredJSON.h"

#include <exception>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

// How a JSONFileStore turns its value into the file's text and back. The
// file that loads or saves a store includes this, beside the coders of the
// store's records.

template <class Value> std::optional<Value> JSONFileStore<Value>::loadSync() const {
    auto bytes = storage_.loadBytes();
    if (!bytes) {
        return std::nullopt;
    }
    if (!platform::jsonNestingWithin(*bytes)) {
        storage_.reportUndecodable("the text nests deeper than " +
                                   std::to_string(platform::kStoredJSONDepthLimit) + " levels");
        return std::nullopt;
    }
    try {
        auto parsed = nlohmann::json::parse(*bytes);
        return parsed.template get<Value>();
    } catch (const std::exception& e) {
        storage_.reportUndecodable(e.what());
        return std::nullopt;
    }
}

template <class Value>
JSONFileStorage::Encoder JSONFileStore<Value>::encoder(std::shared_ptr<const Value> value) const {
    return [value, formatting = formatting_]() -> platform::Expected<std::string> {
        const auto dump = [&formatting](const auto& j) -> platform::Expected<std::string> {
            if (auto problem = platform::jsonEncodingProblem(j)) {
                return platform::Error::withMessage(*problem);
            }
            return j.dump(formatting.prettyPrinted ? 2 : -1);
        };
        try {
            // nlohmann's plain object sorts its keys; the ordered one keeps
            // the coder's order, which is the file's.
            if (formatting.sortedKeys) {
                return dump(nlohmann::json(*value));
            }
            return dump(nlohmann::ordered_json(*value));
        } catch (const std::exception& e) {
            return platform::Error::withMessage(e.what());
        }
    };
}
