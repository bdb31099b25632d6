/*
 * Shows one Content value as a line of child widgets and reports input through callbacks. New
 * content is compared, stored, pushed into the children by apply(), and coloured last by
 * applyTheme(). Pointer events are passed on as they come, leaving the owner to decide what counts
 * as a click, while screen reader actions go straight to open() and select(). Both routes are
 * gated by acts(), so a row without a path stays inert.
 */
#include "Features/Cleaner/DiskMap/Views/DiskMapListRow.h"

#include "Core/Localization/Loc.h"
#include "Features/Cleaner/DiskMap/Layout/DiskMapListLayout.h"
#include "Features/Cleaner/DiskMap/Views/DiskMapIcon.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAccessibility.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlPainting.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinBadge.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinProgressBar.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/ElidedLine.h"
#include "Shared/UIComponents/Views/SymbolImage.h"

#include <QAccessibleWidget>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>

namespace {

namespace Layout = DiskMapListLayout;

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

// A row as screen readers meet it: one element, its texts read as one, its
// press opening the item and a named action selecting it.
class RowAccessible final : public QAccessibleWidget {
public:
    explicit RowAccessible(DiskMapListRow* row) : QAccessibleWidget(row, QAccessible::Button) {}

    QString text(QAccessible::Text kind) const override {
        switch (kind) {
        case QAccessible::Name:
            return row()->accessibleLabel();
        case QAccessible::Description:
            return row()->accessibleHint();
        default:
            return QAccessibleWidget::text(kind);
        }
    }
    // Worked out at each query, not fixed in the constructor, because a reused row can turn from
    // an item into the remainder and back.
    QAccessible::Role role() const override {
        return row()->acts() ? QAccessible::Button : QAccessible::StaticText;
    }
    // The row hides its child widgets from the accessibility tree; otherwise the name, size and
    // share could be met as separate elements. This and the two overrides below have to agree.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QStringList actionNames() const override {
        if (!row()->acts()) {
            return {};
        }
        return {QAccessibleActionInterface::pressAction(), selectName()};
    }
    // The select action's name is already the localized text, so it is returned as it is. The base
    // class handles the standard names.
    QString localizedActionName(const QString& name) const override {
        return name == selectName() ? name : QAccessibleWidget::localizedActionName(name);
    }
    void doAction(const QString& name) override {
        // Checked again here, since a tool may hold action names it fetched before the row was
        // refilled as the remainder.
        if (!row()->acts()) {
            return;
        }
        if (name == QAccessibleActionInterface::pressAction()) {
            row()->open();
        } else if (name == selectName()) {
            row()->select();
        }
    }

private:
    static QString selectName() { return qs(loc("diskMap.select")); }
    // The cast holds because the constructor accepts nothing but a DiskMapListRow.
    DiskMapListRow* row() const { return static_cast<DiskMapListRow*>(widget()); }
};

} // namespace

// Builds every child once, for item and remainder alike; later changes only show, hide or refill
// them. Until setContent() is called, the default content has an empty path, so the row looks and
// behaves as a remainder.
DiskMapListRow::DiskMapListRow(Handlers handlers, QWidget* parent)
    : QWidget(parent), handlers_(std::move(handlers)) {
    installAccessibleInterface<DiskMapListRow, RowAccessible>();
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedHeight(static_cast<int>(Layout::kRowHeight));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(static_cast<int>(Layout::kRowPadding), 0, static_cast<int>(Layout::kRowPadding),
                            0);
    row->setSpacing(static_cast<int>(Layout::kSpacing));

    icon_ = new DiskMapIcon({}, false, Layout::kIconSize);
    row->addWidget(icon_, 0, Qt::AlignVCenter);
    more_ = new SymbolImage(QStringLiteral("ellipsis"));
    // Lets presses on the symbol fall through to the row, which does the mouse handling. The badge
    // and the bar do the same, and the icon sets this for itself.
    more_->setAttribute(Qt::WA_TransparentForMouseEvents);
    more_->setPointSize(12);
    // As wide as the icon it replaces, so the remainder's name lines up with the names of the
    // other rows.
    more_->setFixedWidth(static_cast<int>(Layout::kIconSize));
    row->addWidget(more_, 0, Qt::AlignVCenter);
    name_ = new ElidedLine(TavrinTextStyle::body, Qt::ElideRight, Qt::AlignLeft);
    // Preferred lets a long name shrink below its hint and be elided. With no stretch of its own
    // it leaves spare width to the gap, which keeps the badge next to the name.
    name_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    row->addWidget(name_, 0, Qt::AlignVCenter);
    badge_ = new TavrinBadge(qs(loc("diskMap.badge.reviewable")), TavrinBadge::Kind::accent);
    badge_->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(badge_, 0, Qt::AlignVCenter);
    // The flexible space: at least its width, less the spacing on its sides.
    row->addSpacing(static_cast<int>(Layout::kMinimumGap - Layout::kSpacing));
    // Pushes the bar, size and share to the right edge. Their fixed widths then make them line up
    // as columns from row to row.
    row->addStretch(1);
    bar_ = new TavrinProgressBar(0, Layout::kBarHeight, false);
    bar_->setAttribute(Qt::WA_TransparentForMouseEvents);
    bar_->setFixedWidth(static_cast<int>(Layout::kBarWidth));
    row->addWidget(bar_, 0, Qt::AlignVCenter);
    size_ = new ElidedLine(TavrinTextStyle::metricOf(12, TavrinFontWeight::semibold), Qt::ElideRight,
                           Qt::AlignRight);
    size_->setFixedWidth(static_cast<int>(Layout::kSizeWidth));
    row->addWidget(size_, 0, Qt::AlignVCenter);
    share_ = new ElidedLine(TavrinTextStyle::metricOf(11, TavrinFontWeight::medium), Qt::ElideRight,
                            Qt::AlignRight);
    share_->setFixedWidth(static_cast<int>(Layout::kShareWidth));
    row->addWidget(share_, 0, Qt::AlignVCenter);

    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes changes) {
        if ((changes & ViewEnvironment::themeChanged) != 0) {
            applyTheme();
        }
    });
    apply();
}

