/*
 * Draws a folder as a treemap and turns mouse, keyboard and screen reader input into the page's
 * select, open and back actions. The folder's children are the base: looks_ runs parallel to them,
 * and the blocks in plan_ point into them by index, so a new folder needs readLooks and relayout
 * before anything paints or asks for an element. Selecting does not change the view by itself; the
 * page answers through setShownPath. When the folder's path changes, a picture of the old blocks
 * fades out while one of the new fades in.
 */
#include "Features/Cleaner/DiskMap/Views/DiskMapBlocksView.h"

#include "Core/Localization/Loc.h"
#include "Core/Localization/LocalizationManager.h"
#include "Features/Cleaner/DiskMap/Views/DiskMapIcon.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAccessibility.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlPainting.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/PlainText.h"
#include "Shared/UIComponents/Views/TavrinFonts.h"
#include "Shared/UIComponents/Views/ViewTiming.h"
#include "Shared/Utilities/TavrinByteFormat.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QToolTip>
#include <algorithm>
#include <cmath>

namespace {

namespace Layout = DiskMapBlocksLayout;

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

QRectF toQRect(const platform::Rect& rect) {
    return {rect.x, rect.y, rect.width, rect.height};
}

// Scales the colour's own alpha instead of replacing it: an alpha of 0.5 with a factor of 0.5 ends
// at 0.25.
QColor faded(const TavrinRGB& color, double factor) {
    return toQColor(color.withAlpha(color.alpha * factor));
}

constexpr TavrinTextStyle kNameStyle = TavrinTextStyle::calloutStrong;
constexpr TavrinTextStyle kMetricStyle = TavrinTextStyle::metricOf(11, TavrinFontWeight::medium);
constexpr TavrinTextStyle kBadgeStyle = TavrinTextStyle::system(10, TavrinFontWeight::semibold);
constexpr double kBadgePaddingX = 6;
constexpr double kBadgePaddingY = 2;
// How small a folder's blocks are as they come in and go out.
constexpr double kTransitionScale = 0.94;

// A dashed line kept wholly inside the rounded shape's edge; Qt measures
// dashes in line widths.
void dashedInside(QPainter& painter, const QRectF& rect, double radius, double width, const QColor& color,
                  double on, double off) {
    // A stroke is centred on its path, so moving the path in by half the width keeps the outer
    // side on the edge; the radius shrinks by the same amount to stay concentric. For a width of
    // 1.5 the path moves in by 0.75.
    const double half = width / 2;
    QPen pen(color, width, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
    // For a width of 1.5, dashes of 5 and gaps of 3 become about 3.33 and 2, which Qt multiplies
    // back to the wanted lengths.
    pen.setDashPattern({on / width, off / width});
    pen.setMiterLimit(10);
    painter.save();
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(
        ControlPainting::roundedShape(rect.adjusted(half, half, -half, -half), std::max(radius - half, 0.0)));
    painter.restore();
}

// One block as screen readers meet it: it has no object of its own and
// reads everything from the view, so it stays right as folders change.
class BlockAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    BlockAccessible(DiskMapBlocksView* view, int index) : view_(view), index_(index) {}

    // Fails once the view is gone, as the QPointer is then null, or while the folder on show has
    // too few elements for this index. The same object becomes valid again when a later folder has
    // enough, so the methods that read an element ask first.
    bool isValid() const override { return view_ != nullptr && index_ < view_->elementCount(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return view_ != nullptr ? view_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(view_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text kind) const override {
        if (!isValid()) {
            return {};
        }
        switch (kind) {
        case QAccessible::Name:
            return view_->elementLabel(index_);
        case QAccessible::Description:
            return view_->elementHint(index_);
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid()) {
            return {};
        }
        const QRect local = view_->elementRect(index_);
        // Accessibility rectangles are in screen coordinates, while elementRect answers in the
        // view's own.
        return {view_->mapToGlobal(local.topLeft()), local.size()};
    }
    // The remainder is on show but cannot be opened or selected, so it reads as static text and
    // offers no actions.
    QAccessible::Role role() const override {
        return isValid() && view_->elementActs(index_) ? QAccessible::Button : QAccessible::StaticText;
    }
    QAccessible::State state() const override {
        QAccessible::State state;
        if (isValid() && view_->elementActs(index_)) {
            state.selectable = true;
            state.selected = view_->elementIsSelected(index_);
        }
        return state;
    }
    // Qt finds the actions only through this cast. The static_cast matters because the action
    // interface is a second base, whose address differs from that of the object.
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    QStringList actionNames() const override {
        if (!isValid() || !view_->elementActs(index_)) {
            return {};
        }
        // Press opens the element, as a double click does, and the second action selects it, as a
        // single click does.
        return {pressAction(), selectName()};
    }
    QString localizedActionName(const QString& name) const override {
        // The select action's name is already the localized text, so it is its own translation;
        // other names go to Qt.
        return name == selectName() ? name : QAccessibleActionInterface::localizedActionName(name);
    }
    void doAction(const QString& name) override {
        if (!isValid() || !view_->elementActs(index_)) {
            return;
        }
        if (name == pressAction()) {
            view_->openElement(index_);
        } else if (name == selectName()) {
            view_->selectElement(index_);
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    static QString selectName() { return qs(loc("diskMap.select")); }

    // Weak, because a reader may still hold this interface after the widget has been destroyed.
    QPointer<DiskMapBlocksView> view_;
    int index_;
};

// The treemap as one container of its blocks. The blocks' interfaces are
// made as readers first ask for them and kept by index for the view's life.
class BlocksAccessible final : public QAccessibleWidget {
public:
    explicit BlocksAccessible(DiskMapBlocksView* view) : QAccessibleWidget(view, QAccessible::Grouping) {}
    ~BlocksAccessible() override {
        // The blocks have no QObject whose end would clear them from Qt's registry, so their
        // container removes them by id.
        for (const QAccessible::Id id : children_) {
            QAccessible::deleteAccessibleInterface(id);
        }
    }

    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Name ? view()->accessibleLabel() : QAccessibleWidget::text(kind);
    }
    int childCount() const override { return view()->elementCount(); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) {
            return nullptr;
        }
        // Fills the list up to the index asked for, so that a position in children_ is always the
        // block's index: asking for 3 first makes 0, 1 and 2 as well. The registry owns the
        // interfaces from then on, and only ids are kept here.
        while (static_cast<int>(children_.size()) <= index) {
            auto* block = new BlockAccessible(view(), static_cast<int>(children_.size()));
            children_.push_back(QAccessible::registerAccessibleInterface(block));
        }
        return QAccessible::accessibleInterface(children_[static_cast<std::size_t>(index)]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // Compares with interfaces already made and makes none. The list can be longer than the
        // present folder's elements after a larger one was shown, so the search also stops at
        // childCount.
        for (std::size_t i = 0; i < children_.size() && static_cast<int>(i) < childCount(); ++i) {
            if (QAccessible::accessibleInterface(children_[i]) == child) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    // The point is in screen coordinates, as are the rectangles from BlockAccessible::rect.
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = 0; i < childCount(); ++i) {
            if (auto* block = child(i); block != nullptr && block->rect().contains(x, y)) {
                return block;
            }
        }
        return nullptr;
    }

private:
    DiskMapBlocksView* view() const { return static_cast<DiskMapBlocksView*>(widget()); }
    // Mutable because child is const in Qt's interface yet creates blocks on demand. It does not
    // shrink when a folder has fewer elements.
    mutable std::vector<QAccessible::Id> children_;
};

} // namespace

// A null folder is replaced by an empty node here and in setFolder, so folder_ is never null and
// the other methods use it unchecked.
DiskMapBlocksView::DiskMapBlocksView(std::shared_ptr<const DiskMapNode> folder, std::int64_t home,
                                     std::string shownPath, Actions actions, QWidget* parent)
    : QWidget(parent), folder_(folder ? std::move(folder) : std::make_shared<const DiskMapNode>()),
      home_(home), shownPath_(std::move(shownPath)), actions_(std::move(actions)) {
    installAccessibleInterface<DiskMapBlocksView, BlocksAccessible>();
    setAttribute(Qt::WA_TranslucentBackground);
    // Without tracking, Qt sends moves only while a button is held, and hovering would go
    // unnoticed.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumHeight(static_cast<int>(Layout::kMinimumHeight));
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes changes) {
        if ((changes & (ViewEnvironment::themeChanged | ViewEnvironment::textScaleChanged)) != 0) {
            // A repaint is enough: the theme and the fonts are read again at each paint, and the
            // plan is worked out from the folder and the view's size alone.
            update();
        }
    });
    readLooks();
    relayout();
}

DiskMapBlocksView::~DiskMapBlocksView() = default;

// Gives the view new content and rebuilds what depends on it. A folder with the same path, as
// after a rescan, is replaced without a transition, and so is one set while the view is hidden or
// has no size.
void DiskMapBlocksView::setFolder(std::shared_ptr<const DiskMapNode> folder, std::int64_t home) {
    if (!folder) {
        folder = std::make_shared<const DiskMapNode>();
    }
    if (folder->path != folder_->path && isVisible() && !size().isEmpty()) {
        // What stands now, drawn once; the new blocks are drawn once too,
        // at their first frame, so a frame costs two copies.
        leaving_ = grab();
        arriving_ = QPixmap();
        transitionScales_ = !ViewTiming::reducesMotion();
        transition_.animate(0, 1, TavrinMotion::standard(!transitionScales_));
    }
    // From here until relayout has run, plan_ still holds indices into the old folder's children,
    // so nothing may read blocks or elements in between.
    folder_ = std::move(folder);
    home_ = home;
    hoveredPath_.clear();
    clicks_.contentChanged();
    readLooks();
    relayout();
    update();
    // Sent last, so that a reader asking for the children in response already meets the new plan.
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&event);
    }
}

