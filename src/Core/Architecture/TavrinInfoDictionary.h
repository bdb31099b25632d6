#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform {
class Bundle;
}

// The application's information entries (version, build, identifier), which
// the build writes as "Info.json" into the resource bundle. Only text entries
// are kept: a number or a list under a key reads as no entry, and a missing,
// oversized or damaged file reads as no entries at all, so its users fall
// back to their defaults. An immutable value; any thread.
class TavrinInfoDictionary final {
public:
    static constexpr const char* kFileName = "Info.json";
    // A few keys; far more than this is not our file.
    static constexpr std::size_t kSizeLimit = 64u * 1024u;

    TavrinInfoDictionary() = default;
    explicit TavrinInfoDictionary(std::map<std::string, std::string, std::less<>> entries)
        : entries_(std::move(entries)) {}

    // The text entries of a JSON object; empty for anything else.
    static TavrinInfoDictionary parse(std::string_view json);
    static TavrinInfoDictionary read(const std::filesystem::path& file);
    // The bundle's own "Info.json".
    static TavrinInfoDictionary ofBundle(const platform::Bundle& bundle);

    std::optional<std::string> string(std::string_view key) const;
    bool empty() const { return entries_.empty(); }

private:
    std::map<std::string, std::string, std::less<>> entries_;
};
