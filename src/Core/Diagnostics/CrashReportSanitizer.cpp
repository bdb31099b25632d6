/*
 * Turns the text of one crash file into a report that keeps listed fields only and has user names
 * taken out of its paths. The file is split at its first line feed into a header and a body, each
 * parsed as a JSON object once its nesting has been checked, and the header must identify the
 * program and the kind of report. Allow-lists then decide which keys are copied into a new object.
 * That object is written as JSON below the context lines, and the finished text is scrubbed last,
 * so paths in copied values and in the context are both covered. Nothing is kept between calls
 * except the constant key sets.
 */
#include "Core/Diagnostics/CrashReportSanitizer.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <system_error>

namespace CrashReportSanitizer {

namespace {

using Json = nlohmann::json;
using Keys = std::set<std::string, std::less<>>;

// A crash file nests a handful of levels; anything much deeper is not one of
// ours, and refusing it keeps the writer's recursion off a hostile stack.
constexpr std::size_t kMaxNesting = 64;

const Keys& headerKeys() {
    static const Keys keys{"app_name",    "app_version", "build_version", "bug_type",
                           "incident_id", "os_version",  "slice_uuid",    "timestamp"};
    return keys;
}

// Most of these values are copied whole, whatever they nest, so for them the path scrubbing is the
// only later treatment. "threads", "usedImages", "bundleInfo" and "sharedCache" are narrowed again
// in report() by their own lists. A key added here without such a branch goes out unreduced.
const Keys& bodyKeys() {
    static const Keys keys{"asi",        "bundleInfo",     "captureTime", "cpuType",
                           "exception",  "faultingThread", "modelCode",   "osVersion",
                           "procLaunch", "sharedCache",    "termination", "threads",
                           "translated", "usedImages",     "vmRegionInfo"};
    return keys;
}

const Keys& threadKeys() {
    static const Keys keys{"frames", "name", "queue", "triggered"};
    return keys;
}

const Keys& frameKeys() {
    static const Keys keys{"imageIndex", "imageOffset", "inline",        "sourceFile",
                           "sourceLine", "symbol",      "symbolLocation"};
    return keys;
}

const Keys& imageKeys() {
    static const Keys keys{"arch",
                           "base",
                           "CFBundleIdentifier",
                           "CFBundleShortVersionString",
                           "CFBundleVersion",
                           "name",
                           "size",
                           "source",
                           "uuid"};
    return keys;
}

const Keys& bundleInfoKeys() {
    static const Keys keys{"CFBundleIdentifier", "CFBundleShortVersionString", "CFBundleVersion"};
    return keys;
}

const Keys& sharedCacheKeys() {
    static const Keys keys{"base", "size", "uuid"};
    return keys;
}

// Filters one level only: the value under a kept key is copied with everything inside it. Callers
// check that they hold an object first, because it.key() throws on an array's elements.
Json pick(const Json& object, const Keys& keys) {
    Json picked = Json::object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (keys.contains(it.key()))
            picked[it.key()] = it.value();
    }
    return picked;
}

// An empty list passes. A single element of another type fails the whole list, which callers then
// leave out instead of keeping part of it.
bool isListOfObjects(const Json& value) {
    if (!value.is_array())
        return false;
    for (const auto& element : value) {
        if (!element.is_object())
            return false;
    }
    return true;
}

Json thread(const Json& incoming) {
    Json result = pick(incoming, threadKeys());
    auto frames = incoming.find("frames");
    if (frames != incoming.end() && isListOfObjects(*frames)) {
        Json kept = Json::array();
        for (const auto& frame : *frames)
            kept.push_back(pick(frame, frameKeys()));
        result["frames"] = std::move(kept);
    } else {
        // pick() has already copied "frames" unreduced, so a malformed value has to be removed
        // again here. Erasing an absent key does nothing.
        result.erase("frames");
    }
    return result;
}

Json reducedList(const Json& list, const Keys& keys) {
    Json kept = Json::array();
    for (const auto& element : list)
        kept.push_back(pick(element, keys));
    return kept;
}

// Counts brackets outside strings; the parser itself would accept any depth.
bool nestsWithin(std::string_view text, std::size_t limit) {
    std::size_t depth = 0;
    bool inString = false;
    // A backslash covers just the character after it, so an escaped quote does not end the string
    // and brackets behind it are still not counted.
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With a limit of 64 the 64th open bracket passes and the 65th fails.
            if (++depth > limit)
                return false;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // The depth is unsigned, so a stray closer at 0 is ignored instead of wrapping round.
            // Mismatched pairs are left for the parser to reject.
            --depth;
        }
    }
    return true;
}

