/*
 * Lays out a one-line toolbar by hand and keeps it in step with the counts it is given.
 * setInputs() stores new counts, rebuilds the quick-action buttons when their set may differ, and
 * then refresh() rewrites the texts, the badge and the trailing button from the rules. The quick
 * actions exist twice, as a titled row and an icon row, and place() measures the titled line
 * against the width to choose which row shows. Both rebuildQuickActions() and refresh() end in
 * place(), so every child must exist before either first runs.
 */
#include "Features/Tray/FileShelf/Views/ShelfToolbarHeaderView.h"

#include "Core/Localization/Loc.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinBadge.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinCheckbox.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIconButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSecondaryButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinTextButton.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/PlainText.h"
#include "Shared/UIComponents/Views/TavrinFonts.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <cmath>

namespace Rules = ShelfToolbarRules;

namespace {

QString qText(const std::string& text) {
    return QString::fromStdString(text);
}

// Rounds to the nearest integer, halves away from zero: 25.5 becomes 26, where a plain cast would
// give 25.
int points(double value) {
    return static_cast<int>(std::lround(value));
}

// The check box with its text: a release anywhere over the pair toggles, as
// the check box itself does.
class SelectAllArea final : public QWidget {
    Q_OBJECT

public:
    SelectAllArea(std::function<void()> action, QWidget* parent)
        : QWidget(parent), action_(std::move(action)) {
        setObjectName(QStringLiteral("shelfSelectAll"));
        setCursor(Qt::ArrowCursor);
    }
    void setAction(std::function<void()> action) { action_ = std::move(action); }

protected:
    // An accepted press makes this widget the mouse grabber, so the release arrives here even if
    // the pointer has left. Other buttons are ignored and pass on to the toolbar.
    void mousePressEvent(QMouseEvent* event) override {
        event->setAccepted(event->button() == Qt::LeftButton);
    }
    // Because of the grab a release outside is delivered too, hence the position test: moving off
    // the pair before letting go cancels the toggle.
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && action_) {
            action_();
        }
    }

private:
    std::function<void()> action_;
};

} // namespace

// The order counts: the badge and the trailing button are built before rebuildQuickActions(),
// since that call ends in place(), which measures both. refresh() then supplies the texts left
// empty here and places the line again with its real widths.
ShelfToolbarHeaderView::ShelfToolbarHeaderView(const Inputs& inputs, Actions actions, QWidget* parent)
    : QWidget(parent), inputs_(inputs), actions_(std::move(actions)) {
    setObjectName(QStringLiteral("shelfToolbarHeader"));
    setFixedHeight(points(Rules::height));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    selectAll_ = new SelectAllArea(actions_.onToggleSelectAll, this);
    auto* pair = new QHBoxLayout(selectAll_);
    pair->setContentsMargins(0, 0, 0, 0);
    pair->setSpacing(points(Rules::labelSpacing));
    checkbox_ =
        new TavrinCheckbox(TavrinCheckboxMark::off, false, {}, actions_.onToggleSelectAll, selectAll_);
    pair->addWidget(checkbox_, 0, Qt::AlignVCenter);
    selectionLabel_ = new QLabel(selectAll_);
    selectionLabel_->setTextFormat(Qt::PlainText);
    selectionLabel_->setWordWrap(false);
    // Clicks on the text belong to the area around it.
    selectionLabel_->setAttribute(Qt::WA_TransparentForMouseEvents);
    pair->addWidget(selectionLabel_, 0, Qt::AlignVCenter);

    // Loops over the addresses of the two members so that each can be assigned here; place() later
    // shows at most one of these rows.
    for (QWidget** host : {&titled_, &iconOnly_}) {
        *host = new QWidget(this);
        auto* row = new QHBoxLayout(*host);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(points(Rules::quickActionSpacing));
    }
    badge_ = new TavrinBadge({}, TavrinBadge::Kind::neutral, std::nullopt, this);
    trailing_ = new TavrinTextButton({}, false, {}, this);

    // refresh() reads the theme and the text scale afresh, so whatever changed is handled alike,
    // without remaking the quick-action buttons.
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes) { refresh(); });
    rebuildQuickActions();
    refresh();
}

