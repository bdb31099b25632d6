#include "Shared/UIComponents/Views/LegalDocumentView.h"

#include "Core/Localization/LocalizationManager.h"
#include "Platform/Bundle.h"
#include "Platform/Testing/FakeSystemLocale.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/TavrinFonts.h"
#include "Support/FoundationFixtures.h"
#include "Support/InMemorySettings.h"
#include "Support/QtTestApp.h"
#include "Support/ViewRendering.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <fstream>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using namespace tavrin::testing;

void writeFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

class LegalDocumentViewTests : public ::testing::Test {
protected:
    LegalDocumentViewTests() {
        qtTestApp();
        const fs::path bundle = dir_ / "Res.bundle";
        writeFile(bundle / "es.lproj" / "Localizable.strings", "\"greeting\" = \"Hola\";\n");
        writeFile(bundle / "en.lproj" / "Localizable.strings", "\"greeting\" = \"Hello\";\n");
        writeFile(
            bundle / "es.lproj" / "Terms.txt",
            "## Condiciones\nUsar <b>con</b> cuidado & <img src=\"x.png\"> [enlace](http://x) **fuerte**\n"
            "segunda línea\n## Segunda\nFin.\n");
        writeFile(bundle / "en.lproj" / "Terms.txt", "## Terms\nUse with care.\n");
        writeFile(bundle / "ThirdPartyNotices.txt", "## Library\nLicence: MIT\n");
        resources_ = platform::Bundle::open(bundle);
        localization_ = std::make_unique<LocalizationManager>(settings_, system_, resources_);
        localization_->setLanguage("es", false);
    }

    std::unique_ptr<LegalDocumentView> make(LegalDocument document,
                                            std::shared_ptr<const platform::Bundle> resources = nullptr) {
        auto view = std::make_unique<LegalDocumentView>(document, *localization_,
                                                        resources ? std::move(resources) : resources_);
        view->resize(360, 260);
        return view;
    }

    static std::vector<QTextBlock> blocksOf(const LegalDocumentView& view) {
        std::vector<QTextBlock> out;
        for (QTextBlock b = view.textView()->document()->begin(); b.isValid(); b = b.next()) {
            out.push_back(b);
        }
        return out;
    }

    TempDir dir_;
    InMemorySettings settings_;
    std::shared_ptr<platform::testing::FakeSystemLocale> system_ =
        std::make_shared<platform::testing::FakeSystemLocale>();
    std::shared_ptr<const platform::Bundle> resources_;
    std::unique_ptr<LocalizationManager> localization_;
};

TEST_F(LegalDocumentViewTests, ShowsTheNoticesInTheFixedWidthStyle) {
    // The notices the application ships, from its own bundle.
    LegalDocumentView view(LegalDocument::thirdPartyNotices, *localization_);
    view.resize(420, 300);
    const QImage picture = renderWidget(view);
    saveViewImage(picture, QStringLiteral("LegalDocumentView"), QStringLiteral("notices"));
    ASSERT_GT(view.blockCount(), 2);
    const auto blocks = blocksOf(view);
    EXPECT_EQ(blocks[0].text(), QStringLiteral("Third-party notices"));
    const QFont heading = blocks[0].charFormat().font();
    EXPECT_EQ(heading.family(), tavrinFont(&view, TavrinTextStyle::bodyStrong).family());
    EXPECT_GE(heading.weight(), QFont::DemiBold);
    const QFont paragraph = blocks[1].charFormat().font();
    const TavrinTextStyle monospaced{10.5, TavrinFontWeight::regular, TavrinFontDesign::monospaced, false};
    EXPECT_EQ(paragraph.family(), TavrinFont::monospacedFamily());
    EXPECT_DOUBLE_EQ(paragraph.pointSizeF(), tavrinFont(&view, monospaced).pointSizeF());
    EXPECT_LT(paragraph.pointSizeF(), tavrinFont(&view, TavrinTextStyle::callout).pointSizeF());
    // Long notices scroll inside the panel.
    EXPECT_GT(view.textView()->verticalScrollBar()->maximum(), 0);
    EXPECT_TRUE(view.textView()->verticalScrollBar()->isVisibleTo(&view));
    // Corners clear, the control ground inside the inset.
    EXPECT_EQ(colorAt(picture, {0, 0}).alpha(), 0);
    EXPECT_TRUE(colorsClose(colorAt(picture, {6, 150}), toQColor(TavrinTheme::dark().control()), 3));
}

