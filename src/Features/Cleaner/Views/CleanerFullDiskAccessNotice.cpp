/*
 * Builds both forms of the notice up front, a one-line banner and a card, and shows one of them
 * according to a flag in the stored settings. A click on either text button only writes that flag;
 * the store's change callback then swaps the two forms, so no second copy of the choice can drift
 * from the record. Colours take a separate path: the texts are created with a blank colour and
 * applyTheme fills them in, once at the end of construction and again on each theme change.
 */
#include "Features/Cleaner/Views/CleanerFullDiskAccessNotice.h"

#include "Core/Localization/Loc.h"
#include "Core/SystemServices/SettingsManagerProtocol.h"
#include "Features/Cleaner/Views/CleanerCardSurface.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAccessibility.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlPainting.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/DecorativeAccessible.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIconTile.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSecondaryButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinTextButton.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/CachedPicture.h"
#include "Shared/UIComponents/Views/SymbolImage.h"

#include <QHBoxLayout>
#include <QPaintEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// Used by the banner and the card alike, so their left and right edges stay in line when one
// replaces the other.
constexpr int kPageInsetX = 24;
constexpr int kBannerInsetY = 8;
constexpr int kBannerSpacing = 8;
constexpr double kBannerIconSize = 11;

constexpr int kCardInsetY = 12;
constexpr int kCardPadding = 14;
constexpr int kCardSpacing = 14;
constexpr double kCardRadius = 12;
constexpr double kTileSize = 36;
constexpr int kColumnSpacing = 8;
constexpr int kHeadingSpacing = 2;
constexpr int kStepsSpacing = 14;
constexpr int kStepSpacing = 6;
constexpr int kBadgeSide = 18;
constexpr int kPrivacySpacing = 4;
// The least room between the texts and the buttons, over the row's own
// spacing on either side of it.
constexpr int kButtonsGap = 8 + kCardSpacing;

// The number has to fit the 18-pixel badge, whose size is fixed and does not grow with the text.
constexpr TavrinTextStyle kNumberStyle{10, TavrinFontWeight::bold, TavrinFontDesign::standard, false};

// fromStdString reads the bytes as UTF-8, so the localized strings must be in that encoding.
QString text(std::string_view key) {
    return QString::fromStdString(loc(key));
}

// The soft circle a step's number sits on; the number is the text on it.
class StepBadge final : public QWidget {
    Q_OBJECT

public:
    // The fixed square is what makes the ellipse drawn over rect() a circle; a size the layout
    // could stretch would turn it into an oval.
    StepBadge() {
        installAccessibleInterface<StepBadge, DecorativeAccessible>();
        setObjectName(QStringLiteral("cleanerFdaStepBadge"));
        setAttribute(Qt::WA_TranslucentBackground);
        setFixedSize(kBadgeSide, kBadgeSide);
    }
    // Repaints only on a real change, so a theme pass may call it for each badge without causing
    // needless painting.
    void setFill(const QColor& fill) {
        if (fill != fill_) {
            fill_ = fill;
            update();
        }
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // An outline would be centred on the edge of the widget's rect and lose its outer half;
        // with the fill alone the circle spans the full 18 by 18 pixels.
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill_);
        painter.drawEllipse(QRectF(rect()));
    }

private:
    // Starts as an invalid QColor, so the first valid colour from applyTheme counts as a change
    // and is painted.
    QColor fill_;
};

} // namespace

// The banner and the card must exist before the subscriptions are made, because both callbacks
// reach through the widget pointers. The two calls at the end set the first look without relying
// on a callback to arrive for it.
CleanerFullDiskAccessNotice::CleanerFullDiskAccessNotice(SettingsManagerProtocol& settingsManager,
                                                         std::function<void()> openSettings, QWidget* parent)
    : QWidget(parent), settingsManager_(settingsManager), openSettings_(std::move(openSettings)) {
    setObjectName(QStringLiteral("cleanerFdaNotice"));
    setAttribute(Qt::WA_TranslucentBackground);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // No margin or spacing here: each form carries its own inset, and the layout gives a hidden
    // widget no room, so the notice is just as tall as the form on show.
    column->setSpacing(0);
    banner_ = makeBanner();
    column->addWidget(banner_);
    card_ = makeCard();
    column->addWidget(card_);

    // The choice can come from elsewhere too (another page, a restored
    // record): the notice follows the stored record, not its own clicks.
    settings_ = settingsManager_.settingsPublisher().subscribeChanges(
        [this](const TavrinSettings&) { showPresentation(); });
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes changes) {
        // The changes come as a set of bits; the other kinds do not touch the colours and are
        // ignored.
        if ((changes & ViewEnvironment::themeChanged) != 0) {
            applyTheme();
        }
    });
    applyTheme();
    showPresentation();
}