ShelfToolbarHeaderView::~ShelfToolbarHeaderView() = default;

void ShelfToolbarHeaderView::setInputs(const Inputs& inputs) {
    // Compares with the old inputs, so it has to run before the assignment below. An equal number
    // of actions and an equal previewable count mean the present buttons stay, which keeps a
    // button under the pointer from being swapped at each update.
    const bool sameActions = Rules::quickActions(inputs).size() == Rules::quickActions(inputs_).size() &&
                             inputs.previewableCount == inputs_.previewableCount;
    inputs_ = inputs;
    if (!sameActions) {
        rebuildQuickActions();
    }
    refresh();
}

// The quick-action buttons and the trailing button both get their function here, as a copy. A
// value outside the enumerators yields an empty function.
ShelfToolbarHeaderView::Action ShelfToolbarHeaderView::actionFor(Rules::Action action) const {
    switch (action) {
    case Rules::Action::toggleSelectAll:
        return actions_.onToggleSelectAll;
    case Rules::Action::quickLook:
        return actions_.onTriggerQuickLook;
    case Rules::Action::copySelected:
        return actions_.onCopySelected;
    case Rules::Action::airDropSelected:
        return actions_.onAirDropSelected;
    case Rules::Action::removeSelected:
        return actions_.onRemoveSelected;
    case Rules::Action::deselectAll:
        return actions_.onDeselectAll;
    case Rules::Action::clearAll:
        return actions_.onClearAll;
    }
    return {};
}

// Works from inputs_, so callers store new inputs first. Each action adds one button to either
// row, which keeps titledButtons_ and iconButtons_ equal in length and order.
void ShelfToolbarHeaderView::rebuildQuickActions() {
    for (auto* buttons : {&titledButtons_, &iconButtons_}) {
        for (auto* button : *buttons) {
            // A button may be the one being clicked: it goes once the click is over.
            button->hide();
            button->deleteLater();
        }
        buttons->clear();
    }
    const double size = Rules::buttonSize;
    for (const auto& quick : Rules::quickActions(inputs_)) {
        const QString title = qText(quick.title);
        const QString symbol = qText(quick.symbol);
        const Action action = actionFor(quick.action);
        for (const bool withTitles : {true, false}) {
            TavrinButtonBase* button = nullptr;
            QWidget* host = withTitles ? titled_ : iconOnly_;
            // An action marked as icon only gets an icon button in the titled row as well, so that
            // row can mix both kinds.
            if (withTitles && !quick.alwaysIconOnly) {
                button =
                    new TavrinSecondaryButton(title, symbol, quick.isDestructive, false, size, action, host);
            } else {
                button = new TavrinIconButton(symbol, title, false, quick.isDestructive, size, std::nullopt,
                                              action, host);
            }
            // The icon button's own tooltip is its label; remove keeps none.
            button->setToolTip(quick.toolTip ? plainToolTip(qText(*quick.toolTip)) : QString());
            button->setAccessibleName(title);
            host->layout()->addWidget(button);
            // Shown now, not when the loop next runs: the host's width, taken
            // from its layout below, counts only buttons that are not hidden,
            // and nothing would place it again until the next resize.
            button->show();
            (withTitles ? titledButtons_ : iconButtons_).push_back(button);
        }
    }
    place();
}

// Updates everything except the quick-action buttons, which take their titles only in
// rebuildQuickActions(). The new texts can change the widths, so it ends by placing the line
// again.
void ShelfToolbarHeaderView::refresh() {
    const auto theme = ViewEnvironment::theme(this);
    checkbox_->setState(Rules::checkboxMark(inputs_));
    checkbox_->setLabel(loc("shelf.selectAll"));
    selectionLabel_->setText(qText(Rules::selectionText(inputs_)));
    selectionLabel_->setFont(TavrinFont::font(TavrinTextStyle::bodyStrong, ViewEnvironment::textScale(this)));
    QPalette palette = selectionLabel_->palette();
    palette.setColor(QPalette::WindowText, toQColor(theme.textPrimary()));
    selectionLabel_->setPalette(palette);

    const auto badge = Rules::capacityBadge(inputs_);
    badge_->setText(qText(badge.text));
    badge_->setKind(badge.kind);
    badge_->setSystemImage(badge.symbol ? std::optional(qText(*badge.symbol)) : std::nullopt);
    badge_->setToolTip(plainToolTip(qText(badge.toolTip)));

    const auto trailing = Rules::trailingButton(inputs_);
    // Title, look and action change together: an action left over from the previous state would
    // run under the new title.
    trailing_->setTitle(qText(trailing.title));
    trailing_->setDestructive(trailing.isDestructive);
    trailing_->setAction(actionFor(trailing.action));
    place();
}

