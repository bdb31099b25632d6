/*
 * Turns a format string and a list of typed arguments into text without handing the caller's
 * string to printf. One left-to-right scan copies plain characters and parses each placeholder
 * into a small spec, picks its argument by position or by a running counter, then renders it by
 * the type the argument holds. Numbers go through snprintf with a spec rebuilt from the parsed
 * parts, while text is padded by hand. A mismatch does not throw: it clears the result's matched
 * flag, and apart from an unclosed mark the scan goes on.
 */
#include "Platform/Format.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>

namespace platform {

namespace {

// Fifteen significant digits hide binary rounding: 0.1 + 0.2 comes out as "0.3". NaN and
// infinities are spelled here, so their text does not depend on the C library.
std::string describeDouble(double v) {
    if (std::isnan(v)) {
        return "nan";
    }
    if (std::isinf(v)) {
        return v < 0 ? "-inf" : "inf";
    }
    std::array<char, 64> buf{};
    std::snprintf(buf.data(), buf.size(), "%.15g", v);
    return buf.data();
}

struct Spec {
    std::string flags;
    std::optional<int> width;
    // None and 0 differ: "%f" leaves the digits to printf's default, "%.0f" asks for no decimals.
    std::optional<int> precision;
    char conversion = 0;
    enum class Privacy { Unmarked, Public, Private } privacy = Privacy::Unmarked;
    // "{bool}": an integer shown as true or false, as the log lines read.
    bool asBool = false;
};

bool isFlag(char c) {
    return c == '-' || c == '+' || c == ' ' || c == '#' || c == '0';
}

// Width counts bytes and only ever adds: longer text comes back whole. Of the flags just '-'
// matters here, so text under a '0' flag is still filled with spaces.
std::string pad(std::string text, const Spec& spec) {
    if (!spec.width || static_cast<int>(text.size()) >= *spec.width) {
        return text;
    }
    const auto fill = static_cast<std::size_t>(*spec.width) - text.size();
    if (spec.flags.find('-') != std::string::npos) {
        return text + std::string(fill, ' ');
    }
    return std::string(fill, ' ') + text;
}

// The parts must follow printf's own order: flags "0", width 8, precision 2 and 'f' give "%08.2f".
// The length has to fit the C type that is passed on: "ll" for the 64-bit integers, empty for
// double.
std::string numericSpec(const Spec& spec, const char* length, char conv) {
    std::string s = "%" + spec.flags;
    if (spec.width) {
        s += std::to_string(*spec.width);
    }
    if (spec.precision) {
        s += "." + std::to_string(*spec.precision);
    }
    s += length;
    s += conv;
    return s;
}

// `value` must have the type `spec` names, as the compiler cannot check a spec built at run time.
// snprintf returns the full length even when the buffer is too small, so a width of 600 leads to a
// second pass into 601 bytes, the last of them for the NUL, which the resize drops.
template <class V> std::string snprintfValue(const std::string& spec, V value) {
    std::array<char, 512> buf{};
    const int n = std::snprintf(buf.data(), buf.size(), spec.c_str(), value);
    if (n < 0) {
        return {};
    }
    if (static_cast<std::size_t>(n) < buf.size()) {
        return std::string(buf.data(), static_cast<std::size_t>(n));
    }
    std::string big(static_cast<std::size_t>(n) + 1, '\0');
    std::snprintf(big.data(), big.size(), spec.c_str(), value);
    big.resize(static_cast<std::size_t>(n));
    return big;
}

// Renders one argument for one placeholder; `ok` turns false on a type mismatch.
std::string render(const Spec& spec, const FormatArg& arg, bool& ok) {
    // The stored type decides what is read, and the conversion only how it is shown. Integers
    // widen for the floating conversions, but a double under %d is a mismatch and shows its
    // description.
    const auto& v = arg.value();
    switch (spec.conversion) {
    case '@':
        return pad(arg.description(), spec);
    case 's': {
        if (const auto* s = std::get_if<std::string>(&v)) {
            std::string text = *s;
            if (spec.precision && static_cast<int>(text.size()) > *spec.precision) {
                text.resize(static_cast<std::size_t>(*spec.precision));
            }
            return pad(text, spec);
        }
        ok = false;
        return pad(arg.description(), spec);
    }
    case 'd':
    case 'i':
    case 'c': {
        std::int64_t n = 0;
        if (const auto* i = std::get_if<std::int64_t>(&v)) {
            n = *i;
        } else if (const auto* u = std::get_if<std::uint64_t>(&v)) {
            // A value above the signed 64-bit maximum wraps to a negative number here.
            n = static_cast<std::int64_t>(*u);
        } else {
            ok = false;
            return pad(arg.description(), spec);
        }
        if (spec.conversion == 'c') {
            return pad(std::string(1, static_cast<char>(n)), spec);
        }
        if (spec.asBool) {
            return pad(n != 0 ? "true" : "false", spec);
        }
        // %i ends up here too and is written as 'd', which prints the same.
        return snprintfValue(numericSpec(spec, "ll", 'd'), static_cast<long long>(n));
    }
    case 'u':
    case 'x':
    case 'X':
    case 'o': {
        std::uint64_t n = 0;
        if (const auto* u = std::get_if<std::uint64_t>(&v)) {
            n = *u;
        } else if (const auto* i = std::get_if<std::int64_t>(&v)) {
            // Negative numbers show their 64-bit pattern: -1 under %x gives sixteen f's, whatever
            // integer type the caller passed, since arguments are widened when stored.
            n = static_cast<std::uint64_t>(*i);
        } else {
            ok = false;
            return pad(arg.description(), spec);
        }
        return snprintfValue(numericSpec(spec, "ll", spec.conversion), static_cast<unsigned long long>(n));
    }
    case 'f':
    case 'F':
    case 'e':
    case 'E':
    case 'g':
    case 'G':
    case 'a':
    case 'A': {
        double d = 0;
        if (const auto* x = std::get_if<double>(&v)) {
            d = *x;
        } else if (const auto* i = std::get_if<std::int64_t>(&v)) {
            d = static_cast<double>(*i);
        } else if (const auto* u = std::get_if<std::uint64_t>(&v)) {
            d = static_cast<double>(*u);
        } else {
            ok = false;
            return pad(arg.description(), spec);
        }
        return snprintfValue(numericSpec(spec, "", spec.conversion), d);
    }
    default:
        ok = false;
        return {};
    }
}

// Each character listed needs a case in render; one without it would fall to the default there and
// render as nothing.
bool isConversion(char c) {
    static constexpr std::string_view kConversions = "@sdicuxXofFeEgGaA";
    return kConversions.find(c) != std::string_view::npos;
}

bool isLengthChar(char c) {
    return c == 'h' || c == 'l' || c == 'q' || c == 'z' || c == 'j' || c == 't' || c == 'L';
}

} // namespace

// A bool argument is stored as an integer, so it reads "1" or "0" here; only a {bool} mark on %d
// or %i gives words.
std::string FormatArg::description() const {
    return std::visit(
        [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::string>) {
                return v;
            } else if constexpr (std::is_same_v<V, double>) {
                return describeDouble(v);
            } else {
                return std::to_string(v);
            }
        },
        value_);
}

