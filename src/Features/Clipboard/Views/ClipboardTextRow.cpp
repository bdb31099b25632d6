/*
 * Shows one text entry as a row that places its children by hand instead of through a layout.
 * build() makes the tile, preview, meta line, age and action buttons from the entry, and setItem()
 * runs it again for new content. The age and the buttons share one slot at the trailing end, and
 * hover and selection decide which is seen. heightForWidth() and place() work from the same
 * measures, so a change to one must be made in the other. Clicks, buttons and the screen reader
 * action end in the callbacks given to the constructor.
 */
#include "Features/Clipboard/Views/ClipboardTextRow.h"

#include "Core/Localization/Loc.h"
#include "Features/Clipboard/Models/ClipboardTime.h"
#include "Features/Clipboard/ViewModels/ClipboardEntryText.h"
#include "Features/Clipboard/Views/ClipboardPagePieces.h"
#include "Platform/Clock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAccessibility.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIconButton.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/TavrinFonts.h"
#include "Shared/UIComponents/Views/ViewTiming.h"

#include <QAccessibleWidget>
#include <QEnterEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace {

constexpr int kTileSide = 30;
// The slot is this wide whether it holds the age or the buttons, so the text beside it does not
// wrap anew on hover.
constexpr int kTrailingWidth = 92;
constexpr int kSpacing = 12;
constexpr int kHorizontalMargin = 10;
constexpr int kVerticalMargin = 8;
constexpr int kMinimumHeight = 50;
constexpr int kTextSpacing = 3;

QString qText(const std::string& text) {
    return QString::fromStdString(text);
}

const TavrinTextStyle kAgeStyle{11, TavrinFontWeight::medium, TavrinFontDesign::standard, true};

// A link on one line: its domain strong, the rest quieter, cut at the tail.
// Drawn as plain text whatever it holds.
class ClipboardLinkLine final : public QWidget {
    Q_OBJECT

public:
    ClipboardLinkLine(QString domain, QString rest, QWidget* parent)
        : QWidget(parent), domain_(std::move(domain)), rest_(std::move(rest)) {
        // The row sets the width itself, so the width in the size hint carries no weight.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        // Holds the whole link, even when the painted text is cut.
        setAccessibleName(domain_ + rest_);
    }
    QString text() const { return domain_ + rest_; }
    // Measured in the semibold font in which the domain is painted; place() gives the line just
    // this height.
    QSize sizeHint() const override {
        const QFontMetricsF metrics(font(TavrinFontWeight::semibold));
        return {100, static_cast<int>(std::ceil(metrics.height()))};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const TavrinTheme theme = ViewEnvironment::theme(this);
        const QFont strong = font(TavrinFontWeight::semibold);
        const QFont quiet = font(TavrinFontWeight::regular);
        const QFontMetricsF strongMetrics(strong);
        const QFontMetricsF quietMetrics(quiet);
        // Centres the line by its ascent and descent. With height 24, ascent 15 and descent 5 the
        // baseline is 17, so the text spans 2 to 22. Both parts are drawn on this baseline
        // although their weights differ.
        const double baseline = (height() + strongMetrics.ascent() - strongMetrics.descent()) / 2;
        const double available = width();
        const QString domain = strongMetrics.elidedText(domain_, Qt::ElideRight, available);
        painter.setFont(strong);
        painter.setPen(toQColor(theme.textPrimary()));
        painter.drawText(QPointF(0, baseline), domain);
        // A changed string means the domain was already cut, so there is no room left and the rest
        // is not drawn.
        if (domain != domain_) {
            return;
        }
        // The rest starts where the domain ends and gets what is left: with 254 available and a
        // domain 100 wide, 154. The lower bound of 0 guards against a domain that fills the line
        // and leaves a tiny negative remainder.
        const double used = strongMetrics.horizontalAdvance(domain_);
        const QString rest = quietMetrics.elidedText(rest_, Qt::ElideRight, std::max(0.0, available - used));
        painter.setFont(quiet);
        painter.setPen(toQColor(theme.textTertiary()));
        painter.drawText(QPointF(used, baseline), rest);
    }

private:
    // Sizing and painting both take their font from here, so measured and drawn text agree.
    QFont font(TavrinFontWeight weight) const {
        TavrinTextStyle style = TavrinTextStyle::body;
        style.weight = weight;
        return tavrinFont(this, style);
    }