// Called by the page to move the selection. Only the block that loses it and the one that gains it
// are repainted; a path without a block repaints nothing.
void DiskMapBlocksView::setShownPath(std::string path) {
    if (path == shownPath_) {
        return;
    }
    const std::string before = std::exchange(shownPath_, std::move(path));
    updateBlockOf(before);
    updateBlockOf(shownPath_);
}

// For when the answers of the rules have changed but the folder has not: the looks are read again,
// while sizes and so the plan stay as they are.
void DiskMapBlocksView::refreshReviewable() {
    readLooks();
    update();
}

std::optional<QRectF> DiskMapBlocksView::blockRect(const std::string& path) const {
    if (const Layout::Block* block = plan_.blockAt(*folder_, path)) {
        return toQRect(block->rect);
    }
    return std::nullopt;
}

QString DiskMapBlocksView::toolTipAt(QPoint point) const {
    if (const Layout::Block* block = blockUnder(point)) {
        return qs(Layout::toolTip(folder_->children[block->child]));
    }
    return {};
}

QString DiskMapBlocksView::accessibleLabel() const {
    return qs(loc("diskMap.blocks.label", folder_->name));
}

// Elements are the blocks in plan order, then the remainder if there is one. With 7 blocks and a
// remainder the count is 8, and index 7 is the remainder.
int DiskMapBlocksView::elementCount() const {
    return static_cast<int>(plan_.blocks.size()) + (plan_.remainder ? 1 : 0);
}