TEST_F(LegalDocumentViewTests, TextThatLooksLikeMarkupShowsLiterally) {
    auto view = make(LegalDocument::terms);
    saveViewImage(renderWidget(*view), QStringLiteral("LegalDocumentView"), QStringLiteral("terms-markup"));
    const auto blocks = blocksOf(*view);
    ASSERT_EQ(blocks.size(), 4u); // heading, paragraph, heading, paragraph
    const QString paragraph = blocks[1].text();
    EXPECT_TRUE(paragraph.startsWith(
        QStringLiteral("Usar <b>con</b> cuidado & <img src=\"x.png\"> [enlace](http://x) **fuerte**")));
    // The paragraph's line break stays inside it.
    EXPECT_TRUE(paragraph.endsWith(QChar(QChar::LineSeparator) + QStringLiteral("segunda línea")));
    for (const auto& block : blocks) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            EXPECT_FALSE(format.isImageFormat());
            EXPECT_FALSE(format.isAnchor());
            EXPECT_NE(format.fontWeight(), QFont::Bold);
        }
    }
    // Headings in the primary ink, paragraphs in the secondary one; a heading
    // after a paragraph stands 14 points below it.
    const TavrinTheme& dark = TavrinTheme::dark();
    EXPECT_EQ(blocks[0].charFormat().foreground().color(), toQColor(dark.textPrimary()));
    EXPECT_EQ(blocks[1].charFormat().foreground().color(), toQColor(dark.textSecondary()));
    EXPECT_DOUBLE_EQ(blocks[0].blockFormat().topMargin(), 6);
    EXPECT_DOUBLE_EQ(blocks[1].blockFormat().topMargin(), 8);
    EXPECT_DOUBLE_EQ(blocks[2].blockFormat().topMargin(), 14);
    EXPECT_EQ(blocks[1].charFormat().font().family(),
              tavrinFont(view.get(), TavrinTextStyle::callout).family());
}

TEST_F(LegalDocumentViewTests, TheTextCanBeSelectedButNotEdited) {
    auto view = make(LegalDocument::terms);
    QTextEdit* text = view->textView();
    EXPECT_TRUE(text->isReadOnly());
    EXPECT_TRUE(text->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
    EXPECT_TRUE(text->textInteractionFlags().testFlag(Qt::TextSelectableByKeyboard));
    EXPECT_FALSE(text->textInteractionFlags().testFlag(Qt::TextEditable));
    text->selectAll();
    EXPECT_TRUE(text->textCursor().selectedText().contains(QStringLiteral("<b>con</b>")));
}

TEST_F(LegalDocumentViewTests, ALanguageChangeReloadsTermsButNotTheNotices) {
    auto terms = make(LegalDocument::terms);
    auto notices = make(LegalDocument::thirdPartyNotices);
    const QString noticesBefore = notices->textView()->toPlainText();
    EXPECT_TRUE(terms->textView()->toPlainText().startsWith(QStringLiteral("Condiciones")));

    localization_->setLanguage("en", false);
    EXPECT_EQ(terms->textView()->toPlainText(), QStringLiteral("Terms\nUse with care."));
    EXPECT_EQ(notices->textView()->toPlainText(), noticesBefore);
    EXPECT_EQ(notices->blockCount(), 2);
}

TEST_F(LegalDocumentViewTests, AMissingTextLeavesTheEmptyFramedPanel) {
    auto view = make(LegalDocument::privacy); // the fixture bundle has none
    // With the theme's palette in place for the toolkit's own widgets, too.
    ViewEnvironment::setTheme(view.get(), TavrinTheme::dark(), TavrinAccentRole::brand);
    EXPECT_EQ(view->blockCount(), 0);
    EXPECT_TRUE(view->textView()->toPlainText().isEmpty());
    const QImage picture = renderWidget(*view);
    saveViewImage(picture, QStringLiteral("LegalDocumentView"), QStringLiteral("missing"));
    // Inside the border, nothing but the ground.
    const QColor ground = colorAt(picture, {180, 130});
    EXPECT_TRUE(colorsClose(ground, toQColor(TavrinTheme::dark().control()), 3));
    for (int y = 4; y < 256; y += 3) {
        for (int x = 4; x < 340; x += 3) {
            ASSERT_TRUE(colorsClose(colorAt(picture, {x, y}), ground, 1)) << x << "," << y;
        }
    }
}

TEST_F(LegalDocumentViewTests, IncreasedContrastStrengthensTheBorder) {
    auto plain = make(LegalDocument::privacy);
    auto strong = make(LegalDocument::privacy);
    TavrinTheme contrast = TavrinTheme::dark();
    contrast.increaseContrast = true;
    ViewEnvironment::setTheme(strong.get(), contrast);
    const QImage a = renderWidget(*plain);
    const QImage b = renderWidget(*strong);
    EXPECT_FALSE(colorsClose(colorAt(a, {180, 0}), colorAt(b, {180, 0}), 4));
    EXPECT_EQ(colorAt(a, {180, 130}), colorAt(b, {180, 130}));
}

} // namespace
