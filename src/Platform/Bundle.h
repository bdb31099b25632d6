#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

using StringsTable = std::map<std::string, std::string, std::less<>>;

// A malformed entry of a string table: the line it starts on (from 1) and
// what was wrong, in words for a log line.
struct StringsTableProblem {
    std::size_t line = 0;
    std::string message;

    friend bool operator==(const StringsTableProblem&, const StringsTableProblem&) = default;
};

struct ParsedStringsTable {
    StringsTable entries;
    std::vector<StringsTableProblem> problems;
};

// Parses the `.strings` text format: `"key" = "value";` entries with C and
// C++ comments and the escapes \" \\ \n \t \r \0 and \Uxxxx. A malformed
// entry is skipped and reported; reading goes on after the next ';' or line
// break, so the entries around it are kept.
ParsedStringsTable parseStringsTable(std::string_view text);

// A folder-shaped resource bundle: resources, and string tables either its
// own (a language folder such as en.lproj opened as a bundle) or per
// localization (the `xx.lproj` folders inside it). Immutable once opened, so
// any thread may read it.
class Bundle final {
public:
    // The language the texts were first written in; used when no preferred
    // language has a localization.
    static constexpr const char* kDevelopmentLanguage = "es";

    // None when the path is not a folder. Tables are read at once.
    static std::shared_ptr<const Bundle> open(const std::filesystem::path& folder);

    const std::filesystem::path& path() const { return path_; }
    // The localizations present, e.g. {"en", "es"}.
    std::vector<std::string> localizations() const;
    // The `name.type` resource inside the bundle when it exists.
    std::optional<std::filesystem::path> resource(std::string_view name, std::string_view type) const;
    // The bundle's own default table ("Localizable.strings" at its top).
    std::optional<std::string> ownString(std::string_view key) const;
    // The localization this bundle picks for the preferred languages: the first
    // whose language matches, else the development language, else any.
    std::optional<std::string>
    preferredLocalization(const std::vector<std::string>& preferredLanguages) const;
    // Lookup in the default table of the localization picked as above.
    std::optional<std::string> localizedString(std::string_view key,
                                               const std::vector<std::string>& preferredLanguages) const;

private:
    explicit Bundle(std::filesystem::path path) : path_(std::move(path)) {}
    std::filesystem::path path_;
    StringsTable own_;
    std::map<std::string, StringsTable, std::less<>> perLocalization_;
};

} // namespace platform
