#include "Platform/FileURL.h"

#include "Platform/Hex.h"

namespace {

bool isUnescaped(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~' || c == '/';
}

constexpr std::string_view kScheme = "file://";

} // namespace

namespace platform {

std::string fileURLString(const std::filesystem::path& path) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const std::string& raw = path.native();
    std::string out(kScheme);
    out.reserve(kScheme.size() + raw.size());
    for (const char ch : raw) {
        const auto c = static_cast<unsigned char>(ch);
        if (isUnescaped(c)) {
            out.push_back(ch);
        } else {
            out.push_back('%');
            // High nibble first: a space (0x20) becomes %20. The unsigned cast above keeps bytes
            // from 0x80 up from giving a negative index here.
            out.push_back(kDigits[c >> 4]);
            out.push_back(kDigits[c & 0x0F]);
        }
    }
    return out;
}

std::optional<std::filesystem::path> pathFromFileURL(std::string_view url) {
    if (url.size() < kScheme.size()) {
        return std::nullopt;
    }
    // The scheme is case-insensitive; the rest is taken as written.
    for (std::size_t i = 0; i < kScheme.size(); ++i) {
        const char c = url[i];
        const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower != kScheme[i]) {
            return std::nullopt;
        }
    }
    std::string_view rest = url.substr(kScheme.size());
    if (rest.starts_with("localhost/")) {
        // The slash stays: "localhost/tmp" becomes "/tmp" and passes the next check, which any
        // other host fails.
        rest.remove_prefix(std::string_view("localhost").size());
    }
    if (!rest.starts_with('/') || rest.find_first_of("?#") != std::string_view::npos) {
        return std::nullopt;
    }
    auto decoded = percentDecoded(rest);
    // An embedded NUL would end the path early in every C call that takes it.
    if (!decoded || decoded->find('\0') != std::string::npos) {
        return std::nullopt;
    }
    return std::filesystem::path(std::move(*decoded));
}

} // namespace platform
