#include "Features/Clipboard/Services/ClipboardSecretDetector.h"

#include "Shared/Utilities/TimedRegex.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Case {
    const char* name;
    std::string text;
    bool secret;
};

// Each row names what it shows; together they walk the steps in order.
const Case kCases[] = {
    {"blank", "  \n\t \r\n", false},
    {"privateKeyBlock", "-----BEGIN RSA PRIVATE KEY-----\nMIIEowIBAAKCAQEA\n-----END RSA PRIVATE KEY-----",
     true},
    {"certificateBlock", "-----BEGIN CERTIFICATE-----\nMIIB\n-----END CERTIFICATE-----", false},
    {"publicKeyBlock", "-----BEGIN PUBLIC KEY-----\nMIIB\n-----END PUBLIC KEY-----", false},
    {"passwordInAddress", "see https://alice:s3cret@example.com/path", true},
    {"userOnlyInAddress", "see https://alice@example.com/path", false},
    {"quotedLetters", "password: \"abcdefgh\"", true},
    {"unquotedLetters", "password: abcdefgh", false},
    {"unquotedWithDigit", "password: abcdefg1", true},
    {"unquotedWithSymbol", "pwd=abcd-efgh", true},
    {"keyWordWithKelvinSign", "the \u212Aey: abcdefg1 here", true},
    {"credentialsKeyWord", "my credentials = 'abcdefgh'", true},
    {"credentialsUpperCase", "CREDENTIALS: \"hunter2222\"", true},
    {"credentialsInUpperName", "DB_CREDENTIALS = s3cretPass", true},
    {"credentialsWithLongS", "credential\u017F = 'abcdefgh'", true},
    {"homeRelativePath", "token=~/secret/path/here", false},
    {"dotRelativePath", "token=./secret/path/here", false},
    {"ordinaryAbsolutePath", "key=/usr/local/share/thing", false},
    {"pathWithGeneratedPiece", "key=/data/AbCdEfGh12345678xyz/file", true},
    {"sevenAfterKeyword", "API_KEY=abc1234", false},
    {"eightAfterKeyword", "API_KEY=abc12345", true},
    {"loneWordPrefixAndEightLetters", "ghp_abcdefgh", true},
    {"loneWordPrefixAndSeven", "ghp_abcdefg", false},
    {"snakeCaseNameWithPrefix", "sk_test_value_name", false},
    {"sentenceTokenAllLetters", "use ghp_abcdefghijklmnop now", false},
    {"sentenceTokenAllDigits", "use ghp_1234567890123456 now", false},
    {"sentenceTokenMixed", "use ghp_abcdefghijklmno1 now", true},
    {"sentenceTokenFifteen", "use ghp_abcdefghijklmn1 now", false},
    {"sentenceTokenAfterEquals", "set x=ghp_abcdefghijklmno1 now", true},
    {"sentenceTokenAfterColon", "set x:ghp_abcdefghijklmno1 now", true},
    {"sentenceQueryValue", "see https://example.com/cb?code=ghp_abcdefghijklmno1 ok", true},
    {"sentenceQueryValueAllLetters", "see https://example.com/cb?code=ghp_abcdefghijklmnop ok", false},
    {"loneAddressQueryValue", "https://example.com/cb?a=1&code=ghp_abcdefghijklmno1", true},
    {"bearerTwenty", "Authorization: Bearer abcdefghijklmnopqrst", true},
    {"bearerAnyCase", "bEaReR abcdefghijklmnopqrst", true},
    {"bearerNineteen", "Authorization: Bearer abcdefghijklmnopqrs", false},
    {"bearerLast", "the word bearer", false},
    {"webToken", "eyJhbGciOi.eyJzdWIiOi.SflKxwRJSM", true},
    {"webTokenInSentence", "it was eyJhbGciOi.eyJzdWIiOi.SflKxwRJSM today", true},
    {"webTokenWithPadding", "eyJhbGciOi.eyJzdWIiOi.SflKxwRJS=", false},
    {"webTokenWithPlus", "eyJhbGciOi.eyJzdWIiOi.SflKx+RJSM", false},
    {"webTokenShortPiece", "eyJhbGciOi.eyJz.SflKxwRJSM", false},
    {"webTokenFourPieces", "eyJhbGciOi.eyJzdWIiOi.SflKxwRJSM.abcdefghij", false},
    {"upperNameAssignment", "MY_TOKEN=abcdefgh", true},
    {"upperNameSpacedLetters", "MY_TOKEN = abcdefgh", false},
    {"upperNameSpacedMixed", "MY_TOKEN = abcdefg1", true},
    {"hyphenatedNameIsNoAssignment", "MY-TOKEN=abcdefgh", false},
    {"basicCredentials", "Authorization: Basic dXNlcjpwYXNz", true},
    {"basicWithoutColon", "Authorization: Basic YWJjZGVmZ2g=", false},
    {"keyWordsInsideAPathValue",
     "GIT_SSH_KEY=/home/me/.config/keys/some/very/long/nested/directory/structure/private_key:abc12345",
     false},
    {"longestNameBeforeKey", std::string(64, 'n') + "_privatekey = abc12345", true},
    {"longestQuotedNameBeforeKey", "x \"" + std::string(64, 'n') + "_private_key\": abc12345", true},
    {"ordinarySentence", "Meet me at the station at 5 pm, bring the keys.", false},
    {"ordinaryWord", "supercalifragilistic", false},
};

class SecretDetectorTable : public ::testing::TestWithParam<Case> {};

} // namespace

TEST_P(SecretDetectorTable, Answers) {
    EXPECT_EQ(ClipboardSecretDetector::looksLikeSecret(GetParam().text), GetParam().secret)
        << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Cases, SecretDetectorTable, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ClipboardSecretDetector, PrefixTableHasItsLengths) {
    for (const auto& prefix : ClipboardSecretDetector::tokenPrefixes()) {
        EXPECT_EQ(static_cast<int>(prefix.text.size()), prefix.length) << prefix.text;
    }
}