    QString domain_;
    QString rest_;
};

// The row as screen readers meet it: one element holding its texts (and,
// while shown, its buttons), selected while the row is, with a copy action.
class ClipboardTextRowAccessible final : public QAccessibleWidget {
public:
    explicit ClipboardTextRowAccessible(ClipboardTextRow* row)
        : QAccessibleWidget(row, QAccessible::ListItem) {}

    // Selection is read from the row at each query, so no copy of it has to be kept in step.
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.selectable = true;
        s.selected = row()->isSelected();
        return s;
    }
    QStringList actionNames() const override { return {qText(loc("clipboard.copy"))}; }
    // The name must equal the one actionNames() reports; both come from the same localized key.
    // Other names are ignored.
    void doAction(const QString& name) override {
        if (name == qText(loc("clipboard.copy"))) {
            row()->copy();
        }
    }

private:
    ClipboardTextRow* row() const { return static_cast<ClipboardTextRow*>(widget()); }
};

} // namespace

ClipboardTextRow::ClipboardTextRow(const TextItem& item, bool isSelected, Action onSelect, Action onCopy,
                                   Action onTogglePin, Action onDelete, QWidget* parent)
    : QWidget(parent), item_(item), isSelected_(isSelected), onSelect_(std::move(onSelect)),
      onCopy_(std::move(onCopy)), onTogglePin_(std::move(onTogglePin)), onDelete_(std::move(onDelete)) {
    installAccessibleInterface<ClipboardTextRow, ClipboardTextRowAccessible>();
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    build();
    // Subscribed after build(), because applyTheme() works on the pieces that build() makes.
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes) { applyTheme(); });
}

ClipboardTextRow::~ClipboardTextRow() = default;

