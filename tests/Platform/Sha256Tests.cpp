/*
 * Checks the SHA-256 digests against known hex strings, then checks that feeding a message in
 * pieces gives the same result as hashing it whole. The one-call functions serve as the reference
 * for the update and finish pair, and one object is used for two messages in a row to show that
 * finish resets it.
 */
#include "Platform/Sha256.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The span borrows the string's memory without copying, so the string has to live for as long as
// the span is read.
std::span<const std::uint8_t> bytesOf(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The FIPS 180-4 examples and the usual extra vectors (NIST CSRC, "one
// million a"), plus inputs that end right at and around the padding edges.
TEST(Sha256, MatchesTheStandardVectors) {
    struct Case {
        std::string input;
        const char* digest;
    };
    // With 55 bytes the marker byte and the 8-byte length just fit one block (55 + 1 + 8 = 64).
    // With 56 the padding spills into a second block, and 64 bytes fill one block and leave all
    // padding to the next.
    const std::vector<Case> cases = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmno"
         "pqrst"
         "nopqrstu",
         "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
        {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
        {std::string(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
        {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::Sha256::hexDigest(bytesOf(c.input)), c.digest) << c.input.size() << " bytes";
    }
}

TEST(Sha256, GivesTheSameDigestWhateverThePiecesAndStartsOverAfterFinish) {
    std::string input;
    for (int i = 0; i < 1000; ++i) {
        // The cast keeps the low byte, so i = 37 gives 259 and stores 3. As 7 is odd, 256 steps
        // pass before the pattern repeats, and misplaced pieces change the digest.
        input.push_back(static_cast<char>(i * 7));
    }
    const auto whole = platform::Sha256::digest(bytesOf(input));
    // Sizes on either side of the 64-byte block leave partial blocks between updates, while 500
    // spans several blocks in one call.
    for (const std::size_t piece : {std::size_t{1}, std::size_t{3}, std::size_t{63}, std::size_t{64},
                                    std::size_t{65}, std::size_t{500}}) {
        platform::Sha256 hash;
        for (std::size_t at = 0; at < input.size(); at += piece) {
            // substr shortens the last piece by itself: in pieces of 63, the 1000 bytes end with
            // one of 55.
            hash.update(std::string_view(input).substr(at, piece));
        }
        EXPECT_EQ(hash.finish(), whole) << "pieces of " << piece;
        // Any state left from the first message would change this digest.
        hash.update(std::string_view("abc"));
        EXPECT_EQ(platform::Sha256::hex(hash.finish()),
                  "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    }
}

} // namespace
