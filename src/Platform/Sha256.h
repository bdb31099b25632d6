#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace platform {

// SHA-256 (FIPS 180-4), fed in pieces of any size. Pure; one instance per
// thread at a time, instances on different threads are independent.
class Sha256 final {
public:
    using Digest = std::array<std::uint8_t, 32>;

    Sha256();

    void update(std::span<const std::uint8_t> bytes);
    void update(std::string_view bytes);
    // The digest of everything fed so far; the instance starts over afterwards.
    Digest finish();

    static Digest digest(std::span<const std::uint8_t> bytes);
    // The digest as 64 lower-case hexadecimal digits.
    static std::string hexDigest(std::span<const std::uint8_t> bytes);
    static std::string hex(const Digest& digest);

private:
    void reset();
    void compress(const std::uint8_t* block);

    std::array<std::uint32_t, 8> state_{};
    std::array<std::uint8_t, 64> buffer_{};
    std::size_t buffered_ = 0;
    std::uint64_t totalBytes_ = 0;
};

} // namespace platform