std::optional<Json> parsedObject(std::string_view text) {
    if (!nestsWithin(text, kMaxNesting))
        return std::nullopt;
    try {
        // With exceptions off, a syntax error yields a discarded value, which is_object() turns
        // away together with arrays and plain values.
        Json value = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
        if (!value.is_object())
            return std::nullopt;
        return value;
    } catch (const Json::exception&) {
        return std::nullopt;
    }
}

// The type counts as well as the text: a number 309 does not equal the string "309".
bool isString(const Json& object, std::string_view key, std::string_view expected) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() && it->get_ref<const std::string&>() == expected;
}

// Any byte outside ASCII belongs to a name, so a name written with a non-ASCII
// space is replaced whole rather than left half visible.
bool isNameCharacter(char c) {
    // The scrubbed text is written JSON, so a path may be followed directly by the closing quote
    // or by an escape; quote and backslash therefore end a name just as a slash does.
    switch (c) {
    case '/':
    case '"':
    case '\\':
    case ' ':
    case '\t':
    case '\n':
    case '\v':
    case '\f':
    case '\r':
        return false;
    default:
        return true;
    }
}

// Returns `from` itself when no name character stands there, which callers read as an empty name.
std::size_t nameRunEnd(std::string_view text, std::size_t from) {
    while (from < text.size() && isNameCharacter(text[from]))
        ++from;
    return from;
}

// "/<folder>/<name>" becomes "/<folder>/<replacement>". With `spacedUpToSlash`
// the name may hold single spaces and must be followed by a slash (left in
// place); without it the name is one run of name characters, whatever follows.
std::string replacingNames(std::string_view text, std::string_view folder, std::string_view replacement,
                           bool spacedUpToSlash) {
    const std::string prefix = "/" + std::string(folder) + "/";
    std::string out;
    out.reserve(text.size());
    // Everything before `copied` is already in `out`; the rest is appended in pieces as matches
    // are found.
    std::size_t copied = 0;
    std::size_t at = text.find(prefix);
    while (at != std::string_view::npos) {
        const std::size_t nameStart = at + prefix.size();
        std::size_t end = nameRunEnd(text, nameStart);
        std::optional<std::size_t> matchEnd;
        if (end > nameStart) {
            if (!spacedUpToSlash) {
                matchEnd = end;
            } else {
                // In "/Users/Ann Lee/x" the first run ends after "Ann", the single space leads on
                // to "Lee", and the slash after it completes the match, giving "/Users/USER/x".
                // Two spaces in a row, a quote or the end of the text give no match.
                while (true) {
                    if (end < text.size() && text[end] == '/') {
                        matchEnd = end;
                        break;
                    }
                    if (end + 1 < text.size() && text[end] == ' ' && isNameCharacter(text[end + 1])) {
                        end = nameRunEnd(text, end + 1);
                        continue;
                    }
                    break;
                }
            }
        }
        if (matchEnd) {
            out.append(text.substr(copied, nameStart - copied));
            out.append(replacement);
            copied = *matchEnd;
            // The slash left in place may open the next match, as in "/home/ann/home/bob/x", so
            // the search resumes on it.
            at = text.find(prefix, *matchEnd);
        } else {
            at = text.find(prefix, at + 1);
        }
    }
    out.append(text.substr(copied));
    return out;
}

// The home folder without "." and ".." steps or a trailing slash; none for a
// home that is relative, "/" or has no name of its own.
std::optional<std::filesystem::path> namedHome(const std::filesystem::path& home) {
    if (!home.is_absolute())
        return std::nullopt;
    std::filesystem::path cleaned = home.lexically_normal();
    std::string text = cleaned.string();
    // Normalising keeps a trailing slash, and filename() is empty for such a path, so
    // "/srv/u/bob/" would be refused below if the slash stayed.
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    cleaned = text;
    if (text == "/" || cleaned.filename().empty() || cleaned.filename() == "..")
        return std::nullopt;
    return cleaned;
}

// The home path is replaced only where it ends a name, so a neighbour such
// as "/srv/u/bobby" is not turned into "/srv/u/USERby".
void replaceHome(std::string& text, const std::filesystem::path& home) {
    const std::string from = home.string();
    const std::string parent = home.parent_path().string();
    // "/srv/u/bob" becomes "/srv/u/USER"; a home directly under the root, "/bob", becomes "/USER"
    // without a doubled slash.
    const std::string to = (parent == "/" ? std::string() : parent) + "/USER";
    std::string out;
    out.reserve(text.size());
    std::size_t copied = 0;
    std::size_t at = text.find(from);
    while (at != std::string::npos) {
        const std::size_t end = at + from.size();
        if (end == text.size() || !isNameCharacter(text[end])) {
            out.append(text, copied, at - copied);
            out.append(to);
            copied = end;
            at = text.find(from, end);
        } else {
            at = text.find(from, at + 1);
        }
    }
    out.append(text, copied, std::string::npos);
    text = std::move(out);
}

} // namespace