TEST(ClipboardSecretDetector, QueryValuesAndCandidates) {
    using V = std::vector<std::string>;
    EXPECT_EQ(ClipboardSecretDetector::queryValues("a?b=1&c=2#d=3&e&=f&g="), (V{"1", "2", "3"}));
    EXPECT_EQ(ClipboardSecretDetector::queryValues("??x=1?y=2"), (V{"2"}));
    EXPECT_EQ(ClipboardSecretDetector::queryValues("no-query"), V{});
    EXPECT_EQ(ClipboardSecretDetector::candidates("(key:\"v?x=1\")"), (V{"key:\"v?x=1", "v?x=1", "1"}));
}

// A search that fails counts as a match of a secret: a pattern that does not
// compile, or a text that keeps the engine busy past its time limit.
TEST(ClipboardSecretDetector, FailedSearchesAreReported) {
    const TimedRegex broken("(unclosed");
    EXPECT_FALSE(broken.isValid());
    EXPECT_TRUE(ClipboardSecretDetector::matches(broken, "anything").failed);

    const TimedRegex catastrophic("(a+)+$", 1);
    const auto outcome = catastrophic.allMatches(std::string(40, 'a') + "!");
    EXPECT_TRUE(outcome.failed);
}

TEST(ClipboardSecretDetector, GroupsOffCharacterBoundariesAreSkipped) {
    // "e" and a combining acute accent form one character; a group that ends
    // between them is not a whole piece of the text.
    const TimedRegex regex("(ab[e])");
    EXPECT_TRUE(ClipboardSecretDetector::matches(regex, "xabe\u0301").texts.empty());
    EXPECT_EQ(ClipboardSecretDetector::matches(regex, "xabe y").texts, std::vector<std::string>{"abe"});
}

// The longest text the history takes, of ordinary words, names and numbers,
// stays inside every search's time limit: a search that ran out would count
// it as a secret.
TEST(ClipboardSecretDetector, TheLongestOrdinaryTextIsNoSecret) {
    const std::string piece =
        "The quick_brown fox-jumps over 12 lazy dogs; key_holder.name said keys are fine. ";
    std::string text;
    while (text.size() + piece.size() <= 50'000) {
        text += piece;
    }
    EXPECT_FALSE(ClipboardSecretDetector::looksLikeSecret(text));
    EXPECT_FALSE(ClipboardSecretDetector::looksLikeSecret(std::string(50'000, 'a')));
    EXPECT_FALSE(ClipboardSecretDetector::looksLikeSecret(std::string(50'000, '_')));
    EXPECT_TRUE(ClipboardSecretDetector::looksLikeSecret(text + "then password: \"abcdefgh\""));
    EXPECT_TRUE(ClipboardSecretDetector::looksLikeSecret(text + "see ftp://me:pw@host"));
}

// A minified list of addresses is one word holding many "://": each address
// is searched once, not the rest of the list after each of them.
TEST(ClipboardSecretDetector, ALongListOfAddressesIsSearchedOnce) {
    std::string list = "[";
    for (int i = 0; list.size() < 49'900; ++i) {
        list += "\"https://cdn.example.org/img/" + std::to_string(10'000 + i) + ".png\",";
    }
    list.back() = ']';
    ASSERT_GT(list.size(), 49'000U);
    const auto before = TimedRegex::bytesSearched();
    EXPECT_FALSE(ClipboardSecretDetector::looksLikeSecret(list));
    // Searched again from each of its 1,200 addresses, the list would be
    // read some 30 MB over.
    EXPECT_LE(TimedRegex::bytesSearched() - before, 2 * list.size());

    // The address with a password after all the others is still found.
    list.back() = ',';
    EXPECT_TRUE(ClipboardSecretDetector::looksLikeSecret(list + "\"ftp://me:pw@host\"]"));
}

// Searching only around the key words finds exactly what a search of the
// whole text finds: the same matches, none from inside an earlier one.
TEST(ClipboardSecretDetector, NamedValuesAreFoundAsInTheWholeText) {
    const std::string name(64, 'n');
    std::vector<std::string> texts = {
        "x \"" + name + "_private_key\": abc12345",
        "\u00E9\"" + name + "_private_key\"=abc12345",
        std::string(65, 'n') + "_privatekey = abc12345",
        std::string(32, 'n') + "_" + std::string(31, 'n') + "_secret_key=abc12345",
        "token=abc12345 key=xyz98765 secret=pass1234",
        "key=tokenpassword123",
        "password=abcdefgh1;password=abcdefgh2",
        "apikey: 'abcdefg1' and the api_key=\"zzzzzzz1\"",
        "key=key=key=key=abcdefgh1",
        "myKey=abcdefgh1 myToken:abcdefgh2",
        "pwd = \u2003 'abc\u00E912345' then\tpasswd\u3000:\u3000abc12345",
    };
    for (const auto& row : kCases) {
        texts.push_back(row.text);
    }
    for (const auto& text : texts) {
        const auto fast = ClipboardSecretDetector::namedValueMatches(text);
        const auto whole = ClipboardSecretDetector::namedValuePattern().allMatches(text);
        ASSERT_FALSE(whole.failed) << text;
        EXPECT_EQ(fast.failed, whole.failed) << text;
        ASSERT_EQ(fast.matches.size(), whole.matches.size()) << text;
        for (std::size_t i = 0; i < fast.matches.size(); ++i) {
            EXPECT_EQ(fast.matches[i].groups, whole.matches[i].groups) << text << " match " << i;
        }
    }
}
