/*
 * Builds the About page inside a bare host widget and checks its layout, its copy button, its
 * legal documents and its optional report card. Time comes from a fake clock and a manual loop, so
 * animations move when a test advances them, with Qt's events processed after each step. Tests
 * create the page through one helper that replaces the previous page, then click real widgets and
 * measure the result in host coordinates. Expected texts are looked up through the same
 * localization the page uses, and layout numbers are written out as sums of padding, widths and
 * gaps.
 */
#include "Features/Settings/Views/Sections/AboutSettingsSection.h"

#include "Core/Architecture/TavrinBranding.h"
#include "Core/Architecture/TavrinInfoDictionary.h"
#include "Core/Localization/Loc.h"
#include "Features/Settings/ProblemReportModel.h"
#include "Features/Settings/Views/Sections/ProblemReportCard.h"
#include "Features/Settings/Views/Sections/ProblemReportForm.h"
#include "Features/Settings/Views/SettingsViewChecks.h"
#include "Platform/Linux/Qt/X11Pasteboard.h"
#include "Platform/Testing/FakePasteboard.h"
#include "Platform/Testing/ManualRunLoop.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinCardHeader.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinTextButton.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/LegalDocumentView.h"
#include "Shared/UIComponents/Views/ViewTiming.h"
#include "Support/EnglishTexts.h"
#include "Support/QtTestApp.h"
#include "Support/ViewRendering.h"
#include <QPlainTextEdit>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

using namespace tavrin::testing;
using namespace settingsviewtest;
using D = LegalDocument;
using Arrangement = AboutSettingsRules::FactsArrangement;

// The QApplication reference comes first among the members because Qt needs an application before
// any widget exists. The host comes after the pasteboard, branding and texts, so it is destroyed,
// together with the page it owns, before the things the page was given.
class AboutSettingsSectionTest : public ::testing::Test {
protected:
    AboutSettingsSectionTest() {
        ViewEnvironment::setTheme(&host, TavrinTheme::dark());
        ViewEnvironment::setIsWindow(&host, true);
        auto* layout = new QVBoxLayout(&host);
        // With no margins the page fills the host exactly, so the sizes passed to make() are the
        // sizes the page gets.
        layout->setContentsMargins(0, 0, 0, 0);
    }

    AboutSettingsSection& make(QSize size = {800, 700},
                               std::function<std::unique_ptr<QWidget>()> report = {}) {
        // Deleting the old page also takes it out of the host's layout. A reference returned by an
        // earlier make() is dangling from here on.
        delete page;
        page = new AboutSettingsSection({.branding = branding,
                                         .pasteboard = pasteboard,
                                         .localization = *texts.localization,
                                         .problemReportCard = std::move(report)});
        host.layout()->addWidget(page);
        host.resize(size);
        host.show();
        settle();
        return *page;
    }
    // Moves the fake clock and runs what is due on the loop first, then lets Qt handle the layout
    // and paint events that this caused.
    void settle(double seconds = 0.05) {
        loop.advance(seconds);
        QApplication::processEvents();
    }
    // Runs the legal documents' motion to its end.
    void rest() {
        // The cap of 200 frames at 60 per second, about 3.3 seconds of fake time, keeps a motion
        // that never ends from hanging the test; the assertion after the loop reports it instead.
        for (int frame = 0; frame < 200 && page->isAnimating(); ++frame) {
            settle(1.0 / 60);
        }
        ASSERT_FALSE(page->isAnimating());
        // Widgets released with deleteLater would otherwise wait for an event loop to free them.
        // Delivering the deletions here lets a test expect a closed document's view to be gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void click(QWidget* widget) {
        // A failed ASSERT returns from this helper alone; the calling test goes on with its next
        // line.
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        settle();
    }
    std::vector<std::string> keys(std::initializer_list<const char*> names) const {
        std::vector<std::string> texts;
        for (const char* name : names) {
            texts.push_back(loc(name));
        }
        return texts;
    }

    QApplication& app = qtTestApp();
    EnglishTexts texts;
    platform::testing::FakeClock clock;
    platform::testing::ManualRunLoop loop{&clock};
    Installation timing = ViewTiming::install(loop, clock);
    platform::testing::FakePasteboard pasteboard;
    TavrinBranding branding{
        TavrinInfoDictionary({{TavrinBranding::kVersionKey, "2.4.1"}, {TavrinBranding::kBuildKey, "311"}})};
    QWidget host;
    AboutSettingsSection* page = nullptr;
};