DiskMapListRow::~DiskMapListRow() = default;

// The list refills all its rows at once, so this check saves most of the work: when only the
// selection moves from row 2 to row 5, those two differ in isSelected and the others return here.
void DiskMapListRow::setContent(Content content) {
    if (content == content_) {
        return;
    }
    content_ = std::move(content);
    apply();
}

void DiskMapListRow::apply() {
    const bool remainder = content_.isRemainder();
    // The remainder has no path to look up. The hidden icon keeps its last one until the row shows
    // an item again.
    if (!remainder) {
        icon_->setPath(content_.path, content_.isFolder);
    }
    icon_->setVisible(!remainder);
    more_->setVisible(remainder);
    name_->setText(qs(content_.name));
    badge_->setVisible(content_.reviewable);
    bar_->setValue(content_.barValue);
    size_->setText(qs(content_.sizeText));
    share_->setText(qs(content_.shareText));
    // Needed even when the theme is the same: the bar's colour depends on isSelected, and the
    // update() inside repaints the selection background.
    applyTheme();
}

QString DiskMapListRow::accessibleLabel() const {
    return qs(content_.accessibleLabel);
}

QString DiskMapListRow::accessibleHint() const {
    // Only folders get the hint; for a file or the remainder it is empty.
    return acts() && content_.isFolder ? qs(loc("diskMap.enterHint")) : QString();
}

// Reached from the press action of screen readers. A double click with the mouse goes through
// handlers_.doubleClick instead.
void DiskMapListRow::open() {
    if (acts() && handlers_.open) {
        handlers_.open();
    }
}

void DiskMapListRow::select() {
    if (acts() && handlers_.select) {
        handlers_.select();
    }
}

void DiskMapListRow::applyTheme() {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    more_->setColor(toQColor(theme.textTertiary()));
    name_->setColor(toQColor(theme.textPrimary()));
    size_->setColor(toQColor(theme.textPrimary()));
    share_->setColor(toQColor(theme.textTertiary()));
    bar_->setOverrideColor(toQColor(content_.isSelected ? theme.accent() : theme.textTertiary()));
    update();
}

// Paints only the selection's background, beneath the child widgets. An unselected row draws
// nothing and lets what is behind it show.
void DiskMapListRow::paintEvent(QPaintEvent*) {
    if (!content_.isSelected) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(ViewEnvironment::theme(this).accentSoft()));
    painter.drawPath(ControlPainting::roundedShape(QRectF(rect()), Layout::kCornerRadius));
}

void DiskMapListRow::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !acts()) {
        // The base class ignores the event, so other buttons, and clicks on the remainder, travel
        // on to the parent.
        QWidget::mousePressEvent(event);
        return;
    }
    event->accept();
    if (handlers_.press) {
        handlers_.press();
    }
}

void DiskMapListRow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !acts()) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    if (handlers_.release) {
        // The widget that took the press also gets the release, even when the pointer has left it.
        // The position is relative to the row, so letting go at y = -3 reports false.
        handlers_.release(rect().contains(event->position().toPoint()));
    }
}

// Qt sends this in place of the second press, so a double click arrives as press, release, double
// click, release.
void DiskMapListRow::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !acts()) {
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    event->accept();
    if (handlers_.doubleClick) {
        handlers_.doubleClick();
    }
}
