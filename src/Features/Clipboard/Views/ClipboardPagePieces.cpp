/*
 * Provides the small widgets of the clipboard page: group header, filter chip, search box and type
 * tile. Colours come from ViewEnvironment, either read while painting or pushed into child
 * widgets, with a subscription kept as a member to push them again on a change. The search box
 * builds its shortcut hint and clear button once and afterwards only switches their visibility.
 * The type tile decides at construction whether it paints a colour swatch itself or leaves the
 * drawing to an icon child.
 */
#include "Features/Clipboard/Views/ClipboardPagePieces.h"

#include "Core/Localization/Loc.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAccessibility.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/DecorativeAccessible.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinChip.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinEyebrow.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIconTile.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/PlainText.h"
#include "Shared/UIComponents/Views/SymbolImage.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {

QString qText(const std::string& text) {
    return QString::fromStdString(text);
}

// The plain button of the search box: the clear symbol, no face.
class ClearTextButton final : public QAbstractButton {
    Q_OBJECT

public:
    explicit ClearTextButton(QWidget* parent) : QAbstractButton(parent) {
        // Set explicitly, since a child without a cursor of its own takes over its parent's.
        setCursor(Qt::ArrowCursor);
        // Clicking the button leaves the keyboard focus where it is, so typing in the field can go
        // on.
        setFocusPolicy(Qt::NoFocus);
        const QString label = qText(loc("common.clearText"));
        setAccessibleName(label);
        setToolTip(plainToolTip(label));
    }
    QSize sizeHint() const override { return {16, 16}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // At a text scale of 1 the 12-point symbol sits in the 16-point button with 2 points free
        // on each side. The button's size hint does not grow with the scale.
        const double side = 12 * ViewEnvironment::textScale(this);
        const QRectF glyph((width() - side) / 2, (height() - side) / 2, side, side);
        SymbolImage::paint(painter, glyph, "xmark.circle.fill",
                           toQColor(ViewEnvironment::theme(this).textTertiary()));
    }
};

// The keyboard hint: the shortcut's text on a small control-coloured plate.
class ShortcutHint final : public QWidget {
    Q_OBJECT

public:
    explicit ShortcutHint(QWidget* parent) : QWidget(parent) {
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(6, 2, 6, 2);
        label_ = new PlainTextBlock(
            ClipboardSearchBox::shortcutText(),
            TavrinTextStyle{11, TavrinFontWeight::medium, TavrinFontDesign::standard, true},
            ViewEnvironment::theme(this).textSecondary(), this);
        label_->setLineLimit(1);
        layout->addWidget(label_);
        // The label stores its colour, so a change has to be handed to it; the plate reads its
        // colour at paint time.
        environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes) {
            label_->setColor(ViewEnvironment::theme(this).textSecondary());
        });
        installAccessibleInterface<ShortcutHint, DecorativeAccessible>();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(ViewEnvironment::theme(this).control()));
        painter.drawRoundedRect(QRectF(rect()), 5, 5);
    }

private:
    PlainTextBlock* label_;
    platform::Subscription environment_;
};

} // namespace

// MARK: - Group header

ClipboardGroupHeader::ClipboardGroupHeader(const ClipboardGroup& group, QWidget* parent)
    : QWidget(parent), kind_(group.kind) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 4);
    layout->setSpacing(5);
    // Only the pinned group gets the symbol, which is why applyTheme() tests pin_ for null.
    if (kind_ == ClipboardGroup::Kind::pinned) {
        pin_ = new SymbolImage(QStringLiteral("pin.fill"), this);
        pin_->setPointSize(9 * ViewEnvironment::textScale(this));
        layout->addWidget(pin_, 0, Qt::AlignVCenter);
    }
    eyebrow_ = new TavrinEyebrow(qText(group.title()), std::nullopt, this);
    layout->addWidget(eyebrow_, 0, Qt::AlignVCenter);
    // Takes the spare width, so symbol and title stay together at the left.
    layout->addStretch(1);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Must follow the creation of the eyebrow, which applyTheme() uses without a check. The
    // subscription covers later changes only, so the first colours are set here.
    applyTheme();
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes) { applyTheme(); });
}

ClipboardGroupHeader::~ClipboardGroupHeader() = default;

// Read back from the eyebrow, so it answers the text the header holds now.
QString ClipboardGroupHeader::title() const {
    return eyebrow_->text();
}

void ClipboardGroupHeader::applyTheme() {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    eyebrow_->setCallerColor(theme.textTertiary());
    if (pin_ != nullptr) {
        pin_->setColor(toQColor(theme.textTertiary()));
    }
}

// MARK: - Filter chip

ClipboardFilterChip::ClipboardFilterChip(ClipboardFilter option, int count, bool isOn,
                                         std::function<void()> action, QWidget* parent)
    : QWidget(parent), option_(option) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    chip_ = new TavrinChip(qText(ClipboardFilters::title(option)), std::int64_t{count}, isOn,
                           std::move(action), this);
    layout->addWidget(chip_);
    // Fixed in both directions, so a row with spare room does not stretch the chip.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

ClipboardFilterChip::~ClipboardFilterChip() = default;

// MARK: - Search box