TEST_F(AboutSettingsSectionTest, ShowsBothColumnsInOrderAndFits800PointsInBothLanguages) {
    struct Look {
        const char* appearance;
        const char* language;
        TavrinTheme theme;
    };
    // One pass for each pairing, dark with English and light with Spanish, so two pages cover both
    // themes and both languages.
    for (const auto& look :
         {Look{"dark", "en", TavrinTheme::dark()}, Look{"light", "es", TavrinTheme::light()}}) {
        texts.localization->setLanguage(look.language, false);
        ViewEnvironment::setTheme(&host, look.theme);
        auto& view = make();
        const std::string where = std::string(look.appearance) + "-" + look.language;
        // 36 % of the 744 inside the padding.
        EXPECT_EQ(view.identityCard()->width(), 268) << where;
        // The padding is 28 on each side. It takes 56 from the height here and from the width
        // above: 800 - 56 = 744, and 36 % of that is 267.84, rounded to 268.
        EXPECT_EQ(view.identityCard()->height(), 700 - 56) << where;
        // Left padding, then the identity card, then a gap of 16: the column starts at 312.
        EXPECT_EQ(view.column()->mapTo(&host, QPoint()).x(), 28 + 268 + 16) << where;
        const auto version = "2.4.1 (311)";
        EXPECT_EQ(textsInOrder(view.identityCard()),
                  (std::vector<std::string>{"Tavrin", loc("branding.tagline"),
                                            loc("settings.about.version_build", "2.4.1", "311"),
                                            loc("settings.about.copy")}))
            << where;
        EXPECT_NE(view.versionPill()->text().toStdString().find(version), std::string::npos);
        // No report sender: no card and no room for one.
        EXPECT_EQ(view.problemReportCard(), nullptr);
        EXPECT_EQ(view.dedicationCard()->y(), 0);
        const auto column = textsInOrder(view.column());
        auto expected = keys({"settings.about.dedication.title", "settings.about.dedication"});
        // This line is built from the branding rather than from a plain key, so it is added
        // between the two lists of looked-up texts. The order matters, as the whole column is
        // compared as one sequence.
        expected.push_back(AboutSettingsRules::createdByText(branding));
        const auto privacy =
            keys({"settings.about.privacy.title", "settings.about.privacy.account.title",
                  "settings.about.privacy.account.text", "settings.about.privacy.local.title",
                  "settings.about.privacy.local.text", "settings.about.privacy.network.title",
                  "settings.about.privacy.network.text", "legal.terms", "legal.privacy", "legal.thirdParty"});
        expected.insert(expected.end(), privacy.begin(), privacy.end());
        EXPECT_EQ(column, expected) << where << ": the network fact names neither updates nor reports";
        // The legal rows with a line between each two.
        EXPECT_EQ(view.legalDivider(D::terms), nullptr);
        EXPECT_NE(view.legalDivider(D::privacy), nullptr);
        EXPECT_NE(view.legalDivider(D::thirdPartyNotices), nullptr);

        expectNoClippedText(&host, where);
        // The picture shows the page at rest, without the focus ring the
        // first button takes when the window opens.
        if (auto* focused = QApplication::focusWidget()) {
            focused->clearFocus();
        }
        EXPECT_FALSE(saveViewImage(renderWidget(host), QStringLiteral("AboutSettingsSection"),
                                   QStringLiteral("about"), QString::fromStdString(where))
                         .isEmpty());
    }
}

TEST_F(AboutSettingsSectionTest, TheCopyButtonPutsTheNameAndVersionOnTheClipboard) {
    // Starts with an image on the pasteboard, so that a copy which merely added its text would
    // leave a second type behind and fail the check on types.
    pasteboard.setContent({{platform::PasteboardItem{"image/png", {1, 2, 3}}}, {}, {}});
    auto& view = make();
    EXPECT_FALSE(view.copied());
    click(view.copyButton());
    EXPECT_EQ(pasteboard.string(), "Tavrin Version 2.4.1 (311)");
    // The whole content is replaced by that one text.
    EXPECT_EQ(pasteboard.types(), std::vector<std::string>{std::string(platform::pasteboardType::plainText)});
    EXPECT_EQ(view.copyButton()->title().toStdString(), loc("settings.about.copied"));
    // The title has just changed to the "copied" text; the button must be at least as wide as that
    // text now asks for.
    EXPECT_GE(view.copyButton()->width(), view.copyButton()->sizeHint().width());
    click(view.copyButton());
    // Two clicks give two writes. The content preset at the start is not counted, and a click
    // while "copied" is showing still copies.
    EXPECT_EQ(pasteboard.written().size(), 2U);
    EXPECT_EQ(view.copyButton()->title().toStdString(), loc("settings.about.copied"));
    // A page built anew starts over.
    EXPECT_EQ(make().copyButton()->title().toStdString(), loc("settings.about.copy"));
}

