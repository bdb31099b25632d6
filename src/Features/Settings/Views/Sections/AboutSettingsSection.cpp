/*
 * Builds and runs the about page: an identity card on the left, and on the right a scrolling
 * column with an optional problem report card, the dedication, the privacy facts and the legal
 * documents. The constructor creates the widgets, then retext() and applyTheme() fill in texts and
 * colours, and do so again when the language or the view environment changes. A click on a legal
 * row goes to toggleDocument(), which sets the animation targets and subscribes to the frame
 * clock; onFrame() then updates chevrons and readers until nothing animates, and ends the
 * subscription.
 */
#include "Features/Settings/Views/Sections/AboutSettingsSection.h"
#include "Features/Settings/Views/Sections/SettingsDivider.h"

#include "Core/Architecture/TavrinBranding.h"
#include "Core/Localization/Loc.h"
#include "Core/Localization/LocalizationManager.h"
#include "Platform/Pasteboard.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAccessibility.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAnimator.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/DecorativeAccessible.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinPageCard.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinTextButton.h"
#include "Shared/UIComponents/DesignSystem/TavrinMotion.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/LegalDocumentView.h"
#include "Shared/UIComponents/Views/SymbolImage.h"
#include "Shared/UIComponents/Views/TavrinFonts.h"
#include "Shared/UIComponents/Views/TavrinLogoIconView.h"
#include "Shared/UIComponents/Views/ViewTiming.h"

#include <QAbstractButton>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

using Rules = AboutSettingsRules::FactsArrangement;

namespace {

// The page's own two text styles.
constexpr TavrinTextStyle kLead = TavrinTextStyle::system(14, TavrinFontWeight::regular);
constexpr TavrinTextStyle kLeadMedium = TavrinTextStyle::system(14, TavrinFontWeight::medium);
constexpr TavrinTextStyle kPill{12, TavrinFontWeight::medium, TavrinFontDesign::standard, true};
constexpr TavrinTextStyle kChevron = TavrinTextStyle::system(11, TavrinFontWeight::semibold);
constexpr TavrinTextStyle kHeart = TavrinTextStyle::system(17, TavrinFontWeight::regular);
constexpr int kDocumentHeight = 260;

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

// Created empty: retext() supplies the text and applyTheme() the colour.
PlainTextBlock* textBlock(const TavrinTextStyle& style, QWidget* parent) {
    return new PlainTextBlock({}, style, {}, parent);
}

// The margins are zeroed because a Qt layout otherwise takes them from the style, which would add
// to the spacings set here.
QVBoxLayout* stack(QWidget* widget, int spacing) {
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

QWidget* transparent(QWidget* parent = nullptr) {
    auto* widget = new QWidget(parent);
    widget->setAttribute(Qt::WA_TranslucentBackground);
    return widget;
}

// The version on a capsule of the control colour, 26 high, as wide as its
// text and 10 on either side; one line, never cut.
class VersionPill final : public QLabel {
    Q_OBJECT

public:
    explicit VersionPill(QWidget* parent) : QLabel(parent) {
        setTextFormat(Qt::PlainText);
        setAlignment(Qt::AlignCenter);
        setContentsMargins(10, 0, 10, 0);
        setFixedHeight(26);
        // Fixed both ways, so a layout neither stretches the capsule nor squeezes its text.
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        applyTavrinFont(this, kPill);
    }
    void setColor(const TavrinRGB& color) {
        QPalette colors = palette();
        colors.setColor(QPalette::WindowText, toQColor(color));
        setPalette(colors);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        {
            // The inner block ends this painter before QLabel opens its own, since a widget may
            // have only one active painter at a time. A radius of half the height, 13 for 26,
            // makes the ends round.
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(toQColor(ViewEnvironment::theme(this).control()));
            painter.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        }
        QLabel::paintEvent(event);
    }
};

// The dedication's heart on a soft accent disc, 40 across; decoration only.
class HeartBadge final : public QWidget {
    Q_OBJECT

public:
    explicit HeartBadge(QWidget* parent) : QWidget(parent) {
        // Decoration: the dedication's title beside it says it all.
        installAccessibleInterface<HeartBadge, DecorativeAccessible>();
        setFixedSize(40, 40);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const TavrinTheme theme = ViewEnvironment::theme(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(theme.accentSoft()));
        painter.drawEllipse(QRectF(rect()));
        // The glyph grows with the text scale while the disc stays 40; unscaled, 17 leaves 11.5 on
        // each side.
        const double side = kHeart.scaledSize(ViewEnvironment::textScale(this));
        const QRectF glyph((width() - side) / 2, (height() - side) / 2, side, side);
        SymbolImage::paint(painter, glyph, "heart.fill", toQColor(theme.accentText()));
    }
};

// One privacy fact: its title over its text on a rounded tile of the
// control colour, 14 in from the sides and 12 from the top and bottom.
class FactTile final : public QWidget {
    Q_OBJECT

public:
    explicit FactTile(QWidget* parent)
        : QWidget(parent), title_(textBlock(TavrinTextStyle::bodyStrong, this)),
          text_(textBlock(TavrinTextStyle::callout, this)) {}

    PlainTextBlock* title() const { return title_; }
    PlainTextBlock* body() const { return text_; }
    // Its width with every line unbroken.
    int idealWidth() const { return 28 + std::max(title_->naturalWidth(), text_->naturalWidth()); }
    // 28 is the 14 on both sides, 24 the 12 above and below, and 3 the gap between the texts. A
    // width of 228 leaves 200 for the text. resizeEvent() uses the same numbers, and a change to
    // one needs the other, or text would be cut or leave a gap.
    int heightForWidth(int width) const override {
        const int inner = std::max(width - 28, 1);
        return 24 + title_->heightForWidth(inner) + 3 + text_->heightForWidth(inner);
    }
    bool hasHeightForWidth() const override { return true; }
    QSize sizeHint() const override { return {idealWidth(), heightForWidth(idealWidth())}; }

protected:
    void resizeEvent(QResizeEvent*) override {
        // At least 1, so the blocks are never measured at a zero or negative width.
        const int inner = std::max(width() - 28, 1);
        const int titleHeight = title_->heightForWidth(inner);
        title_->setGeometry(14, 12, inner, titleHeight);
        text_->setGeometry(14, 12 + titleHeight + 3, inner, text_->heightForWidth(inner));
    }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(ViewEnvironment::theme(this).control()));
        painter.drawRoundedRect(QRectF(rect()), 12, 12);
    }

private:
    PlainTextBlock* title_;
    PlainTextBlock* text_;
};

