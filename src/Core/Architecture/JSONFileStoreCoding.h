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
    return [value, pretty = formatting_.prettyPrinted]() -> platform::Expected<std::string> {
        try {
            const nlohmann::json j = *value;
            if (auto problem = platform::jsonEncodingProblem(j)) {
                return platform::Error::withMessage(*problem);
            }
            return j.dump(pretty ? 2 : -1);
        } catch (const std::exception& e) {
            return platform::Error::withMessage(e.what());
        }
    };
}