// The list is a copy, but its pointers should not be kept past the next rebuildQuickActions(),
// which schedules the buttons for deletion.
std::vector<TavrinButtonBase*> ShelfToolbarHeaderView::quickActionButtons() const {
    return showsTitles_ ? titledButtons_ : iconButtons_;
}

// Adds up what the line needs with one kind of row, one gap before each piece after the first.
// With gaps of 8, a select-all area of 90, a row of 200, a least space of 10, a badge of 60 and a
// trailing button of 70 that is 90 + 208 + 18 + 68 + 78 = 462. Without quick actions the row and
// its gap drop out, leaving 254.
int ShelfToolbarHeaderView::lineWidth(bool withTitles) const {
    const int spacing = points(Rules::itemSpacing);
    int width = selectAll_->sizeHint().width();
    const auto& buttons = withTitles ? titledButtons_ : iconButtons_;
    if (!buttons.empty()) {
        width += spacing + (withTitles ? titled_ : iconOnly_)->sizeHint().width();
    }
    width += spacing + points(Rules::minimumFlexibleSpace);
    width += spacing + badge_->sizeHint().width();
    width += spacing + trailing_->sizeHint().width();
    return width;
}

QSize ShelfToolbarHeaderView::sizeHint() const {
    return {lineWidth(true), points(Rules::height)};
}

// The icon line is the minimum, so a parent layout can go below the titled width and let place()
// fall back to icons.
QSize ShelfToolbarHeaderView::minimumSizeHint() const {
    return {lineWidth(false), points(Rules::height)};
}

void ShelfToolbarHeaderView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

// Quick-action titles and tooltips are fixed when the buttons are made, so a new language needs
// the rebuild as well as refresh().
void ShelfToolbarHeaderView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        rebuildQuickActions();
        refresh();
    }
}

void ShelfToolbarHeaderView::place() {
    // An exact fit still shows titles: a titled line of 462 keeps them at a width of 462 and loses
    // them at 461.
    showsTitles_ = lineWidth(true) <= width();
    const int height = this->height();
    const int spacing = points(Rules::itemSpacing);
    // Gives the widget its preferred size, centred vertically, and returns its right edge, from
    // which the next piece is placed.
    const auto centred = [height](QWidget* widget, int x) {
        const QSize size = widget->sizeHint();
        widget->setGeometry(x, (height - size.height()) / 2, size.width(), size.height());
        return x + size.width();
    };
    int x = centred(selectAll_, 0);
    QWidget* shown = showsTitles_ ? titled_ : iconOnly_;
    QWidget* hidden = showsTitles_ ? iconOnly_ : titled_;
    hidden->hide();
    const bool hasQuickActions = !(showsTitles_ ? titledButtons_ : iconButtons_).empty();
    // An empty row stays hidden; otherwise it would keep its place beside the select-all area with
    // nothing in it.
    shown->setVisible(hasQuickActions);
    if (hasQuickActions) {
        centred(shown, x + spacing);
    }
    // The trailing pieces keep to the right edge; the space before them gives way.
    const QSize trailing = trailing_->sizeHint();
    // Clamped at 0, so in a toolbar narrower than the button its left part stays visible and the
    // right part is cut.
    const int trailingX = std::max(width() - trailing.width(), 0);
    trailing_->setGeometry(trailingX, (height - trailing.height()) / 2, trailing.width(), trailing.height());
    const QSize badge = badge_->sizeHint();
    badge_->setGeometry(trailingX - spacing - badge.width(), (height - badge.height()) / 2, badge.width(),
                        badge.height());
}

#include "ShelfToolbarHeaderView.moc"