// The three facts side by side when they fit their ideal widths, all as tall
// as the tallest; else one under the other.
class PrivacyFacts final : public QWidget {
    Q_OBJECT

public:
    explicit PrivacyFacts(QWidget* parent) : QWidget(parent) {
        for (auto& tile : tiles_) {
            tile = new FactTile(this);
        }
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        // Without this flag a parent layout would use the size hint's height and not ask
        // heightForWidth().
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    const std::array<FactTile*, 3>& tiles() const { return tiles_; }
    Rules arrangement(int width) const {
        std::array<double, 3> ideal{};
        for (std::size_t i = 0; i < tiles_.size(); ++i) {
            ideal[i] = tiles_[i]->idealWidth();
        }
        return AboutSettingsRules::factsArrangement(ideal, width);
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override {
        // The last tile gives the full height in both arrangements: in a row all are equally tall,
        // in a column it is the lowest. QRect::bottom() is one less than top plus height, hence
        // the + 1: a tile 60 high at 0 has its bottom at 59.
        const auto frames = place(width);
        return frames.back().bottom() + 1;
    }
    // 400 is only a nominal width; layouts get the real height from heightForWidth().
    QSize sizeHint() const override { return {400, heightForWidth(400)}; }
    QSize minimumSizeHint() const override { return {0, 0}; }
    // The texts changed: their ideal widths with them.
    void refit() {
        // updateGeometry() makes the parent layout ask for sizes again, but if the size comes out
        // the same no resize event follows, so the tiles are placed here as well.
        updateGeometry();
        layoutTiles();
    }

protected:
    void resizeEvent(QResizeEvent*) override { layoutTiles(); }

private:
    // Computes the frames without moving anything, so heightForWidth() can try a width and
    // layoutTiles() can apply it, with the same result.
    std::array<QRect, 3> place(int width) const {
        std::array<QRect, 3> frames;
        if (arrangement(width) == Rules::row) {
            // Each its ideal width, at least the minimum, and an equal share of what is left.
            std::array<int, 3> widths{};
            // Two gaps between three tiles.
            int used = 2 * static_cast<int>(AboutSettingsRules::kFactRowSpacing);
            for (std::size_t i = 0; i < tiles_.size(); ++i) {
                widths[i] =
                    std::max(tiles_[i]->idealWidth(), static_cast<int>(AboutSettingsRules::kFactMinWidth));
                used += widths[i];
            }
            // Whole pixels only: 100 left over gives each tile 33 and leaves 1 unused at the
            // right. Never negative, so tiles don't shrink below the widths just set.
            const int extra = std::max(width - used, 0) / 3;
            int height = 0;
            for (std::size_t i = 0; i < tiles_.size(); ++i) {
                widths[i] += extra;
                // Measured after the widening, as a wider tile may need fewer lines.
                height = std::max(height, tiles_[i]->heightForWidth(widths[i]));
            }
            int x = 0;
            for (std::size_t i = 0; i < tiles_.size(); ++i) {
                frames[i] = QRect(x, 0, widths[i], height);
                x += widths[i] + static_cast<int>(AboutSettingsRules::kFactRowSpacing);
            }
            return frames;
        }
        int y = 0;
        for (std::size_t i = 0; i < tiles_.size(); ++i) {
            frames[i] = QRect(0, y, width, tiles_[i]->heightForWidth(width));
            y = frames[i].bottom() + 1 + static_cast<int>(AboutSettingsRules::kFactColumnSpacing);
        }
        return frames;
    }
    void layoutTiles() {
        const auto frames = place(width());
        for (std::size_t i = 0; i < tiles_.size(); ++i) {
            tiles_[i]->setGeometry(frames[i]);
        }
    }

    std::array<FactTile*, 3> tiles_{};
};

// One legal document's row: its symbol, its title and a chevron that turns
// down while the document is open. The whole row takes the click; it has
// no chrome of its own.
class LegalRow final : public QAbstractButton {
    Q_OBJECT

public:
    LegalRow(QWidget* parent) : QAbstractButton(parent) {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 14, 0, 14);
        row->setSpacing(12);
        symbol_ = new SymbolImage(QStringLiteral("doc.text"), this);
        // The symbol and the title let the mouse through, so clicks on them reach the button
        // itself.
        symbol_->setAttribute(Qt::WA_TransparentForMouseEvents);
        title_ = textBlock(kLeadMedium, this);
        title_->setLineLimit(1);
        title_->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(symbol_, 0, Qt::AlignVCenter);
        row->addWidget(title_, 1, Qt::AlignVCenter);
        // The chevron's room: at least 8 of space, then the glyph.
        row->addSpacing(8 + chevronSide());
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    PlainTextBlock* title() const { return title_; }
    SymbolImage* symbol() const { return symbol_; }
    double angle() const { return angle_; }
    void setAngle(double angle) {
        angle_ = angle;
        // Only the chevron's square is repainted, with 2 to spare on each side, not the whole row
        // for each frame.
        update(chevronRect().toAlignedRect().adjusted(-2, -2, 2, 2));
    }
    void applyTheme(const TavrinTheme& theme) {
        symbol_->setColor(toQColor(theme.textSecondary()));
        symbol_->setPointSize(kLead.scaledSize(ViewEnvironment::textScale(this)));
        title_->setColor(theme.textPrimary());
        update();
    }
    QSize sizeHint() const override { return QAbstractButton::sizeHint().expandedTo(layout()->sizeHint()); }
    QSize minimumSizeHint() const override { return layout()->minimumSize(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF glyph = chevronRect();
        // Rotation is about the origin, so the origin is moved to the glyph's centre and back; the
        // chevron turns in place, from right at 0 to down at 90.
        painter.translate(glyph.center());
        painter.rotate(angle_);
        painter.translate(-glyph.center());
        SymbolImage::paint(painter, glyph, "chevron.right",
                           toQColor(ViewEnvironment::theme(this).textTertiary()));
    }

private:
    int chevronSide() const {
        // Rounded up to whole pixels, since the layout spacing that keeps this room takes an int.
        return static_cast<int>(std::ceil(kChevron.scaledSize(ViewEnvironment::textScale(this))));
    }
    QRectF chevronRect() const {
        const double side = chevronSide();
        return {width() - side, (height() - side) / 2, side, side};
    }

    SymbolImage* symbol_ = nullptr;
    PlainTextBlock* title_ = nullptr;
    double angle_ = 0;
};

} // namespace

// One legal document's widgets and its animation. The widgets belong to their Qt parents; view
// exists from an opening until the close has finished, and fade from an opening until the
// animation rests.
struct AboutSettingsSection::LegalEntry {
    LegalEntry(LegalDocument document, FrameClock& clock) : document(document), openness(clock, 0) {}

    LegalDocument document;
    // Null for the first entry, which has nothing above it to divide.
    SettingsDivider* divider = nullptr;
    LegalRow* row = nullptr;
    // Holds the reader and the room under it while it is open or closing.
    QWidget* holder = nullptr;
    LegalDocumentView* view = nullptr;
    QGraphicsOpacityEffect* fade = nullptr;
    // 0 is closed, 1 is open.
    ControlAnimator openness;
};

AboutSettingsSection::AboutSettingsSection(Dependencies dependencies, QWidget* parent)
    : QWidget(parent), deps_(std::move(dependencies)), frameClock_(this) {
    setAttribute(Qt::WA_TranslucentBackground);
    // The two columns are placed by hand (resizeEvent): the left one's width
    // follows the page's.
    identity_ = new TavrinPageCard(28, buildIdentity(), this);

    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    // Lets the column take the viewport's width, so its texts wrap instead of running out to the
    // side, where no scroll bar would show.
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->viewport()->setAutoFillBackground(false);
    column_ = transparent();
    auto* column = stack(column_, 16);
    // Placed before retext() runs, because the network fact depends on whether this card exists.
    placeProblemReportCard(column);
    dedication_ = new TavrinPageCard(22, buildDedication(), column_);
    column->addWidget(dedication_);
    privacy_ = new TavrinPageCard(20, buildPrivacy(), column_);
    column->addWidget(privacy_);
    legal_ = new TavrinPageCard(0, buildLegal(), column_);
    column->addWidget(legal_);
    column->addStretch(1);
    scroll_->setWidget(column_);
    // The scroll area fills its widget with the palette; the page's ground shows here.
    column_->setAutoFillBackground(false);

    retext();
    applyTheme();
    // Subscribed last, when the widgets both callbacks touch exist.
    subscriptions_.add(ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes) { applyTheme(); }));
    subscriptions_.add(deps_.localization.effectiveLanguage().subscribeChanges([this](const std::string&) {
        rebuildProblemReportCard();
        retext();
    }));
}

