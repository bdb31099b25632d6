/*
 * Reads a display's EDID from sysfs, decodes its base block and turns the result into stable UUID
 * texts. Raw bytes come from `readFromDrm`, `parse` validates and decodes them, and the identity
 * methods build a key text that is hashed with SHA-1 into a name-based UUID. The key layout, the
 * namespace bytes and the hash together fix the stored identities, so changing one of them makes
 * known displays look new.
 */
#include "Platform/Linux/Edid.h"

#include "Platform/Files.h"
#include "Platform/Identifiers.h"

#include <algorithm>
#include <array>
#include <system_error>

namespace platform {

namespace {

constexpr std::array<std::uint8_t, 8> kHeader{0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
constexpr std::uint8_t kSerialTextTag = 0xFF;
constexpr std::uint8_t kMonitorNameTag = 0xFC;
// An EDID has at most 255 extension blocks after the base block.
constexpr std::size_t kLargestEdid = 256 * Edid::kBlockSize;

// The text of a display descriptor: up to 13 bytes, ended by a line feed
// and padded with spaces. Only printable ASCII is kept, so a damaged
// descriptor cannot put control characters into a screen's name.
std::string descriptorText(std::span<const std::uint8_t> text) {
    std::string out;
    for (const std::uint8_t byte : text) {
        if (byte == 0x0A || byte == 0x00) {
            break;
        }
        if (byte >= 0x20 && byte < 0x7F) {
            out.push_back(static_cast<char>(byte));
        }
    }
    // Trims spaces at both ends. A text of spaces alone comes back empty, so callers treat it like
    // an absent descriptor.
    const auto first = out.find_first_not_of(' ');
    if (first == std::string::npos) {
        return {};
    }
    return out.substr(first, out.find_last_not_of(' ') - first + 1);
}

// Three letters of five bits each, with 1 for A. 0x10AC splits into 4, 5 and 12, which gives
// "DEL". A value outside 1 to 26 empties the whole id, while the numeric code stays usable for the
// identity.
std::string pnpId(std::uint16_t code) {
    std::string id;
    for (const int shift : {10, 5, 0}) {
        const int letter = (code >> shift) & 0x1F;
        if (letter < 1 || letter > 26) {
            return {};
        }
        id.push_back(static_cast<char>('A' + letter - 1));
    }
    return id;
}

// Upper case, padded with zeros to `digits`: 0x1F with four digits gives "001F". Higher digits
// that do not fit are dropped.
std::string hex(std::uint32_t value, int digits) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out(static_cast<std::size_t>(digits), '0');
    for (int i = digits - 1; i >= 0; --i, value >>= 4) {
        out[static_cast<std::size_t>(i)] = kDigits[value & 0xF];
    }
    return out;
}

// SHA-1, only to make name-based UUIDs: nothing here relies on it for secrecy.
std::array<std::uint8_t, 20> sha1(std::span<const std::uint8_t> data) {
    std::array<std::uint32_t, 5> h{0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0};
    std::vector<std::uint8_t> message(data.begin(), data.end());
    const std::uint64_t bits = static_cast<std::uint64_t>(data.size()) * 8;
    message.push_back(0x80);
    // Padding leaves eight bytes for the length at the end of a 64-byte block. With 55 bytes of
    // data the 0x80 makes 56 and one block is enough; with 56 it makes 57, so zeros run on to 120
    // and a second block is used.
    while (message.size() % 64 != 56) {
        message.push_back(0);
    }
    // The length in bits goes in big-endian, highest byte first.
    for (int shift = 56; shift >= 0; shift -= 8) {
        message.push_back(static_cast<std::uint8_t>(bits >> shift));
    }
    const auto rotl = [](std::uint32_t x, int n) { return (x << n) | (x >> (32 - n)); };
    for (std::size_t chunk = 0; chunk < message.size(); chunk += 64) {
        std::array<std::uint32_t, 80> w{};
        for (std::size_t i = 0; i < 16; ++i) {
            const std::uint8_t* p = &message[chunk + 4 * i];
            w[i] =
                (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
        }
        // The 16 words of the block are stretched to 80, each new one mixed from four earlier
        // ones.
        for (std::size_t i = 16; i < 80; ++i) {
            w[i] = rotl(w[i - 3] ^ w[i - 8] ^ w[i - 14] ^ w[i - 16], 1);
        }
        std::uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4];
        for (std::size_t i = 0; i < 80; ++i) {
            std::uint32_t f = 0;
            std::uint32_t k = 0;
            if (i < 20) {
                f = (b & c) | (~b & d);
                k = 0x5A827999;
            } else if (i < 40) {
                f = b ^ c ^ d;
                k = 0x6ED9EBA1;
            } else if (i < 60) {
                f = (b & c) | (b & d) | (c & d);
                k = 0x8F1BBCDC;
            } else {
                f = b ^ c ^ d;
                k = 0xCA62C1D6;
            }
            const std::uint32_t next = rotl(a, 5) + f + e + k + w[i];
            e = d;
            d = c;
            c = rotl(b, 30);
            b = a;
            a = next;
        }
        h[0] += a;
        h[1] += b;
        h[2] += c;
        h[3] += d;
        h[4] += e;
    }
    std::array<std::uint8_t, 20> digest{};
    for (std::size_t i = 0; i < 20; ++i) {
        // Each state word gives four bytes, highest first, whatever the byte order of the machine.
        digest[i] = static_cast<std::uint8_t>(h[i / 4] >> (24 - 8 * (i % 4)));
    }
    return digest;
}

// A version 5 (name-based) UUID of `name` in our own namespace for displays.
std::string nameBasedUuid(std::string_view name) {
    static constexpr std::array<std::uint8_t, 16> kDisplayNamespace{
        0x80, 0x63, 0x0B, 0x02, 0xC1, 0x3A, 0x4A, 0x83, 0x8C, 0xE4, 0xA6, 0x26, 0x29, 0x66, 0x49, 0x2F};
    std::vector<std::uint8_t> input(kDisplayNamespace.begin(), kDisplayNamespace.end());
    input.insert(input.end(), name.begin(), name.end());
    auto digest = sha1(input);
    // The high four bits of byte 6 become version 5 and the top two bits of byte 8 the RFC
    // variant: 0xC7 turns into 0x57, and 0xFF into 0xBF. The last four bytes of the digest are not
    // used.
    digest[6] = static_cast<std::uint8_t>((digest[6] & 0x0F) | 0x50);
    digest[8] = static_cast<std::uint8_t>((digest[8] & 0x3F) | 0x80);
    std::array<std::uint8_t, 16> uuid{};
    std::copy_n(digest.begin(), uuid.size(), uuid.begin());
    return uuidString(uuid);
}

// "card0-DP-1" names connector "DP-1" of card 0.
bool namesConnector(std::string_view entry, std::string_view connector) {
    if (!entry.starts_with("card")) {
        return false;
    }
    entry.remove_prefix(4);
    const auto digits = std::find_if(entry.begin(), entry.end(), [](char c) { return c < '0' || c > '9'; });
    if (digits == entry.begin() || digits == entry.end() || *digits != '-') {
        return false;
    }
    // The whole rest must match, so "card0-eDP-1" is not taken for "DP-1", and connectors that
    // contain dashes, such as "HDMI-A-1", work.
    return std::string_view(digits + 1, entry.end()) == connector;
}

// What tells one unit from another. The monitor name is left out: it only
// repeats the product code.
std::string unitKey(const Edid& edid) {
    // The numbers have a fixed width and the free text comes last, so two different units cannot
    // run together into the same key. A unit without any serial gives "edid:10AC:A0C4:00000000:",
    // which its twins share.
    return "edid:" + hex(edid.manufacturerCode, 4) + ":" + hex(edid.productCode, 4) + ":" +
           hex(edid.serialNumber, 8) + ":" + edid.serialText;
}

} // namespace

std::optional<Edid> Edid::parse(std::span<const std::uint8_t> bytes) {
    // The size is tested first, since the header comparison reads eight bytes unconditionally.
    if (bytes.size() < kBlockSize || !std::equal(kHeader.begin(), kHeader.end(), bytes.begin())) {
        return std::nullopt;
    }
    unsigned sum = 0;
    // The last byte of the block is chosen by the maker so that all 128 add up to a multiple of
    // 256.
    for (std::size_t i = 0; i < kBlockSize; ++i) {
        sum += bytes[i];
    }
    if (sum % 256 != 0) {
        return std::nullopt;
    }
    Edid edid;
    // The maker code is big-endian, unlike the product code and serial number after it, which are
    // little-endian.
    edid.manufacturerCode = static_cast<std::uint16_t>((bytes[8] << 8) | bytes[9]);
    edid.manufacturer = pnpId(edid.manufacturerCode);
    edid.productCode = static_cast<std::uint16_t>(bytes[10] | (bytes[11] << 8));
    edid.serialNumber = std::uint32_t{bytes[12]} | (std::uint32_t{bytes[13]} << 8) |
                        (std::uint32_t{bytes[14]} << 16) | (std::uint32_t{bytes[15]} << 24);
    // Four descriptors of 18 bytes, at 54, 72, 90 and 108. The last ends at 126, just before the
    // extension count and the checksum.
    for (std::size_t offset = 54; offset + 18 <= 126; offset += 18) {
        const auto descriptor = bytes.subspan(offset, 18);
        // A zero pixel clock marks a display descriptor rather than a timing.
        if (descriptor[0] != 0 || descriptor[1] != 0 || descriptor[2] != 0) {
            continue;
        }
        // The first text that is not empty wins. The text starts at byte 5, after the zero bytes
        // and the tag, which leaves 13 bytes.
        if (descriptor[3] == kMonitorNameTag && edid.monitorName.empty()) {
            edid.monitorName = descriptorText(descriptor.subspan(5));
        } else if (descriptor[3] == kSerialTextTag && edid.serialText.empty()) {
            edid.serialText = descriptorText(descriptor.subspan(5));
        }
    }
    return edid;
}

std::vector<std::uint8_t> Edid::readFromDrm(const std::filesystem::path& drmRoot,
                                            std::string_view connector) {
    if (connector.empty()) {
        return {};
    }
    std::error_code error;
    std::vector<std::filesystem::path> candidates;
    // The error code overload keeps a missing or unreadable folder from throwing; the loop just
    // ends with what it has found.
    for (std::filesystem::directory_iterator it(drmRoot, error), end; !error && it != end;
         it.increment(error)) {
        if (namesConnector(it->path().filename().native(), connector)) {
            candidates.push_back(it->path());
        }
    }
    // Folder order is unspecified. Sorting makes the choice repeatable when several cards have a
    // connector of this name.
    std::sort(candidates.begin(), candidates.end());
    for (const auto& candidate : candidates) {
        // An empty file is a connector with nothing plugged in.
        // Read without waiting: something other than a regular file in its place gives nothing.
        if (auto bytes = files::readFile(candidate / "edid", kLargestEdid); bytes && !bytes->empty()) {
            return {bytes->begin(), bytes->end()};
        }
    }
    return {};
}

std::string Edid::identity() const {
    return nameBasedUuid(unitKey(*this));
}

std::string Edid::identityOn(std::string_view connector) const {
    return nameBasedUuid(unitKey(*this) + "@" + std::string(connector));
}

// The "connector:" prefix keeps these keys apart from the "edid:" ones.
std::string Edid::connectorIdentity(std::string_view connector) {
    return nameBasedUuid("connector:" + std::string(connector));
}

} // namespace platform
