/*
 * Builds two short texts about the machine, its operating system with kernel and its hardware
 * model, from small files below a root folder set at construction. operatingSystem and
 * machineModel do the reading, while the parsing and choosing sit in static functions that work on
 * plain text alone. Values taken from the files pass through cleaned before they reach a result,
 * so a blank or non-UTF-8 one counts as missing and the next source gets its turn. When every
 * source fails, fixed words such as "unknown" fill the gap, so callers have no error to handle.
 */
#include "Platform/Linux/LinuxSystemDescription.h"

#include "Platform/Files.h"
#include "Platform/Utf8.h"

#include <algorithm>
#include <array>
#include <cctype>

#include <sys/utsname.h>

namespace platform {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kOsReleaseLimit = 64 * 1024;
constexpr std::size_t kAttributeLimit = 4096;
// A report's context line, not a document: longer texts are cut.
constexpr std::size_t kValueLimit = 200;

// Texts firmware leaves in DMI fields nobody filled in.
constexpr std::array<std::string_view, 17> kPlaceholders = {"To Be Filled By O.E.M.",
                                                            "To be filled by O.E.M.",
                                                            "System Product Name",
                                                            "System manufacturer",
                                                            "System Manufacturer",
                                                            "Default string",
                                                            "Not Applicable",
                                                            "Not Specified",
                                                            "Not Available",
                                                            "O.E.M.",
                                                            "OEM",
                                                            "None",
                                                            "Unknown",
                                                            "System Name",
                                                            "Product Name",
                                                            "Type1ProductConfigId",
                                                            "N/A"};

// The size test comes first because std::equal gets no end for `b` and would read past a shorter
// one. The casts matter too: std::tolower is undefined for negative char values, which bytes above
// 0x7F can be.
bool equalIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Compares the whole text, not a part of it: "DEFAULT STRING" is a placeholder, "Unknown Devices"
// is not. Callers clean the text first, since a trailing newline would defeat the match.
bool isPlaceholder(std::string_view text) {
    return std::any_of(kPlaceholders.begin(), kPlaceholders.end(),
                       [text](std::string_view p) { return equalIgnoringCase(text, p); });
}

// Control characters dropped, white space trimmed, cut at kValueLimit on a
// character boundary; none when empty or not UTF-8.
std::optional<std::string> cleaned(std::string_view text) {
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // White space controls become spaces so that the words around them stay apart ("A\tB"
        // gives "A B"); other control bytes vanish. Bytes from 0x80 up pass, as they belong to
        // UTF-8 sequences.
        if (byte == '\t' || byte == '\n' || byte == '\r') {
            out += ' ';
        } else if (byte >= 0x20 && byte != 0x7F) {
            out += c;
        }
    }
    // Validity is checked before the cut below, which relies on well-formed sequences to find a
    // character's start.
    const auto first = out.find_first_not_of(' ');
    if (first == std::string::npos || !isValidUtf8(out)) {
        return std::nullopt;
    }
    out = out.substr(first, out.find_last_not_of(' ') - first + 1);
    if (out.size() > kValueLimit) {
        // out[end] is the first byte to be dropped. While it is a continuation byte, the cut would
        // split a character, so `end` moves back to that character's lead byte. A two-byte
        // character at 199 and 200 moves `end` from 200 to 199 and is dropped whole.
        std::size_t end = kValueLimit;
        while (end > 0 && (static_cast<unsigned char>(out[end]) & 0xC0) == 0x80) {
            --end;
        }
        out.resize(end);
    }
    return out;
}