QString DiskMapBlocksView::elementLabel(int index) const {
    if (index < 0 || index >= elementCount()) {
        return {};
    }
    // The index is known to be in range here, so an element that does not act can only be the
    // remainder.
    if (!elementActs(index)) {
        return qs(Layout::remainderLabel(folder_->otherBytes));
    }
    const std::size_t child = plan_.blocks[static_cast<std::size_t>(index)].child;
    return qs(Layout::accessibleLabel(folder_->children[child], looks_[child].reviewable));
}

QString DiskMapBlocksView::elementHint(int index) const {
    // elementActs also turns away indices out of range, so the lookup below needs no check of its
    // own.
    if (!elementActs(index)) {
        return {};
    }
    const DiskMapNode& node = folder_->children[plan_.blocks[static_cast<std::size_t>(index)].child];
    return node.isFolder ? qs(loc("diskMap.enterHint")) : QString();
}

QRect DiskMapBlocksView::elementRect(int index) const {
    if (index < 0 || index >= elementCount()) {
        return {};
    }
    // The remainder is dereferenced only for an index past the blocks, which the range check above
    // allows only when plan_ has one.
    const platform::Rect& rect =
        elementActs(index) ? plan_.blocks[static_cast<std::size_t>(index)].rect : plan_.remainder->rect;
    // Rounds outward to whole pixels, so the rectangle covers the element's edges: a span from
    // 10.4 to 20.2 becomes 10 to 21.
    return toQRect(rect).toAlignedRect();
}

bool DiskMapBlocksView::elementIsSelected(int index) const {
    return elementActs(index) &&
           folder_->children[plan_.blocks[static_cast<std::size_t>(index)].child].path == shownPath_;
}