void ClipboardTextRow::build() {
    // A button of this row may be running the very action that rebuilds it:
    // the old pieces go once control is back in the event loop.
    for (QWidget* old : {static_cast<QWidget*>(tile_), preview_, static_cast<QWidget*>(meta_),
                         static_cast<QWidget*>(age_), actions_}) {
        if (old != nullptr) {
            // Deletion waits for the event loop, so the old pieces are hidden now; otherwise they
            // would show together with the new ones until then.
            old->hide();
            old->deleteLater();
        }
    }

    tile_ = new ClipboardTypeTile(item_, kTileSide, this);

    const auto preview = ClipboardEntryText::rowPreview(item_);
    // A link gets its own widget because it mixes two weights and colours on one line; other text
    // uses a block whose style and line limit come from the preview.
    if (preview.isLink) {
        preview_ = new ClipboardLinkLine(qText(preview.domain), qText(preview.rest), this);
    } else {
        auto* block = new PlainTextBlock(qText(preview.text),
                                         preview.style == ClipboardEntryText::RowPreview::Style::code
                                             ? TavrinTextStyle::code
                                             : TavrinTextStyle::body,
                                         {}, this);
        block->setLineLimit(preview.lineLimit);
        preview_ = block;
    }
    // No colour is given to the texts here; applyTheme() sets it before build() ends.
    meta_ =
        new PlainTextBlock(qText(ClipboardEntryText::metaLine(item_)), TavrinTextStyle::callout, {}, this);
    meta_->setLineLimit(1);

    age_ = new PlainTextBlock(qText(ClipboardTime::relative(item_.timestamp, ViewTiming::clock().now())),
                              kAgeStyle, {}, this);
    age_->setLineLimit(1);

    actions_ = new QWidget(this);
    auto* layout = new QHBoxLayout(actions_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    const auto actions = ClipboardEntryText::rowActions(item_);
    // Bounded by both sizes: actions beyond the slots in buttons_ get no button.
    for (std::size_t i = 0; i < actions.size() && i < buttons_.size(); ++i) {
        const auto& action = actions[i];
        Action run;
        switch (action.kind) {
        case ClipboardEntryText::RowAction::Kind::copy:
            run = [this] { copy(); };
            break;
        case ClipboardEntryText::RowAction::Kind::togglePin:
            run = [this] {
                if (onTogglePin_) {
                    // Called through a local copy, for the reason given at copy().
                    auto act = onTogglePin_;
                    act();
                }
            };
            break;
        case ClipboardEntryText::RowAction::Kind::remove:
            run = [this] {
                if (onDelete_) {
                    auto act = onDelete_;
                    act();
                }
            };
            break;
        }
        buttons_[i] =
            new TavrinIconButton(qText(action.systemImage), qText(action.label), action.isActive,
                                 action.isDestructive, std::nullopt, std::nullopt, std::move(run), actions_);
        layout->addWidget(buttons_[i]);
    }
    // When a visible row is rebuilt, Qt leaves children added to it hidden until they are shown
    // explicitly. This has to come before refreshTrailing(), which hides either the age or the
    // buttons again.
    for (QWidget* child : {static_cast<QWidget*>(tile_), preview_, static_cast<QWidget*>(meta_),
                           static_cast<QWidget*>(age_), actions_}) {
        child->show();
    }
    applyTheme();
    refreshTrailing();
    place();
    // The new content may need another height, so the surrounding layout is told to ask again.
    updateGeometry();
}

// Rebuilds the pieces whatever has changed. The hover state carries over unless the pin changed,
// and it must be settled before build(), which uses it to choose between age and buttons.
void ClipboardTextRow::setItem(const TextItem& item, bool isSelected) {
    const bool pinChanged = item.isPinned != item_.isPinned;
    item_ = item;
    isSelected_ = isSelected;
    if (pinChanged) {
        // Pinning from the row's own button must not leave a hover look
        // behind while the pointer has not left; it returns on the next entry.
        isHovered_ = false;
    }
    build();
    QWidget::update();
}

// Cheap to call often: nothing is touched while the wording stays the same. A new wording has a
// new width, and as the age is aligned right it must be placed again.
void ClipboardTextRow::refreshAge(double now) {
    const QString age = qText(ClipboardTime::relative(item_.timestamp, now));
    if (age != age_->text()) {
        age_->setText(age);
        place();
    }
}

// Returns without repainting when the state is unchanged. The row's height does not depend on
// hover, so no new layout is needed.
void ClipboardTextRow::setHovered(bool hovered) {
    if (isHovered_ != hovered) {
        isHovered_ = hovered;
        refreshTrailing();
        QWidget::update();
    }
}

bool ClipboardTextRow::showsActions() const {
    return ClipboardEntryText::showsRowActions(isHovered_, isSelected_);
}

QString ClipboardTextRow::previewText() const {
    if (auto* link = dynamic_cast<ClipboardLinkLine*>(preview_)) {
        return link->text();
    }
    // build() makes either a link line or a PlainTextBlock, so what is not the first must be the
    // second.
    return static_cast<PlainTextBlock*>(preview_)->text();
}

QString ClipboardTextRow::metaText() const {
    return meta_->text();
}

QString ClipboardTextRow::ageText() const {
    return age_->text();
}

// Shared by the copy button, the double click and the screen reader action. The callback runs from
// a local copy, because it may replace or delete this row, and the member with it, while still
// running.
void ClipboardTextRow::copy() {
    if (onCopy_) {
        auto act = onCopy_;
        act();
    }
}

void ClipboardTextRow::applyTheme() {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    // A link line is passed over here, as it reads the theme each time it paints.
    if (auto* block = dynamic_cast<PlainTextBlock*>(preview_)) {
        block->setColor(theme.textPrimary());
    }
    meta_->setColor(theme.textTertiary());
    age_->setColor(theme.textTertiary());
    QWidget::update();
}

// Exactly one of the two is visible at a time, as they occupy the same slot.
void ClipboardTextRow::refreshTrailing() {
    const bool actions = showsActions();
    age_->setVisible(!actions);
    actions_->setVisible(actions);
}

// The text gets the width that margins, tile, trailing slot and gaps leave: at 420 that is 420 -
// 20 - 30 - 92 - 24 = 254. A text column 39 high then gives 39 + 16 = 55, while one of 30 gives 46
// and is raised to the minimum of 50.
int ClipboardTextRow::heightForWidth(int width) const {
    const int textWidth =
        std::max(1, width - 2 * kHorizontalMargin - kTileSide - kTrailingWidth - 2 * kSpacing);
    const int previewHeight =
        preview_->hasHeightForWidth() ? preview_->heightForWidth(textWidth) : preview_->sizeHint().height();
    const int column = previewHeight + kTextSpacing + meta_->heightForWidth(textWidth);
    // Both are counted, though only one shows, so the row keeps its height when they swap.
    const int trailing = std::max(age_->sizeHint().height(), actions_->sizeHint().height());
    return std::max(kMinimumHeight, std::max({kTileSide, column, trailing}) + 2 * kVerticalMargin);
}

QSize ClipboardTextRow::sizeHint() const {
    return {420, heightForWidth(420)};
}

QSize ClipboardTextRow::minimumSizeHint() const {
    // Leaves 40 for the text: 30 + 92 + 20 + 24 + 40 = 206.
    return {kTileSide + kTrailingWidth + 2 * kHorizontalMargin + 2 * kSpacing + 40, kMinimumHeight};
}

void ClipboardTextRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

// Tile, text column and trailing slot are each centred vertically. At width 420 the text starts at
// 52 and the slot at 318, which leaves 318 - 12 - 52 = 254 for the text, the same as in
// heightForWidth().
void ClipboardTextRow::place() {
    const int h = height();
    tile_->setGeometry(kHorizontalMargin, (h - kTileSide) / 2, kTileSide, kTileSide);
    const int textLeft = kHorizontalMargin + kTileSide + kSpacing;
    const int trailingLeft = width() - kHorizontalMargin - kTrailingWidth;
    const int textWidth = std::max(1, trailingLeft - kSpacing - textLeft);
    const int previewHeight =
        preview_->hasHeightForWidth() ? preview_->heightForWidth(textWidth) : preview_->sizeHint().height();
    const int metaHeight = meta_->heightForWidth(textWidth);
    const int column = previewHeight + kTextSpacing + metaHeight;
    const int top = (h - column) / 2;
    preview_->setGeometry(textLeft, top, textWidth, previewHeight);
    meta_->setGeometry(textLeft, top + previewHeight + kTextSpacing, textWidth, metaHeight);

    // One pixel beyond the natural width leaves room for rounding, and the slot's width is the
    // cap. An age 30 wide becomes 31 and, in a row of 420, starts at 318 + 92 - 31 = 379, ending
    // at the margin at 410.
    const QSize ageSize(std::min(kTrailingWidth, age_->naturalWidth() + 1),
                        age_->heightForWidth(kTrailingWidth));
    age_->setGeometry(trailingLeft + kTrailingWidth - ageSize.width(), (h - ageSize.height()) / 2,
                      ageSize.width(), ageSize.height());
    const QSize actionsSize = actions_->sizeHint();
    // Right-aligned like the age, so both end at the same edge.
    actions_->setGeometry(trailingLeft + kTrailingWidth - actionsSize.width(), (h - actionsSize.height()) / 2,
                          actionsSize.width(), actionsSize.height());
}

void ClipboardTextRow::paintEvent(QPaintEvent*) {
    const auto background = ClipboardEntryText::rowBackground(isHovered_, isSelected_);
    if (background == ClipboardEntryText::RowBackground::clear) {
        return;
    }
    const TavrinTheme theme = ViewEnvironment::theme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The clear case has returned above, so what is not selected here is the hover look.
    painter.setBrush(toQColor(background == ClipboardEntryText::RowBackground::selected ? theme.controlOn()
                                                                                        : theme.hoverFill()));
    painter.drawRoundedRect(QRectF(rect()), 12, 12);
}

void ClipboardTextRow::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // Selecting never waits to see whether a second click follows.
        if (onSelect_) {
            // After the callback only the event is touched, not the row, which the selection may
            // have replaced.
            auto act = onSelect_;
            act();
        }
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

// Qt delivers the second press of a double click here and not as a press, so a double click
// selects once and then copies.
void ClipboardTextRow::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        copy();
        event->accept();
        return;
    }
    QWidget::mouseDoubleClickEvent(event);
}

void ClipboardTextRow::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    setHovered(true);
}

void ClipboardTextRow::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    setHovered(false);
}

#include "ClipboardTextRow.moc"
