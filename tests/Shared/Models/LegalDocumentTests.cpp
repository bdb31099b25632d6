/*
 * Checks how legal texts are found in a resource bundle and cut into headings and paragraphs.
 * Cutting is tested on literal strings, lookup on a small bundle written to a temporary folder,
 * and then both in a chain on the bundle the application ships. Failed comparisons of Block values
 * print through PrintTo, which googletest finds by argument-dependent lookup, so it has to stay in
 * the namespace of Block.
 */
#include "Shared/Models/LegalDocument.h"

#include "Core/Architecture/TavrinResources.h"
#include "Platform/Bundle.h"
#include "Support/FoundationFixtures.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <ostream>

namespace fs = std::filesystem;
using LegalDocuments::Block;

namespace LegalDocuments {
// Readable failures: which kind, and the text with its line breaks visible.
void PrintTo(const Block& block, std::ostream* os) {
    *os << (block.kind == Block::Kind::heading ? "heading(" : "paragraph(")
        << ::testing::PrintToString(block.text) << ")";
}
} // namespace LegalDocuments

namespace {

// Raw values must survive the round trip through fromRaw, which matches them exactly: a change of
// case, a trailing space or a file extension gives nullopt.
TEST(LegalDocument, RawValuesIdsAndTitleKeys) {
    EXPECT_EQ(LegalDocuments::allCases,
              (std::array{LegalDocument::terms, LegalDocument::privacy, LegalDocument::thirdPartyNotices}));
    EXPECT_EQ(rawValue(LegalDocument::terms), "Terms");
    EXPECT_EQ(rawValue(LegalDocument::privacy), "Privacy");
    EXPECT_EQ(rawValue(LegalDocument::thirdPartyNotices), "ThirdPartyNotices");
    EXPECT_EQ(titleKey(LegalDocument::terms), "legal.terms");
    EXPECT_EQ(titleKey(LegalDocument::privacy), "legal.privacy");
    EXPECT_EQ(titleKey(LegalDocument::thirdPartyNotices), "legal.thirdParty");
    for (const LegalDocument document : LegalDocuments::allCases) {
        EXPECT_EQ(id(document), rawValue(document));
        EXPECT_EQ(LegalDocuments::fromRaw(rawValue(document)), document);
    }
    for (const char* other : {"terms", "TERMS", "", "Terms ", "Terms.txt", "thirdPartyNotices"}) {
        EXPECT_EQ(LegalDocuments::fromRaw(other), std::nullopt) << other;
    }
}

// A heading is a line that starts, with no indent, with two hashes and a space. Other lines that
// are not blank gather into one paragraph, joined by a line feed, until a blank line or a heading
// ends it. So "line\n## Next" gives the paragraph "line" and the heading "Next", with no blank
// line needed between them.
TEST(LegalDocumentBlocks, CutsTextIntoHeadingsAndParagraphs) {
    // These are the functions that build a Block, not the Kind values of the same names.
    const auto h = Block::heading;
    const auto p = Block::paragraph;
    struct Case {
        const char* name;
        std::string text;
        std::vector<Block> expected;
    };
    // In "first\r\nsecond" the CR ends "first" and the LF ends an empty line, and that blank line
    // parts two paragraphs; a lone CR gives one paragraph of two lines. Whatever character split
    // the lines, the result joins them with a line feed. Some literals are broken after an escape
    // because \x takes every hex digit that follows: in "\x85b" the b would become part of the
    // number.
    const Case cases[] = {
        {"empty text", "", {}},
        {"only blank lines", "\n \t\n\xC2\xA0\n\n", {}},
        {"no line break: one paragraph", "Just one line", {p("Just one line")}},
        {"no line break: one heading", "## Title", {h("Title")}},
        {"heading, two lines, blank separators, one line",
         "## Uso\nprimera\nsegunda\n\n \t\núltima",
         {h("Uso"), p("primera\nsegunda"), p("última")}},
        {"a heading ends a paragraph", "line\n## Next", {p("line"), h("Next")}},
        {"two headings in a row", "## One\n## Two", {h("One"), h("Two")}},
        {"not headings", "##x\n### Three\n  ## indented", {p("##x\n### Three\n  ## indented")}},
        {"empty heading and trailing spaces kept", "## \n## Spaced  ", {h(""), h("Spaced  ")}},
        {"paragraph lines keep their own spacing", "  lead\ntrail\t \n", {p("  lead\ntrail\t ")}},
        {"markup is plain text", "# one\n*bold* [link](x)\n- item", {p("# one\n*bold* [link](x)\n- item")}},
        {"CR LF is two line ends with an empty line between", "first\r\nsecond", {p("first"), p("second")}},
        {"CR alone splits lines", "a\rb", {p("a\nb")}},
        {"vertical tab and form feed split lines", "a\vb\fc", {p("a\nb\nc")}},
        {"NEL, LS and PS split lines",
         "a\xC2\x85"
         "b\xE2\x80\xA8"
         "c\xE2\x80\xA9"
         "d",
         {p("a\nb\nc\nd")}},
        {"LS LS makes a blank line",
         "a\xE2\x80\xA8\xE2\x80\xA8"
         "b",
         {p("a"), p("b")}},
        {"ideographic and narrow spaces are blank", "a\n\xE3\x80\x80\xE2\x80\xAF\nb", {p("a"), p("b")}},
        {"a zero-width space is not blank", "a\n\xE2\x80\x8B\nb", {p("a\n\xE2\x80\x8B\nb")}},
        {"a non-breaking space line is blank", "a\n\xC2\xA0\nb", {p("a"), p("b")}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LegalDocuments::blocks(c.text), c.expected) << c.name;
    }
}

// A break at the very end closes the last line without adding another block or an empty line to
// the text. The bytes E2 80 A9 are the paragraph separator, which splits lines just as a line feed
// does.
TEST(LegalDocumentBlocks, ATrailingLineBreakChangesNothing) {
    // The loop variable is a std::string, not auto, because the sums below need a string rather
    // than a char pointer.
    for (const std::string text : {"## T\nbody", "para\n\nother", "one"}) {
        EXPECT_EQ(LegalDocuments::blocks(text + "\n"), LegalDocuments::blocks(text)) << text;
        EXPECT_EQ(LegalDocuments::blocks(text + "\xE2\x80\xA9"), LegalDocuments::blocks(text)) << text;
    }
}

// Parent folders come first, since ofstream does not create them. Binary mode keeps CR LF and
// malformed UTF-8 byte for byte on every platform. The stream is a temporary that closes at the
// end of its statement, so the content is written out before the caller goes on to open the
// bundle.
void writeFile(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

// A bundle of our own, so that lookup rules are checked apart from the texts
// the application ships.
class LegalDocumentTextTest : public ::testing::Test {
protected:
    // The gaps in this layout matter: Privacy exists in English only, the notices only at the
    // root, and the two Terms end in different line breaks, so a lookup that trimmed or normalized
    // the text would be noticed.
    LegalDocumentTextTest() {
        writeFile(dir_ / "R.bundle/es.lproj/Terms.txt", "## Términos\n");
        writeFile(dir_ / "R.bundle/en.lproj/Terms.txt", "## Terms\r\n");
        writeFile(dir_ / "R.bundle/en.lproj/Privacy.txt", "privacy en");
        writeFile(dir_ / "R.bundle/ThirdPartyNotices.txt", "notices");
    }
    // Opened on request rather than in the constructor, so a test can add files before the bundle
    // is opened.
    std::shared_ptr<const platform::Bundle> bundle() const {
        return platform::Bundle::open(dir_ / "R.bundle");
    }
    tavrin::testing::TempDir dir_;
};

// The language's own .lproj folder is searched, and a file at the bundle root serves when that has
// none. Privacy in "es" is in neither place and gives nullopt, although an English copy exists.
// The notices lie at the root, which is why even the language "anything" finds them.
TEST_F(LegalDocumentTextTest, LooksInTheLanguageOnlyAndReturnsTheBytesUnchanged) {
    const auto b = bundle();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(LegalDocuments::text(LegalDocument::terms, "es", *b), "## Términos\n");
    EXPECT_EQ(LegalDocuments::text(LegalDocument::terms, "en", *b), "## Terms\r\n");
    EXPECT_EQ(LegalDocuments::text(LegalDocument::privacy, "en", *b), "privacy en");
    EXPECT_EQ(LegalDocuments::text(LegalDocument::privacy, "es", *b), std::nullopt)
        << "no other language is tried";
    EXPECT_EQ(LegalDocuments::text(LegalDocument::terms, "fr", *b), std::nullopt);
    EXPECT_EQ(LegalDocuments::text(LegalDocument::thirdPartyNotices, "es", *b), "notices");
    EXPECT_EQ(LegalDocuments::text(LegalDocument::thirdPartyNotices, "anything", *b), "notices");
}

TEST_F(LegalDocumentTextTest, AnUnlocalizedCopyServesEveryLanguage) {
    // With a root copy in place "es" now has something to fall back on, while "en" still finds its
    // own file first.
    writeFile(dir_ / "R.bundle/Privacy.txt", "privacy base");
    const auto b = bundle();
    EXPECT_EQ(LegalDocuments::text(LegalDocument::privacy, "es", *b), "privacy base");
    EXPECT_EQ(LegalDocuments::text(LegalDocument::privacy, "en", *b), "privacy en")
        << "the localization wins";
}

// Bytes that are not valid UTF-8 count as no text at all instead of being returned damaged. C3
// announces a second byte that never comes; ED A0 80 would decode to D800, a surrogate that UTF-8
// forbids; C0 AF spends two bytes on 2F, which fits in one.
TEST_F(LegalDocumentTextTest, BrokenFilesAndOddLanguagesGiveNoText) {
    writeFile(dir_ / "R.bundle/es.lproj/Privacy.txt", "caf\xC3");      // cut in the middle of a character
    writeFile(dir_ / "R.bundle/xx.lproj/Privacy.txt", "\xED\xA0\x80"); // an encoded surrogate
    writeFile(dir_ / "R.bundle/yy.lproj/Privacy.txt", "\xC0\xAF");     // an overlong slash
    fs::create_directories(dir_ / "R.bundle/zz.lproj/Privacy.txt");    // a folder in the file's place
    // Placed beside R.bundle, just where the language "../outside" would lead if it were joined
    // into a path unchecked. The file exists, so a nullopt below means the language was refused,
    // not that nothing was there.
    writeFile(dir_ / "outside.lproj/Terms.txt", "not ours");
    const auto b = bundle();
    for (const char* language : {"es", "xx", "yy", "zz"}) {
        EXPECT_EQ(LegalDocuments::text(LegalDocument::privacy, language, *b), std::nullopt) << language;
    }
    EXPECT_EQ(LegalDocuments::text(LegalDocument::terms, "../outside", *b), std::nullopt);
    EXPECT_EQ(LegalDocuments::text(LegalDocument::terms, "", *b), std::nullopt);

    // Removed while b is already open: the lookup has to reflect the disk at the time of the call,
    // not the files present when the bundle was opened.
    fs::remove(dir_ / "R.bundle/ThirdPartyNotices.txt");
    EXPECT_EQ(LegalDocuments::text(LegalDocument::thirdPartyNotices, "es", *b), std::nullopt);
    EXPECT_TRUE(LegalDocuments::blocks("").empty()) << "what a reader shows for a missing document";
}

// The documents the application ships, from the bundle copied beside the
// test program.
TEST(ShippedLegalDocuments, EachLanguageHasItsOwnTermsAndPolicyAndTheNoticesAreShared) {
    const auto bundle = TavrinResources::tavrinResources();
    ASSERT_NE(bundle, nullptr);
    for (const LegalDocument document : {LegalDocument::terms, LegalDocument::privacy}) {
        const auto es = LegalDocuments::text(document, "es", *bundle);
        const auto en = LegalDocuments::text(document, "en", *bundle);
        // An ASSERT, because both values are dereferenced right after it.
        ASSERT_TRUE(es && en) << rawValue(document);
        EXPECT_NE(*es, *en) << rawValue(document);
        // The translations say the same things in the same places: the same
        // headings and paragraphs in order, each paragraph with as many lines,
        // so a sentence dropped from one language shows up here.
        const auto shape = [](const std::vector<Block>& blocks) {
            // Reduces a block to its kind and its number of line breaks: a heading gives (heading,
            // 0), a paragraph of three lines gives (paragraph, 2). The wording, which differs
            // between languages, stays out of the comparison.
            std::vector<std::pair<Block::Kind, long>> out;
            for (const Block& b : blocks) {
                out.emplace_back(b.kind, std::count(b.text.begin(), b.text.end(), '\n'));
            }
            return out;
        };
        EXPECT_EQ(shape(LegalDocuments::blocks(*es)), shape(LegalDocuments::blocks(*en)))
            << rawValue(document);
    }
    const auto noticesEs = LegalDocuments::text(LegalDocument::thirdPartyNotices, "es", *bundle);
    ASSERT_TRUE(noticesEs.has_value());
    // noticesEs is known to hold a value here, so equality also proves that the English lookup
    // finds one.
    EXPECT_EQ(noticesEs, LegalDocuments::text(LegalDocument::thirdPartyNotices, "en", *bundle));

    // The loop above has asserted that the terms exist in both languages, which permits the
    // dereferences here. The date is the version that LegalAcceptance stores, so the texts and
    // that version have to change together.
    const auto terms = LegalDocuments::text(LegalDocument::terms, "en", *bundle);
    EXPECT_NE(terms->find("2026-12-17"), std::string::npos) << "the terms name the version a user accepts";
    EXPECT_NE(LegalDocuments::text(LegalDocument::terms, "es", *bundle)->find("2026-12-17"),
              std::string::npos);
}

TEST(ShippedLegalDocuments, EveryFileIsHeadingsAndParagraphsWithTextInThem) {
    const auto bundle = TavrinResources::tavrinResources();
    ASSERT_NE(bundle, nullptr);
    for (const char* language : {"es", "en"}) {
        for (const LegalDocument document : LegalDocuments::allCases) {
            const auto text = LegalDocuments::text(document, language, *bundle);
            ASSERT_TRUE(text.has_value())
                << language << " " << rawValue(document) << ": missing or not UTF-8";
            // An editor that saved CR LF would split every paragraph at each line.
            EXPECT_EQ(text->find('\r'), std::string::npos) << language << " " << rawValue(document);
            const auto blocks = LegalDocuments::blocks(*text);
            // Must stop the test on failure, since front() on an empty list is undefined.
            ASSERT_GE(blocks.size(), 4u) << language << " " << rawValue(document);
            EXPECT_EQ(blocks.front().kind, Block::Kind::heading) << language << " " << rawValue(document);
            std::size_t paragraphs = 0;
            for (const Block& block : blocks) {
                // Only headings need this check: "## " yields a heading with empty text, whereas a
                // paragraph begins with a line that is not blank.
                EXPECT_FALSE(block.kind == Block::Kind::heading && block.text.empty())
                    << language << " " << rawValue(document) << ": an empty heading";
                // Counted separately because four headings in a row would satisfy the size check
                // above; at least three paragraphs are required.
                paragraphs += block.kind == Block::Kind::paragraph ? 1 : 0;
            }
            EXPECT_GT(paragraphs, 2u) << language << " " << rawValue(document);
        }
    }
}

} // namespace