// Defined here because destroying the entries needs LegalEntry to be complete, and its definition
// is local to this file.
AboutSettingsSection::~AboutSettingsSection() = default;

void AboutSettingsSection::placeProblemReportCard(QVBoxLayout* column) {
    // Both a missing factory and one that returns null leave problemReport_ null; retext() and
    // rebuildProblemReportCard() take that to mean there is no card.
    if (!deps_.problemReportCard) {
        return;
    }
    auto card = deps_.problemReportCard();
    if (!card) {
        return;
    }
    // From here the Qt parent owns the card, so the smart pointer must let go, or it would be
    // deleted twice.
    problemReport_ = card.release();
    problemReport_->setParent(column_);
    column->addWidget(problemReport_);
}

// The card's texts are its own: a new language gets a new card. What was
// typed lives in the report model, so nothing is lost.
void AboutSettingsSection::rebuildProblemReportCard() {
    if (problemReport_ == nullptr) {
        return;
    }
    // Made before the old card is deleted: if the factory returns null, the old one stays in
    // place.
    auto card = deps_.problemReportCard();
    if (!card) {
        return;
    }
    auto* layout = static_cast<QVBoxLayout*>(column_->layout());
    // Read before the delete, which takes the card out of the layout; inserting at the same index
    // keeps it above the dedication.
    const int index = layout->indexOf(problemReport_);
    delete problemReport_;
    problemReport_ = card.release();
    problemReport_->setParent(column_);
    layout->insertWidget(index, problemReport_);
}

