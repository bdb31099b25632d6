/*
 * Checks how LinuxSystemDescription turns os-release text, firmware strings and a kernel release
 * into the lines that describe a machine. The first tests feed its static functions text directly,
 * one table row per rule. The last builds whole objects on recorded folder trees, so parsing, the
 * choice of source and the fallbacks run together without depending on the test machine.
 */
#include "Platform/Linux/LinuxSystemDescription.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace {

using platform::LinuxSystemDescription;

const std::filesystem::path kFixtures = std::filesystem::path(TAVRIN_LINUX_FIXTURES) / "system-description";

TEST(LinuxSystemDescription, UnquotesOsReleaseValuesAsTheShellDoes) {
    struct Case {
        const char* line;
        // No value means the key must be missing from the result, which differs from NAME="",
        // where it is present with empty text.
        std::optional<std::string> value;
    };
    // Within double quotes a backslash escapes only a quote, a backslash, a dollar sign or a
    // backtick, so \n stays as two characters. Within single quotes nothing is escaped. Adjoining
    // pieces form one value, as in "mixed"'parts'end, while an unquoted space followed by another
    // word makes the line invalid.
    const Case cases[] = {
        {"NAME=Debian", "Debian"},
        {"NAME=\"Debian GNU/Linux\"", "Debian GNU/Linux"},
        {"NAME='it''s'", "its"},
        {"NAME='a \"quoted\" $word'", "a \"quoted\" $word"},
        {R"(NAME="say \"hi\" \\ \$HOME \`x\` \n")", R"(say "hi" \ $HOME `x` \n)"},
        {R"(NAME=one\ word)", "one word"},
        {"NAME=\"mixed\"'parts'end", "mixedpartsend"},
        {"NAME=\"\"", ""},
        {"NAME=\"trailing\"  # a comment", "trailing"},
        {"  NAME=indented\r", "indented"},
        // Not one assignment: skipped.
        {"NAME=\"never closed", std::nullopt},
        {"NAME='never closed", std::nullopt},
        {"NAME=two words", std::nullopt},
        {"# NAME=commented", std::nullopt},
        {"1NAME=bad key", std::nullopt},
        {"NAME", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto fields = LinuxSystemDescription::parseOsRelease(c.line);
        const auto found = fields.find("NAME");
        if (c.value) {
            ASSERT_NE(found, fields.end()) << c.line;
            EXPECT_EQ(found->second, *c.value) << c.line;
        } else {
            EXPECT_EQ(found, fields.end()) << c.line;
        }
    }
    // A blank or broken line is passed over and does not stop the reading: VERSION_ID after it is
    // still found.
    const auto several =
        LinuxSystemDescription::parseOsRelease("ID=debian\n\nbroken line\nVERSION_ID=\"12\"");
    EXPECT_EQ(several, (std::map<std::string, std::string>{{"ID", "debian"}, {"VERSION_ID", "12"}}));
}

TEST(LinuxSystemDescription, NamesTheDistributionFromTheFirstFileThatCan) {
    using Text = std::optional<std::string>;
    struct Case {
        // No value stands for a file that is absent, as opposed to one that lacks the fields.
        Text etc;
        Text usrLib;
        Text name;
    };
    // A PRETTY_NAME in either file comes before NAME with VERSION: in the second row the first
    // file offers "Fedora 39", yet the second file's PRETTY_NAME is taken. Without one, NAME is
    // used, with VERSION after it if there is one. An ID alone gives no name.
    const Case cases[] = {
        {"PRETTY_NAME=\"Fedora Linux 39\"\nNAME=Fedora", "PRETTY_NAME=Other", "Fedora Linux 39"},
        {"NAME=Fedora\nVERSION=39", "PRETTY_NAME=\"From usr/lib\"", "From usr/lib"},
        {std::nullopt, "PRETTY_NAME=\"Arch Linux\"", "Arch Linux"},
        {"NAME=Fedora\nVERSION=\"39 (Workstation)\"", std::nullopt, "Fedora 39 (Workstation)"},
        {"NAME=Fedora", "ID=fedora", "Fedora"},
        // Blank or control characters only is no name.
        {"PRETTY_NAME=\"  \"\nNAME=\"\t\"", std::nullopt, std::nullopt},
        {"ID=unknown", std::nullopt, std::nullopt},
        {std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LinuxSystemDescription::distributionName(c.etc, c.usrLib), c.name)
            << c.etc.value_or("-") << " | " << c.usrLib.value_or("-");
    }
    // With neither a name nor a kernel release, the line still has both of its parts.
    EXPECT_EQ(LinuxSystemDescription::operatingSystemLine(std::nullopt, ""), "Linux; kernel unknown");
}

TEST(LinuxSystemDescription, NamesTheMachineWithoutTheFirmwaresPlaceholders) {
    struct Case {
        const char* vendor;
        const char* product;
        std::optional<std::string> model;
    };
    // Vendor and product are trimmed and joined, unless the product already starts with the
    // vendor, so "HP" is not doubled. Placeholders are dropped whatever their case, each side
    // separately: a real vendor or product stands alone when the other is a placeholder.
    const Case cases[] = {
        {"LENOVO\n", "20XW0055GE\n", "LENOVO 20XW0055GE"},
        {"  Dell Inc. \n", "XPS 13 9310", "Dell Inc. XPS 13 9310"},
        {"HP\n", "HP EliteBook 840 G8 Notebook PC\n", "HP EliteBook 840 G8 Notebook PC"},
        {"ASUSTeK COMPUTER INC.\n", "System Product Name\n", "ASUSTeK COMPUTER INC."},
        {"To Be Filled By O.E.M.\n", "B450M Pro4\n", "B450M Pro4"},
        {"To be filled by O.E.M.", "To Be Filled By O.E.M.", std::nullopt},
        {"Default string\n", "default string\n", std::nullopt},
        {"", "", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LinuxSystemDescription::dmiModel(c.vendor, c.product), c.model) << c.vendor << c.product;
    }
    using namespace std::string_literals;
    // The s suffix keeps the bytes after the zero in the string; a plain literal would be cut
    // there before the call. The model must end at that zero.
    EXPECT_EQ(LinuxSystemDescription::deviceTreeModel("Raspberry Pi 4 Model B Rev 1.4\0junk"s),
              "Raspberry Pi 4 Model B Rev 1.4");
    EXPECT_EQ(LinuxSystemDescription::deviceTreeModel("Pine64 PinePhone"), "Pine64 PinePhone");
    // Nothing is left before the zero, and no text means no model rather than an empty one.
    EXPECT_EQ(LinuxSystemDescription::deviceTreeModel("\0"s), std::nullopt);
    // These bytes are not valid UTF-8, so they must not be passed on as a name.
    EXPECT_EQ(LinuxSystemDescription::deviceTreeModel("\xff\xfe"), std::nullopt);
}

TEST(LinuxSystemDescription, DescribesRecordedMachines) {
    struct Case {
        const char* tree;
        const char* system;
        const char* model;
    };
    // The last row has no folder behind it, which shows that unreadable files lead to the fallback
    // texts and not to an error.
    const Case cases[] = {
        {"debian-laptop", "Debian GNU/Linux 12 (bookworm); kernel 6.1.0-18-amd64", "LENOVO 20XW0055GE"},
        {"oem-desktop", "Tiny Linux 3.1 \"Owl\"; kernel 6.1.0-18-amd64", "unknown"},
        {"board", "Raspbian GNU/Linux 11 (bullseye); kernel 6.1.0-18-amd64",
         "Raspberry Pi 4 Model B Rev 1.4"},
        {"no-such-tree", "Linux; kernel 6.1.0-18-amd64", "unknown"},
    };
    for (const auto& c : cases) {
        // The release is given with a trailing newline, which must not reach the finished line.
        const LinuxSystemDescription description(kFixtures / c.tree, "6.1.0-18-amd64\n");
        EXPECT_EQ(description.operatingSystem(), c.system) << c.tree;
        EXPECT_EQ(description.machineModel(), c.model) << c.tree;
    }
    // The machine's own kernel when none is given.
    const auto own = LinuxSystemDescription(kFixtures / "no-such-tree").operatingSystem();
    // The release differs between test machines, so only the start is compared; the next check
    // rules out the fallback, which begins the same way.
    EXPECT_TRUE(own.starts_with("Linux; kernel ")) << own;
    EXPECT_NE(own, "Linux; kernel unknown");
}

} // namespace