// True for blocks and false for the remainder and for any index out of range, so callers can use
// it as their bounds check.
bool DiskMapBlocksView::elementActs(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < plan_.blocks.size();
}

void DiskMapBlocksView::openElement(int index) {
    if (elementActs(index)) {
        // An element's index counts blocks, while open and select take an index into the folder's
        // children; the two differ when a child has no block.
        open(plan_.blocks[static_cast<std::size_t>(index)].child);
    }
}

void DiskMapBlocksView::selectElement(int index) {
    if (elementActs(index)) {
        select(plan_.blocks[static_cast<std::size_t>(index)].child);
    }
}

QSize DiskMapBlocksView::sizeHint() const {
    return {480, static_cast<int>(Layout::kMinimumHeight)};
}

QSize DiskMapBlocksView::minimumSizeHint() const {
    // A minimum width of 0 lets the surrounding layout make the view as narrow as it needs; only
    // the height is held.
    return {0, static_cast<int>(Layout::kMinimumHeight)};
}

// Asks the rules and fetches icons once per content change, so that painting and hovering only
// read the stored answers. It must run whenever folder_ is replaced.
void DiskMapBlocksView::readLooks() {
    looks_.clear();
    looks_.reserve(folder_->children.size());
    for (const DiskMapNode& node : folder_->children) {
        Look look;
        // Children of no bytes get no block, so the rules are not asked.
        if (node.bytes > 0) {
            // Without an isReviewable action no child counts as reviewable.
            look.reviewable = actions_.isReviewable && actions_.isReviewable(node);
            if (auto badge = Layout::badgeText(node, look.reviewable, actions_.reviewableInside)) {
                look.badge = qs(*badge);
            }
            look.icon = DiskMapIcon::iconFor(node.path, node.isFolder);
        }
        // Added for children of no bytes too, as an empty entry: looks_ is read with a child's
        // index, and skipping one would shift all that follow.
        looks_.push_back(std::move(look));
    }
}

// Depends on the folder and the widget's size, so it runs after either changes. Pointers to blocks
// taken before it must not be used afterwards.
void DiskMapBlocksView::relayout() {
    plan_ = Layout::plan(*folder_, {static_cast<double>(width()), static_cast<double>(height())});
    // The block under a resting pointer may have moved away from it.
    if (!hoveredPath_.empty() && plan_.blockAt(*folder_, hoveredPath_) == nullptr) {
        hoveredPath_.clear();
    }
}

const Layout::Block* DiskMapBlocksView::blockUnder(QPointF point) const {
    return plan_.blockUnder({point.x(), point.y()});
}

// Answers with a position in plan_.blocks, not a child's index. It is none when the shown child
// has no block, as can happen to one too small to draw.
std::optional<std::size_t> DiskMapBlocksView::selectedBlock() const {
    for (std::size_t i = 0; i < plan_.blocks.size(); ++i) {
        if (folder_->children[plan_.blocks[i].child].path == shownPath_) {
            return i;
        }
    }
    return std::nullopt;
}

void DiskMapBlocksView::setHovered(std::string path) {
    // The mouse reports many moves within one block; stopping here keeps them from repainting it
    // each time.
    if (path == hoveredPath_) {
        return;
    }
    const std::string before = std::exchange(hoveredPath_, std::move(path));
    updateBlockOf(before);
    updateBlockOf(hoveredPath_);
}

void DiskMapBlocksView::updateBlockOf(const std::string& path) {
    // Mid-transition the blocks are a picture: draw it again.
    arriving_ = QPixmap();
    if (const auto rect = blockRect(path)) {
        update(rect->toAlignedRect());
    }
}

void DiskMapBlocksView::select(std::size_t child) {
    // The page may show another folder, or drop this view, from inside the
    // action: hold on to what it is given, and touch nothing afterwards.
    const std::shared_ptr<const DiskMapNode> folder = folder_;
    const auto action = actions_.select;
    if (action && child < folder->children.size()) {
        action(folder->children[child], *folder);
    }
}

void DiskMapBlocksView::open(std::size_t child) {
    const std::shared_ptr<const DiskMapNode> folder = folder_;
    // Held on to as in select: the copy of the action keeps the function alive while it runs, even
    // if it drops this view.
    const auto action = actions_.open;
    if (action && child < folder->children.size()) {
        action(folder->children[child]);
    }
}

