/*
 * Turns what the user typed into the one text that is sent, and judges the typed reply address.
 * Name and message take the same path: repair the UTF-8, drop unwanted characters, then trim.
 * countedLength uses that path too, so the counter measures the message just as compose writes it.
 * The address check works on its own repaired and trimmed copy, and rejects unwanted characters
 * instead of dropping them.
 */
#include "Core/Diagnostics/ProblemReport.h"

#include "Core/Localization/Loc.h"
#include "Shared/Utilities/UnicodeText.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace {

// The characters a typed text may not carry: controls (Cc) and format
// characters (Cf) such as direction marks and zero-width joiners.
bool isControlOrFormat(UChar32 c) {
    const std::int8_t type = u_charType(c);
    return type == U_CONTROL_CHAR || type == U_FORMAT_CHAR;
}

// Hands `visit` each code point together with the bytes it came from, so a caller can copy those
// bytes without encoding again. U8_NEXT moves `at` past the sequence and yields a negative value
// for ill-formed bytes; the callers here pass text that has been through wellFormed.
template <class Visit> void forEachScalar(std::string_view text, Visit visit) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    std::int32_t at = 0;
    while (at < length) {
        const std::int32_t start = at;
        UChar32 c = 0;
        U8_NEXT(bytes, at, length, c);
        visit(c, text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(at - start)));
    }
}

std::string cleanedAndTrimmed(const std::string& text) {
    return UnicodeText::trimmed(ProblemReport::cleaned(text));
}

// The address check's "no white space": ICU's White_Space property, what a
// regular expression's \s matches.
bool hasWhiteSpace(std::string_view text) {
    bool found = false;
    forEachScalar(text, [&](UChar32 c, std::string_view) { found = found || u_isUWhiteSpace(c); });
    return found;
}

} // namespace

std::string ProblemReport::cleaned(const std::string& text) {
    const std::string wellFormed = UnicodeText::wellFormed(text);
    std::string kept;
    kept.reserve(wellFormed.size());
    forEachScalar(wellFormed, [&](UChar32 c, std::string_view bytes) {
        // A carriage return is a control character too and is dropped, so "a\r\nb" comes out as
        // "a\nb".
        if (c == '\t' || c == '\n' || !isControlOrFormat(c))
            kept.append(bytes);
    });
    return kept;
}

bool ProblemReport::isValidEmail(const std::string& email) {
    const std::string entry = UnicodeText::trimmed(UnicodeText::wellFormed(email));
    if (entry.empty())
        return true;
    if (UnicodeText::hasMoreCharactersThan(entry, 254))
        return false;
    bool control = false;
    forEachScalar(entry, [&](UChar32 c, std::string_view) { control = control || isControlOrFormat(c); });
    if (control)
        return false;

    // Without an "@" the whole entry stands in for the domain, just so the dot checks can run; the
    // npos test further down rejects it in any case.
    const std::size_t at = entry.rfind('@');
    const std::string_view domain =
        at == std::string::npos ? std::string_view(entry) : std::string_view(entry).substr(at + 1);
    if (domain.starts_with('.') || domain.find("..") != std::string_view::npos)
        return false;

    // One "@" with something before it, no white space, and a domain whose
    // last dot has something on both sides.
    if (at == std::string::npos || at == 0 || entry.find('@') != at || hasWhiteSpace(entry))
        return false;
    const std::size_t dot = domain.rfind('.');
    return dot != std::string_view::npos && dot > 0 && dot + 1 < domain.size();
}

std::size_t ProblemReport::countedLength(const std::string& text) {
    return UnicodeText::characterCount(cleanedAndTrimmed(text));
}

ProblemReport ProblemReport::compose(const std::string& message, const std::string& name,
                                     const std::string& email, const std::optional<std::string>& log,
                                     const std::vector<ReportContextLine>& context) {
    std::string cleanName = cleanedAndTrimmed(name);
    // Trimming has already taken the line feeds at both ends, so these are inner ones; as spaces
    // they keep the name on a single line of the report.
    for (char& c : cleanName) {
        if (c == '\n')
            c = ' ';
    }
    const std::string cleanEmail = UnicodeText::trimmed(email);
    const std::string cleanMessage = cleanedAndTrimmed(message);

    std::string heading = "Tavrin problem report\n";
    for (std::size_t i = 0; i < context.size(); ++i) {
        if (i > 0)
            heading += '\n';
        heading += context[i].key + ": " + context[i].value;
    }
    std::vector<std::string> sections{std::move(heading)};
    if (!cleanName.empty())
        sections.push_back(loc("problemReport.text.name") + ": " + cleanName);
    if (!cleanEmail.empty())
        sections.push_back(loc("problemReport.text.email") + ": " + cleanEmail);
    sections.push_back(loc("problemReport.text.message") + ":\n" + cleanMessage);
    // No log leaves the section out; an empty log still gets its heading, followed by the logEmpty
    // text.
    if (log) {
        sections.push_back(loc("problemReport.text.log") + ":\n" +
                           (log->empty() ? loc("problemReport.text.logEmpty") : *log));
    }

    std::string text;
    for (std::size_t i = 0; i < sections.size(); ++i) {
        if (i > 0)
            text += "\n\n";
        text += sections[i];
    }
    text += '\n';
    return ProblemReport{std::move(text), cleanEmail.empty() ? std::nullopt : std::optional(cleanEmail)};
}