QWidget* AboutSettingsSection::buildIdentity() {
    auto* content = transparent();
    auto* layout = stack(content, 6);
    // This spacer and its twin at the end share the spare height, which keeps the block in the
    // middle.
    layout->addSpacerItem(new QSpacerItem(0, 8, QSizePolicy::Minimum, QSizePolicy::Expanding));
    layout->addWidget(new TavrinLogoIconView(104, content), 0, Qt::AlignHCenter);
    layout->addSpacing(14);
    appName_ = textBlock(TavrinTextStyle::display(30), content);
    tagline_ = textBlock(kLead, content);
    for (auto* block : {appName_, tagline_}) {
        block->setAlignment(Qt::AlignHCenter);
        layout->addWidget(block);
    }
    layout->addSpacing(10);
    // The pill and the button keep their own widths, centred together.
    auto* row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addStretch(1);
    version_ = new VersionPill(content);
    row->addWidget(version_, 0, Qt::AlignVCenter);
    // The title is empty until retext() sets it.
    copy_ = new TavrinTextButton(
        {}, false, [this] { copyVersion(); }, content);
    copy_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    row->addWidget(copy_, 0, Qt::AlignVCenter);
    row->addStretch(1);
    layout->addLayout(row);
    layout->addSpacerItem(new QSpacerItem(0, 8, QSizePolicy::Minimum, QSizePolicy::Expanding));
    // Linux has no update service: no update button, and no room kept for one.
    return content;
}

