#include "Core/Diagnostics/ReportUploader.h"

#include "Core/Architecture/TavrinInfoDictionary.h"
#include "Platform/Testing/FakeHttpClient.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using platform::HttpResult;
using platform::testing::FakeHttpClient;
using Outcome = HttpResult::Outcome;

namespace {

TavrinInfoDictionary infoWith(const std::string& url) {
    return TavrinInfoDictionary({{ReportUploader::kEndpointKey, url},
                                 {"CFBundleShortVersionString", "1.4.0"},
                                 {"CFBundleVersion", "140"}});
}

HttpResult answer(Outcome outcome, int status) {
    HttpResult result;
    result.outcome = outcome;
    result.statusCode = status;
    return result;
}

} // namespace

TEST(ReportUploaderTest, AcceptsOnlyAnHttpsEndpointWithAHostAsWritten) {
    struct Case {
        const char* url;
        bool accepted;
    };
    const Case cases[] = {
        {"https://reports.example.org/v1/report", true},
        {"https://reports.example.org", true},
        {"https://127.0.0.1:8443/report?x=1", true},
        {"https://[::1]:8443/report", true},
        {"http://reports.example.org/report", false},
        {"HTTPS://reports.example.org/report", false},
        {"Https://reports.example.org/report", false},
        {"ftp://reports.example.org/report", false},
        {"https:///report", false},
        {"https://:8443/report", false},
        {"https://[]/report", false},
        {"https://user:secret@reports.example.org/report", false},
        {"https://reports.example.org:84a3/report", false},
        {"https://reports.example.org/re port", false},
        {"https:reports.example.org", false},
        {"reports.example.org/report", false},
        {"", false},
    };
    FakeHttpClient http;
    for (const auto& c : cases) {
        const auto info = infoWith(c.url);
        auto uploader = ReportUploader::fromInfo(&info, http);
        EXPECT_EQ(uploader.has_value(), c.accepted) << c.url;
        if (uploader) {
            EXPECT_EQ(uploader->endpoint(), c.url);
        }
    }
}