void DiskMapBlocksView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (transition_.isAnimating() && !leaving_.isNull()) {
        paintTransition(painter);
        return;
    }
    // The first paint after a transition ends frees both pictures, and from then on blocks are
    // drawn directly and only where needed.
    leaving_ = QPixmap();
    arriving_ = QPixmap();
    paintBlocks(painter, event->rect());
}

void DiskMapBlocksView::paintTransition(QPainter& painter) {
    if (arriving_.isNull()) {
        // Made in device pixels and then given the screen's ratio, so the blocks are painted in
        // the view's coordinates yet stay sharp: at a ratio of 2, a view of 400 by 300 gets 800 by
        // 600 pixels.
        arriving_ = QPixmap(size() * devicePixelRatioF());
        arriving_.setDevicePixelRatio(devicePixelRatioF());
        // A new pixmap's contents are undefined, and the gaps between blocks must let the leaving
        // picture show through.
        arriving_.fill(Qt::transparent);
        // The painter ends with this scope, before the pixmap is drawn below.
        QPainter blocks(&arriving_);
        paintBlocks(blocks, rect());
    }
    // A spring may pass its end on the way: opacities stay within bounds,
    // the scale may overshoot a little, as the motion means it to.
    const double progress = transition_.value();
    const QPointF centre = QRectF(rect()).center();
    const auto draw = [&](const QPixmap& picture, double opacity, double scale) {
        painter.save();
        painter.setOpacity(std::clamp(opacity, 0.0, 1.0));
        if (transitionScales_) {
            // Scaling works from the origin, so the centre is moved there and back to make the
            // picture shrink and grow about its middle.
            painter.translate(centre);
            painter.scale(scale, scale);
            painter.translate(-centre);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
        }
        painter.drawPixmap(QPointF(0, 0), picture);
        painter.restore();
    };
    // At a progress of 0.25 the old picture has an opacity of 0.75 and a scale of 0.985, the new
    // one 0.25 and 0.955. With reduced motion the scales are ignored and the two only fade.
    draw(leaving_, 1 - progress, 1 - (1 - kTransitionScale) * progress);
    draw(arriving_, progress, kTransitionScale + (1 - kTransitionScale) * progress);
}

void DiskMapBlocksView::paintBlocks(QPainter& painter, const QRectF& dirty) {
    painter.setRenderHint(QPainter::Antialiasing);
    const TavrinTheme theme = ViewEnvironment::theme(this);
    for (const Layout::Block& block : plan_.blocks) {
        // Testing the block's own rectangle is enough because fill, text and outline all stay
        // inside it.
        if (toQRect(block.rect).intersects(dirty)) {
            paintBlock(painter, block, theme);
        }
    }
    if (plan_.remainder && toQRect(plan_.remainder->rect).intersects(dirty)) {
        paintRemainder(painter, *plan_.remainder, theme);
    }
}