QWidget* AboutSettingsSection::buildDedication() {
    auto* content = transparent();
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    // Aligned to the top, so the badge stays beside the title however long the text grows.
    row->addWidget(new HeartBadge(content), 0, Qt::AlignTop);
    auto* texts = transparent(content);
    auto* layout = stack(texts, 6);
    dedicationTitle_ = textBlock(TavrinTextStyle::title2, texts);
    dedicationText_ = textBlock(kLead, texts);
    dedicationText_->setLineSpacing(3);
    createdBy_ = textBlock(TavrinTextStyle::body, texts);
    layout->addWidget(dedicationTitle_);
    layout->addWidget(dedicationText_);
    layout->addSpacing(4);
    layout->addWidget(createdBy_);
    row->addWidget(texts, 1);
    return content;
}

QWidget* AboutSettingsSection::buildPrivacy() {
    auto* content = transparent();
    auto* layout = stack(content, 12);
    privacyTitle_ = textBlock(TavrinTextStyle::headline, content);
    layout->addWidget(privacyTitle_);
    // Kept through a base pointer, which other methods cast back to PrivacyFacts without a check;
    // no other type may be stored in it.
    facts_ = new PrivacyFacts(content);
    layout->addWidget(facts_);
    return content;
}

QWidget* AboutSettingsSection::buildLegal() {
    auto* content = transparent();
    auto* layout = stack(content, 0);
    layout->setContentsMargins(24, 6, 24, 6);
    for (const auto document : LegalDocuments::allCases) {
        auto entry = std::make_unique<LegalEntry>(document, frameClock_);
        // A divider goes above each entry but the first, so none stands at the card's edges.
        if (!legalEntries_.empty()) {
            entry->divider = new SettingsDivider(content);
            layout->addWidget(entry->divider);
        }
        entry->row = new LegalRow(content);
        QObject::connect(entry->row, &QAbstractButton::clicked, this,
                         [this, document] { toggleDocument(document); });
        layout->addWidget(entry->row);
        entry->holder = transparent(content);
        // The 14 under the reader belongs to the holder, so it goes away with it when hidden.
        stack(entry->holder, 0)->setContentsMargins(0, 0, 0, 14);
        // A hidden widget takes no room in its layout, so closed rows stand close together.
        entry->holder->hide();
        layout->addWidget(entry->holder);
        legalEntries_.push_back(std::move(entry));
    }
    return content;
}

void AboutSettingsSection::copyVersion() {
    // One plain text replaces whatever the clipboard held.
    deps_.pasteboard.writeString(AboutSettingsRules::copiedText(deps_.branding));
    // Remembered so that retext() keeps the copied title after a language change.
    copied_ = true;
    copy_->setTitle(qs(loc("settings.about.copied")));
}

void AboutSettingsSection::toggleDocument(LegalDocument document) {
    // Names one document at most, and the loop below sends that entry towards 1 and the others
    // towards 0; when the shown one changes from the first to the second, both move in the same
    // pass.
    shownDocument_ = AboutSettingsRules::shownAfterClick(shownDocument_, document);
    const auto curve = TavrinMotion::standard(ViewTiming::reducesMotion());
    for (auto& entry : legalEntries_) {
        const bool open = shownDocument_ == entry->document;
        // Opened before the animation starts, so the reader is in place for the first frame.
        if (open) {
            openEntry(*entry);
        }
        entry->openness.animateTo(open ? 1 : 0, curve);
        entry->row->setAccessibleDescription(
            qs(loc(open ? "connections.group.open" : "connections.group.closed")));
    }
    // Assigning replaces the subscription of an earlier click. The direct call applies the current
    // state without waiting for a frame, and ends the subscription at once if nothing is
    // animating.
    frames_ = frameClock_.subscribe([this](double) { onFrame(); });
    onFrame();
}

