/*
 * Shows the first texts of the history as clickable rows on a card, with the counts as its status
 * and a note when there are images. Changes of either list, of the theme or of the text scale lead
 * to refresh(), which discards the card's content and builds it again from the service. A click on
 * a row runs copy(), which hands the text to the service, notifies the hub, stamps the moment and
 * starts the wait that ends the live mark. isLive() works from that same stamp.
 */
#include "Features/Clipboard/Hub/Views/ClipboardHubTile.h"

#include "Core/Localization/Loc.h"
#include "Core/Modules/TavrinModuleManifest.h"
#include "Features/Clipboard/Hub/ClipboardHubTileRules.h"
#include "Features/Clipboard/Models/ClipboardTime.h"
#include "Features/Clipboard/Services/ClipboardMonitorService.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlPainting.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinModuleCard.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/SymbolImage.h"
#include "Shared/UIComponents/Views/ViewTiming.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr int kRowHeight = 32;
constexpr double kRowRadius = 9;
constexpr TavrinTextStyle kIconStyle =
    TavrinTextStyle::system(11, TavrinFontWeight::medium, TavrinFontDesign::standard);

QString qText(const std::string& value) {
    return QString::fromStdString(value);
}

// One text of the tile: its kind's symbol, its snippet and, at the trailing
// end, its age, or the copy pill while the pointer is over it. The whole row
// is one button; the pill is part of its face, not a control of its own.
class ClipboardHubRow final : public ControlButton {
    Q_OBJECT

public:
    // Fonts, icon colour and age are fixed here and not updated later; the tile replaces its rows
    // when the theme, the text scale or the history changes.
    ClipboardHubRow(const TextItem& item, double now, std::function<void()> copy, QWidget* parent)
        : ControlButton(parent), item_(item) {
        setObjectName(QStringLiteral("clipboardHubRow"));
        setFixedHeight(kRowHeight);
        setAttribute(Qt::WA_Hover);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        const TavrinTheme theme = ViewEnvironment::theme(parent);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(8, 0, 8, 0);
        row->setSpacing(8);
        auto* icon =
            new SymbolImage(QString::fromUtf8(TextContentTypes::systemIcon(item.contentType).data()), this);
        icon->setPointSize(kIconStyle.scaledSize(ViewEnvironment::textScale(parent)));
        icon->setColor(toQColor(theme.textTertiary()));
        icon->setFixedWidth(16);
        row->addWidget(icon, 0, Qt::AlignVCenter);
        snippet_ =
            new PlainTextBlock(qText(item.snippet()), TavrinTextStyle::callout, theme.textPrimary(), this);
        snippet_->setObjectName(QStringLiteral("clipboardHubRowSnippet"));
        snippet_->setLineLimit(1);
        // The text's natural width is ignored, so a long snippet is cut to the room left by the
        // age or the pill instead of widening the row.
        snippet_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        row->addWidget(snippet_, 1, Qt::AlignVCenter);
        row->addSpacing(6);
        age_ = new PlainTextBlock(qText(ClipboardTime::relative(item.timestamp, now)),
                                  TavrinTextStyle::metric, theme.textTertiary(), this);
        age_->setObjectName(QStringLiteral("clipboardHubRowAge"));
        age_->setLineLimit(1);
        row->addWidget(age_, 0, Qt::AlignVCenter);
        pill_ = new PlainTextBlock(qText(loc("hub.clipboard.copy")), TavrinTextStyle::calloutStrong,
                                   theme.textPrimary(), this);
        pill_->setObjectName(QStringLiteral("clipboardHubRowPill"));
        pill_->setLineLimit(1);
        // These margins are part of the pill's geometry, from which paintEvent() takes the width
        // of the capsule, so they pad the label on both sides.
        pill_->setContentsMargins(8, 0, 8, 0);
        pill_->hide();
        row->addWidget(pill_, 0, Qt::AlignVCenter);
        // The snippet is what is read out: letter for letter, never markup.
        setAccessibleName(qText(item.snippet()));
        setAccessibleDescription(qText(loc("hub.clipboard.copyHint")));
        // The callback ends in a rebuild of the tile that retires this very row, so nothing here
        // may rely on the row staying in place after it.
        connect(this, &QAbstractButton::clicked, this, [copy = std::move(copy)] {
            if (copy) {
                copy();
            }
        });
    }

