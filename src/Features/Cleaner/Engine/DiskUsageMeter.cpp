/*
 * Adds a walk's singly linked bytes as they come, but passes each multiply linked file through a
 * set that outlives the call, so the order of calls decides which tree is charged for a shared
 * file.
 */
#include "Features/Cleaner/Engine/DiskUsageMeter.h"

#include "Core/Architecture/TavrinLog.h"

#include <string>

std::size_t DiskUsageMeter::FileIdentityHash::operator()(const FileIdentity& identity) const noexcept {
    // Inodes are dense on one device; mixing the device in keeps two
    // volumes' first inodes apart.
    const std::uint64_t mixed = identity.inode ^ (identity.device * 0x9E3779B97F4A7C15ull);
    return std::hash<std::uint64_t>{}(mixed);
}

std::int64_t DiskUsageMeter::bytes(const std::filesystem::path& url, std::stop_token cancel) {
    const auto usage = walker_.usage(url, std::move(cancel));
    auto total = usage.singlyLinkedBytes;
    for (const auto& file : usage.linkedFiles) {
        total += bytesOfFile(file);
    }
    if (usage.unreadableFolders > 0) {
        TavrinLog::diskCleaner().info("Carpetas sin permiso de lectura omitidas al medir %{private}s: %d",
                                      url.string(), usage.unreadableFolders);
    }
    return total;
}

std::int64_t DiskUsageMeter::bytesOfFile(const platform::LinkedFile& file) {
    // The insert reports false for a known device and inode pair: two links to one 4096-byte file
    // add 4096, then 0.
    if (!countedFiles_.insert(FileIdentity{file.device, file.inode}).second) {
        return 0;
    }
    return file.allocatedBytes;
}
