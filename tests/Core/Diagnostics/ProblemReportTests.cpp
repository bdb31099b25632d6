#include "Core/Diagnostics/ProblemReport.h"

#include "Core/Architecture/TavrinBranding.h"
#include "Core/Architecture/TavrinInfoDictionary.h"
#include "Core/Diagnostics/ReportContext.h"
#include "Core/Localization/LocalizationManager.h"
#include "Platform/SystemDescription.h"
#include "Platform/Testing/FakeSystemLocale.h"
#include "Support/InMemorySettings.h"

#include <gtest/gtest.h>

namespace {

class StubSystem final : public platform::SystemDescription {
public:
    std::string operatingSystem() const override {
        return "Debian GNU/Linux 12 (bookworm); kernel 6.1.0-18-amd64";
    }
    std::string machineModel() const override { return "LENOVO 20XW0055GE"; }
};

class ProblemReportTest : public ::testing::Test {
protected:
    void speak(const char* language) { localization.setLanguage(language, false); }

    tavrin::testing::InMemorySettings settings;
    LocalizationManager localization{settings,
                                     std::make_shared<platform::testing::FakeSystemLocale>(
                                         std::vector<std::string>{"en-US"}, platform::Locale("en_US")),
                                     nullptr, nullptr, true};
    Installation localizationShared = LocalizationManager::install(localization);
    TavrinBranding branding{
        TavrinInfoDictionary({{TavrinBranding::kVersionKey, "1.4.0"}, {TavrinBranding::kBuildKey, "140"}})};
    Installation brandingShared = TavrinBranding::install(branding);
    StubSystem system;
};

const std::vector<ReportContextLine> kContext{{"Tavrin", "1.4.0 (140)"}, {"Language", "en"}};

} // namespace

TEST_F(ProblemReportTest, ContextNamesVersionSystemLanguageAndOnRequestTheMachine) {
    speak("en");
    EXPECT_EQ(
        ReportContext::lines(system, true),
        (std::vector<ReportContextLine>{{"Tavrin", "1.4.0 (140)"},
                                        {"macOS", "Debian GNU/Linux 12 (bookworm); kernel 6.1.0-18-amd64"},
                                        {"Language", "en"},
                                        {"Mac", "LENOVO 20XW0055GE"}}));
    speak("es");
    auto lines = ReportContext::lines(system, false);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2], (ReportContextLine{"Language", "es"}));
}

TEST_F(ProblemReportTest, CleaningDropsControlAndFormatCharactersButTabAndLineFeed) {
    struct Case {
        const char* text;
        const char* cleaned;
    };
    const Case cases[] = {
        {"line\r\nnext", "line\nnext"},
        {"a\tb\nc", "a\tb\nc"},
        {"\x01\x1b[31mred\x7f", "[31mred"},
        {"left\u200eright\u200fzero\u200bjoin\u200d", "leftrightzerojoin"},
        {"next\u0085line\u2028sep", "nextline\u2028sep"},
        {"\ufeffbom", "bom"},
        {"caf\u00e9 \U0001F44D", "caf\u00e9 \U0001F44D"},
        {"cut \xe2\x82", "cut \ufffd"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProblemReport::cleaned(c.text), c.cleaned) << c.text;
}

TEST_F(ProblemReportTest, ChecksTheReplyAddress) {
    struct Case {
        std::string email;
        bool valid;
    };
    const std::string local242(242, 'a');
    const Case cases[] = {
        {"", true},
        {"   \n", true},
        {"ana@example.org", true},
        {"  ana@example.org \n", true},
        {"ana..b@example.org", true},
        {"ana@mail.example.co", true},
        {"ana@example", false},
        {"ana @example.org", false},
        {"ana@exa\u00a0mple.org", false},
        {"ana@b@example.org", false},
        {"@example.org", false},
        {"ana@.example.org", false},
        {"ana@example..org", false},
        {"ana@example.org.", false},
        {"ana@example.org\u200b", false},
        {"ana\x01@example.org", false},
        {"example.org", false},
        {local242 + "@example.org", true},
        {local242 + "a@example.org", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProblemReport::isValidEmail(c.email), c.valid) << c.email;
}

TEST_F(ProblemReportTest, CountsWhatTheUserSeesOfTheCleanedText) {
    struct Case {
        const char* text;
        std::size_t length;
    };
    const Case cases[] = {
        {"", 0},         {" \r\n\t ", 0},
        {"\x01\x02", 0}, {"  hola \r\n", 4},
        {"e\u0301", 1},  {"\U0001F44D\U0001F3FD ok", 4},
        {"a\r\nb", 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProblemReport::countedLength(c.text), c.length) << c.text;
}

TEST_F(ProblemReportTest, ComposesTheSectionsInOrder) {
    speak("en");
    auto report =
        ProblemReport::compose("  The notch\r\nflickers. \n", " Ana\nP\u00e9rez ", " ana@example.org ",
                               std::string("14:05:09 [App] started"), kContext);
    EXPECT_EQ(report.text, "Tavrin problem report\n"
                           "Tavrin: 1.4.0 (140)\n"
                           "Language: en\n"
                           "\n"
                           "Name: Ana P\u00e9rez\n"
                           "\n"
                           "E-mail: ana@example.org\n"
                           "\n"
                           "Message:\n"
                           "The notch\n"
                           "flickers.\n"
                           "\n"
                           "Log of the last hour:\n"
                           "14:05:09 [App] started\n");
    EXPECT_EQ(report.replyEmail, "ana@example.org");
}

TEST_F(ProblemReportTest, LeavesOutWhatIsEmptyButTheMessage) {
    speak("en");
    struct Case {
        const char* name;
        const char* email;
        std::optional<std::string> log;
        std::vector<ReportContextLine> context;
        const char* text;
    };
    const Case cases[] = {
        {"   ", "", std::nullopt, kContext,
         "Tavrin problem report\nTavrin: 1.4.0 (140)\nLanguage: en\n\nMessage:\n\n"},
        {"",
         " \n",
         std::string(),
         {},
         "Tavrin problem report\n\n\nMessage:\n\n\nLog of the last hour:\n(no log entries in the last "
         "hour)\n"},
    };
    for (const auto& c : cases) {
        auto report = ProblemReport::compose("\x01 \r\n", c.name, c.email, c.log, c.context);
        EXPECT_EQ(report.text, c.text);
        EXPECT_FALSE(report.replyEmail);
    }
}

TEST_F(ProblemReportTest, HeadingsFollowTheLanguage) {
    speak("es");
    auto report = ProblemReport::compose("Falla", "Ana", "ana@example.org", std::string(), {});
    EXPECT_EQ(report.text,
              "Tavrin problem report\n\n\nNombre: Ana\n\nCorreo electr\u00f3nico: ana@example.org\n\n"
              "Mensaje:\nFalla\n\nRegistro de la \u00faltima hora:\n"
              "(no hay entradas de registro en la \u00faltima hora)\n");
}