CleanerFullDiskAccessNotice::~CleanerFullDiskAccessNotice() = default;

bool CleanerFullDiskAccessNotice::isCollapsed() const {
    // Asks the store on each call, so there is no member to keep in step with it.
    return settingsManager_.settings().cleanerTrashHintCollapsed;
}

QWidget* CleanerFullDiskAccessNotice::makeBanner() {
    auto* banner = new QWidget;
    banner->setObjectName(QStringLiteral("cleanerFdaBanner"));
    auto* row = new QHBoxLayout(banner);
    row->setContentsMargins(kPageInsetX, kBannerInsetY, kPageInsetX, kBannerInsetY);
    row->setSpacing(kBannerSpacing);
    bannerIcon_ = new SymbolImage(QStringLiteral("trash"));
    bannerIcon_->setPointSize(kBannerIconSize);
    row->addWidget(bannerIcon_, 0, Qt::AlignVCenter);
    compactText_ = new PlainTextBlock(text("cleanerWindow.fda.compact"), TavrinTextStyle::callout, {});
    compactText_->setObjectName(QStringLiteral("cleanerFdaCompact"));
    row->addWidget(compactText_, 0, Qt::AlignVCenter);
    // Unfolds the card: it stores false, and the card appears once the store reports the change.
    include_ =
        new TavrinTextButton(text("cleanerWindow.fda.include"), false, [this] { setCollapsed(false); });
    include_->setObjectName(QStringLiteral("cleanerFdaInclude"));
    row->addWidget(include_, 0, Qt::AlignVCenter);
    // The stretch at the end takes the spare width, which keeps the icon, text and button together
    // on the left.
    row->addStretch(1);
    return banner;
}

// The outer widget only supplies the inset; the painted surface is a child, so the margin around
// it stays unpainted.
QWidget* CleanerFullDiskAccessNotice::makeCard() {
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("cleanerFdaCard"));
    auto* inset = new QVBoxLayout(card);
    inset->setContentsMargins(kPageInsetX, kCardInsetY, kPageInsetX, kCardInsetY);
    // Held through a QWidget pointer that applyTheme casts back to CleanerCardSurface, so the
    // object made here must stay of that type.
    surface_ = new CleanerCardSurface(kCardRadius);
    surface_->setObjectName(QStringLiteral("cleanerFdaCardSurface"));
    inset->addWidget(surface_);

    auto* row = new QHBoxLayout(surface_);
    row->setContentsMargins(kCardPadding, kCardPadding, kCardPadding, kCardPadding);
    row->setSpacing(kCardSpacing);
    row->addWidget(new TavrinIconTile(QStringLiteral("trash"), kTileSize, true), 0, Qt::AlignTop);

    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(kColumnSpacing);
    auto* heading = new QVBoxLayout;
    heading->setContentsMargins(0, 0, 0, 0);
    heading->setSpacing(kHeadingSpacing);
    title_ = new PlainTextBlock(text("cleanerWindow.fda.title"), TavrinTextStyle::bodyStrong, {});
    title_->setObjectName(QStringLiteral("cleanerFdaTitle"));
    heading->addWidget(title_);
    // Wraps onto as many lines as it needs rather than being cut.
    detail_ = new PlainTextBlock(text("cleanerWindow.fda.detail"), TavrinTextStyle::callout, {});
    detail_->setObjectName(QStringLiteral("cleanerFdaDetail"));
    heading->addWidget(detail_);
    texts->addLayout(heading);

    auto* stepsRow = new QHBoxLayout;
    stepsRow->setContentsMargins(0, 0, 0, 0);
    stepsRow->setSpacing(kStepsSpacing);
    // The loop uses one index for these texts and for steps_, which has three slots; a fourth text
    // needs a larger steps_ in the header too.
    const std::array<QString, 3> stepTexts{text("cleanerWindow.fda.step1"), text("cleanerWindow.fda.step2"),
                                           text("cleanerWindow.fda.step3")};
    for (std::size_t i = 0; i < stepTexts.size(); ++i) {
        // Slots count from 0 and the shown numbers from 1: slot 0 shows 1 and slot 2 shows 3.
        steps_[i] = makeStep(static_cast<int>(i) + 1, stepTexts[i]);
        stepsRow->addWidget(steps_[i].row, 0, Qt::AlignVCenter);
    }
    stepsRow->addStretch(1);
    texts->addLayout(stepsRow);

    auto* privacyRow = new QHBoxLayout;
    privacyRow->setContentsMargins(0, 0, 0, 0);
    privacyRow->setSpacing(kPrivacySpacing);
    privacyIcon_ = new SymbolImage(QStringLiteral("lock.fill"));
    // Takes its size from the style of the text beside it, so a change to that style resizes both.
    privacyIcon_->setPointSize(TavrinTextStyle::callout.size);
    privacyRow->addWidget(privacyIcon_, 0, Qt::AlignVCenter);
    privacy_ = new PlainTextBlock(text("cleanerWindow.fda.privacy"), TavrinTextStyle::callout, {});
    privacy_->setObjectName(QStringLiteral("cleanerFdaPrivacy"));
    privacyRow->addWidget(privacy_, 1, Qt::AlignVCenter);
    texts->addLayout(privacyRow);
    row->addLayout(texts, 1);

    // The gap is 8 + 14 = 22, so the spacer comes to 22 - 14 = 8 pixels, and it stays 8 if
    // kCardSpacing changes.
    row->addSpacing(kButtonsGap - kCardSpacing);

    auto* buttons = new QVBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(kColumnSpacing);
    open_ = new TavrinSecondaryButton(text("cleanerWindow.fda.open"), std::nullopt, false, false,
                                      std::nullopt, [this] {
                                          // Calling an empty std::function throws, so without a
                                          // callback the button does nothing.
                                          if (openSettings_) {
                                              openSettings_();
                                          }
                                      });
    open_->setObjectName(QStringLiteral("cleanerFdaOpen"));
    open_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    buttons->addWidget(open_, 0, Qt::AlignRight);
    later_ = new TavrinTextButton(text("cleanerWindow.fda.later"), false, [this] { setCollapsed(true); });
    later_->setObjectName(QStringLiteral("cleanerFdaLater"));
    buttons->addWidget(later_, 0, Qt::AlignRight);
    // Pushes both buttons to the top, level with the icon tile.
    buttons->addStretch(1);
    row->addLayout(buttons);
    return card;
}

