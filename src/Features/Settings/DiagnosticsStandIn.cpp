// Stands in for the diagnostics core until it lands on this branch.
#include "Core/Diagnostics/ProblemReport.h"
#include "Core/Diagnostics/ReportContext.h"
#include "Core/Diagnostics/TavrinLogCollector.h"
#include "Core/Localization/Loc.h"

#include <regex>

namespace {
// Drops blanks, tabs and line ends at both ends and keeps those inside; a text of nothing else
// becomes empty.
std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\n\r");
    if (first == std::string::npos) {
        return {};
    }
    // Both positions are inclusive, hence the + 1: "  ab " has first 2 and last 3, so two
    // characters stay. The second search cannot fail, because a character to keep was already
    // found.
    return text.substr(first, text.find_last_not_of(" \t\n\r") - first + 1);
}
} // namespace

std::string ProblemReport::cleaned(const std::string& text) {
    std::string out;
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        // Bytes from 0x80 up pass, which keeps UTF-8 sequences whole; without the unsigned cast
        // they could be negative and be dropped. A carriage return is dropped, so CRLF becomes a
        // plain line feed.
        if (u == '\t' || u == '\n' || (u >= 0x20 && u != 0x7f)) {
            out += c;
        }
    }
    return out;
}

std::size_t ProblemReport::countedLength(const std::string& text) {
    std::size_t count = 0;
    for (const char c : trimmed(cleaned(text))) {
        // Skips UTF-8 continuation bytes, so code points are counted, not bytes: "né" takes three
        // bytes and counts as 2.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++count;
        }
    }
    return count;
}

bool ProblemReport::isValidEmail(const std::string& email) {
    const std::string entry = trimmed(email);
    // A blank address is valid, and compose then leaves its section out.
    if (entry.empty()) {
        return true;
    }
    static const std::regex pattern(R"(^[^@\s]+@[^@\s]+\.[^@\s.]+$)");
    // Without an @, rfind gives npos and npos + 1 wraps to 0, so the whole entry is taken as the
    // domain and the pattern refuses it later.
    const std::string domain = entry.substr(entry.rfind('@') + 1);
    // The pattern alone would accept "a@b..com" and "a@.b.com", since the part before its last dot
    // may itself hold dots.
    if (domain.starts_with('.') || domain.find("..") != std::string::npos) {
        return false;
    }
    return std::regex_match(entry, pattern);
}

ProblemReport ProblemReport::compose(const std::string& message, const std::string& name,
                                     const std::string& email, const std::optional<std::string>& log,
                                     const std::vector<ReportContextLine>& context) {
    std::string head = "Tavrin problem report";
    for (const auto& line : context) {
        head += "\n" + line.key + ": " + line.value;
    }
    std::vector<std::string> sections{head};
    const std::string n = trimmed(cleaned(name));
    const std::string e = trimmed(email);
    if (!n.empty()) {
        sections.push_back(loc("problemReport.text.name") + ": " + n);
    }
    if (!e.empty()) {
        sections.push_back(loc("problemReport.text.email") + ": " + e);
    }
    sections.push_back(loc("problemReport.text.message") + ":\n" + trimmed(cleaned(message)));
    // No log leaves the section out, while an empty log keeps the heading with a placeholder text,
    // so a reader can tell the two apart.
    if (log) {
        sections.push_back(loc("problemReport.text.log") + ":\n" +
                           (log->empty() ? loc("problemReport.text.logEmpty") : *log));
    }
    std::string text;
    for (std::size_t i = 0; i < sections.size(); ++i) {
        // The separator goes before each section but the first, so no blank line opens the text.
        text += (i == 0 ? "" : "\n\n") + sections[i];
    }
    return {text + "\n", e.empty() ? std::nullopt : std::optional<std::string>(e)};
}

std::vector<ReportContextLine> ReportContext::lines(const platform::SystemDescription&, bool) {
    return {};
}

std::optional<std::vector<TavrinLogCollector::Line>> TavrinLogCollector::lastHour(double) {
    return std::nullopt;
}

std::string TavrinLogCollector::format(const std::vector<Line>&, std::size_t, const std::string&,
                                       const std::string&) {
    return {};
}
