/*
 * Builds the card from nested layouts and then keeps it current along separate paths. Changes to
 * the settings or the page layout run refresh(), which rewrites the facts and shows or hides the
 * warning. Changes to the track, the playing flag or the focus clock run refreshPreview(), which
 * updates the miniature only when its state differs from the one last shown. Theme changes run
 * applyTheme(). The callbacks ignore the value they are given and read the services again, so each
 * path can run at any time once the widgets exist.
 */
#include "Features/MainWindow/Views/Zodiz/HubZodizPreviewCard.h"

#include "Core/Localization/Loc.h"
#include "Core/Modules/ModuleRegistry.h"
#include "Core/Modules/TavrinContext.h"
#include "Core/SystemServices/SettingsManagerProtocol.h"
#include "Features/MainWindow/Zodiz/HubZodizNowRules.h"
#include "Features/Settings/ZodizWidthName.h"
#include "Features/Zodiz/Hub/Views/ZodizHubTile.h"
#include "Features/Zodiz/Music/Services/AudioMediaServiceProtocol.h"
#include "Features/ZodizOverlay/ViewModels/ZodizOverlayViewModel.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/CombinedAccessible.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAccessibility.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlPainting.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinEyebrow.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinPageCard.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSecondaryButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinZodizPreview.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/SymbolImage.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The localized texts arrive as std::string and are read as UTF-8.
QString qText(const std::string& text) {
    return QString::fromStdString(text);
}

// The plate the miniature hangs from: as wide as the card, 32 high, the
// miniature centred on its top edge and clipped to its corners.
class PreviewStage final : public QWidget {
    Q_OBJECT

public:
    // Only the height is fixed; the width grows with the card, so the miniature has to be placed
    // again on each resize.
    explicit PreviewStage(QWidget* parent) : QWidget(parent) {
        setFixedHeight(32);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    void setPreview(TavrinZodizPreview* preview) { preview_ = preview; }
    // The width follows the miniature's own hint, with 196 used until setPreview() has been
    // called. Since the hint can change with the miniature's state, the owner must call
    // updateGeometry() after such a change.
    QSize sizeHint() const override { return {preview_ != nullptr ? preview_->sizeHint().width() : 196, 32}; }
    // Equal to the hint, so that a layout does not squeeze the stage narrower than the miniature.
    QSize minimumSizeHint() const override { return sizeHint(); }

    // Centres the miniature at its hinted size on the top edge: in a stage 300 wide, a miniature
    // 200 wide starts at x = 50. A resize calls this, but a new hint alone does not resize the
    // stage, so refreshPreview() calls it as well.
    void place() {
        if (preview_ == nullptr) {
            return;
        }
        const QSize size = preview_->sizeHint();
        preview_->setGeometry((width() - size.width()) / 2, 0, size.width(), size.height());
    }

protected:
    void resizeEvent(QResizeEvent*) override { place(); }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(ControlPainting::roundedShape(QRectF(rect()), 10),
                         toQColor(ViewEnvironment::theme(this).control()));
    }

private:
    TavrinZodizPreview* preview_ = nullptr;
};

// One fact: its title and, at the trailing edge, its value, read as one.
class PreviewFact final : public QWidget {
    Q_OBJECT

public:
    // Both texts keep to one line, and the stretch between them takes the spare width, which
    // pushes the value to the trailing edge.
    PreviewFact(const QString& title, QWidget* parent) : QWidget(parent) {
        title_ = new PlainTextBlock(title, TavrinTextStyle::callout, {}, this);
        title_->setLineLimit(1);
        value_ = new PlainTextBlock({}, TavrinTextStyle::callout, {}, this);
        value_->setLineLimit(1);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(12);
        row->addWidget(title_);
        row->addStretch(1);
        row->addWidget(value_, 0, Qt::AlignRight | Qt::AlignVCenter);
    }
    PlainTextBlock* title() const { return title_; }
    PlainTextBlock* value() const { return value_; }
    // Built from the current texts at each call, so it follows setValue(): a title "Width" with
    // the value "Wide" reads "Width: Wide".
    QString label() const { return title_->text() + QStringLiteral(": ") + value_->text(); }
    // An unchanged text is skipped, since refresh() sets all the facts whichever setting changed.
    // A new text may need another width, so the layout is told to measure again.
    void setValue(const QString& value) {
        if (value_->text() != value) {
            value_->setText(value);
            value_->updateGeometry();
        }
    }

private:
    PlainTextBlock* title_;
    PlainTextBlock* value_;
};