void AboutSettingsSection::openEntry(LegalEntry& entry) {
    // A reader whose closing has not finished is still there and is used again.
    if (entry.view == nullptr) {
        entry.view = new LegalDocumentView(entry.document, deps_.localization, nullptr, entry.holder);
        entry.view->setFixedHeight(kDocumentHeight);
        entry.holder->layout()->addWidget(entry.view);
    }
    if (entry.fade == nullptr) {
        entry.fade = new QGraphicsOpacityEffect(entry.holder);
        // Starts at the current openness rather than 0: an entry reopened at 0.4 goes on from
        // there.
        entry.fade->setOpacity(entry.openness.value());
        entry.holder->setGraphicsEffect(entry.fade);
    }
    entry.holder->show();
}

// The readers fade with the chevrons' turn; a closed one goes once it has
// faded out, and at rest an open one draws without the fade's extra pass.
void AboutSettingsSection::onFrame() {
    bool moving = false;
    for (auto& entry : legalEntries_) {
        const double openness = entry->openness.value();
        // A quarter turn at most: 0.5 gives 45 degrees, and a value beyond 0 to 1 is held at the
        // end.
        entry->row->setAngle(90 * std::clamp(openness, 0.0, 1.0));
        if (entry->fade != nullptr) {
            entry->fade->setOpacity(std::clamp(openness, 0.0, 1.0));
        }
        if (entry->openness.isAnimating()) {
            moving = true;
            // Still moving, so the clean-up below waits for a later frame.
            continue;
        }
        if (entry->fade != nullptr) {
            // setGraphicsEffect(nullptr) deletes the effect, so the pointer is cleared with it; a
            // stale one would be used on the next frame.
            entry->fade = nullptr;
            entry->holder->setGraphicsEffect(nullptr);
        }
        // At rest and not the shown document: the holder stops taking room and the reader is
        // deleted, and view must go back to null so that openEntry() builds a new one.
        if (shownDocument_ != entry->document && entry->view != nullptr) {
            entry->holder->hide();
            delete entry->view;
            entry->view = nullptr;
        }
    }
    if (!moving) {
        // This may run inside the very callback it cancels; without it the frame clock would keep
        // calling at rest.
        frames_.cancel();
    }
}

bool AboutSettingsSection::isAnimating() const {
    return std::any_of(legalEntries_.begin(), legalEntries_.end(),
                       [](const auto& entry) { return entry->openness.isAnimating(); });
}

// Takes its state from members such as copied_ and shownDocument_, so a language change alters the
// wording and not what is shown.
void AboutSettingsSection::retext() {
    const auto& branding = deps_.branding;
    appName_->setText(qs(branding.appName()));
    tagline_->setText(qs(loc("branding.tagline")));
    version_->setText(qs(AboutSettingsRules::versionText(branding)));
    copy_->setTitle(qs(loc(copied_ ? "settings.about.copied" : "settings.about.copy")));
    dedicationTitle_->setText(qs(loc("settings.about.dedication.title")));
    dedicationText_->setText(qs(loc("settings.about.dedication")));
    createdBy_->setText(qs(AboutSettingsRules::createdByText(branding)));
    privacyTitle_->setText(qs(loc("settings.about.privacy.title")));
    auto* facts = static_cast<PrivacyFacts*>(facts_);
    // In the order of the tiles, since the loop below pairs them by index.
    const std::array<std::pair<std::string, std::string>, 3> texts{{
        {loc("settings.about.privacy.account.title"), loc("settings.about.privacy.account.text")},
        {loc("settings.about.privacy.local.title"), loc("settings.about.privacy.local.text")},
        // No update service on Linux: the fact tells of reports only when they can be sent.
        {loc("settings.about.privacy.network.title"),
         AboutSettingsRules::networkText(false, problemReport_ != nullptr)},
    }};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        facts->tiles()[i]->title()->setText(qs(texts[i].first));
        facts->tiles()[i]->body()->setText(qs(texts[i].second));
    }
    // After the texts, because the tiles' ideal widths come from them and may switch the
    // arrangement.
    facts->refit();
    for (auto& entry : legalEntries_) {
        const QString title = qs(loc(titleKey(entry->document)));
        entry->row->title()->setText(title);
        entry->row->setAccessibleName(title);
        entry->row->setAccessibleDescription(qs(
            loc(shownDocument_ == entry->document ? "connections.group.open" : "connections.group.closed")));
    }
}

