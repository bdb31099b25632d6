/*
 * Turns the kernel's mount table into mount points and adds the label of each device that has one.
 * mountPoints reads the table, parseMountInfo splits and unescapes its lines, and readDiskLabels
 * maps resolved device paths to labels. The two meet by device path, so both sides are resolved to
 * their canonical form before the lookup. A table that cannot be read gives an empty list, and
 * missing labels just leave the mounts without them.
 */
#include "Platform/Linux/ProcMountTable.h"

#include "Platform/Hex.h"

#include "Platform/Files.h"

#include <system_error>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

bool isOctal(char c) {
    return c >= '0' && c <= '7';
}

// Works in a single pass, so what an escape produces is not read again: "\134040" becomes the text
// "\040", not a space.
std::string unescape(std::string_view field) {
    std::string out;
    out.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size() && isOctal(field[i + 1]) && isOctal(field[i + 2]) &&
            isOctal(field[i + 3])) {
            // "\040" gives 0 * 64 + 4 * 8 + 0 = 32, a space. Three octal digits can reach 511, and
            // a value above 255 fits no byte, so such a sequence stays as written.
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

// The fields are views into the line and last only as long as the text behind it. Runs of spaces
// count as one separator, so no field is ever empty.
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
        // Any number of optional fields, even none, may stand before the "-", so its place must be
        // searched for. In "36 35 8:1 / /mnt rw shared:1 - ext4 /dev/sda1 rw" it is field 7, the
        // type is field 8 and the source field 9.
        std::size_t separator = 6;
        while (separator < fields.size() && fields[separator] != "-") {
            ++separator;
        }
        // The type after the separator is required; a missing source only leaves that member
        // empty.
        if (separator + 1 >= fields.size()) {
            continue;
        }
        // Unescaping must wait until the line is split, or a space inside a path would break it
        // into two fields.
        auto mountPoint = unescape(fields[4]);
        if (mountPoint.empty() || mountPoint.front() != '/') {
            continue;
        }
        mounts.push_back({
            .path = std::filesystem::path(std::move(mountPoint)),
            .fileSystemType = unescape(fields[separator + 1]),
            .source = separator + 2 < fields.size() ? unescape(fields[separator + 2]) : std::string(),
            .label = std::nullopt,
        });
    }
    return mounts;
}

std::string unescapeDeviceName(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '\\' && i + 3 < name.size() && name[i + 1] == 'x') {
            const int high = hexDigitValue(name[i + 2]);
            const int low = hexDigitValue(name[i + 3]);
            if (high >= 0 && low >= 0) {
                // "\x20" gives 2 * 16 + 0 = 32, a space. The index then skips the three characters
                // after the backslash.
                out.push_back(static_cast<char>(high * 16 + low));
                i += 3;
                continue;
            }
        }
        out.push_back(name[i]);
    }
    return out;
}

std::map<std::filesystem::path, std::string> readDiskLabels(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::map<fs::path, std::string> labels;
    std::error_code error;
    fs::directory_iterator entries(folder, error);
    if (error) {
        return labels;
    }
    constexpr std::size_t kEntryLimit = 4096;
    std::size_t seen = 0;
    for (const auto& entry : entries) {
        // Bounds the work in a huge folder. Entries that are no links count too, and labels beyond
        // the limit are not found.
        if (++seen > kEntryLimit) {
            break;
        }
        std::error_code resolveError;
        if (!entry.is_symlink(resolveError)) {
            continue;
        }
        const auto device = fs::canonical(entry.path(), resolveError);
        if (resolveError) {
            continue;
        }
        auto label = unescapeDeviceName(entry.path().filename().string());
        if (!label.empty()) {
            // emplace keeps the first label when two links resolve to the same device, and the
            // order of a directory listing is unspecified.
            labels.emplace(device, std::move(label));
        }
    }
    return labels;
}

std::vector<MountPoint> ProcMountTable::mountPoints() const {
    const auto text = files::readFile(source_, kReadLimit);
    if (!text) {
        return {};
    }
    auto mounts = parseMountInfo(*text);
    const auto labels = readDiskLabels(labels_);
    // Without labels there is nothing to match, which spares resolving the source of every mount.
    if (labels.empty()) {
        return mounts;
    }
    for (auto& mount : mounts) {
        // Only a device node can carry a label; the source of a virtual file
        // system ("proc", "tmpfs") is no path at all.
        if (mount.source.empty() || mount.source.front() != '/') {
            continue;
        }
        // A device mounted by another of its names (/dev/mapper/… for
        // /dev/dm-0) meets its label where both resolve.
        std::error_code error;
        const auto device = std::filesystem::canonical(mount.source, error);
        if (error) {
            continue;
        }
        if (const auto found = labels.find(device); found != labels.end()) {
            mount.label = found->second;
        }
    }
    return mounts;
}

unsigned currentUserID() {
    return static_cast<unsigned>(::getuid());
}

} // namespace platform
