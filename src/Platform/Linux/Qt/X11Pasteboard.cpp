#include "Platform/Linux/Qt/X11Pasteboard.h"

namespace platform {

struct X11Pasteboard::State {
    std::int64_t changeCount = 0;
};

X11Pasteboard::X11Pasteboard() : state_(std::make_unique<State>()) {}
X11Pasteboard::~X11Pasteboard() = default;

std::int64_t X11Pasteboard::changeCount() const {
    return state_->changeCount;
}
std::vector<std::string> X11Pasteboard::types() const {
    return {};
}
std::optional<std::vector<std::uint8_t>> X11Pasteboard::data(std::string_view) const {
    return std::nullopt;
}
std::optional<std::string> X11Pasteboard::string() const {
    return std::nullopt;
}
std::vector<std::string> X11Pasteboard::fileURLs() const {
    return {};
}
std::vector<std::string> X11Pasteboard::sourceIdentifiers() const {
    return {};
}
void X11Pasteboard::write(std::vector<PasteboardItem>) {
    ++state_->changeCount;
}

} // namespace platform