// Accepts names a shell variable could have. Since a space fails the test, a line such as "NAME
// =x" or "export NAME=x" is skipped by the parser.
bool isKey(std::string_view key) {
    if (key.empty() || std::isdigit(static_cast<unsigned char>(key.front()))) {
        return false;
    }
    return std::all_of(key.begin(), key.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

// One shell word: quotes removed, escapes applied, ended by unquoted white
// space (what follows it, a comment, is ignored). None for an open quote or
// a second word.
std::optional<std::string> shellValue(std::string_view text) {
    // Quoted and bare pieces that touch join into one word, so a"b c"'d' gives "ab cd". Empty
    // input gives an empty value, not none.
    std::string value;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == ' ' || c == '\t') {
            // Only blanks or a comment may follow the word: `Foo # note` gives "Foo", `Foo bar`
            // gives none. A '#' inside a word, as in a#b, is an ordinary character.
            const auto rest = text.find_first_not_of(" \t", i);
            if (rest == std::string_view::npos || text[rest] == '#') {
                break;
            }
            return std::nullopt;
        }
        // Single quotes take everything literally, backslashes included, up to the next single
        // quote.
        if (c == '\'') {
            const auto close = text.find('\'', i + 1);
            if (close == std::string_view::npos) {
                return std::nullopt;
            }
            value.append(text.substr(i + 1, close - i - 1));
            i = close + 1;
        } else if (c == '"') {
            ++i;
            bool closed = false;
            while (i < text.size()) {
                const char d = text[i];
                if (d == '"') {
                    closed = true;
                    ++i;
                    break;
                }
                // Inside double quotes a backslash escapes only these four characters. Before any
                // other it is kept, so "a\nb" yields a backslash and an n, not a line break.
                if (d == '\\' && i + 1 < text.size() &&
                    std::string_view("\"\\$`").find(text[i + 1]) != std::string_view::npos) {
                    value += text[i + 1];
                    i += 2;
                    continue;
                }
                value += d;
                ++i;
            }
            if (!closed) {
                return std::nullopt;
            }
        } else if (c == '\\') {
            // A backslash at the very end adds nothing; stepping by two then passes the end, which
            // the loop condition allows.
            if (i + 1 < text.size()) {
                value += text[i + 1];
            }
            i += 2;
        } else {
            value += c;
            ++i;
        }
    }
    return value;
}

// A missing key and a value that cleans to nothing look the same to callers, so both lead to the
// next choice.
std::optional<std::string> valueOf(const std::map<std::string, std::string>& fields, const std::string& key) {
    const auto found = fields.find(key);
    return found == fields.end() ? std::nullopt : cleaned(found->second);
}

} // namespace

LinuxSystemDescription::LinuxSystemDescription(fs::path root, std::optional<std::string> kernelRelease)
    : root_(std::move(root)), kernelRelease_(std::move(kernelRelease)) {}

std::map<std::string, std::string> LinuxSystemDescription::parseOsRelease(std::string_view text) {
    std::map<std::string, std::string> fields;
    std::size_t start = 0;
    while (start < text.size()) {
        auto end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(start, end - start);
        // After a last line without a newline this is one past the size, which ends the loop
        // before substr sees it.
        start = end + 1;
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        const auto first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos || line[first] == '#') {
            continue;
        }
        line.remove_prefix(first);
        const auto equals = line.find('=');
        if (equals == std::string_view::npos || !isKey(line.substr(0, equals))) {
            continue;
        }
        // A line with an unreadable value is skipped without failing the file, and an earlier
        // value for its key stays. Otherwise the last one wins: NAME=A, then NAME=B, gives "B".
        if (auto value = shellValue(line.substr(equals + 1))) {
            fields[std::string(line.substr(0, equals))] = std::move(*value);
        }
    }
    return fields;
}

// Looks for PRETTY_NAME in both files before trying NAME in either. If the first file has only
// NAME=Foo and the second has PRETTY_NAME="Foo 12", the result is "Foo 12". Within each round the
// first file goes ahead.
std::optional<std::string>
LinuxSystemDescription::distributionName(const std::optional<std::string>& etcOsRelease,
                                         const std::optional<std::string>& usrLibOsRelease) {
    std::vector<std::map<std::string, std::string>> files;
    for (const auto* text : {&etcOsRelease, &usrLibOsRelease}) {
        if (*text) {
            files.push_back(parseOsRelease(**text));
        }
    }
    for (const auto& fields : files) {
        if (auto pretty = valueOf(fields, "PRETTY_NAME")) {
            return pretty;
        }
    }
    for (const auto& fields : files) {
        if (auto name = valueOf(fields, "NAME")) {
            // The version comes from the same file as the name, so two files are never mixed into
            // one label.
            if (auto version = valueOf(fields, "VERSION")) {
                return *name + " " + *version;
            }
            return name;
        }
    }
    return std::nullopt;
}