    const TextItem& item() const { return item_; }
    bool pointerInside() const { return pointerInside_; }
    PlainTextBlock* snippet() const { return snippet_; }
    PlainTextBlock* age() const { return age_; }
    PlainTextBlock* pill() const { return pill_; }
    // Exactly one of age and pill is visible, so they share the trailing end and the snippet gets
    // whatever width the other leaves.
    void setPointerInside(bool inside) {
        pointerInside_ = inside;
        age_->setVisible(!inside);
        pill_->setVisible(inside);
        update();
    }

protected:
    // The event still goes on to the base class, which needs it for its own button handling.
    bool event(QEvent* event) override {
        if (event->type() == QEvent::Enter) {
            setPointerInside(true);
        } else if (event->type() == QEvent::Leave) {
            setPointerInside(false);
        }
        return ControlButton::event(event);
    }
    // Paints only what lies behind the labels; they are child widgets and draw themselves on top
    // afterwards.
    void paintEvent(QPaintEvent*) override {
        const TavrinTheme theme = ViewEnvironment::theme(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (pointerInside_) {
            painter.fillPath(ControlPainting::roundedShape(QRectF(rect()), kRowRadius),
                             toQColor(theme.hoverFill()));
            const QRectF pill = QRectF(pill_->geometry()).adjusted(0, 0, 0, 0);
            // Centred in the row: at a height of 32 the capsule starts at (32 - 22) / 2 = 5 and
            // leaves 5 below. The radius of 11, half its height, makes the ends fully round.
            const double height = 22;
            const QRectF capsule(pill.left(), (this->height() - height) / 2, pill.width(), height);
            painter.fillPath(ControlPainting::roundedShape(capsule, height / 2), toQColor(theme.controlOn()));
        }
        if (hasKeyboardFocus()) {
            ControlPainting::focusRing(painter, QRectF(rect()), kRowRadius, theme);
        }
    }
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

private:
    TextItem item_;
    bool pointerInside_ = false;
    PlainTextBlock* snippet_ = nullptr;
    PlainTextBlock* age_ = nullptr;
    PlainTextBlock* pill_ = nullptr;
};

} // namespace

ClipboardHubTile::ClipboardHubTile(ClipboardMonitorService& clipboard, TavrinHubTileContext hub,
                                   QWidget* parent)
    : QWidget(parent), clipboard_(clipboard), hub_(std::move(hub)) {
    setObjectName(QStringLiteral("clipboardHubTile"));
    setAttribute(Qt::WA_TranslucentBackground);
    body_ = new QWidget;
    column_ = new QVBoxLayout(body_);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);

    const auto manifest = TavrinModuleManifest::manifest(TavrinModuleID::clipboard);
    TavrinModuleCard::Options options;
    options.openLabel = qText(loc("hub.home.openModule", loc("module.clipboard")));
    // Without an open callback from the hub, the card's open action does nothing.
    options.onOpen = [this] {
        if (hub_.open) {
            hub_.open();
        }
    };
    card_ =
        new TavrinModuleCard(qText(manifest.symbol), qText(loc("module.clipboard")), options, body_, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card_);

    // Generic because the two lists hold different types; the delivered list is ignored and
    // refresh() reads both from the service.
    const auto onChange = [this](const auto&) { refresh(); };
    subscriptions_.add(clipboard_.items().subscribeChanges(onChange));
    subscriptions_.add(clipboard_.imageItems().subscribeChanges(onChange));
    // The rows and labels are built with their colours and sizes, so a new theme or text scale
    // needs a rebuild, not just a repaint.
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes changes) {
        if ((changes & (ViewEnvironment::themeChanged | ViewEnvironment::textScaleChanged)) != 0) {
            refresh();
        }
    });
    // Needs the card and the column, so it runs once both exist.
    refresh();
}

ClipboardHubTile::~ClipboardHubTile() = default;

// Fixed, so the tile asks for the same room whatever the history holds.
QSize ClipboardHubTile::sizeHint() const {
    return {300, 260};
}