// The warning under the facts: its symbol and text, read as its text.
class NoPagesNote final : public QWidget {
    Q_OBJECT

public:
    explicit NoPagesNote(QWidget* parent) : QWidget(parent) {
        symbol_ = new SymbolImage(QStringLiteral("exclamationmark.circle"), this);
        symbol_->setPointSize(12);
        text_ = new PlainTextBlock(QString::fromStdString(loc("hub.zodiz.preview.noPagesNote")),
                                   TavrinTextStyle::callout, {}, this);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(6);
        // Aligned to the top so the symbol stays beside the first line if the text takes several;
        // the text gets all the remaining width.
        row->addWidget(symbol_, 0, Qt::AlignTop);
        row->addWidget(text_, 1);
    }
    QString label() const { return text_->text(); }
    void setColor(const TavrinRGB& color) {
        symbol_->setColor(toQColor(color));
        text_->setColor(color);
    }

private:
    SymbolImage* symbol_;
    PlainTextBlock* text_;
};

// Decides whether the miniature needs an update. A field of PreviewState that affects the picture
// must be compared here, or a change in that field alone would be dropped by refreshPreview().
// Progress and time are compared with ==, so even a small step counts as a change.
bool samePreview(const ZodizHubRules::PreviewState& a, const ZodizHubRules::PreviewState& b) {
    return a.kind == b.kind && a.artwork == b.artwork && a.isPlaying == b.isPlaying &&
           a.progress == b.progress && a.time == b.time && a.isRest == b.isRest;
}

} // namespace

HubZodizPreviewCard::HubZodizPreviewCard(AudioMediaServiceProtocol& audio, TavrinContext& context,
                                         SettingsManagerProtocol& settingsManager, ModuleRegistry& registry,
                                         std::function<void()> openAppearance, QWidget* parent)
    : QWidget(parent), audio_(audio), context_(context), settingsManager_(settingsManager),
      registry_(registry), openAppearance_(std::move(openAppearance)) {
    // Each fact and the note are exposed as one static text whose name comes from label(), so a
    // title and its value are read together.
    installAccessibleInterface<
        PreviewFact, CombinedAccessible<PreviewFact, &PreviewFact::label, QAccessible::StaticText>>();
    installAccessibleInterface<
        NoPagesNote, CombinedAccessible<NoPagesNote, &NoPagesNote::label, QAccessible::StaticText>>();
    setAttribute(Qt::WA_TranslucentBackground);
    // Has no parent yet; it is handed to the page card once it is filled, at the end of the layout
    // work.
    auto* content = new QWidget;
    content->setAttribute(Qt::WA_TranslucentBackground);
    auto* stack = new QVBoxLayout(content);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(14);

    eyebrow_ = new TavrinEyebrow(qText(loc("hub.zodiz.preview.title")), std::nullopt, content);
    stack->addWidget(eyebrow_);

    auto* stage = new PreviewStage(content);
    stage_ = stage;
    preview_ =
        new TavrinZodizPreview(TavrinZodizPreview::Status::idle(), qText(loc("hub.zodiz.preview")), stage);
    stage->setPreview(preview_);
    stack->addWidget(stage_);

    auto* factBox = new QWidget(content);
    auto* factStack = new QVBoxLayout(factBox);
    factStack->setContentsMargins(0, 0, 0, 0);
    factStack->setSpacing(6);
    // The order must match the enum Fact, because refresh() and the accessors index facts_ by it:
    // titles[2] is the text size title and textSize is 2. A new fact needs an entry here, in the
    // enum and in the size of facts_.
    const std::array<const char*, 4> titles{"hub.zodiz.preview.pages", "hub.zodiz.preview.width",
                                            "settings.appearance.textSize.title",
                                            "settings.appearance.player.title"};
    for (std::size_t i = 0; i < titles.size(); ++i) {
        facts_[i] = new PreviewFact(qText(loc(titles[i])), factBox);
        factStack->addWidget(facts_[i]);
    }
    stack->addWidget(factBox);

    note_ = new NoPagesNote(content);
    stack->addWidget(note_);

    change_ = new TavrinSecondaryButton(
        qText(loc("hub.zodiz.preview.change")), QStringLiteral("paintpalette"), false, false, std::nullopt,
        [this] {
            // Calling an empty std::function throws, so a card built without a callback has a
            // button that does nothing.
            if (openAppearance_) {
                openAppearance_();
            }
        },
        content);
    stack->addWidget(change_, 0, Qt::AlignLeft);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new TavrinPageCard(18, content, this));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);

    // The layout publisher is needed beside the settings because the page count in refresh() is
    // worked out from both the settings and the registry.
    const auto changed = [this](const auto&) { refresh(); };
    subscriptions_.add(settingsManager_.settingsPublisher().subscribeChanges(changed));
    subscriptions_.add(registry_.layoutPublisher().subscribeChanges(changed));
    // Kept apart from refresh() so that playback and clock changes do not recount the pages or
    // rewrite the facts.
    const auto previewChanged = [this](const auto&) { refreshPreview(); };
    subscriptions_.add(audio_.currentTrack().subscribeChanges(previewChanged));
    subscriptions_.add(audio_.isPlaying().subscribeChanges(previewChanged));
    subscriptions_.add(context_.focusClock.subscribeChanges(previewChanged));
    // Held in its own member, outside subscriptions_. Other environment changes are ignored, as
    // only the theme's colours are applied by hand here.
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes changes) {
        if ((changes & ViewEnvironment::themeChanged) != 0) {
            applyTheme();
        }
    });
    // Fills in the first colours, facts and miniature. This must come after all the child widgets
    // are created, since the three methods use them without null checks.
    applyTheme();
    refresh();
    refreshPreview();
}