// No distribution and an empty release give "Linux; kernel unknown".
std::string LinuxSystemDescription::operatingSystemLine(const std::optional<std::string>& distribution,
                                                        const std::string& kernelRelease) {
    const auto kernel = cleaned(kernelRelease);
    return distribution.value_or("Linux") + "; kernel " + kernel.value_or("unknown");
}

std::optional<std::string> LinuxSystemDescription::dmiModel(std::string_view vendor,
                                                            std::string_view product) {
    auto maker = cleaned(vendor);
    auto model = cleaned(product);
    // Tested after cleaning, so that "Default string" followed by a newline is still recognized.
    if (maker && isPlaceholder(*maker)) {
        maker.reset();
    }
    if (model && isPlaceholder(*model)) {
        model.reset();
    }
    // The size test also keeps the index of the following character in range. That character must
    // be a space, so that only a whole leading word counts as the maker: "Acme" with "Acme Book 3"
    // stays "Acme Book 3", while "Acme" with "AcmeBook 3" becomes "Acme AcmeBook 3".
    if (maker && model) {
        // Some makers repeat their name in the product ("HP" and "HP EliteBook 840 G8").
        if (model->size() > maker->size() && equalIgnoringCase(model->substr(0, maker->size()), *maker) &&
            (*model)[maker->size()] == ' ') {
            return model;
        }
        return *maker + " " + *model;
    }
    return model ? model : maker;
}

// Cuts at the first NUL, because cleaned would drop that byte and glue on whatever follows it.
// Without a NUL, find returns npos and the whole text is used.
std::optional<std::string> LinuxSystemDescription::deviceTreeModel(std::string_view bytes) {
    return cleaned(bytes.substr(0, bytes.find('\0')));
}

// `relative` must have no leading slash: joining an absolute path would discard root_. Any read
// error becomes none, and its reason is lost.
std::optional<std::string> LinuxSystemDescription::read(const fs::path& relative, std::size_t limit) const {
    auto bytes = files::readFile(root_ / relative, limit);
    if (!bytes) {
        return std::nullopt;
    }
    return std::move(bytes).value();
}

// A release given at construction replaces the uname call, even when empty. If uname fails,
// `kernel` stays empty and the line says "unknown".
std::string LinuxSystemDescription::operatingSystem() const {
    std::string kernel;
    if (kernelRelease_) {
        kernel = *kernelRelease_;
    } else if (utsname names{}; ::uname(&names) == 0) {
        kernel = names.release;
    }
    return operatingSystemLine(distributionName(read("etc/os-release", kOsReleaseLimit),
                                                read("usr/lib/os-release", kOsReleaseLimit)),
                               kernel);
}

std::string LinuxSystemDescription::machineModel() const {
    const auto vendor = read("sys/class/dmi/id/sys_vendor", kAttributeLimit);
    const auto product = read("sys/class/dmi/id/product_name", kAttributeLimit);
    // Unreadable files count as empty text, which dmiModel treats as missing. The temporaries
    // behind its views last until the call is done, and the result owns its text.
    if (auto model = dmiModel(vendor.value_or(""), product.value_or(""))) {
        return *model;
    }
    // Reached only when DMI gave neither a usable maker nor a usable product.
    if (const auto tree = read("proc/device-tree/model", kAttributeLimit)) {
        if (auto model = deviceTreeModel(*tree)) {
            return *model;
        }
    }
    return "unknown";
}

} // namespace platform