// Holds no path when the home is unusable, and then only the general folder rules apply. Resolving
// links asks the file system; if that fails, the home as given is still used.
UserHome userHome(const std::string& home) {
    UserHome forms;
    if (auto cleaned = namedHome(home)) {
        forms.paths.push_back(cleaned->string());
        // A home reached through a link shows up under both names.
        std::error_code error;
        auto resolved = std::filesystem::weakly_canonical(*cleaned, error);
        if (!error) {
            if (auto named = namedHome(resolved); named && *named != *cleaned)
                forms.paths.push_back(named->string());
        }
    }
    return forms;
}

std::string scrubbingUserPaths(std::string_view text, const UserHome& home) {
    std::string scrubbed(text);
    // The exact home goes first because it may lie outside the folders below, as "/srv/u/bob"
    // does.
    for (const auto& path : home.paths)
        replaceHome(scrubbed, path);
    static constexpr std::pair<std::string_view, std::string_view> kFolders[] = {
        {"Users", "USER"}, {"Volumes", "VOLUME"}, {"home", "USER"}, {"media", "USER"}};
    for (const auto& [folder, replacement] : kFolders) {
        // The spaced form must run first: the single-run form would turn "/Users/Ann Lee/x" into
        // "/Users/USER Lee/x" and leave half the name. The second pass then catches names with no
        // slash after them, and replaces an existing USER with itself.
        scrubbed = replacingNames(scrubbed, folder, replacement, true);
        scrubbed = replacingNames(scrubbed, folder, replacement, false);
    }
    return scrubbed;
}

// Resolves the home on every call; with several texts to scrub, call userHome() once and use the
// other overload.
std::string scrubbingUserPaths(std::string_view text, const std::string& home) {
    return scrubbingUserPaths(text, userHome(home));
}

std::optional<CrashReport> report(std::string_view ips, const std::vector<ReportContextLine>& context,
                                  const std::string& home) {
    // Only the first line feed separates the parts, so the header must fit on one line while the
    // body may span many.
    const std::size_t lineFeed = ips.find('\n');
    if (lineFeed == std::string_view::npos)
        return std::nullopt;
    auto header = parsedObject(ips.substr(0, lineFeed));
    if (!header)
        return std::nullopt;
    auto body = parsedObject(ips.substr(lineFeed + 1));
    if (!body)
        return std::nullopt;
    if (!isString(*header, "app_name", "Tavrin") || !isString(*header, "bug_type", "309"))
        return std::nullopt;

    // Built up from nothing instead of deleting from the body, so a key nobody listed stays out by
    // default.
    Json report = Json::object();
    for (auto it = body->begin(); it != body->end(); ++it) {
        const std::string& key = it.key();
        const Json& value = it.value();
        if (!bodyKeys().contains(key))
            continue;
        if (key == "threads") {
            // A list of the wrong shape is dropped with its key, never copied raw; the three
            // branches below do the same.
            if (!isListOfObjects(value))
                continue;
            Json threads = Json::array();
            for (const auto& each : value)
                threads.push_back(thread(each));
            report[key] = std::move(threads);
        } else if (key == "usedImages") {
            if (isListOfObjects(value))
                report[key] = reducedList(value, imageKeys());
        } else if (key == "bundleInfo") {
            if (value.is_object())
                report[key] = pick(value, bundleInfoKeys());
        } else if (key == "sharedCache") {
            if (value.is_object())
                report[key] = pick(value, sharedCacheKeys());
        } else {
            report[key] = value;
        }
    }

    Json payload = Json::object();
    payload["header"] = pick(*header, headerKeys());
    payload["report"] = std::move(report);

    std::string json;
    try {
        // The writer's objects keep their keys sorted, and it leaves "/" as is.
        json = payload.dump(2, ' ', false, Json::error_handler_t::strict);
    } catch (const Json::exception&) {
        return std::nullopt;
    }

    std::string text = "Tavrin crash report\n";
    for (std::size_t i = 0; i < context.size(); ++i) {
        if (i > 0)
            text += '\n';
        text += context[i].key + ": " + context[i].value;
    }
    text += "\n\n";
    text += json;
    text += '\n';

    // A missing or non-text identifier leaves this empty and does not stop the report.
    std::string incidentID;
    if (auto it = header->find("incident_id"); it != header->end() && it->is_string()) {
        incidentID = it->get<std::string>();
    }
    return CrashReport{incidentID, scrubbingUserPaths(text, home)};
}

} // namespace CrashReportSanitizer