TEST_F(AboutSettingsSectionTest, TheCopyReachesTheDesktopsClipboardThroughTheRealBackend) {
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    platform::X11Pasteboard desktop;
    // A page on the stack, although it has the host as parent: it is destroyed at the end of the
    // test, before the pasteboard it uses and before the host, and Qt then drops it from the
    // host's children.
    AboutSettingsSection view({.branding = branding,
                               .pasteboard = desktop,
                               .localization = *texts.localization,
                               .problemReportCard = {}},
                              &host);
    host.layout()->addWidget(&view);
    host.resize(800, 700);
    host.show();
    settle();
    click(view.copyButton());
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "Tavrin Version 2.4.1 (311)");
    // The single format shows that the desktop is offered plain text and nothing else.
    EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->formats(), QStringList{QStringLiteral("text/plain")});
}

TEST_F(AboutSettingsSectionTest, ALegalRowOpensItsDocumentBelowItAndClosesAnyOther) {
    // Taller than in the other tests, 1100 instead of 700.
    auto& view = make({800, 1100});
    EXPECT_EQ(view.legalRow(D::terms)->accessibleDescription().toStdString(),
              loc("connections.group.closed"));
    click(view.legalRow(D::terms));
    rest();
    ASSERT_NE(view.documentView(D::terms), nullptr);
    auto* reader = view.documentView(D::terms);
    EXPECT_TRUE(reader->isVisibleTo(&host));
    EXPECT_EQ(reader->height(), 260);
    // Both rectangles are mapped to the host, since positions relative to different parents could
    // not be compared.
    const QRect row(view.legalRow(D::terms)->mapTo(&host, QPoint()), view.legalRow(D::terms)->size());
    const QRect below(reader->mapTo(&host, QPoint()), reader->size());
    // QRect::bottom() is the last row of pixels inside the rectangle, so bottom() + 1 means the
    // reader touches the row with no gap.
    EXPECT_EQ(below.top(), row.bottom() + 1);
    EXPECT_LT(below.bottom(), view.legalDivider(D::privacy)->mapTo(&host, QPoint()).y() - 13)
        << "14 of room under the reader";
    EXPECT_DOUBLE_EQ(view.chevronAngle(D::terms), 90);
    EXPECT_EQ(view.legalRow(D::terms)->accessibleDescription().toStdString(), loc("connections.group.open"));
    saveViewImage(renderWidget(host), QStringLiteral("AboutSettingsSection"), QStringLiteral("terms-open"));

    // Opening a second document closes the first. The old view stays until its fade has ended,
    // which is why rest() comes before the checks.
    click(view.legalRow(D::privacy));
    rest();
    EXPECT_EQ(view.shownDocument(), D::privacy);
    EXPECT_EQ(view.documentView(D::terms), nullptr) << "closed and gone once faded out";
    EXPECT_DOUBLE_EQ(view.chevronAngle(D::terms), 0);
    ASSERT_NE(view.documentView(D::privacy), nullptr);
    // A click on the row that is already open closes it and leaves no document shown.
    click(view.legalRow(D::privacy));
    rest();
    EXPECT_EQ(view.shownDocument(), std::nullopt);
    EXPECT_EQ(view.documentView(D::privacy), nullptr);
    EXPECT_FALSE(view.isAnimating());
}

TEST_F(AboutSettingsSectionTest, AReportCardComesFirstOnlyWhenReportsCanBeSent) {
    auto& view = make({800, 700}, [] { return std::make_unique<QLabel>(QStringLiteral("report card")); });
    ASSERT_NE(view.problemReportCard(), nullptr);
    EXPECT_EQ(view.problemReportCard()->y(), 0);
    // Without a report card the dedication card sits at 0; with one it moves down by that card's
    // height and a gap of 16.
    EXPECT_EQ(view.dedicationCard()->y(), view.problemReportCard()->height() + 16);
    const auto column = textsInOrder(view.column());
    // With a report card present, the network fact takes the wording that mentions reports.
    EXPECT_TRUE(std::find(column.begin(), column.end(), AboutSettingsRules::networkText(false, true)) !=
                column.end());
}

