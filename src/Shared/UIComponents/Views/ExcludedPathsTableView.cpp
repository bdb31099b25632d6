/*
 * Shows the list of paths held behind a binding, one row with a remove button for each, or a
 * single notice when there are none. The widgets are never patched: a changed list, theme or text
 * scale throws the whole block away and builds a new one from shown_. A removal writes to the
 * binding, reads the list back and then animates the view's height from the old value to the new
 * one. That height reaches the surrounding layout through the size hints, so each change to it has
 * to be followed by updateGeometry.
 */
#include "Shared/UIComponents/Views/ExcludedPathsTableView.h"

#include "Core/Localization/Loc.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlPainting.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/PlainText.h"
#include "Shared/UIComponents/Views/SymbolImage.h"
#include "Shared/UIComponents/Views/TavrinFonts.h"
#include "Shared/UIComponents/Views/ViewTiming.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

namespace {

namespace L = ExcludedPathsList;

constexpr TavrinAnimationCurve kRemoval = TavrinAnimationCurve::spring(0.25, 0.8, 0);

int whole(double points) {
    return static_cast<int>(std::lround(points));
}

// A block on the control ground with the list's rounded corners.
class RoundedGround final : public QWidget {
    Q_OBJECT

public:
    // Translucent so that whatever lies behind shows at the corners, outside the rounded shape.
    explicit RoundedGround(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TranslucentBackground); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(ControlPainting::roundedShape(QRectF(rect()), L::kCornerRadius),
                         toQColor(ViewEnvironment::theme(this).control()));
    }
};

// Size and colour are fixed here at creation, which is one reason a new theme or text scale needs
// a rebuild.
SymbolImage* symbol(const char* name, const TavrinTextStyle& style, const TavrinRGB& color, QWidget* parent) {
    auto* image = new SymbolImage(QString::fromLatin1(name), parent);
    image->setPointSize(style.scaledSize(ViewEnvironment::textScale(parent)));
    image->setColor(toQColor(color));
    image->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return image;
}

// One line of a path, cut at its end when it does not fit, drawn as plain
// text. It shows no tool tip: the path is already there to read.
class PathText final : public QWidget {
    Q_OBJECT

public:
    PathText(QString path, QWidget* parent) : QWidget(parent), path_(std::move(path)) {
        // The width is ignored and the hint is 0 wide, so a long path cannot widen the row; it
        // takes the room left over and is cut to it.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        setAccessibleName(path_);
    }
    const QString& path() const { return path_; }
    QSize sizeHint() const override { return {0, fontMetrics().height()}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(toQColor(ViewEnvironment::theme(this).textPrimary()));
        const QString shown = fontMetrics().elidedText(path_, Qt::ElideRight, width());
        painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
    }

private:
    QString path_;
};

// The plain, bezel-less button that takes a path off the list.
class RemoveButton final : public ControlButton {
    Q_OBJECT

public:
    explicit RemoveButton(QWidget* parent) : ControlButton(parent) {
        const QString label = QString::fromStdString(loc("cleaner.removeExclusion"));
        setToolTip(plainToolTip(label));
        setAccessibleName(label);
        // Reachable with the Tab key, while a mouse click does not move the focus here.
        setFocusPolicy(Qt::TabFocus);
        setCursor(Qt::PointingHandCursor);
        // Two more than the glyph, which leaves about one point around it on each side.
        const int side = whole(L::kRemoveStyle.scaledSize(ViewEnvironment::textScale(parent)) + 2);
        setFixedSize(side, side);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const TavrinTheme theme = ViewEnvironment::theme(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const double glyph = L::kRemoveStyle.scaledSize(ViewEnvironment::textScale(this));
        const QRectF bounds(rect());
        SymbolImage::paint(
            painter, QRectF(bounds.center().x() - glyph / 2, bounds.center().y() - glyph / 2, glyph, glyph),
            "xmark.circle.fill", toQColor(theme.textTertiary()));
        if (hasKeyboardFocus()) {
            ControlPainting::focusRing(painter, bounds, bounds.width() / 2, theme);
        }
    }
};

} // namespace

ExcludedPathsTableView::ExcludedPathsTableView(ExcludedPathsList::Binding binding, QWidget* parent)
    : QWidget(parent), binding_(std::move(binding)), layout_(new QVBoxLayout(this)), frameClock_(this),
      height_(frameClock_) {
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    layout_->setAlignment(Qt::AlignTop);
    // The binding's functions may be empty; without a getter the list counts as empty.
    shown_ = binding_.get ? binding_.get() : std::vector<std::string>{};
    rebuild();
    // Comes after rebuild, since the height is measured on the finished block, and is set without
    // animation so that the view appears at full size.
    height_.jumpTo(contentHeight());
    if (binding_.changes) {
        changes_ = binding_.changes([this] { refresh(); });
    }
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes changes) {
        // Colours, fonts and sizes are built into the rows, so either change needs new ones.
        if ((changes & (ViewEnvironment::themeChanged | ViewEnvironment::textScaleChanged)) != 0) {
            rebuild();
            height_.jumpTo(contentHeight());
            updateGeometry();
        }
    });
}

ExcludedPathsTableView::~ExcludedPathsTableView() = default;

// Rows count in the order shown. The empty notice has no buttons, so every row then answers null,
// and a returned button lasts only until the next rebuild.
QAbstractButton* ExcludedPathsTableView::removeButton(int row) const {
    if (row < 0 || static_cast<std::size_t>(row) >= removeButtons_.size()) {
        return nullptr;
    }
    return removeButtons_[static_cast<std::size_t>(row)];
}

