#pragma once

#include "Platform/FileTypes.h"

#include <map>
#include <string>
#include <vector>

namespace platform::testing {

// File kinds by path, as the test sets them; any other path is of no known kind.
class FakeFileTypes final : public FileTypes {
public:
    std::map<std::string, std::vector<std::string>> kinds;

    std::vector<std::string> mimeTypeAndAncestors(const std::filesystem::path& path) const override {
        const auto found = kinds.find(path.native());
        return found == kinds.end() ? std::vector<std::string>{} : found->second;
    }
};

} // namespace platform::testing