TEST_F(AboutSettingsSectionTest, TheReportCardGrowsInTheScrollingColumnWhenItsFormOpens) {
    // The loader answers at once with an empty log, and the sender accepts a report without ever
    // completing it. This test is about size and language, so neither matters beyond making
    // reports possible.
    ProblemReportModel model({}, [](std::function<void(std::string)> done) { done(""); });
    model.setSender([](const ProblemReport&, ReportSendCompletion) {});
    auto& view = make({800, 700}, [&model] { return std::make_unique<ProblemReportCard>(model); });
    auto* card = dynamic_cast<ProblemReportCard*>(view.problemReportCard());
    ASSERT_NE(card, nullptr);
    const int closed = card->height();
    EXPECT_EQ(card->width(), view.column()->width());

    // As the menu item opens it: the page follows the model.
    model.isFormShown().set(true);
    // Up to one second of fake time for the card to open, in steps of a sixtieth.
    for (int frame = 0; frame < 60 && card->isAnimating(); ++frame) {
        settle(1.0 / 60);
    }
    settle();
    ASSERT_NE(card->form(), nullptr);
    EXPECT_GT(card->height(), closed + ProblemReportForm::kMessageHeight);
    EXPECT_EQ(view.dedicationCard()->y(), card->height() + 16) << "the cards below move down";
    // 644 is the height left inside the padding of a 700-point page; a taller column has to
    // scroll.
    EXPECT_GT(view.column()->height(), 700 - 56) << "the column scrolls past the page";
    expectNoClippedText(view.column(), "report form open");
    saveViewImage(renderWidget(host), QStringLiteral("AboutSettingsSection"), QStringLiteral("report-open"));

    // Another language: the card speaks it, and keeps what was typed.
    model.message().set("Se colgó");
    texts.localization->setLanguage("es", false);
    settle();
    // Looked up again rather than reused, because the page may have built a new card for the new
    // language. The typed text and the open form live in the model, so they carry over to
    // whichever card is shown.
    card = dynamic_cast<ProblemReportCard*>(view.problemReportCard());
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->header()->title().toStdString(), loc("problemReport.title"));
    // Pins the Spanish wording itself. The line before compares two looked-up texts and would also
    // hold if both were still in English.
    EXPECT_EQ(loc("problemReport.title"), "Informar de un problema");
    ASSERT_NE(card->form(), nullptr);
    EXPECT_EQ(card->form()->messageEditor()->toPlainText(), QStringLiteral("Se colgó"));
    EXPECT_EQ(view.dedicationCard()->y(), card->height() + 16);
}

TEST_F(AboutSettingsSectionTest, TheFactsStandSideBySideOnlyWhereTheirWidthsFit) {
    for (const int width : {800, 2600}) {
        auto& view = make({width, 900});
        const auto tiles = view.factTiles();
        std::array<double, 3> ideal{};
        // Text widths depend on the fonts of the machine, so the expected arrangement is worked
        // out from the tiles' real size hints and the real room, not from a fixed breakpoint.
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            ideal[i] = tiles[i]->sizeHint().width();
        }
        const int room = tiles[0]->parentWidget()->width();
        const auto arrangement = AboutSettingsRules::factsArrangement(ideal, room);
        EXPECT_EQ(view.factsArrangement(), arrangement) << width;
        if (arrangement == Arrangement::row) {
            EXPECT_EQ(tiles[0]->y(), tiles[2]->y());
            EXPECT_EQ(tiles[0]->height(), tiles[2]->height()) << "as tall as the tallest";
            // right() is the last pixel inside the tile, so + 1 reaches its edge and 12 is the gap
            // between tiles in a row.
            EXPECT_EQ(tiles[1]->x(), tiles[0]->geometry().right() + 1 + 12);
            for (const auto* tile : tiles) {
                EXPECT_GE(tile->width(), 150);
            }
        } else {
            // Stacked tiles have a smaller gap, 8, and take the full width.
            EXPECT_EQ(tiles[1]->y(), tiles[0]->geometry().bottom() + 1 + 8);
            EXPECT_EQ(tiles[0]->width(), room);
        }
        expectNoClippedText(&host, std::to_string(width));
    }
    // page is the 2600-wide one left by the last pass. Requiring a row here makes sure the
    // side-by-side checks above really ran.
    EXPECT_EQ(page->factsArrangement(), Arrangement::row) << "a page this wide has the room";
}

} // namespace