// The callbacks capture this and reach into the child widgets, so the service subscriptions end
// before the members and children are destroyed.
HubZodizPreviewCard::~HubZodizPreviewCard() {
    subscriptions_.cancelAll();
}

// The facts are stored as plain QWidget pointers because PreviewFact exists only in this source
// file. The cast holds because the constructor puts nothing else in facts_; at() throws for a
// value outside the enum's four.
PlainTextBlock* HubZodizPreviewCard::factTitle(Fact fact) const {
    return static_cast<PreviewFact*>(facts_.at(fact))->title();
}

PlainTextBlock* HubZodizPreviewCard::factValue(Fact fact) const {
    return static_cast<PreviewFact*>(facts_.at(fact))->value();
}

void HubZodizPreviewCard::refresh() {
    const TavrinSettings& settings = settingsManager_.settings();
    // Counted once and used for both the page fact and the warning, so the two cannot disagree.
    const std::size_t visible = ZodizOverlayViewModel::pages(settings, registry_).size();
    static_cast<PreviewFact*>(facts_[pages])->setValue(qText(HubZodizNowRules::pageCountText(visible)));
    static_cast<PreviewFact*>(facts_[width])->setValue(qText(ZodizWidthName::name(settings.expandedWidth)));
    static_cast<PreviewFact*>(facts_[textSize])
        ->setValue(qText(HubZodizNowRules::textSizeName(settings.zodizTextSize)));
    static_cast<PreviewFact*>(facts_[playerColors])
        ->setValue(qText(HubZodizNowRules::colorModeName(settings.playerColorMode)));
    note_->setVisible(visible == 0);
}

// Compares a snapshot of the services with the last one shown and leaves the miniature alone when
// they match. On the first call shown_ is empty, so the miniature is always set then.
void HubZodizPreviewCard::refreshPreview() {
    const ZodizHubRules::PreviewState state = ZodizHubRules::previewStatus(audio_, context_);
    if (shown_ && samePreview(*shown_, state)) {
        return;
    }
    shown_ = state;
    // The snapshot above serves only for the comparison; the state the miniature displays is built
    // by ZodizHubTile from the same services.
    preview_->setState(ZodizHubTile::previewStatus(audio_, context_));
    // A longer clock text widens the miniature: centre it again.
    static_cast<PreviewStage*>(stage_)->place();
    // The stage's hint is taken from the miniature, so the surrounding layout must ask for it
    // again.
    stage_->updateGeometry();
}

// The text blocks and the warning are given their colours explicitly. The stage reads the theme
// while painting, so a repaint is enough for it.
void HubZodizPreviewCard::applyTheme() {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    for (QWidget* fact : facts_) {
        static_cast<PreviewFact*>(fact)->title()->setColor(theme.textSecondary());
        static_cast<PreviewFact*>(fact)->value()->setColor(theme.textPrimary());
    }
    static_cast<NoPagesNote*>(note_)->setColor(theme.warningText());
    stage_->update();
}

#include "HubZodizPreviewCard.moc"
