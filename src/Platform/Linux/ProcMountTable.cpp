#include "Platform/Linux/ProcMountTable.h"

#include "Platform/Files.h"

#include <unistd.h>
#include <vector>

namespace platform {

namespace {

bool isOctal(char c) {
    return c >= '0' && c <= '7';
}

std::string unescape(std::string_view field) {
    std::string out;
    out.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size() && isOctal(field[i + 1]) && isOctal(field[i + 2]) &&
            isOctal(field[i + 3])) {
            const int value = (field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0');
            if (value <= 0xFF) {
                out.push_back(static_cast<char>(value));
                i += 3;
                continue;
            }
        }
        out.push_back(field[i]);
    }
    return out;
}

std::vector<std::string_view> splitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t pos = 0;
    while (pos < line.size()) {
        while (pos < line.size() && line[pos] == ' ') {
            ++pos;
        }
        if (pos >= line.size()) {
            break;
        }
        const auto end = line.find(' ', pos);
        const auto stop = end == std::string_view::npos ? line.size() : end;
        fields.push_back(line.substr(pos, stop - pos));
        pos = stop;
    }
    return fields;
}

} // namespace

std::vector<MountPoint> parseMountInfo(std::string_view text) {
    std::vector<MountPoint> mounts;
    std::size_t start = 0;
    while (start < text.size()) {
        auto end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const auto fields = splitFields(text.substr(start, end - start));
        start = end + 1;
        // id parent major:minor root mount-point options [optional...] - type source super-options
        if (fields.size() < 7) {
            continue;
        }
        std::size_t separator = 6;
        while (separator < fields.size() && fields[separator] != "-") {
            ++separator;
        }
        if (separator + 1 >= fields.size()) {
            continue;
        }
        auto mountPoint = unescape(fields[4]);
        if (mountPoint.empty() || mountPoint.front() != '/') {
            continue;
        }
        mounts.push_back({std::filesystem::path(std::move(mountPoint)), unescape(fields[separator + 1])});
    }
    return mounts;
}

std::vector<MountPoint> ProcMountTable::mountPoints() const {
    const auto text = files::readFile(source_, kReadLimit);
    if (!text) {
        return {};
    }
    return parseMountInfo(*text);
}

unsigned currentUserID() {
    return static_cast<unsigned>(::getuid());
}

} // namespace platform