TEST(ReportUploaderTest, NeedsEntriesAndFallsBackToDevVersions) {
    FakeHttpClient http;
    EXPECT_FALSE(ReportUploader::fromInfo(nullptr, http));
    const TavrinInfoDictionary empty;
    EXPECT_FALSE(ReportUploader::fromInfo(&empty, http));
    const auto numeric = TavrinInfoDictionary::parse(R"({"TavrinReportURL": 5, "CFBundleVersion": "1"})");
    EXPECT_FALSE(ReportUploader::fromInfo(&numeric, http));

    const auto bare =
        TavrinInfoDictionary::parse(R"({"TavrinReportURL": "https://r.example.org/", "CFBundleVersion": 7})");
    auto uploader = ReportUploader::fromInfo(&bare, http);
    ASSERT_TRUE(uploader);
    EXPECT_EQ(uploader->version(), "dev");
    EXPECT_EQ(uploader->build(), "dev");

    const auto full = infoWith("https://r.example.org/");
    auto versioned = ReportUploader::fromInfo(&full, http);
    ASSERT_TRUE(versioned);
    EXPECT_EQ(versioned->version(), "1.4.0");
    EXPECT_EQ(versioned->build(), "140");
}

TEST(ReportUploaderTest, PostsOneCompactSortedDocumentOfStrings) {
    struct Case {
        ReportUploader::Kind kind;
        std::optional<std::string> incidentID;
        const char* body;
    };
    const Case cases[] = {
        {ReportUploader::Kind::problem, std::nullopt,
         R"({"build":"140","kind":"problem","text":"It froze.","version":"1.4.0"})"},
        {ReportUploader::Kind::crash, "5C4B",
         R"({"build":"140","incidentID":"5C4B","kind":"crash","text":"It froze.","version":"1.4.0"})"},
        {ReportUploader::Kind::crash, "",
         R"({"build":"140","incidentID":"","kind":"crash","text":"It froze.","version":"1.4.0"})"},
    };
    FakeHttpClient http;
    const auto info = infoWith("https://r.example.org/v1/report");
    auto uploader = ReportUploader::fromInfo(&info, http);
    ASSERT_TRUE(uploader);
    for (const auto& c : cases) {
        auto request = uploader->request(c.kind, "It froze.", c.incidentID);
        ASSERT_TRUE(request);
        EXPECT_EQ(request->body, c.body);
        EXPECT_EQ(request->url, "https://r.example.org/v1/report");
        EXPECT_EQ(request->method, "POST");
        EXPECT_EQ(request->headers,
                  (std::vector<std::pair<std::string, std::string>>{{"Content-Type", "application/json"}}));
        EXPECT_EQ(request->timeoutSeconds, 30);
        EXPECT_GT(request->maximumBytes, 0u);
        EXPECT_FALSE(request->requiredStatus);
        ASSERT_TRUE(request->allowRedirect);
        EXPECT_TRUE(request->allowRedirect("https://other.example.org/report"));
        EXPECT_FALSE(request->allowRedirect("http://r.example.org/v1/report"));
        EXPECT_FALSE(request->allowRedirect("HTTPS://r.example.org/v1/report"));
    }
}

TEST(ReportUploaderTest, TextArrivesIntactOrIsNotSentAtAll) {
    FakeHttpClient http;
    const auto info = infoWith("https://r.example.org/");
    auto uploader = ReportUploader::fromInfo(&info, http);
    ASSERT_TRUE(uploader);

    const std::string text = "He said \"stop\"\\\nat /home/USER/a\tb \u00f1and\u00e9 \U0001F44D \x01 end";
    auto request = uploader->request(ReportUploader::Kind::problem, text, std::nullopt);
    ASSERT_TRUE(request);
    EXPECT_EQ(nlohmann::json::parse(request->body)["text"], text);

    EXPECT_FALSE(uploader->request(ReportUploader::Kind::problem, "bad \xff byte", std::nullopt));
    EXPECT_FALSE(uploader->request(ReportUploader::Kind::crash, "fine", std::string("\xc3")));
    std::vector<std::optional<ReportSendError>> outcomes;
    uploader->send(ReportUploader::Kind::problem, "bad \xff byte", std::nullopt,
                   [&](std::optional<ReportSendError> error) { outcomes.push_back(error); });
    EXPECT_TRUE(http.requests.empty());
    ASSERT_EQ(outcomes.size(), 1u);
    ASSERT_TRUE(outcomes[0]);
    EXPECT_FALSE(outcomes[0]->status);
}

TEST(ReportUploaderTest, TellsAcceptedFromRefusedAndFailed) {
    struct Case {
        const char* name;
        HttpResult result;
        bool accepted;
        std::optional<int> status;
    };
    const Case cases[] = {
        {"no content", answer(Outcome::completed, 204), true, std::nullopt},
        {"ok", answer(Outcome::completed, 200), true, std::nullopt},
        {"last success", answer(Outcome::completed, 299), true, std::nullopt},
        {"long answer", answer(Outcome::tooLarge, 201), true, std::nullopt},
        {"server error", answer(Outcome::completed, 500), false, 500},
        {"long error page", answer(Outcome::tooLarge, 503), false, 503},
        {"redirect", answer(Outcome::completed, 300), false, 300},
        {"redirect to http", answer(Outcome::redirectRefused, 302), false, 302},
        {"not HTTP", answer(Outcome::completed, 0), false, 0},
        {"no connection", answer(Outcome::failed, 0), false, std::nullopt},
        {"time-out", answer(Outcome::timedOut, 200), false, std::nullopt},
    };
    for (const auto& c : cases) {
        FakeHttpClient http;
        const auto info = infoWith("https://r.example.org/");
        auto uploader = ReportUploader::fromInfo(&info, http);
        ASSERT_TRUE(uploader);
        int calls = 0;
        std::optional<ReportSendError> outcome;
        uploader->send(ReportUploader::Kind::crash, "text", "ID", [&](std::optional<ReportSendError> error) {
            ++calls;
            outcome = std::move(error);
        });
        ASSERT_EQ(http.requests.size(), 1u) << c.name;
        EXPECT_EQ(http.requests[0]->request.body,
                  uploader->request(ReportUploader::Kind::crash, "text", "ID")->body);
        EXPECT_EQ(calls, 0) << c.name;
        // The transfer lives on after send returns: a dropped handle would
        // have cancelled it and its answer would never arrive.
        ASSERT_TRUE(http.respond(0, c.result)) << c.name;
        EXPECT_EQ(calls, 1) << c.name;
        EXPECT_EQ(!outcome, c.accepted) << c.name;
        if (outcome) {
            EXPECT_EQ(outcome->status, c.status) << c.name;
            EXPECT_FALSE(outcome->description.empty()) << c.name;
        }
    }
}

TEST(ReportUploaderTest, AnUploaderThatGoesCancelsWhatItSent) {
    FakeHttpClient http;
    const auto info = infoWith("https://r.example.org/");
    int calls = 0;
    {
        auto uploader = ReportUploader::fromInfo(&info, http);
        ASSERT_TRUE(uploader);
        auto copy = *uploader;
        uploader.reset();
        copy.send(ReportUploader::Kind::problem, "one", std::nullopt, [&](auto) { ++calls; });
        copy.send(ReportUploader::Kind::problem, "two", std::nullopt, [&](auto) { ++calls; });
        ASSERT_TRUE(http.respond(0, answer(Outcome::completed, 204)));
        EXPECT_EQ(calls, 1);
    }
    EXPECT_TRUE(http.requests[1]->cancelled);
    EXPECT_FALSE(http.respond(1, answer(Outcome::completed, 204)));
    EXPECT_EQ(calls, 1);
}