void DiskMapBlocksView::paintBlock(QPainter& painter, const Layout::Block& block, const TavrinTheme& theme) {
    const DiskMapNode& node = folder_->children[block.child];
    const Look& look = looks_[block.child];
    const QRectF d = toQRect(block.rect);
    const bool selected = node.path == shownPath_;
    const double opacity = Layout::fillOpacity(block.weight, selected, theme.isLight());
    const QPainterPath shape = ControlPainting::roundedShape(d, Layout::kCornerRadius);

    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(selected ? faded(theme.accent(), opacity) : faded(theme.textTertiary(), opacity));
    painter.drawPath(shape);
    // Keeps the icon, texts and badge within the rounded corners. The restore before the outline
    // lifts the clip again, so the stroke is not cut by it.
    painter.setClipPath(shape);

    if (block.fits.label) {
        const double x = d.x() + Layout::kPadding;
        const double w = d.width() - 2 * Layout::kPadding;
        double y = d.y() + Layout::kPadding;
        if (block.fits.icon) {
            DiskMapIcon::paint(painter, QRectF(x, y, Layout::kIconSize, Layout::kIconSize), look.icon);
            y += Layout::kIconSize + Layout::kLabelSpacing;
        }
        const QFont nameFont = tavrinFont(this, kNameStyle);
        const QFontMetricsF nameMetrics(nameFont);
        painter.setFont(nameFont);
        painter.setPen(toQColor(theme.textPrimary()));
        // drawText with a point places the baseline, so the ascent is added to put the top of the
        // text at y. Eliding in the middle keeps a name's start and its extension readable.
        painter.drawText(QPointF(x, y + nameMetrics.ascent()),
                         nameMetrics.elidedText(qs(node.name), Qt::ElideMiddle, w));
        y += nameMetrics.height() + Layout::kLabelSpacing;
        const QFont metricFont = tavrinFont(this, kMetricStyle);
        const QFontMetricsF metricMetrics(metricFont);
        painter.setFont(metricFont);
        painter.setPen(toQColor(theme.textSecondary()));
        painter.drawText(QPointF(x, y + metricMetrics.ascent()),
                         metricMetrics.elidedText(qs(Layout::metricText(node, home_, block.fits.share)),
                                                  Qt::ElideRight, w));
    }

    // The badge has its own fit flag and is measured from the bottom right corner, so it does not
    // depend on whether the label was drawn.
    if (look.badge && block.fits.badge) {
        const QFont font = tavrinFont(this, kBadgeStyle);
        const QFontMetricsF metrics(font);
        // What is left for the text once the inset and the capsule's padding are taken from both
        // sides. Eliding comes first and the capsule is sized to the result: a text 40 wide gets a
        // capsule 52 wide.
        const double room = d.width() - 2 * Layout::kBadgeInset - 2 * kBadgePaddingX;
        const QString text = metrics.elidedText(*look.badge, Qt::ElideRight, room);
        const double w = metrics.horizontalAdvance(text) + 2 * kBadgePaddingX;
        const double h = metrics.height() + 2 * kBadgePaddingY;
        const QRectF capsule(d.right() - Layout::kBadgeInset - w, d.bottom() - Layout::kBadgeInset - h, w, h);
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(theme.accentSoft()));
        // A radius of half the height makes the ends full half circles.
        painter.drawPath(ControlPainting::roundedShape(capsule, h / 2));
        painter.setFont(font);
        painter.setPen(toQColor(theme.accentText()));
        painter.drawText(
            QPointF(capsule.x() + kBadgePaddingX, capsule.y() + kBadgePaddingY + metrics.ascent()), text);
    }
    painter.restore();

    // Drawn last, over the fill and the contents, and exactly one kind per block, so a selected
    // block that is also hovered gets a single line.
    switch (Layout::outline(selected, look.reviewable, node.path == hoveredPath_)) {
    case Layout::Outline::selected:
        ControlPainting::strokeInside(painter, d, Layout::kCornerRadius, 2, toQColor(theme.accent()));
        break;
    case Layout::Outline::reviewable:
        dashedInside(painter, d, Layout::kCornerRadius, 1.5, faded(theme.accent(), 0.75), 5, 3);
        break;
    case Layout::Outline::hovered:
        ControlPainting::strokeInside(painter, d, Layout::kCornerRadius, 1, toQColor(theme.strongLine()));
        break;
    case Layout::Outline::plain:
        ControlPainting::strokeInside(painter, d, Layout::kCornerRadius, 1, toQColor(theme.hairline()));
        break;
    }
}

// The remainder stands for the folder's otherBytes, not for a child, so it has no look, selection
// or hover state and is drawn from its rectangle and label flag alone.
void DiskMapBlocksView::paintRemainder(QPainter& painter, const Layout::Remainder& remainder,
                                       const TavrinTheme& theme) {
    const QRectF d = toQRect(remainder.rect);
    ControlPainting::fillOutlined(painter, d, Layout::kCornerRadius, faded(theme.textTertiary(), 0.07), 1,
                                  toQColor(theme.hairline()));
    if (!remainder.label) {
        return;
    }
    painter.save();
    painter.setClipPath(ControlPainting::roundedShape(d, Layout::kCornerRadius));
    painter.setPen(toQColor(theme.textSecondary()));
    const double x = d.x() + Layout::kPadding;
    const double w = d.width() - 2 * Layout::kPadding;
    double y = d.y() + Layout::kPadding;
    const QFont titleFont = tavrinFont(this, kNameStyle);
    const QFontMetricsF titleMetrics(titleFont);
    painter.setFont(titleFont);
    painter.drawText(QPointF(x, y + titleMetrics.ascent()),
                     titleMetrics.elidedText(qs(loc("diskMap.others")), Qt::ElideRight, w));
    y += titleMetrics.height() + Layout::kRemainderSpacing;
    const QFont metricFont = tavrinFont(this, kMetricStyle);
    const QFontMetricsF metricMetrics(metricFont);
    painter.setFont(metricFont);
    painter.drawText(QPointF(x, y + metricMetrics.ascent()),
                     metricMetrics.elidedText(
                         qs(TavrinByteFormat::string(folder_->otherBytes, LocalizationManager::appLocale())),
                         Qt::ElideRight, w));
    painter.restore();
}

