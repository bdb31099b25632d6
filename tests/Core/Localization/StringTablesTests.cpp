// Every key the code looks up must have a Spanish and an English text, and
// the two tables must hold the same keys. The keys are collected from the
// source tree: literal first arguments of loc, localized and localizedWith,
// and literals marked with locKey (tables of title keys).
#include "Platform/Bundle.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

const fs::path kSourceDir = TAVRIN_SOURCE_DIR;

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

bool isIdentifierChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// Blanks out comments so that prose about lookups is not taken for a use;
// string and character literals are kept as they are.
std::string withoutComments(const std::string& code) {
    std::string out;
    out.reserve(code.size());
    for (std::size_t i = 0; i < code.size();) {
        const char c = code[i];
        // A quote after a digit is a digit separator (1'000), not a literal.
        const bool quote = c == '"' || (c == '\'' && (i == 0 || !isIdentifierChar(code[i - 1])));
        if (c == '"' && i > 0 && code[i - 1] == 'R') {
            // A raw string: no escapes, ends at )delimiter".
            const auto open = code.find('(', i);
            const std::string close = ")" + code.substr(i + 1, open - i - 1) + "\"";
            const auto end = open == std::string::npos ? std::string::npos : code.find(close, open);
            const std::size_t stop = end == std::string::npos ? code.size() : end + close.size();
            out.append(code, i, stop - i);
            i = stop;
        } else if (quote) {
            const std::size_t start = i++;
            while (i < code.size() && code[i] != c) {
                i += code[i] == '\\' ? 2 : 1;
            }
            i = std::min(i + 1, code.size());
            out.append(code, start, i - start);
        } else if (code.compare(i, 2, "//") == 0) {
            while (i < code.size() && code[i] != '\n') {
                ++i;
            }
        } else if (code.compare(i, 2, "/*") == 0) {
            const auto end = code.find("*/", i + 2);
            i = end == std::string::npos ? code.size() : end + 2;
            out += ' ';
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

// The literal keys passed as first argument to one of the lookup names.
void collectKeys(const std::string& code, const std::string& file, std::map<std::string, std::string>& keys) {
    for (const std::string name : {"loc", "localized", "localizedWith", "locKey"}) {
        for (auto at = code.find(name); at != std::string::npos; at = code.find(name, at + 1)) {
            if ((at > 0 && isIdentifierChar(code[at - 1])) ||
                (at + name.size() < code.size() && isIdentifierChar(code[at + name.size()]))) {
                continue;
            }
            std::size_t i = at + name.size();
            auto skipSpace = [&] {
                while (i < code.size() && std::isspace(static_cast<unsigned char>(code[i])) != 0) {
                    ++i;
                }
            };
            skipSpace();
            if (i >= code.size() || code[i] != '(') {
                continue;
            }
            ++i;
            skipSpace();
            if (i >= code.size() || code[i] != '"') {
                continue;
            }
            std::string key;
            for (++i; i < code.size() && code[i] != '"'; ++i) {
                if (code[i] == '\\' && i + 1 < code.size()) {
                    ++i;
                }
                key += code[i];
            }
            keys.emplace(key, file);
        }
    }
}

// Key → the first file that uses it.
std::map<std::string, std::string> keysUsedInSources() {
    std::map<std::string, std::string> keys;
    for (const auto& entry : fs::recursive_directory_iterator(kSourceDir / "src")) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) {
            continue;
        }
        collectKeys(withoutComments(readAll(entry.path())), fs::relative(entry.path(), kSourceDir).string(),
                    keys);
    }
    return keys;
}

platform::StringsTable table(const char* language) {
    const auto file = kSourceDir / "Resources/Tavrin_Tavrin.bundle" / (std::string(language) + ".lproj") /
                      "Localizable.strings";
    auto parsed = platform::parseStringsTable(readAll(file));
    for (const auto& problem : parsed.problems) {
        ADD_FAILURE() << file << ":" << problem.line << ": " << problem.message;
    }
    return parsed.entries;
}

} // namespace

TEST(StringTables, EveryKeyInUseHasBothTextsAndTheTablesAgree) {
    const auto es = table("es");
    const auto en = table("en");
    const auto used = keysUsedInSources();
    ASSERT_FALSE(used.empty()) << "no lookups found under " << kSourceDir / "src";

    for (const auto& [key, file] : used) {
        EXPECT_TRUE(es.contains(key))
            << "\"" << key << "\" (used in " << file << ") is missing from es.lproj";
        EXPECT_TRUE(en.contains(key))
            << "\"" << key << "\" (used in " << file << ") is missing from en.lproj";
    }
    for (const auto& [key, text] : es) {
        EXPECT_TRUE(en.contains(key)) << "\"" << key << "\" is in es.lproj but not in en.lproj";
    }
    for (const auto& [key, text] : en) {
        EXPECT_TRUE(es.contains(key)) << "\"" << key << "\" is in en.lproj but not in es.lproj";
    }
}

// The Spanish texts call the notch "notch"; a second word for the same thing
// in some texts reads as two different parts of the program.
TEST(StringTables, TheSpanishTextsNameTheNotchWithOneWord) {
    for (const auto& [key, text] : table("es")) {
        std::string lower;
        for (char c : text) {
            lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        EXPECT_EQ(lower.find("muesca"), std::string::npos) << "\"" << key << "\" = \"" << text << "\"";
    }
}

// A key written twice keeps only one of its texts, silently: the other
// screen that added it then reads words it was not written for.
TEST(StringTables, EveryKeyIsWrittenOnceInEachTable) {
    for (const char* language : {"es", "en"}) {
        const auto file = kSourceDir / "Resources/Tavrin_Tavrin.bundle" / (std::string(language) + ".lproj") /
                          "Localizable.strings";
        std::istringstream lines(readAll(file));
        std::map<std::string, int> firstLine;
        int number = 0;
        for (std::string line; std::getline(lines, line);) {
            ++number;
            if (line.empty() || line.front() != '"') {
                continue;
            }
            const auto close = line.find("\" =");
            if (close == std::string::npos) {
                continue;
            }
            const auto key = line.substr(1, close - 1);
            const auto [it, inserted] = firstLine.emplace(key, number);
            EXPECT_TRUE(inserted) << file << ":" << number << ": \"" << key
                                  << "\" is already written on line " << it->second;
        }
    }
}
