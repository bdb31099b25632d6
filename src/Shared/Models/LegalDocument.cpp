#include "Shared/Models/LegalDocument.h"

#include "Core/Localization/Loc.h"
#include "Platform/Bundle.h"
#include "Platform/Files.h"
#include "Platform/Utf8.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cstdint>

namespace fs = std::filesystem;

namespace {

// Our own documents are a few pages; anything far larger is not one of them.
constexpr std::size_t kLegalTextLimit = 1024u * 1024u;

// The byte length of the line end starting at `i`, or 0. Besides the ASCII
// line ends, NEL, LINE SEPARATOR and PARAGRAPH SEPARATOR end a line, so a text
// pasted from a word processor splits the same way it displays.
std::size_t lineEndAt(std::string_view text, std::size_t i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\n' || c == '\r' || c == '\v' || c == '\f') {
        return 1;
    }
    const auto next = [&](std::size_t k) {
        return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0u;
    };
    if (c == 0xC2 && next(1) == 0x85) {
        return 2;
    }
    if (c == 0xE2 && next(1) == 0x80 && (next(2) == 0xA8 || next(2) == 0xA9)) {
        return 3;
    }
    return 0;
}

// Every line end makes a line, so CR LF gives an empty line between its two
// halves, and a trailing line end gives a final empty line.
std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (const std::size_t end = lineEndAt(text, i); end > 0) {
            lines.push_back(text.substr(start, i - start));
            i += end;
            start = i;
        } else {
            ++i;
        }
    }
    lines.push_back(text.substr(start));
    return lines;
}

// Only tabs and space separators (Zs): a line holding anything else, even
// an undecodable byte, carries text.
bool isBlank(std::string_view line) {
    std::int32_t i = 0;
    const auto length = static_cast<std::int32_t>(line.size());
    while (i < length) {
        UChar32 c = 0;
        U8_NEXT(line.data(), i, length, c);
        if (c < 0) {
            return false;
        }
        if (c != '\t' && u_charType(c) != U_SPACE_SEPARATOR) {
            return false;
        }
    }
    return true;
}

// A language code is a folder name inside the bundle; keep it from naming
// anything outside its localization.
bool isLanguageCode(std::string_view language) {
    if (language.empty()) {
        return false;
    }
    for (const char c : language) {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                             c == '-' || c == '_';
        if (!allowed) {
            return false;
        }
    }
    return true;
}

std::optional<fs::path> existingFile(const fs::path& candidate) {
    std::error_code ec;
    if (fs::is_regular_file(candidate, ec)) {
        return candidate;
    }
    return std::nullopt;
}

// The resource in the named localization, else the unlocalized one; never
// another language's copy.
std::optional<fs::path> localizedResource(const platform::Bundle& bundle, std::string_view language,
                                          const std::string& fileName) {
    if (isLanguageCode(language)) {
        if (auto found = existingFile(bundle.path() / (std::string(language) + ".lproj") / fileName)) {
            return found;
        }
    }
    return existingFile(bundle.path() / fileName);
}

} // namespace

std::string_view rawValue(LegalDocument document) {
    return LegalDocuments::kRawValues.rawValue(document);
}

std::string_view id(LegalDocument document) {
    return rawValue(document);
}

std::string_view titleKey(LegalDocument document) {
    switch (document) {
    case LegalDocument::terms:
        return locKey("legal.terms");
    case LegalDocument::privacy:
        return locKey("legal.privacy");
    case LegalDocument::thirdPartyNotices:
        return locKey("legal.thirdParty");
    }
    return locKey("legal.terms");
}

namespace LegalDocuments {

std::optional<LegalDocument> fromRaw(std::string_view raw) {
    return kRawValues.fromRaw(raw);
}

std::optional<std::string> text(LegalDocument document, std::string_view language,
                                const platform::Bundle& bundle) {
    const std::string fileName = std::string(rawValue(document)) + ".txt";
    const std::optional<fs::path> file = document == LegalDocument::thirdPartyNotices
                                             ? existingFile(bundle.path() / fileName)
                                             : localizedResource(bundle, language, fileName);
    if (!file) {
        return std::nullopt;
    }
    auto bytes = platform::files::readFile(*file, kLegalTextLimit);
    if (!bytes || !platform::isValidUtf8(*bytes)) {
        return std::nullopt;
    }
    return std::move(bytes).value();
}

std::vector<Block> blocks(std::string_view text) {
    std::vector<Block> out;
    std::string pending;
    bool hasPending = false;
    const auto flush = [&] {
        if (hasPending) {
            out.push_back(Block::paragraph(std::move(pending)));
            pending.clear();
            hasPending = false;
        }
    };
    for (const std::string_view line : splitLines(text)) {
        // The heading test runs on the untrimmed line, so an indented "## "
        // stays paragraph text.
        if (line.starts_with("## ")) {
            flush();
            out.push_back(Block::heading(std::string(line.substr(3))));
        } else if (isBlank(line)) {
            flush();
        } else {
            if (hasPending) {
                pending += '\n';
            }
            pending.append(line);
            hasPending = true;
        }
    }
    flush();
    return out;
}

} // namespace LegalDocuments
