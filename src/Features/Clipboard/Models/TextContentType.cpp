#include "Features/Clipboard/Models/TextContentType.h"

namespace TextContentTypes {

std::string_view rawValue(TextContentType type) {
    switch (type) {
    case TextContentType::url:
        return "url";
    case TextContentType::hexColor:
        return "hexColor";
    case TextContentType::email:
        return "email";
    case TextContentType::codeOrScript:
        return "codeOrScript";
    case TextContentType::plain:
        return "plain";
    }
    return "plain";
}

std::optional<TextContentType> fromRaw(std::string_view raw) {
    for (auto type : allCases) {
        if (rawValue(type) == raw) {
            return type;
        }
    }
    return std::nullopt;
}

std::string_view systemIcon(TextContentType type) {
    switch (type) {
    case TextContentType::url:
        return "link";
    case TextContentType::hexColor:
        return "paintpalette.fill";
    case TextContentType::email:
        return "envelope.fill";
    case TextContentType::codeOrScript:
        return "curlybraces";
    case TextContentType::plain:
        return "doc.plaintext.fill";
    }
    return "doc.plaintext.fill";
}

} // namespace TextContentTypes
