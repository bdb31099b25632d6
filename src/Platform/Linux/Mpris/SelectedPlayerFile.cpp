/*
 * Keeps one bus name in a small file and passes whatever comes back through isMprisBusName, no
 * matter who wrote it. A write narrows the folder to its owner before the file is put in place,
 * and none as the name means removal. Forgetting reads the file first and removes it only on a
 * match.
 */
#include "Platform/Linux/Mpris/SelectedPlayerFile.h"

#include "Platform/Files.h"

namespace platform::mpris {
namespace {

constexpr std::string_view kPrefix = "org.mpris.MediaPlayer2.";
// A bus name is at most 255 bytes long.
constexpr std::size_t kMaxBusName = 255;

} // namespace

std::optional<std::filesystem::path> selectedPlayerFile() {
    const auto runtime = files::environmentValue("XDG_RUNTIME_DIR");
    if (!runtime || runtime->empty() || runtime->front() != '/') {
        return std::nullopt;
    }
    return std::filesystem::path(*runtime) / "tavrin" / "mpris-player";
}

bool rememberSelectedPlayer(const std::filesystem::path& file, const std::optional<std::string>& busName) {
    if (!busName) {
        std::error_code ec;
        std::filesystem::remove(file, ec);
        // A file that is already gone sets no error, so removing twice still succeeds.
        return !ec;
    }
    const auto folder = file.parent_path();
    // The order matters: the folder must exist before it can be checked and narrowed, and a folder
    // that fails one of these steps gets no file.
    if (!files::createFolders(folder) || !files::isPrivateDirectoryCandidate(folder) ||
        !files::setPermissions(folder, 0700)) {
        return false;
    }
    return static_cast<bool>(files::writeFileAtomically(file, *busName + '\n', 0600));
}

bool forgetSelectedPlayer(const std::filesystem::path& file, const std::string& busName) {
    if (rememberedPlayer(file) != busName) {
        return true;
    }
    return rememberSelectedPlayer(file, std::nullopt);
}

std::optional<std::string> rememberedPlayer(const std::filesystem::path& file) {
    // The extra byte is for the line feed that rememberSelectedPlayer appends: 255 + 1 = 256.
    auto text = files::readFile(file, kMaxBusName + 1);
    if (!text) {
        return std::nullopt;
    }
    std::string name = std::move(*text);
    if (!name.empty() && name.back() == '\n') {
        name.pop_back();
    }
    if (!isMprisBusName(name)) {
        return std::nullopt;
    }
    return name;
}

bool isMprisBusName(std::string_view name) {
    if (name.size() > kMaxBusName || !name.starts_with(kPrefix)) {
        return false;
    }
    const std::string_view rest = name.substr(kPrefix.size());
    // An empty element is refused wherever it stands: "vlc.instance7" passes, while ".vlc", "vlc."
    // and "a..b" do not.
    if (rest.empty() || rest.front() == '.' || rest.back() == '.' ||
        rest.find("..") != std::string_view::npos) {
        return false;
    }
    for (const char c : rest) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '_' || c == '-' || c == '.';
        if (!ok) {
            return false;
        }
    }
    return true;
}

} // namespace platform::mpris