// No update is asked for, since Qt repaints a resized widget itself. That paint finds the
// transition over and drops its pictures.
void DiskMapBlocksView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Pictures of another size would jump: the new folder simply stands.
    transition_.jumpTo(1);
    relayout();
}

void DiskMapBlocksView::mouseMoveEvent(QMouseEvent* event) {
    const Layout::Block* block = blockUnder(event->position());
    // An empty path stands for no block, so moving onto a gap or the remainder ends the hover.
    setHovered(block != nullptr ? folder_->children[block->child].path : std::string());
    QWidget::mouseMoveEvent(event);
}

void DiskMapBlocksView::leaveEvent(QEvent* event) {
    setHovered({});
    QWidget::leaveEvent(event);
}

void DiskMapBlocksView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const Layout::Block* block = blockUnder(event->position());
    // Remembers the block by its path, which still identifies it if the plan is rebuilt before the
    // button is let go.
    clicks_.press(block != nullptr ? folder_->children[block->child].path : std::string());
    event->accept();
}

void DiskMapBlocksView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    const Layout::Block* block = blockUnder(event->position());
    // block is dereferenced without a check, so this relies on clicks_.release answering false
    // when it is given none.
    if (clicks_.release(block != nullptr ? std::optional(folder_->children[block->child].path)
                                         : std::nullopt)) {
        // Stays the last statement: the action may destroy this view.
        select(block->child);
    }
}

// Qt sends this in place of the second press, after a first press and release that may already
// have selected the block.
void DiskMapBlocksView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    event->accept();
    const Layout::Block* block = blockUnder(event->position());
    // clicks_ is asked first so that it learns of the double click even when no block lies under
    // the pointer.
    if (clicks_.doubleClick() && block != nullptr) {
        open(block->child);
    }
}

// Arrows move the selection between blocks, Return and Enter open the shown child and Backspace
// goes back. Keys handled here are accepted even when they lead to nothing, so they do not travel
// on to the parent; others go to QWidget.
void DiskMapBlocksView::keyPressEvent(QKeyEvent* event) {
    std::optional<Layout::Direction> direction;
    switch (event->key()) {
    case Qt::Key_Left:
        direction = Layout::Direction::left;
        break;
    case Qt::Key_Right:
        direction = Layout::Direction::right;
        break;
    case Qt::Key_Up:
        direction = Layout::Direction::up;
        break;
    case Qt::Key_Down:
        direction = Layout::Direction::down;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        // The shown child may have no block (no bytes, or too small), yet
        // it is still the one the user picked.
        for (std::size_t i = 0; i < folder_->children.size() && !event->isAutoRepeat(); ++i) {
            if (folder_->children[i].path == shownPath_) {
                open(i);
                // Leaves at once, because open may have replaced folder_ or destroyed the view,
                // and the loop condition reads folder_.
                return;
            }
        }
        return;
    case Qt::Key_Backspace:
        event->accept();
        if (actions_.back && !event->isAutoRepeat()) {
            // Copied for the same reason as in open: going back may drop this view along with
            // actions_.
            const auto action = actions_.back;
            action();
        }
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    const auto from = selectedBlock();
    // Compares positions in plan_.blocks, so a move that finds no other block selects nothing
    // again. Only the cases that set a direction reach this point, which makes the dereference
    // valid.
    if (const auto to = Layout::neighbour(plan_, from, *direction); to && to != from) {
        select(plan_.blocks[*to].child);
    }
}

bool DiskMapBlocksView::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (const Layout::Block* block = blockUnder(help->pos())) {
            // The block's rectangle makes Qt hide the tip once the pointer leaves it, so it cannot
            // linger over a neighbour.
            QToolTip::showText(help->globalPos(),
                               plainToolTip(qs(Layout::toolTip(folder_->children[block->child]))), this,
                               toQRect(block->rect).toAlignedRect());
        } else {
            QToolTip::hideText();
            // Ignoring the event lets Qt offer it to the parent widget, which may have a tip of
            // its own.
            event->ignore();
        }
        return true;
    }
    return QWidget::event(event);
}
