/*
 * Draws the closed picker and runs its pop-up menu, while a subclass supplies titles, checks and
 * the write through pure virtual calls. A click or the accessible show-menu action reaches
 * openMenu, which builds a fresh menu from those calls; a triggered item goes through choose and
 * then selectionChanged, which refreshes size, pixels and assistive tools. Painting and size hints
 * use the same title font, chevron size and model metrics, so they have to change together. Theme
 * and text scale are looked up on use, so an environment change needs only a new layout pass and a
 * repaint.
 */
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinMenuPickerView.h"

#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAccessibility.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlPainting.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/SymbolImage.h"
#include "Shared/UIComponents/Views/TavrinFonts.h"

#include <QAccessibleWidget>
#include <QFontMetricsF>
#include <QMenu>
#include <QPainter>
#include <cmath>

namespace Model = TavrinMenuPickerModel;

namespace {

// The width a text takes on one line, in whole points.
double oneLineWidth(const QString& text, const QFont& font) {
    // Rounds up, so 41.2 becomes 42 and an ideal width built on it does not fall a fraction short
    // of the title.
    return std::ceil(QFontMetricsF(font).horizontalAdvance(text));
}

// Named by its label, valued by the current choice's title.
class MenuPickerAccessible final : public QAccessibleWidget {
public:
    explicit MenuPickerAccessible(TavrinMenuPickerView* picker)
        : QAccessibleWidget(picker, QAccessible::ComboBox) {}

    QString text(QAccessible::Text kind) const override {
        switch (kind) {
        case QAccessible::Name:
            return picker()->label();
        case QAccessible::Value:
            return picker()->selectedTitle();
        default:
            return QAccessibleWidget::text(kind);
        }
    }
    QStringList actionNames() const override { return {QAccessibleActionInterface::showMenuAction()}; }
    void doAction(const QString& name) override {
        // This path bypasses the button's own click handling, so the disabled state has to be
        // checked here.
        if (name == QAccessibleActionInterface::showMenuAction() && picker()->isEnabled()) {
            picker()->openMenu();
        }
    }

private:
    // The cast holds because the constructor accepts only a TavrinMenuPickerView.
    TavrinMenuPickerView* picker() const { return static_cast<TavrinMenuPickerView*>(widget()); }
};

} // namespace

TavrinMenuPickerView::TavrinMenuPickerView(const QString& label, QWidget* parent)
    : ControlButton(parent), label_(label) {
    installAccessibleInterface<TavrinMenuPickerView, MenuPickerAccessible>();
    setAttribute(Qt::WA_TranslucentBackground);
    // Tab reaches the picker, but a mouse click does not move the focus to it.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(static_cast<int>(Model::height));
    connect(this, &QAbstractButton::clicked, this, &TavrinMenuPickerView::openMenu);
    // The kind of change is ignored: a new text scale alters the size hints and a new theme the
    // colours, so both are refreshed.
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes) {
        updateGeometry();
        update();
    });
}

TavrinMenuPickerView::~TavrinMenuPickerView() = default;

QString TavrinMenuPickerView::selectedTitle() const {
    return QString::fromStdString(currentTitle());
}

TavrinMenuPickerLook TavrinMenuPickerView::look() const {
    return Model::look(ViewEnvironment::theme(this));
}

QFont TavrinMenuPickerView::titleFont() const {
    return tavrinFont(this, Model::titleStyle);
}

double TavrinMenuPickerView::chevronSize() const {
    return Model::chevronStyle.scaledSize(ViewEnvironment::textScale(this));
}

QString TavrinMenuPickerView::shownTitle() const {
    const double room = Model::titleWidth(width(), chevronSize());
    // The half point of slack absorbs rounding: with room for 80, a title measuring 80.3 is still
    // shown whole.
    return QFontMetricsF(titleFont()).elidedText(selectedTitle(), Qt::ElideRight, room + 0.5);
}

