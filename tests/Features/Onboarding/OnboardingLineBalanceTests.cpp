#include "Features/Onboarding/OnboardingLineBalance.h"

#include <algorithm>
#include <bit>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Each line filled with as many words as fit, every letter and space one
// unit wide; a word wider than the line has one of its own.
std::vector<std::string> wrap(const std::string& text, int width) {
    std::vector<std::string> lines;
    std::istringstream words(text);
    std::string word;
    while (words >> word) {
        if (!lines.empty() && static_cast<int>(lines.back().size() + 1 + word.size()) <= width) {
            lines.back() += " " + word;
        } else {
            lines.push_back(word);
        }
    }
    if (lines.empty()) {
        lines.emplace_back();
    }
    return lines;
}

} // namespace

TEST(OnboardingLineBalance, TheNarrowestWidthWithAsManyLinesFillsTheLastLine) {
    using Lines = std::vector<std::string>;
    struct Case {
        const char* text;
        int maxWidth;
        int width;
        Lines lines;
    };
    const Case cases[] = {
        // A lone last word takes company from the line above.
        {"aaa bbb ccc ddd", 11, 7, {"aaa bbb", "ccc ddd"}},
        {"Switch on what you want to use. You can change this at any time in the Tavrin window.",
         80,
         45,
         {"Switch on what you want to use. You can", "change this at any time in the Tavrin window."}},
        {"Switch on what you want to use. You can change this at any time in the Tavrin window.",
         40,
         30,
         {"Switch on what you want to", "use. You can change this at", "any time in the Tavrin window."}},
        {"aa bb cc dd ee ff gg hh", 10, 8, {"aa bb cc", "dd ee ff", "gg hh"}},
        // Already as balanced as the lines allow.
        {"aaa bbb ccc ddd", 7, 7, {"aaa bbb", "ccc ddd"}},
        // One line: as wide as the text.
        {"aaa bbb", 20, 7, {"aaa bbb"}},
        // The count never changes: the least width will do.
        {"aaaaaaaaaa bb", 6, 1, {"aaaaaaaaaa", "bb"}},
        // Nothing to lay out.
        {"", 30, 1, {""}},
        {"aaa", 0, 0, {"aaa"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.maxWidth));
        int asked = 0;
        const int width = OnboardingLineBalance::balancedWidth(c.maxWidth, [&](int at) {
            ++asked;
            EXPECT_GE(at, 1);
            EXPECT_LE(at, c.maxWidth);
            return static_cast<int>(wrap(c.text, at).size());
        });
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(wrap(c.text, width), c.lines);
        // Halving, not trying every width.
        EXPECT_LE(asked, 1 + std::bit_width(static_cast<unsigned>(std::max(c.maxWidth, 0))));
    }
}
