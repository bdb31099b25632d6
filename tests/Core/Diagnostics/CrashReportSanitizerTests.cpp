#include "Core/Diagnostics/CrashReportSanitizer.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

std::string fixture(const std::string& name) {
    std::ifstream in(fs::path(TAVRIN_DIAGNOSTICS_FIXTURES) / name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), {}};
}

const std::vector<ReportContextLine> kContext{{"Tavrin", "1.4.0 (140)"}, {"macOS", "Ubuntu 24.04"}};

// The JSON after the heading, the context and the blank line.
json payloadOf(const std::string& text) {
    auto start = text.find("\n\n");
    EXPECT_NE(start, std::string::npos);
    return json::parse(text.substr(start + 2));
}

std::string crashFile(const std::string& header, const std::string& body) {
    return header + "\n" + body;
}

const std::string kHeader = R"J({"app_name":"Tavrin","bug_type":"309","incident_id":"X1"})J";

} // namespace

TEST(CrashReportSanitizerTest, KeepsOnlyTheAllowedKeysOfACrashFile) {
    auto report = CrashReportSanitizer::report(fixture("tavrin.ips"), kContext, "/home/bob");
    ASSERT_TRUE(report);
    EXPECT_EQ(report->incidentID, "5C4B2A10-7D3E-4F21-9A66-0B1C2D3E4F50");

    json payload = payloadOf(report->text);
    EXPECT_EQ(
        payload["header"],
        json::parse(
            R"J({"app_name":"Tavrin","bug_type":"309","incident_id":"5C4B2A10-7D3E-4F21-9A66-0B1C2D3E4F50",
                  "timestamp":"2026-12-30 03:12:45.00 +0000","app_version":"1.4.0","build_version":"140",
                  "os_version":"Ubuntu 24.04.1 LTS (6.8.0-51-generic)","slice_uuid":"9f1e2d3c-4b5a-6978-8a9b-0c1d2e3f4a5b"})J"));
    const json& body = payload["report"];
    std::vector<std::string> keys;
    for (auto it = body.begin(); it != body.end(); ++it)
        keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"bundleInfo", "captureTime", "exception", "faultingThread",
                                              "procLaunch", "termination", "threads", "usedImages",
                                              "vmRegionInfo"}));
    EXPECT_EQ(body["exception"]["subtype"], "KERN_INVALID_ADDRESS at 0x0");
    EXPECT_EQ(body["threads"], json::parse(R"J([
        {"triggered": true, "name": "main",
         "frames": [{"imageIndex": 0, "imageOffset": 1234, "symbol": "crash()",
                     "sourceFile": "/home/USER/src/tavrin/main.cpp", "sourceLine": 12},
                    {"imageIndex": 1, "imageOffset": 98765}]},
        {"queue": "worker"}])J"));
    EXPECT_EQ(body["usedImages"], json::parse(R"J([
        {"name": "tavrin", "base": 4194304, "size": 65536, "uuid": "9f1e2d3c-4b5a-6978-8a9b-0c1d2e3f4a5b", "arch": "x86_64"},
        {"name": "libc.so.6", "base": 140000000000, "size": 2000000}])J"));
    EXPECT_EQ(body["bundleInfo"],
              json::parse(R"J({"CFBundleIdentifier": "com.tavrin.zodiz", "CFBundleVersion": "140"})J"));
    EXPECT_EQ(body["vmRegionInfo"],
              "0 is not in any region; mounted at /media/USER/Disk/x and /run/media/USER/Disk/x");
    EXPECT_EQ(report->text.find("bob"), std::string::npos);
    EXPECT_EQ(report->text.find("48213"), std::string::npos);
}

TEST(CrashReportSanitizerTest, WritesHeadingContextAndSortedPrettyJSON) {
    auto report = CrashReportSanitizer::report(
        crashFile(kHeader, R"J({"vmRegionInfo":"/usr/lib/x","exception":{"z":1,"a":{"y":2,"b":3}}})J"),
        kContext, "/home/bob");
    ASSERT_TRUE(report);
    const std::string& text = report->text;
    EXPECT_EQ(text.rfind("Tavrin crash report\nTavrin: 1.4.0 (140)\nmacOS: Ubuntu 24.04\n\n{\n", 0), 0u)
        << text;
    EXPECT_EQ(text.back(), '\n');
    EXPECT_LT(text.find("\"header\""), text.find("\"report\""));
    EXPECT_LT(text.find("\"exception\""), text.find("\"vmRegionInfo\""));
    EXPECT_LT(text.find("\"a\""), text.find("\"z\""));
    EXPECT_LT(text.find("\"b\""), text.find("\"y\""));
    EXPECT_NE(text.find("\"/usr/lib/x\""), std::string::npos);
    EXPECT_EQ(text.find("\\/"), std::string::npos);

    auto bare = CrashReportSanitizer::report(crashFile(kHeader, R"J({"pid":1})J"), {}, "/home/bob");
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->text.rfind("Tavrin crash report\n\n\n{", 0), 0u) << bare->text;
    EXPECT_EQ(payloadOf(bare->text)["report"], json::object());
}

TEST(CrashReportSanitizerTest, DropsStructuredKeysOfTheWrongShape) {
    auto report = CrashReportSanitizer::report(
        crashFile(kHeader, R"J({"threads":{"frames":[]},"usedImages":[{"name":"a"},"b"],"bundleInfo":[],
                               "sharedCache":{"base":1,"size":2,"uuid":"u","path":"/x"},"asi":{"any":["kept"]}})J"),
        kContext, "/home/bob");
    ASSERT_TRUE(report);
    EXPECT_EQ(payloadOf(report->text)["report"],
              json::parse(R"J({"sharedCache":{"base":1,"size":2,"uuid":"u"},"asi":{"any":["kept"]}})J"));
}