ClipboardSearchBox::ClipboardSearchBox(bool isActive, bool showsShortcut, std::function<void()> onClear,
                                       QWidget* field, QWidget* parent)
    : QWidget(parent), isActive_(isActive), showsShortcut_(showsShortcut), onClear_(std::move(onClear)),
      field_(field) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 0, 12, 0);
    layout->setSpacing(8);
    auto* glass = new SymbolImage(QStringLiteral("magnifyingglass"), this);
    glass->setPointSize(12);
    layout->addWidget(glass, 0, Qt::AlignVCenter);
    // The box becomes the field's parent and so deletes it when it goes. Without a field, a
    // stretch takes its place and keeps the hint and the clear button at the right edge.
    if (field_ != nullptr) {
        field_->setParent(this);
        layout->addWidget(field_, 1, Qt::AlignVCenter);
    } else {
        layout->addStretch(1);
    }
    hint_ = new ShortcutHint(this);
    layout->addWidget(hint_, 0, Qt::AlignVCenter);
    clear_ = new ClearTextButton(this);
    connect(clear_, &QAbstractButton::clicked, this, [this] {
        if (onClear_) {
            // The action may replace this box's accessory: run a copy.
            auto action = onClear_;
            action();
        }
    });
    layout->addWidget(clear_, 0, Qt::AlignVCenter);
    setFixedHeight(36);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The magnifier is a local, not a member, so the closure carries the pointer. It stays valid
    // as a child of this box. The line and the fill are read in paintEvent(), hence the update().
    auto applyTheme = [this, glass] {
        glass->setColor(toQColor(ViewEnvironment::theme(this).textTertiary()));
        update();
    };
    applyTheme();
    environment_ = ViewEnvironment::subscribe(this, [applyTheme](ViewEnvironment::Changes) { applyTheme(); });
    // Comes last because it uses both hint_ and clear_.
    refreshAccessory();
}

ClipboardSearchBox::~ClipboardSearchBox() = default;

QString ClipboardSearchBox::shortcutText() {
    return QStringLiteral("Ctrl+F");
}

// Being active affects only the outline colour, so a repaint is enough and no layout work is
// needed.
void ClipboardSearchBox::setActive(bool isActive) {
    if (isActive_ != isActive) {
        isActive_ = isActive;
        update();
    }
}

// Both values are replaced together: leaving onClear empty drops the earlier action and hides the
// clear button.
void ClipboardSearchBox::setAccessory(bool showsShortcut, std::function<void()> onClear) {
    showsShortcut_ = showsShortcut;
    onClear_ = std::move(onClear);
    refreshAccessory();
}

// isVisibleTo() asks whether the hint would show if the box did, so the answer is right even
// before the box is on screen. A plain isVisible() would be false until then. clearButton() works
// the same way.
QWidget* ClipboardSearchBox::shortcutHint() const {
    return hint_->isVisibleTo(this) ? hint_ : nullptr;
}

QAbstractButton* ClipboardSearchBox::clearButton() const {
    return clear_->isVisibleTo(this) ? clear_ : nullptr;
}

void ClipboardSearchBox::refreshAccessory() {
    // The hint wins: a box given both shows only the hint.
    hint_->setVisible(showsShortcut_);
    // With a shortcut the button is hidden, whatever the action. Without one it shows if there is
    // an action; with neither, the right side stays empty.
    clear_->setVisible(!showsShortcut_ && static_cast<bool>(onClear_));
}

// The height in both hints repeats the fixed height set in the constructor; change all three
// together.
QSize ClipboardSearchBox::sizeHint() const {
    return {240, 36};
}

QSize ClipboardSearchBox::minimumSizeHint() const {
    return {120, 36};
}

void ClipboardSearchBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const TavrinTheme theme = ViewEnvironment::theme(this);
    // The 1-point line lies inside the edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    TavrinRGB line = theme.hairline();
    if (isActive_) {
        line = theme.accent();
        // Weakens the accent to 55 percent of its own opacity: an alpha of 1 becomes 0.55. The
        // line is a local copy, so the theme's colour is not altered.
        line.alpha *= 0.55;
    }
    painter.setPen(QPen(toQColor(line), 1));
    painter.setBrush(toQColor(theme.windowCard()));
    painter.drawRoundedRect(box, 9, 9);
}

// MARK: - Type tile

ClipboardTypeTile::ClipboardTypeTile(const TextItem& item, double size, QWidget* parent)
    : QWidget(parent), size_(size), swatch_(item.parsedColor()) {
    // Widgets need whole sizes, so 26.5 gives a side of 27. The icon tile and paintEvent() still
    // work with the unrounded size.
    const int side = static_cast<int>(std::lround(size));
    setFixedSize(side, side);
    // An item whose text parses as a colour gets no icon child, as the swatch is the whole tile.
    // The choice is made once, so another item needs another tile.
    if (!swatch_) {
        icon_ = new TavrinIconTile(qText(std::string(TextContentTypes::systemIcon(item.contentType))), size,
                                   item.isPinned, this);
        icon_->setGeometry(0, 0, side, side);
    }
    installAccessibleInterface<ClipboardTypeTile, DecorativeAccessible>();
}

ClipboardTypeTile::~ClipboardTypeTile() = default;

QSize ClipboardTypeTile::sizeHint() const {
    const int side = static_cast<int>(std::lround(size_));
    return {side, side};
}

void ClipboardTypeTile::paintEvent(QPaintEvent*) {
    // Without a swatch the icon child fills the tile and there is nothing to paint here.
    if (!swatch_) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The corner keeps its proportion at other sizes: 7 points at a size of 26, 14 points at 52.
    const double radius = size_ * 7 / 26;
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(*swatch_));
    painter.drawRoundedRect(QRectF(0, 0, size_, size_), radius, radius);
    // The border lies wholly inside the square.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(toQColor(ViewEnvironment::theme(this).strongLine()), 1));
    // At size 26 the path is a 25-point square starting at 0.5 with a radius of 6.5, so the outer
    // edge of the 1-point stroke meets the swatch's own edge and its 7-point corner.
    painter.drawRoundedRect(QRectF(0.5, 0.5, size_ - 1, size_ - 1), radius - 0.5, radius - 0.5);
}

#include "ClipboardPagePieces.moc"
