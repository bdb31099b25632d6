/*
 * Reads `.strings` tables into maps and answers text lookups from them. Opening a bundle loads the
 * folder's own table and one for each `.lproj` folder inside it, all through the same loader,
 * which logs what is wrong and keeps what could be read. Parsing is a single forward pass in which
 * a malformed entry is reported and the reader then moves to a point where the next can begin.
 * Lookups first pick one localization from the preferred languages and then search that table
 * alone. Nothing changes the maps once the bundle has been handed out.
 */
#include "Platform/Bundle.h"

#include "Platform/Files.h"
#include "Platform/Hex.h"
#include "Platform/Logger.h"

#include <algorithm>
#include <cctype>

namespace platform {

namespace fs = std::filesystem;

namespace {

const Logger& bundleLog() {
    static const Logger logger("com.tavrin.zodiz", "Localization");
    return logger;
}

// Encodes one code point as UTF-8 by its size: 0xE9 falls in the two-byte range and becomes C3 A9.
void appendUtf8(std::string& out, unsigned cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// A cursor over text it does not own, so the text must outlive the parser. `i_` is the next unread
// byte and can end up one past the end after a trailing backslash, which is why bounds are tested
// with `<` and `>=` rather than equality.
class StringsParser {
public:
    explicit StringsParser(std::string_view text) : s_(text) {
        // A UTF-8 byte order mark would otherwise be taken for the start of a malformed first key.
        if (s_.starts_with("\xEF\xBB\xBF")) {
            s_.remove_prefix(3);
        }
    }

    // Each turn either stores an entry or records a problem and skips ahead. The skip consumes at
    // least one byte unless the text is already used up, so the loop ends whatever the input is.
    // Empty text gives no entries and no problems.
    ParsedStringsTable parse() {
        ParsedStringsTable out;
        while (true) {
            if (!skipSpace()) {
                out.problems.push_back(unclosedComment());
                return out;
            }
            if (i_ >= s_.size()) {
                return out;
            }
            if (auto problem = entry(out.entries)) {
                out.problems.push_back(std::move(*problem));
                resynchronize();
            }
        }
    }

private:
    // Reads one `"key" = "value";` entry into the table; the problem when it
    // is malformed, with the position left where it was noticed.
    std::optional<StringsTableProblem> entry(StringsTable& table) {
        // Kept because the cursor has moved on by the time a fault is noticed, while the report
        // names the line where the entry began.
        const std::size_t start = i_;
        const auto malformed = [&](const char* what) { return StringsTableProblem{lineAt(start), what}; };
        auto key = quoted();
        if (!key) {
            return malformed("se esperaba una clave entre comillas");
        }
        if (!skipSpace()) {
            return unclosedComment();
        }
        if (i_ >= s_.size() || s_[i_] != '=') {
            return malformed("se esperaba '='");
        }
        ++i_;
        if (!skipSpace()) {
            return unclosedComment();
        }
        auto value = quoted();
        if (!value) {
            return malformed("se esperaba un valor entre comillas");
        }
        // A missing ';' is noticed where the value ends, so that a line
        // break after the value still closes the entry.
        const std::size_t valueEnd = i_;
        if (!skipSpace()) {
            return unclosedComment();
        }
        if (i_ >= s_.size() || s_[i_] != ';') {
            // For `"a" = "b"` followed on the next line by `"c" = "d";`, the missing ';' is
            // noticed at the quote of "c". Going back to just after "b" lets the skip stop at the
            // line break, so "c" is still read; from the later position it would be lost with "a".
            i_ = valueEnd;
            return malformed("se esperaba ';'");
        }
        ++i_;
        // Reached only once the ';' has been seen, so a malformed entry leaves the table
        // untouched. When a key is repeated, the last value wins.
        table.insert_or_assign(std::move(*key), std::move(*value));
        return std::nullopt;
    }

    // Nothing after an open comment can be told apart from it.
    StringsTableProblem unclosedComment() { return {lineAt(commentStart_), "comentario sin cerrar"}; }

    // Moves past the rest of a malformed entry: up to and including the next
    // ';' or line break, stepping over quoted text on the way so that a ';'
    // inside a value does not end it.
    void resynchronize() {
        while (i_ < s_.size()) {
            const char c = s_[i_++];
            if (c == ';' || c == '\n') {
                return;
            }
            if (c == '"') {
                while (i_ < s_.size() && s_[i_] != '"' && s_[i_] != '\n') {
                    // An escape counts as two bytes, so that \" does not pass for the closing
                    // quote.
                    i_ += s_[i_] == '\\' ? 2 : 1;
                }
                if (i_ < s_.size() && s_[i_] == '"') {
                    ++i_;
                }
            }
        }
    }

    // Asked for positions further on each time, so lines are counted from the
    // last answer rather than from the start: a table made of bad lines stays
    // linear to read.
    std::size_t lineAt(std::size_t pos) {
        pos = std::min(pos, s_.size());
        if (pos < linePos_) {
            linePos_ = 0;
            line_ = 1;
        }
        line_ += static_cast<std::size_t>(std::count(s_.begin() + static_cast<std::ptrdiff_t>(linePos_),
                                                     s_.begin() + static_cast<std::ptrdiff_t>(pos), '\n'));
        linePos_ = pos;
        return line_;
    }

    // False on an unterminated block comment.
    bool skipSpace() {
        while (i_ < s_.size()) {
            const char c = s_[i_];
            // The cast matters because `std::isspace` is undefined for negative values, which
            // bytes above 0x7F become where char is signed.
            if (std::isspace(static_cast<unsigned char>(c))) {
                ++i_;
            } else if (s_.substr(i_).starts_with("//")) {
                while (i_ < s_.size() && s_[i_] != '\n') {
                    ++i_;
                }
            } else if (s_.substr(i_).starts_with("/*")) {
                commentStart_ = i_;
                const auto end = s_.find("*/", i_ + 2);
                if (end == std::string_view::npos) {
                    // With the cursor at the end, the caller's skip finds nothing more to read and
                    // the open comment is reported only once.
                    i_ = s_.size();
                    return false;
                }
                i_ = end + 2;
            } else {
                break;
            }
        }
        return true;
    }

    // On failure the position is left just inside the opening quote, so that
    // a quote never closed does not swallow the rest of the table.
    std::optional<std::string> quoted() {
        if (i_ >= s_.size() || s_[i_] != '"') {
            return std::nullopt;
        }
        const std::size_t inside = ++i_;
        auto text = quotedRest();
        if (!text) {
            i_ = inside;
        }
        return text;
    }

    // Reads up to and including the closing quote, undoing escapes. None when the text ends first
    // or an escape is cut short. A raw line break is accepted as part of the text.
    std::optional<std::string> quotedRest() {
        std::string out;
        while (i_ < s_.size()) {
            const char c = s_[i_++];
            if (c == '"') {
                return out;
            }
            if (c != '\\') {
                out += c;
                continue;
            }
            if (i_ >= s_.size()) {
                return std::nullopt;
            }
            const char e = s_[i_++];
            switch (e) {
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case 'r':
                out += '\r';
                break;
            case '0':
                out += '\0';
                break;
            case 'U':
            case 'u': {
                if (i_ + 4 > s_.size()) {
                    return std::nullopt;
                }
                unsigned cp = 0;
                for (int k = 0; k < 4; ++k) {
                    const int digit = hexDigitValue(s_[i_++]);
                    if (digit < 0) {
                        return std::nullopt;
                    }
                    cp = (cp << 4) | static_cast<unsigned>(digit);
                }
                appendUtf8(out, cp);
                break;
            }
            default:
                out += e;
                break;
            }
        }
        return std::nullopt;
    }

    std::string_view s_;
    std::size_t i_ = 0;
    std::size_t commentStart_ = 0;
    std::size_t linePos_ = 0;
    std::size_t line_ = 1;
};

// Gives an empty table when the file cannot be read, so callers need no failure path. A file that
// does not exist is passed over without a log line, since a bundle may have tables only in its
// language folders or only at its top.
StringsTable loadTable(const fs::path& file) {
    auto text = files::readFile(file, 8u * 1024u * 1024u);
    if (!text) {
        if (text.error().kind != files::ReadFailure::NotFound) {
            bundleLog().error("No se pudo leer la tabla de textos %{public}s: %{public}s", file.string(),
                              text.error().error.message);
        }
        return {};
    }
    auto parsed = parseStringsTable(*text);
    // One bad entry costs that entry only: dropping the table would switch the
    // whole interface to another language.
    // A file that is not a table at all would otherwise flood the log.
    constexpr std::size_t kProblemsLogged = 10;
    for (std::size_t i = 0; i < std::min(parsed.problems.size(), kProblemsLogged); ++i) {
        bundleLog().error("Entrada dañada en la tabla de textos %{public}s, línea %zu: %{public}s",
                          file.string(), parsed.problems[i].line, parsed.problems[i].message);
    }
    // With 13 problems, ten are logged one by one and this line reports the other 3.
    if (parsed.problems.size() > kProblemsLogged) {
        bundleLog().error("La tabla de textos %{public}s tiene %zu entradas dañadas más", file.string(),
                          parsed.problems.size() - kProblemsLogged);
    }
    // The move is spelled out because returning a member of a local object would otherwise copy
    // the whole map.
    return std::move(parsed.entries);
}

// Reduces a language tag or locale name to its lower-case language, the form compared with the
// folder names: "es_ES.UTF-8" and "ES-mx" both give "es".
std::string languagePart(std::string_view tag) {
    std::string out;
    for (char c : tag) {
        if (c == '-' || c == '_' || c == '.' || c == '@') {
            break;
        }
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

} // namespace

ParsedStringsTable parseStringsTable(std::string_view text) {
    return StringsParser(text).parse();
}

std::shared_ptr<const Bundle> Bundle::open(const fs::path& folder) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        return nullptr;
    }
    // The constructor is private, which rules out `std::make_shared`. The pointer is non-const
    // only while the tables are filled in.
    auto bundle = std::shared_ptr<Bundle>(new Bundle(folder));
    bundle->own_ = loadTable(folder / "Localizable.strings");
    // If the folder cannot be opened for listing, the error code makes the range empty and the
    // bundle keeps just its own table.
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const auto name = entry.path().filename().string();
        // ".lproj" is six characters, so the length test keeps a folder with nothing before the
        // suffix from becoming a localization with an empty name. "en.lproj" is stored as "en".
        if (entry.is_directory(ec) && name.size() > 6 && name.ends_with(".lproj")) {
            bundle->perLocalization_.emplace(name.substr(0, name.size() - 6),
                                             loadTable(entry.path() / "Localizable.strings"));
        }
    }
    return bundle;
}

// The names come out sorted, following the map's order. The bundle's own table has no name and
// does not appear.
std::vector<std::string> Bundle::localizations() const {
    std::vector<std::string> out;
    for (const auto& [name, table] : perLocalization_) {
        out.push_back(name);
    }
    return out;
}

// An empty type adds no dot: "icon" with "png" looks for "icon.png", with "" for "icon". A folder
// of that name counts as found, and a failed check reads as not there.
std::optional<fs::path> Bundle::resource(std::string_view name, std::string_view type) const {
    auto p = path_ / (std::string(name) + (type.empty() ? "" : "." + std::string(type)));
    std::error_code ec;
    if (fs::exists(p, ec)) {
        return p;
    }
    return std::nullopt;
}

std::optional<std::string> Bundle::ownString(std::string_view key) const {
    if (auto it = own_.find(key); it != own_.end()) {
        return it->second;
    }
    return std::nullopt;
}

// The caller's order decides, not the folders': with "en" and "es" present, {"fr_FR", "en_US"}
// gives "en", and {"fr_FR"} alone falls back to "es". None only when the bundle has no
// localizations.
std::optional<std::string> Bundle::preferredLocalization(const std::vector<std::string>& preferred) const {
    if (perLocalization_.empty()) {
        return std::nullopt;
    }
    for (const auto& tag : preferred) {
        const auto lang = languagePart(tag);
        if (perLocalization_.contains(lang)) {
            return lang;
        }
    }
    if (perLocalization_.contains(kDevelopmentLanguage)) {
        return std::string(kDevelopmentLanguage);
    }
    // The map is sorted, so this fallback is the first name in byte order and stays the same from
    // run to run.
    return perLocalization_.begin()->first;
}

std::optional<std::string> Bundle::localizedString(std::string_view key,
                                                   const std::vector<std::string>& preferred) const {
    const auto loc = preferredLocalization(preferred);
    if (!loc) {
        // A language folder opened as a bundle has no localizations inside, so its own table
        // answers, whatever the preferred languages are.
        return ownString(key);
    }
    // The search cannot miss, because the name just picked is a key of this same map.
    const auto& table = perLocalization_.find(*loc)->second;
    if (auto it = table.find(key); it != table.end()) {
        return it->second;
    }
    // A key absent from the picked table is not looked for in other languages or in the bundle's
    // own table; the caller gets none.
    return std::nullopt;
}

} // namespace platform