// Reads the same monotonic clock that copy() stamps with; the wall clock used for the ages could
// not be compared with that stamp.
bool ClipboardHubTile::isLive() const {
    return TavrinHubLiveRule::clipboard(lastCopy_, ViewTiming::clock().monotonic());
}

void ClipboardHubTile::copy(const TextItem& item) {
    clipboard_.copyToClipboard(item);
    if (hub_.notify) {
        hub_.notify(loc("hub.clipboard.copied"));
    }
    // The stamp serves as the time of the copy and as its identity in the timer below.
    const double stamp = ViewTiming::clock().monotonic();
    lastCopy_ = stamp;
    // The tile owns the wait: a newer copy replaces it, and it ends with the tile.
    glowEnd_ =
        platform::BootTimeJob::after(clipboard_.bootTimers(), TavrinHubLiveRule::copyGlow, [this, stamp] {
            // Only the latest copy may end the live mark; a wait started by an earlier one would
            // find a different stamp and leave it alone.
            if (lastCopy_ == stamp) {
                lastCopy_.reset();
                card_->setLive(false);
            }
        });
    // Runs after the stamp is set, so that the live state it puts on the card already counts this
    // copy.
    refresh();
}

// Safe to call again and again: each run first takes down what the last one built, then fills the
// column from the current lists.
void ClipboardHubTile::refresh() {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    const auto& items = clipboard_.items().get();
    const auto& images = clipboard_.imageItems().get();
    card_->setStatus(qText(ClipboardHubTileRules::statusText(items.size(), images.size())));
    card_->setLive(isLive());

    // Rebuilt whole: the rows are few and their ages move on with each draw.
    if (rowsHost_ != nullptr) {
        // The clicked row may be the caller.
        rowsHost_->hide();
        rowsHost_->deleteLater();
    }
    // No click comes from the note, so it can go at once; on the first run, or when there were no
    // images, it is null and the delete does nothing.
    delete note_;
    note_ = nullptr;
    // The empty text and the rows are children of the old host and are destroyed with it, so only
    // the pointers are dropped here.
    empty_ = nullptr;
    rows_.clear();
    // Deletes the layout entries, not their widgets. The stretch is such an entry too, and one
    // more would pile up with each refresh if it stayed.
    while (QLayoutItem* entry = column_->takeAt(0)) {
        delete entry;
    }
    rowsHost_ = new QWidget(body_);
    auto* rowsColumn = new QVBoxLayout(rowsHost_);
    rowsColumn->setContentsMargins(0, 0, 0, 0);
    rowsColumn->setSpacing(2);
    if (!items.empty()) {
        // Read once, so that all the ages in the list are measured from the same moment.
        const double now = ViewTiming::clock().now();
        for (const auto& item : ClipboardHubTileRules::rows(items)) {
            // The callback keeps its own copy of the item, so it stays valid when the history's
            // list changes before or during the click.
            auto* row = new ClipboardHubRow(
                item, now, [this, item] { copy(item); }, rowsHost_);
            rowsColumn->addWidget(row);
            rows_.push_back(row);
        }
    } else {
        empty_ = new PlainTextBlock(qText(loc("hub.clipboard.empty")), TavrinTextStyle::callout,
                                    theme.textTertiary(), rowsHost_);
        empty_->setObjectName(QStringLiteral("clipboardHubEmpty"));
        empty_->setLineLimit(3);
        rowsColumn->addWidget(empty_);
    }
    column_->addWidget(rowsHost_);
    if (!images.empty()) {
        // Pushes the note to the bottom of the card; without images the same stretch just keeps
        // the rows at the top.
        column_->addStretch(1);
        note_ = new PlainTextBlock(qText(loc("hub.clipboard.imagesNote")), TavrinTextStyle::callout,
                                   theme.textTertiary(), body_);
        note_->setObjectName(QStringLiteral("clipboardHubImagesNote"));
        column_->addWidget(note_);
    } else {
        column_->addStretch(1);
    }
    // A widget added to a parent that is already visible starts out hidden, so the new rows are
    // shown explicitly.
    rowsHost_->show();
}

#include "ClipboardHubTile.moc"