FormatResult formatChecked(std::string_view fmt, std::span<const FormatArg> args, FormatPrivacy privacy) {
    FormatResult result;
    std::string& out = result.text;
    out.reserve(fmt.size() + 16);
    std::size_t nextSequential = 0;
    std::size_t i = 0;
    while (i < fmt.size()) {
        const char c = fmt[i];
        if (c != '%') {
            out += c;
            ++i;
            continue;
        }
        const std::size_t start = i;
        ++i;
        if (i < fmt.size() && fmt[i] == '%') {
            out += '%';
            ++i;
            continue;
        }
        Spec spec;
        if (i < fmt.size() && fmt[i] == '{') {
            const auto close = fmt.find('}', i);
            // Without a closing brace there is no telling where the placeholder ends, so
            // everything from the '%' on is kept as written and the scan stops.
            if (close == std::string_view::npos) {
                out.append(fmt.substr(start));
                result.matched = false;
                break;
            }
            const auto mark = fmt.substr(i + 1, close - i - 1);
            // Private is tested first, so a mark naming both hides the argument.
            if (mark.find("private") != std::string_view::npos) {
                spec.privacy = Spec::Privacy::Private;
            } else if (mark.find("public") != std::string_view::npos) {
                spec.privacy = Spec::Privacy::Public;
            }
            spec.asBool = mark.find("bool") != std::string_view::npos;
            i = close + 1;
        }
        // Positional index "n$".
        std::optional<std::size_t> position;
        {
            // Looks ahead with its own index, because digits may also be flags or a width. "%2$s"
            // selects argument 1, counted from zero; in "%08d" no '$' follows, so `i` stays put
            // and the 0 and the 8 are read again below.
            std::size_t j = i;
            std::size_t n = 0;
            while (j < fmt.size() && fmt[j] >= '0' && fmt[j] <= '9') {
                n = n * 10 + static_cast<std::size_t>(fmt[j] - '0');
                ++j;
            }
            if (j > i && j < fmt.size() && fmt[j] == '$' && n > 0) {
                position = n - 1;
                i = j + 1;
            }
        }
        while (i < fmt.size() && isFlag(fmt[i])) {
            // A repeated flag is kept once, so the rebuilt spec stays short however many the
            // format holds.
            if (spec.flags.find(fmt[i]) == std::string::npos) {
                spec.flags += fmt[i];
            }
            ++i;
        }
        if (i < fmt.size() && fmt[i] >= '0' && fmt[i] <= '9') {
            int w = 0;
            while (i < fmt.size() && fmt[i] >= '0' && fmt[i] <= '9') {
                // The cap is applied at each digit, so a long run of digits can neither overflow
                // the int nor ask for a huge padding.
                w = std::min(w * 10 + (fmt[i] - '0'), 4096);
                ++i;
            }
            spec.width = w;
        }
        if (i < fmt.size() && fmt[i] == '.') {
            ++i;
            // A dot without digits means precision 0, as in printf.
            int p = 0;
            while (i < fmt.size() && fmt[i] >= '0' && fmt[i] <= '9') {
                p = std::min(p * 10 + (fmt[i] - '0'), 4096);
                ++i;
            }
            spec.precision = p;
        }
        // Length modifiers are dropped: arguments carry their own type, and render adds the length
        // that fits it.
        while (i < fmt.size() && isLengthChar(fmt[i])) {
            ++i;
        }
        // Also reached when the text ends inside a placeholder, as in "100%". The stopping
        // character is not consumed: for "%5y" the "%5" is copied here and the 'y' by the next
        // round.
        if (i >= fmt.size() || !isConversion(fmt[i])) {
            // Not a placeholder we understand: keep the text as written.
            out.append(fmt.substr(start, i - start));
            result.matched = false;
            continue;
        }
        spec.conversion = fmt[i];
        ++i;
        // Positional placeholders leave the counter alone: in "%2$s %s" the second one takes
        // argument 0. A sequential one advances it even when its argument is missing.
        const std::size_t index = position.value_or(nextSequential);
        if (!position) {
            ++nextSequential;
        }
        if (index >= args.size()) {
            result.matched = false;
            continue;
        }
        const FormatArg& arg = args[index];
        const bool isString = std::holds_alternative<std::string>(arg.value());
        // Unmarked numbers stay visible under the log rules, unmarked strings do not. With ShowAll
        // the marks hide nothing.
        const bool redact =
            privacy == FormatPrivacy::RedactPrivate &&
            (spec.privacy == Spec::Privacy::Private || (spec.privacy == Spec::Privacy::Unmarked && isString));
        bool ok = true;
        // Rendered even when it will be hidden, so that a type mismatch is still reported.
        std::string rendered = render(spec, arg, ok);
        if (!ok) {
            result.matched = false;
        }
        // The replacement ignores the width, so it looks the same whatever the placeholder asked
        // for.
        out += redact ? std::string("<private>") : rendered;
    }
    return result;
}

} // namespace platform