QSize TavrinMenuPickerView::sizeHint() const {
    const double width = Model::idealWidth(oneLineWidth(selectedTitle(), titleFont()), chevronSize());
    return {static_cast<int>(std::ceil(width)), static_cast<int>(Model::height)};
}

QSize TavrinMenuPickerView::minimumSizeHint() const {
    // A title width of zero lets a layout squeeze the picker until the title is elided away, while
    // the chevron keeps its place.
    return {static_cast<int>(std::ceil(Model::idealWidth(0, chevronSize()))),
            static_cast<int>(Model::height)};
}

void TavrinMenuPickerView::selectionChanged() {
    // The size hint depends on the title, so a new choice can change the layout as well as the
    // pixels.
    updateGeometry();
    update();
    QAccessibleValueChangeEvent event(this, selectedTitle());
    QAccessible::updateAccessibility(&event);
}

void TavrinMenuPickerView::openMenu() {
    // A menu that has closed lingers until the loop deletes it; only an
    // open one stands in the way of a new one.
    if (menu_ != nullptr && menu_->isVisible()) {
        return;
    }
    // As a child of the picker, the menu is destroyed with it even if it is still open.
    auto* menu = new QMenu(this);
    menu->setPalette(paletteFor(ViewEnvironment::theme(this)));
    // Both lists are read once per opening; a selection changed elsewhere while the menu is open
    // does not move its check marks.
    const std::vector<std::string> titles = optionTitles();
    const std::vector<bool> checked = checkedOptions();
    for (std::size_t index = 0; index < titles.size(); ++index) {
        QAction* item = menu->addAction(QString::fromStdString(Model::menuItemText(titles[index])));
        item->setCheckable(true);
        // Guards against a shorter list of flags: with three titles and two flags, the third item
        // is simply unchecked.
        item->setChecked(index < checked.size() && checked[index]);
        connect(item, &QAction::triggered, this, [this, index] {
            // The caller's setter may take this picker away.
            const QPointer<TavrinMenuPickerView> alive(this);
            choose(index);
            // selectionChanged touches members, so it may run only if the picker outlived choose.
            if (alive) {
                selectionChanged();
            }
        });
    }
    // Deletion waits for the event loop because the menu is still in the middle of hiding, and a
    // chosen item may still have to deliver its triggered signal.
    connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    menu->setMinimumWidth(width());
    menu_ = menu;
    // popup returns at once, unlike exec, so the choice arrives later through the items'
    // connections. The point is the picker's bottom-left corner.
    menu->popup(mapToGlobal(QPoint(0, height())));
}

bool TavrinMenuPickerView::hitButton(const QPoint& pos) const {
    // Clicks in the cut-off corners miss, so the clickable area matches the drawn shape.
    return ControlPainting::roundedShape(QRectF(rect()), Model::cornerRadius).contains(QPointF(pos));
}

void TavrinMenuPickerView::paintEvent(QPaintEvent*) {
    const TavrinMenuPickerLook colors = look();
    const QRectF bounds(rect());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    ControlPainting::fillOutlined(painter, bounds, Model::cornerRadius, toQColor(colors.fill),
                                  Model::outlineWidth, toQColor(colors.outline));

    const double chevron = chevronSize();
    const double room = Model::titleWidth(bounds.width(), chevron);
    painter.setFont(titleFont());
    painter.setPen(toQColor(colors.title));
    // The rectangle is a point wider than the room because shownTitle may return text up to half a
    // point over it, which would otherwise be clipped.
    painter.drawText(QRectF(Model::horizontalPadding, 0, room + 1, bounds.height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shownTitle());
    // Set against the trailing padding and centred vertically: a chevron of 10 in a height of 30
    // starts about 10 from the top.
    SymbolImage::paint(painter,
                       QRectF(bounds.right() - Model::horizontalPadding - chevron,
                              bounds.center().y() - chevron / 2, chevron, chevron),
                       Model::chevronSymbol, toQColor(colors.chevron));
    if (hasKeyboardFocus()) {
        ControlPainting::focusRing(painter, bounds, Model::cornerRadius, ViewEnvironment::theme(this));
    }
}