void ExcludedPathsTableView::refresh() {
    std::vector<std::string> paths = binding_.get ? binding_.get() : std::vector<std::string>{};
    // An unchanged list keeps its widgets and leaves a running height animation alone.
    if (paths == shown_) {
        return;
    }
    shown_ = std::move(paths);
    rebuild();
    height_.jumpTo(contentHeight());
    updateGeometry();
}

void ExcludedPathsTableView::remove(const std::string& path) {
    // Taken before the write: a binding that gives notice during set runs refresh at once, which
    // moves the height to its end value and would leave nothing to animate.
    const double from = height_.value();
    // Read from the binding and not from shown_, so that the write does not undo a change that is
    // not displayed yet.
    const std::vector<std::string> current = binding_.get ? binding_.get() : std::vector<std::string>{};
    // Written once, even when nothing matched: the host decides what a
    // write of the same list means.
    if (binding_.set) {
        binding_.set(ExcludedPathsList::removing(current, path));
    }
    // A binding without change notices is read back here; with them, the
    // notice has already shown the new list and this changes nothing.
    refresh();
    // Measured on the rebuilt block. With rows 40 high and 8 apart, going from three to two would
    // animate from 136 to 88.
    const double to = contentHeight();
    height_.animate(from, to, ViewTiming::reducesMotion() ? TavrinMotion::reduced() : kRemoval);
    // A second removal during the animation keeps using the frame subscription that is already
    // active.
    if (height_.isAnimating() && !heightFrames_.isActive()) {
        heightFrames_ = frameClock_.subscribe([this](double) {
            // Precedes the check below, so the frame on which the animation ends still reports the
            // final height; after that the subscription is dropped and the idle view asks for no
            // frames.
            updateGeometry();
            if (!height_.isAnimating()) {
                heightFrames_.cancel();
            }
        });
    }
    // Asks the layout to read the hint again now that the height is back at the start of the
    // animation, as refresh had left it at the end.
    updateGeometry();
}

// Replaces the block with one made from shown_, which must be up to date by now. It does not touch
// height_, so callers set or animate the height afterwards.
void ExcludedPathsTableView::rebuild() {
    if (block_ != nullptr) {
        layout_->removeWidget(block_);
        // The button that asked for this removal is still on the stack.
        block_->hide();
        block_->deleteLater();
        block_ = nullptr;
    }
    // Drops the pointers to the old block's buttons before those are deleted.
    removeButtons_.clear();
    const TavrinTheme theme = ViewEnvironment::theme(this);
    auto* block = new QWidget(this);
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(whole(L::kRowSpacing));
    if (shown_.empty()) {
        auto* box = new RoundedGround(block);
        auto* row = new QHBoxLayout(box);
        const int inset = whole(L::kEmptyInset);
        row->setContentsMargins(inset, inset, inset, inset);
        row->setSpacing(whole(L::kEmptyContentSpacing));
        row->addWidget(symbol("checkmark.shield", L::kSymbolStyle, theme.textSecondary(), box));
        auto* text = new QLabel(QString::fromStdString(loc("cleaner.noExcluded")), box);
        text->setTextFormat(Qt::PlainText);
        text->setFont(tavrinFont(this, TavrinTextStyle::callout));
        QPalette palette = text->palette();
        // WindowText is the role a QLabel draws its text with; the other roles stay as they were.
        palette.setColor(QPalette::WindowText, toQColor(theme.textSecondary()));
        text->setPalette(palette);
        row->addWidget(text);
        row->addStretch(1);
        column->addWidget(box);
    } else {
        for (const std::string& path : shown_) {
            auto* box = new RoundedGround(block);
            auto* row = new QHBoxLayout(box);
            row->setContentsMargins(whole(L::kRowInsetX), whole(L::kRowInsetY), whole(L::kRowInsetX),
                                    whole(L::kRowInsetY));
            row->setSpacing(whole(L::kRowContentSpacing));
            row->addWidget(symbol("folder", L::kSymbolStyle, theme.textSecondary(), box));
            auto* text = new PathText(QString::fromStdString(path), box);
            text->setFont(tavrinFont(this, L::kPathStyle));
            // The only stretch in the row, so the path takes the spare width and the remove button
            // stays at the right edge.
            row->addWidget(text, 1);
            auto* button = new RemoveButton(box);
            // The path is captured by value: the loop's reference points into shown_, which is
            // replaced while this click is still being handled.
            connect(button, &QAbstractButton::clicked, this, [this, path] { remove(path); });
            row->addWidget(button);
            // Added in the order of shown_, which is what lets removeButton look a row up by
            // index.
            removeButtons_.push_back(button);
            column->addWidget(box);
        }
    }
    block_ = block;
    layout_->addWidget(block_);
}

int ExcludedPathsTableView::contentHeight() const {
    // The natural height of the current rows, independent of where the animation stands.
    return block_ == nullptr ? 0 : block_->sizeHint().height();
}

QSize ExcludedPathsTableView::sizeHint() const {
    const int width = block_ == nullptr ? 0 : block_->sizeHint().width();
    // The height is the animated one, and the fixed vertical policy makes the layout follow it
    // frame by frame.
    return {width, whole(height_.value())};
}

QSize ExcludedPathsTableView::minimumSizeHint() const {
    // No minimum width, so a narrow window can shrink the rows and cut their paths, while the
    // height still follows the animation.
    return {0, whole(height_.value())};
}

#include "ExcludedPathsTableView.moc"
