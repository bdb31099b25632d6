#pragma once

#include "Platform/SystemDescription.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The distribution from os-release, the kernel from uname, the machine from
// the firmware's DMI table or, on boards without one, the device tree.
// Every file lies under `root` ("/" for the machine itself; tests point it
// at recorded trees) and is read with a small bound, without blocking.
class LinuxSystemDescription final : public SystemDescription {
public:
    // No kernel release given: uname's.
    explicit LinuxSystemDescription(std::filesystem::path root = "/",
                                    std::optional<std::string> kernelRelease = std::nullopt);

    std::string operatingSystem() const override;
    std::string machineModel() const override;

    // The assignments of an os-release file, values unquoted as the shell
    // would ("…", '…', backslash escapes). Comments, blank lines and lines
    // that are not one well-formed assignment are skipped.
    static std::map<std::string, std::string> parseOsRelease(std::string_view text);
    // PRETTY_NAME of the first file that has one, else NAME and VERSION of
    // the first that has a NAME; none when neither does.
    static std::optional<std::string> distributionName(const std::optional<std::string>& etcOsRelease,
                                                       const std::optional<std::string>& usrLibOsRelease);
    // "<distribution>; kernel <release>"; "Linux" stands for an unknown
    // distribution and "unknown" for an unknown release.
    static std::string operatingSystemLine(const std::optional<std::string>& distribution,
                                           const std::string& kernelRelease);
    // The maker and the product from DMI, trimmed, the firmware's
    // placeholders ("To Be Filled By O.E.M.", "Default string"…) left out;
    // none when nothing real is left.
    static std::optional<std::string> dmiModel(std::string_view vendor, std::string_view product);
    // The device tree's model: the text before its NUL, trimmed.
    static std::optional<std::string> deviceTreeModel(std::string_view bytes);

private:
    std::optional<std::string> read(const std::filesystem::path& relative, std::size_t limit) const;

    std::filesystem::path root_;
    std::optional<std::string> kernelRelease_;
};

} // namespace platform