// Fills a Step with plain pointers. Ownership goes to Qt's parent tree once the caller adds the
// row to a layout, so copying a Step copies no widgets.
CleanerFullDiskAccessNotice::Step CleanerFullDiskAccessNotice::makeStep(int number, const QString& label) {
    Step step;
    step.row = new QWidget;
    step.row->setObjectName(QStringLiteral("cleanerFdaStep"));
    auto* row = new QHBoxLayout(step.row);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kStepSpacing);
    step.badge = new StepBadge;
    // The layout makes the number a child of the badge, and Qt paints children after their parent,
    // so the digit lands on top of the circle.
    auto* centred = new QHBoxLayout(step.badge);
    centred->setContentsMargins(0, 0, 0, 0);
    step.number = new PlainTextBlock(QString::number(number), kNumberStyle, {});
    step.number->setAlignment(Qt::AlignHCenter);
    step.number->setLineLimit(1);
    centred->addWidget(step.number, 0, Qt::AlignCenter);
    row->addWidget(step.badge, 0, Qt::AlignVCenter);
    step.text = new PlainTextBlock(label, TavrinTextStyle::callout, {});
    step.text->setLineLimit(1);
    row->addWidget(step.text, 0, Qt::AlignVCenter);
    return step;
}

// Copies the whole record, changes one field and writes it back, so the other settings keep their
// present values. It leaves the widgets alone; showPresentation follows from the subscription.
void CleanerFullDiskAccessNotice::setCollapsed(bool collapsed) {
    TavrinSettings next = settingsManager_.settings();
    next.cleanerTrashHintCollapsed = collapsed;
    settingsManager_.updateSettings(next);
}

void CleanerFullDiskAccessNotice::showPresentation() {
    const bool collapsed = isCollapsed();
    // The two calls take opposite values: a stored true shows the banner and hides the card, false
    // does the reverse.
    banner_->setVisible(collapsed);
    card_->setVisible(!collapsed);
}

// Needs the banner, the card and all three steps to be built. Texts take the theme's colour as it
// is, while icons, surface and badges take a QColor, hence the conversion on some lines only.
void CleanerFullDiskAccessNotice::applyTheme() {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    bannerIcon_->setColor(toQColor(theme.textTertiary()));
    compactText_->setColor(theme.textSecondary());
    static_cast<CleanerCardSurface*>(surface_)->setLook(toQColor(theme.card()), toQColor(theme.hairline()));
    title_->setColor(theme.textPrimary());
    detail_->setColor(theme.textSecondary());
    for (const Step& step : steps_) {
        // The cast holds because makeStep, which fills each slot, puts a StepBadge there.
        static_cast<StepBadge*>(step.badge)->setFill(toQColor(theme.accentSoft()));
        step.number->setColor(theme.accentText());
        step.text->setColor(theme.textPrimary());
    }
    privacyIcon_->setColor(toQColor(theme.textTertiary()));
    privacy_->setColor(theme.textTertiary());
}

#include "CleanerFullDiskAccessNotice.moc"
