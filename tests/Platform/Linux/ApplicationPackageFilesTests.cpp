/*
 * Feeds literal bytes and text to the parsers that identify Linux application packages, with no
 * package on disk. AppImages are recognised by their header and named from their file name,
 * desktop entries give up the programs they start, and Flatpak metadata and AppStream XML give a
 * name and a version. Input that doesn't fit yields false, an empty list or nullopt, and a file
 * name with nothing to strip comes back as it was.
 */
#include "Platform/Linux/ApplicationPackageFiles.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

namespace pkg = platform::applicationPackageFiles;
using namespace std::string_literals;

TEST(ApplicationPackageFilesTest, TellsAnAppImageByItsElfMagicAndTypeMark) {
    struct Case {
        const char* name;
        std::string bytes;
        bool expected;
    };
    // The literals are split because a hex escape takes in every hex digit after it: "\x7fELF"
    // would swallow the E, and "\x00AI" the A. The s suffix keeps the zero bytes, where a plain C
    // string would end at the first one. In the accepted rows "AI" sits at offset 8 and the type
    // at offset 10, so 11 bytes are enough and the 10 of "too short" are not.
    const std::vector<Case> cases = {
        {"type 2",
         "\x7f"
         "ELF\x02\x01\x01\x00"
         "AI\x02"
         "\0\0\0\0\0"s,
         true},
        {"type 1",
         "\x7f"
         "ELF\x01\x01\x01\x00"
         "AI\x01"s,
         true},
        {"plain ELF",
         "\x7f"
         "ELF\x02\x01\x01\x00\0\0\0\0\0\0\0\0"s,
         false},
        {"type 3",
         "\x7f"
         "ELF\x02\x01\x01\x00"
         "AI\x03"s,
         false},
        {"mark without ELF",
         "#!/bin/sh"
         "AI\x02\n"s,
         false},
        {"too short",
         "\x7f"
         "ELF\x02\x01\x01\x00"
         "AI"s,
         false},
        {"empty", "", false},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(pkg::hasAppImageMagic(row.bytes), row.expected) << row.name;
    }
}

TEST(ApplicationPackageFilesTest, NamesAnAppImageByItsFileNameWithoutVersionArchitectureAndExtension) {
    struct Case {
        const char* fileName;
        const char* identifier;
        const char* withoutExtension;
    };
    // Parts come off from the end: Tool_v3.1_amd64 loses its architecture, then its version, and
    // leaves Tool. Dash, underscore and space all work as separators, and the extension matches in
    // either case. "latest" is not taken for a version and stays in the name.
    const std::vector<Case> cases = {
        {"Foo-1.2.3-x86_64.AppImage", "Foo", "Foo-1.2.3-x86_64"},
        {"Some-App-2.0-x86_64.AppImage", "Some-App", "Some-App-2.0-x86_64"},
        {"krita-5.2.2-x86_64.appimage", "krita", "krita-5.2.2-x86_64"},
        {"Tool_v3.1_amd64.AppImage", "Tool", "Tool_v3.1_amd64"},
        {"Viewer-aarch64.AppImage", "Viewer", "Viewer-aarch64"},
        {"nvim.appimage", "nvim", "nvim"},
        {"Editor.AppImage", "Editor", "Editor"},
        {"Video Cutter 4.AppImage", "Video Cutter", "Video Cutter 4"},
        {"Foo-latest.AppImage", "Foo-latest", "Foo-latest"},
        {"Plain", "Plain", "Plain"},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(pkg::appImageIdentifier(row.fileName), row.identifier) << row.fileName;
        EXPECT_EQ(pkg::withoutAppImageExtension(row.fileName), row.withoutExtension) << row.fileName;
    }
}

TEST(ApplicationPackageFilesTest, ReadsTheProgramsADesktopEntryStarts) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<std::string> expected;
    };
    // The result holds programs only, without arguments or field codes such as %U. A leading env
    // and its NAME=value words are skipped to reach the real program, and a path named by both
    // TryExec and Exec appears once. A quote that is never closed gives no program rather than a
    // guess.
    const std::vector<Case> cases = {
        {"exec with field code",
         "[Desktop Entry]\nExec=/home/ana/Apps/Foo.AppImage %U\n",
         {"/home/ana/Apps/Foo.AppImage"}},
        {"quoted with a space",
         "[Desktop Entry]\nExec=\"/home/ana/My Apps/Foo.AppImage\" --no-sandbox\n",
         {"/home/ana/My Apps/Foo.AppImage"}},
        {"try exec first, once",
         "[Desktop Entry]\nTryExec=/opt/Foo.AppImage\nExec=/opt/Foo.AppImage %F\n",
         {"/opt/Foo.AppImage"}},
        {"past env",
         "[Desktop Entry]\nExec=env DESKTOPINTEGRATION=1 APPIMAGE_SILENT=1 /opt/Bar.AppImage\n",
         {"/opt/Bar.AppImage"}},
        {"other groups ignored",
         "[Desktop Action new]\nExec=/opt/Other.AppImage\n[Desktop Entry]\nName=x\n",
         {}},
        {"open quote", "[Desktop Entry]\nExec=\"/opt/Foo.AppImage\n", {}},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(pkg::desktopEntryPrograms(row.text), row.expected) << row.name;
    }
}

TEST(ApplicationPackageFilesTest, ReadsAFlatpaksNameAndItsNewestReleasesVersion) {
    EXPECT_EQ(pkg::flatpakMetadataName(
                  "[Application]\nname=org.example.Editor\nruntime=org.gnome.Platform/x86_64/46\n"
                  "\n[Context]\nshared=network;\n"),
              "org.example.Editor");
    // The name counts only under [Application]; a runtime has one too but is no application. An
    // empty value is treated as no name.
    EXPECT_EQ(pkg::flatpakMetadataName("[Runtime]\nname=org.gnome.Platform\n"), std::nullopt);
    EXPECT_EQ(pkg::flatpakMetadataName("[Application]\nname=\n"), std::nullopt);

    struct Case {
        const char* name;
        const char* xml;
        std::optional<std::string> expected;
    };
    // The first release in the document supplies the version, without comparing numbers. The
    // enclosing <releases> begins with the same letters as <release> and must not be mistaken for
    // it. Attributes may come in any order and with either kind of quote, and a tag cut off before
    // its end gives nothing.
    const std::vector<Case> cases = {
        {"newest first",
         "<component><releases>\n  <release version=\"2.4.1\" date=\"2024-05-01\"/>\n"
         "  <release version=\"2.4.0\" date=\"2024-03-01\"/>\n</releases></component>",
         "2.4.1"},
        {"single quotes, version after the date",
         "<component><releases><release date='2024-01-01' version='1.0'><description/></release></releases>"
         "</component>",
         "1.0"},
        {"a type attribute is no version", "<releases><release type=\"stable\" timestamp=\"1\"/></releases>",
         std::nullopt},
        {"no releases", "<component><id>org.example.Editor</id></component>", std::nullopt},
        {"unended tag", "<releases><release version=\"3", std::nullopt},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(pkg::appStreamVersion(row.xml), row.expected) << row.name;
    }
}

} // namespace