void AboutSettingsSection::applyTheme() {
    // Text blocks and symbols hold their own colours and must be given new ones; the tiles'
    // grounds and the chevrons read the theme while painting and need just an update().
    const TavrinTheme theme = ViewEnvironment::theme(this);
    appName_->setColor(theme.textPrimary());
    tagline_->setColor(theme.textSecondary());
    static_cast<VersionPill*>(version_)->setColor(theme.textSecondary());
    // The pill's text follows the text scale as the blocks do.
    applyTavrinFont(version_, kPill);
    dedicationTitle_->setColor(theme.textPrimary());
    dedicationText_->setColor(theme.textSecondary());
    createdBy_->setColor(theme.textTertiary());
    privacyTitle_->setColor(theme.textPrimary());
    for (auto* tile : static_cast<PrivacyFacts*>(facts_)->tiles()) {
        tile->title()->setColor(theme.textPrimary());
        tile->body()->setColor(theme.textSecondary());
        tile->update();
    }
    for (auto& entry : legalEntries_) {
        entry->row->applyTheme(theme);
        if (entry->divider != nullptr) {
            entry->divider->update();
        }
    }
    update();
}

void AboutSettingsSection::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int padding = static_cast<int>(AboutSettingsRules::kPagePadding);
    const int spacing = static_cast<int>(AboutSettingsRules::kColumnSpacing);
    // Held at 0, as the widget can be narrower than its two paddings.
    const int inner = std::max(width() - 2 * padding, 0);
    const int height = std::max(this->height() - 2 * padding, 0);
    const int left = static_cast<int>(std::lround(AboutSettingsRules::identityWidth(inner)));
    identity_->setGeometry(padding, padding, left, height);
    // The column gets what the identity card and the gap leave.
    scroll_->setGeometry(padding + left + spacing, padding, std::max(inner - left - spacing, 0), height);
}

QSize AboutSettingsSection::sizeHint() const {
    return {800, 620};
}

QSize AboutSettingsSection::minimumSizeHint() const {
    const int padding = static_cast<int>(AboutSettingsRules::kPagePadding);
    // The narrowest identity card, the gap and 250 for the column. The height asks only for the
    // identity card, because the column scrolls.
    return {2 * padding + static_cast<int>(AboutSettingsRules::identityWidth(0)) +
                static_cast<int>(AboutSettingsRules::kColumnSpacing) + 250,
            identity_->minimumSizeHint().height() + 2 * padding};
}

AboutSettingsRules::FactsArrangement AboutSettingsSection::factsArrangement() const {
    // Judged at the current width, so the answer holds once the layout has sized the widget.
    return static_cast<PrivacyFacts*>(facts_)->arrangement(facts_->width());
}

std::vector<QWidget*> AboutSettingsSection::factTiles() const {
    const auto& tiles = static_cast<PrivacyFacts*>(facts_)->tiles();
    return {tiles.begin(), tiles.end()};
}

// Null when no entry was built for the document; the accessors below pass that on as null or as an
// angle of 0.
AboutSettingsSection::LegalEntry* AboutSettingsSection::entry(LegalDocument document) const {
    for (const auto& entry : legalEntries_) {
        if (entry->document == document) {
            return entry.get();
        }
    }
    return nullptr;
}

QAbstractButton* AboutSettingsSection::legalRow(LegalDocument document) const {
    auto* found = entry(document);
    return found != nullptr ? found->row : nullptr;
}

QWidget* AboutSettingsSection::legalDivider(LegalDocument document) const {
    auto* found = entry(document);
    // Null for the first document as well.
    return found != nullptr ? found->divider : nullptr;
}

LegalDocumentView* AboutSettingsSection::documentView(LegalDocument document) const {
    auto* found = entry(document);
    // Null too while the document is closed and at rest.
    return found != nullptr ? found->view : nullptr;
}

double AboutSettingsSection::chevronAngle(LegalDocument document) const {
    auto* found = entry(document);
    return found != nullptr ? static_cast<LegalRow*>(found->row)->angle() : 0;
}

#include "AboutSettingsSection.moc"
