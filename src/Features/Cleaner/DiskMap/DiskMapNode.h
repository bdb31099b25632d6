#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One file or folder the disk map keeps, rooted at the scanned folder: its
// name and absolute path, the bytes it occupies on disk (for a folder, all
// that is counted inside it), the children kept (largest first), the bytes
// of the children not kept, and how many folders of its subtree could not
// be listed. A plain value; a node owns its children. Nodes are known by
// their path.
struct DiskMapNode {
    std::string name;
    // Absolute, without a trailing slash.
    std::string path;
    std::int64_t bytes = 0;
    bool isFolder = false;
    std::vector<DiskMapNode> children;
    std::int64_t otherBytes = 0;
    std::int64_t unreadable = 0;

    const std::string& id() const { return path; }
    bool hasChildren() const { return !children.empty() || otherBytes > 0; }
    // The name as it can be shown: a name the file system holds in bytes that
    // are not UTF-8 shows each bad piece as U+FFFD, while `name` and `path`
    // keep the bytes that reach the entry.
    std::string displayName() const;

    friend bool operator==(const DiskMapNode&, const DiskMapNode&) = default;
};