TEST(CrashReportSanitizerTest, RefusesWhatIsNotOneOfOurCrashFiles) {
    struct Case {
        const char* name;
        std::string ips;
    };
    std::string deep(100, '[');
    deep += std::string(100, ']');
    const Case cases[] = {
        {"other app", fixture("other-app.ips")},
        {"bug type as a number", fixture("numeric-bug-type.ips")},
        {"truncated body", fixture("truncated.ips")},
        {"no line feed", kHeader},
        {"empty body", kHeader + "\n"},
        {"header not an object", crashFile(R"J(["Tavrin","309"])J", "{}")},
        {"body not an object", crashFile(kHeader, "[]")},
        {"no app name", crashFile(R"J({"bug_type":"309"})J", "{}")},
        {"other bug type", crashFile(R"J({"app_name":"Tavrin","bug_type":"288"})J", "{}")},
        {"app name differs in case", crashFile(R"J({"app_name":"tavrin","bug_type":"309"})J", "{}")},
        {"number out of range", crashFile(kHeader, R"J({"captureTime":1e400})J")},
        {"not UTF-8", crashFile(kHeader, "{\"captureTime\":\"\xff\xfe\"}")},
        {"nested too deep", crashFile(kHeader, R"J({"asi":)J" + deep + "}")},
        {"nested far too deep", crashFile(kHeader, std::string(200000, '[') + std::string(200000, ']'))},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(CrashReportSanitizer::report(c.ips, kContext, "/home/bob")) << c.name;
    }
}

TEST(CrashReportSanitizerTest, AcceptsOrdinaryNestingAndReadsTheIncidentOnlyAsText) {
    std::string nested = std::string(60, '[') + std::string(60, ']');
    auto report =
        CrashReportSanitizer::report(crashFile(R"J({"app_name":"Tavrin","bug_type":"309","incident_id":42})J",
                                               R"J({"asi":)J" + nested + "}"),
                                     {}, "/home/bob");
    ASSERT_TRUE(report);
    EXPECT_EQ(report->incidentID, "");
    auto missing =
        CrashReportSanitizer::report(crashFile(R"J({"app_name":"Tavrin","bug_type":"309"})J", "{}"), {}, "/");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->incidentID, "");
}

TEST(CrashReportSanitizerTest, ScrubsUserAndVolumeNamesInPaths) {
    struct Case {
        const char* home;
        const char* text;
        const char* scrubbed;
    };
    const Case cases[] = {
        {"/Users/u1", "/Users/u1/Library/x", "/Users/USER/Library/x"},
        {"/Users/u1", "/Users/Two Words/Documents/y", "/Users/USER/Documents/y"},
        {"/Users/u1", "/Volumes/Backup Disk/z", "/Volumes/VOLUME/z"},
        {"/Users/u1", "at /Users/Two Words", "at /Users/USER Words"},
        {"/Users/u1", "/Users/bob/Users/amy/z and /Users/", "/Users/USER/Users/USER/z and /Users/"},
        {"/Users/u1", R"J(C:\Users\amy "/Users/amy")J", R"J(C:\Users\amy "/Users/USER")J"},
        {"/var/root", "/var/root/x and /Users/amy/y", "/var/USER/x and /Users/USER/y"},
        {"/home/bob", "/home/bob/Documents/a.txt", "/home/USER/Documents/a.txt"},
        {"/home/bob", "/home/Two Words/Documents", "/home/USER/Documents"},
        {"/home/bob", R"J({"path":"/home/bob"})J", R"J({"path":"/home/USER"})J"},
        {"/home/bob", "/media/bob/Disk/x", "/media/USER/Disk/x"},
        {"/home/bob", "/run/media/bob/Disk/x", "/run/media/USER/Disk/x"},
        {"/srv/u/bob", "open /srv/u/bob/notes.txt\n/srv/u/bob", "open /srv/u/USER/notes.txt\n/srv/u/USER"},
        {"/srv/u/bob/", "/srv/u/bob/x", "/srv/u/USER/x"},
        {"/srv/./u/x/../bob", "/srv/u/bob/x", "/srv/u/USER/x"},
        {"/srv/u/bob", "/srv/u/bobby/x", "/srv/u/bobby/x"},
        {"/bob", "/bob/x", "/USER/x"},
        {"/", "/etc/x", "/etc/x"},
        {"", "/srv/u/bob/x", "/srv/u/bob/x"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CrashReportSanitizer::scrubbingUserPaths(c.text, c.home), c.scrubbed)
            << c.home << " " << c.text;
    }
}

TEST(CrashReportSanitizerTest, ScrubsAHomeReachedThroughALink) {
    // Beside the test's home rather than inside it: the test's own home lies
    // in a folder named "home", which the scrub would rightly hide.
    fs::path root = fs::path(std::getenv("HOME")).parent_path() / "scrub-link";
    fs::create_directories(root / "srv/u/bob");
    fs::create_directories(root / "home");
    fs::remove(root / "home/bob");
    fs::create_directory_symlink(root / "srv/u/bob", root / "home/bob");
    const std::string home = (root / "home/bob").string();
    const std::string real = (root / "srv/u/bob").string();

    EXPECT_EQ(CrashReportSanitizer::scrubbingUserPaths(real + "/a " + home + "/b", home),
              (root / "srv/u/USER/a").string() + " " + (root / "home/USER/b").string());
    fs::remove_all(root);
}
