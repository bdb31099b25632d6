/*
 * Reads the build's information file into a map of text entries. ofBundle() finds the path, read()
 * loads the file up to the size limit, and parse() filters the entries; a failure in reading or
 * parsing ends in an empty dictionary, so callers need only handle a missing key.
 */
#include "Core/Architecture/TavrinInfoDictionary.h"

#include "Platform/Bundle.h"
#include "Platform/Files.h"

#include <nlohmann/json.hpp>

TavrinInfoDictionary TavrinInfoDictionary::parse(std::string_view json) {
    // No exceptions: a damaged file is just one without entries.
    const auto document = nlohmann::json::parse(json.begin(), json.end(), nullptr, false);
    // A failed parse yields a discarded value, which is no object either, so damaged text and a
    // top-level list such as [1, 2] both give no entries.
    if (!document.is_object()) {
        return {};
    }
    std::map<std::string, std::string, std::less<>> entries;
    for (const auto& [key, value] : document.items()) {
        if (value.is_string()) {
            entries.emplace(key, value.get<std::string>());
        }
    }
    return TavrinInfoDictionary(std::move(entries));
}

TavrinInfoDictionary TavrinInfoDictionary::read(const std::filesystem::path& file) {
    const auto bytes = platform::files::readFile(file, kSizeLimit);
    return bytes ? parse(*bytes) : TavrinInfoDictionary();
}

TavrinInfoDictionary TavrinInfoDictionary::ofBundle(const platform::Bundle& bundle) {
    return read(bundle.path() / kFileName);
}

std::optional<std::string> TavrinInfoDictionary::string(std::string_view key) const {
    if (auto it = entries_.find(key); it != entries_.end()) {
        return it->second;
    }
    return std::nullopt;
}
