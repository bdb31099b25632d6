/*
 * Splits an address into a site part and the rest for display, working on whole user-visible
 * characters and not on bytes. The text is trimmed, the scheme prefixes are skipped, and the
 * remainder is cut at the first separator.
 */
#include "Features/Clipboard/ViewModels/ClipboardLinkText.h"

#include "Shared/Utilities/UnicodeText.h"

#include <vector>

namespace {

// Whether the characters of `text` from `start` begin with the ASCII
// `prefix`, letters in any case. Compared character by character, so a
// prefix whose last "/" carries a combining mark does not count.
bool startsWithPrefix(const std::vector<std::string_view>& characters, std::size_t start,
                      std::string_view prefix) {
    // start must not exceed the character count, or this unsigned subtraction would wrap. The
    // caller keeps to that by advancing start just past a prefix that matched.
    if (characters.size() - start < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        const std::string_view character = characters[start + i];
        if (character.size() != 1) {
            return false;
        }
        char c = character.front();
        if (c >= 'A' && c <= 'Z') {
            // The text's letter alone is lowered, so prefix has to be given in lower case.
            c = static_cast<char>(c - 'A' + 'a');
        }
        if (c != prefix[i]) {
            return false;
        }
    }
    return true;
}

} // namespace

ClipboardLinkText::Parts ClipboardLinkText::parts(std::string_view text) {
    // Kept in a named local because the views split from it below do not own their bytes.
    const std::string trimmed = UnicodeText::trimmed(text);
    const std::vector<std::string_view> characters = UnicodeText::characters(trimmed);

    std::size_t start = 0;
    if (startsWithPrefix(characters, start, "https://")) {
        start += 8;
    }
    if (startsWithPrefix(characters, start, "http://")) {
        start += 7;
    }

    std::string domain;
    for (std::size_t i = start; i < characters.size(); ++i) {
        const std::string_view character = characters[i];
        if (character == "/" || character == "?" || character == "#") {
            std::string rest;
            for (std::size_t j = i; j < characters.size(); ++j) {
                rest += characters[j];
            }
            return Parts{std::move(domain), std::move(rest)};
        }
        domain += character;
    }
    return Parts{std::move(domain), {}};
}
