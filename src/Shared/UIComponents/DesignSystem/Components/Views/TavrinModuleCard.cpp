/*
 * Lays out and paints a module tile by hand, without a QLayout. The header function computes the
 * row's measurements, and both the size hints and place use it, so the space asked for agrees with
 * the space used. Colours flow from the theme through applyEnvironment into the child widgets,
 * while the card's fill and glow are picked in paintEvent. Whatever can change a measurement, such
 * as a status, the environment or a child's layout request, must call updateGeometry for the
 * parent and then place for the children, since the card's own size may stay the same and bring no
 * resize event.
 */
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinModuleCard.h"

#include "Shared/UIComponents/DesignSystem/Components/TavrinModuleCardStyle.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/CombinedAccessible.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAccessibility.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlPainting.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/OutlineOverlay.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIconButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinModuleIcon.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"

#include <QEvent>
#include <QPainter>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

namespace {

// Widget geometry is in whole points, so the style's measures are cut to integers once, here.
constexpr int kSpacing = static_cast<int>(TavrinModuleCardStyle::spacing);
constexpr int kIcon = static_cast<int>(TavrinModuleCardStyle::iconSize);
constexpr int kTitleSpacing = static_cast<int>(TavrinModuleCardStyle::titleSpacing);
constexpr int kMinimumSpacer = static_cast<int>(TavrinModuleCardStyle::minimumSpacer);

// "Backup" with the status "Running" is spoken as "Backup, Running"; without a status the title
// stands alone.
QString columnName(const QString& title, const std::optional<QString>& status) {
    return status ? title + QStringLiteral(", ") + *status : title;
}

// The title over the status: one element for assistive tools, which read
// both lines together and never each line on its own.
class TitleColumn final : public QWidget {
    Q_OBJECT

public:
    explicit TitleColumn(QWidget* parent) : QWidget(parent) {
        installAccessibleInterface<TitleColumn, CombinedAccessible<TitleColumn, &TitleColumn::spokenLabel,
                                                                   QAccessible::StaticText>>();
        setAttribute(Qt::WA_TranslucentBackground);
    }

    QString spokenLabel() const { return label_; }
    void setSpokenLabel(const QString& label) {
        label_ = label;
        // The label is not taken from a text widget, so assistive tools learn of a new name only
        // through this event.
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }

private:
    QString label_;
};

} // namespace

// Members are initialized in declaration order, and this list relies on it: options_ is filled
// before the icon reads isLive from it, and column_ exists before title_ becomes its child.
TavrinModuleCard::TavrinModuleCard(const QString& systemImage, const QString& title, Options options,
                                   QWidget* content, QWidget* parent)
    : QWidget(parent), options_(std::move(options)),
      icon_(new TavrinModuleIcon(systemImage, options_.isLive, TavrinModuleCardStyle::iconSize, this)),
      column_(new TitleColumn(this)),
      title_(new PlainTextBlock(title, TavrinModuleCardStyle::titleStyle, {}, column_)), status_(nullptr),
      openButton_(nullptr), content_(content), outline_(nullptr) {
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    title_->setLineLimit(1);
    if (options_.status) {
        status_ = new PlainTextBlock(*options_.status, TavrinModuleCardStyle::statusStyle, {}, column_);
        status_->setLineLimit(1);
    }
    // column_ is declared as a plain QWidget because TitleColumn is local to this file; the cast
    // holds since nothing else is assigned to it.
    static_cast<TitleColumn*>(column_)->setSpokenLabel(columnName(title, options_.status));
    if (options_.onOpen) {
        // Without a label of its own, the button's text is derived from the title by the style.
        const std::string label = TavrinModuleCardStyle::openLabel(
            options_.openLabel ? std::optional(options_.openLabel->toStdString()) : std::nullopt,
            title.toStdString());
        openButton_ = new TavrinIconButton(QStringLiteral("chevron.right"), QString::fromStdString(label),
                                           false, false, std::nullopt, std::nullopt, options_.onOpen, this);
    }
    if (content_ != nullptr) {
        content_->setParent(this);
        // setParent hides a widget, so the content has to be shown again explicitly.
        content_->show();
    }
    // Created after the other direct children, so it is stacked above them and the content cannot
    // cover the border. A status added later goes into the column and leaves this order alone.
    outline_ = new OutlineOverlay(this);
    // Needs outline_ to exist. Placement is left to the first resize event.
    applyEnvironment();
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes) {
        applyEnvironment();
        updateGeometry();
        place();
    });
}

TavrinModuleCard::~TavrinModuleCard() = default;

QString TavrinModuleCard::title() const {
    return title_->text();
}

std::optional<QString> TavrinModuleCard::status() const {
    if (status_ == nullptr) {
        return std::nullopt;
    }
    return status_->text();
}

// Creates, reuses or deletes the status label so that status_ is null exactly when there is no
// status; the layout code tests the pointer, not the option.
void TavrinModuleCard::setStatus(const std::optional<QString>& status) {
    if (status == options_.status && status.has_value() == (status_ != nullptr)) {
        // A tile told the same status with every reading changes nothing.
        return;
    }
    if (status && status_ == nullptr) {
        status_ = new PlainTextBlock(*status, TavrinModuleCardStyle::statusStyle, {}, column_);
        status_->setLineLimit(1);
        // A child added to a parent that is already visible stays hidden until it is shown.
        status_->show();
    } else if (status) {
        status_->setText(*status);
    } else if (status_ != nullptr) {
        delete status_;
        // Must be cleared before applyEnvironment and place run below, as both follow any non-null
        // pointer.
        status_ = nullptr;
    }
    options_.status = status;
    static_cast<TitleColumn*>(column_)->setSpokenLabel(columnName(title(), status));
    // A label just created has no theme colour yet, and its presence changes the row's height.
    applyEnvironment();
    updateGeometry();
    place();
}

bool TavrinModuleCard::isLive() const {
    return icon_->isLive();
}

void TavrinModuleCard::setLive(bool isLive) {
    options_.isLive = isLive;
    icon_->setLive(isLive);
}

void TavrinModuleCard::setGlow(std::optional<TavrinRGB> glow) {
    options_.glow = glow;
    // The glow is only painted and takes no room, so no layout is needed.
    update();
}

double TavrinModuleCard::padding() const {
    return TavrinModuleCardStyle::padding(options_.isHero);
}

void TavrinModuleCard::applyEnvironment() {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    title_->setColor(TavrinModuleCardStyle::titleColor(theme));
    if (status_ != nullptr) {
        status_->setColor(TavrinModuleCardStyle::statusColor(theme));
    }
    outline_->setOutline(TavrinModuleCardStyle::radius, TavrinModuleCardStyle::borderWidth,
                         toQColor(TavrinModuleCardStyle::border(theme)));
    // The fill depends on the theme too, but is looked up while painting, so a repaint is enough
    // for it.
    update();
}

// Sums all that keeps its width in the header row; the title column alone gives way when the card
// narrows.
int TavrinModuleCard::headerFixedWidth() const {
    // Icon, gap, (column), gap, spacer, and the button with its gap.
    int width = kIcon + kSpacing + kSpacing + kMinimumSpacer;
    if (openButton_ != nullptr) {
        width += kSpacing + openButton_->sizeHint().width();
    }
    return width;
}

TavrinModuleCard::Header TavrinModuleCard::header(int width) const {
    Header result;
    const int natural = std::max(title_->naturalWidth(), status_ != nullptr ? status_->naturalWidth() : 0);
    // The column takes what is left, up to its natural width: with 80 fixed and 120 natural, a row
    // of 150 gives 70, a row of 300 gives 120 and a row of 60 gives 0.
    result.columnWidth = std::clamp(width - headerFixedWidth(), 0, natural);
    // Asks for the height at a width of at least 1, so that a column squeezed to nothing still
    // yields a line height.
    result.columnHeight = title_->heightForWidth(std::max(result.columnWidth, 1));
    if (status_ != nullptr) {
        result.columnHeight += kTitleSpacing + status_->heightForWidth(std::max(result.columnWidth, 1));
    }
    result.height = std::max(kIcon, result.columnHeight);
    if (openButton_ != nullptr) {
        result.height = std::max(result.height, openButton_->sizeHint().height());
    }
    return result;
}

QSize TavrinModuleCard::sizeHint() const {
    const int pad = static_cast<int>(padding());
    const int natural = std::max(title_->naturalWidth(), status_ != nullptr ? status_->naturalWidth() : 0);
    int width = headerFixedWidth() + natural;
    // At this width the column gets exactly its natural width, so the height is that of
    // unshortened text.
    int height = header(width).height;
    // isHidden is true only for content hidden explicitly; isVisible would also leave it out while
    // the card itself is not yet shown.
    if (content_ != nullptr && !content_->isHidden()) {
        const QSize inner = content_->sizeHint();
        width = std::max(width, inner.width());
        height += kSpacing + inner.height();
    }
    return {width + 2 * pad, height + 2 * pad};
}

QSize TavrinModuleCard::minimumSizeHint() const {
    const int pad = static_cast<int>(padding());
    // The column counts as zero wide here, so the text never stops the card from shrinking.
    int width = headerFixedWidth();
    int height = header(width).height;
    if (content_ != nullptr && !content_->isHidden()) {
        const QSize inner = content_->minimumSizeHint();
        width = std::max(width, inner.width());
        // A plain widget without a layout reports -1 as its minimum height, which must not eat
        // into the gap.
        height += kSpacing + std::max(inner.height(), 0);
    }
    return {width + 2 * pad, height + 2 * pad};
}

void TavrinModuleCard::place() {
    const int pad = static_cast<int>(padding());
    const int inner = std::max(width() - 2 * pad, 0);
    const Header row = header(inner);
    // Icon, column and button share this centre line: with a padding of 16 and a row 44 high it
    // lies at 38, so a 32-point icon starts at 22.
    const int centre = pad + row.height / 2;
    icon_->move(pad, centre - kIcon / 2);
    const int columnX = pad + kIcon + kSpacing;
    column_->setGeometry(columnX, centre - row.columnHeight / 2, row.columnWidth, row.columnHeight);
    const int titleHeight = title_->heightForWidth(std::max(row.columnWidth, 1));
    title_->setGeometry(0, 0, row.columnWidth, titleHeight);
    if (status_ != nullptr) {
        // The status gets the rest of the column height, which header built from the same title
        // height and gap.
        status_->setGeometry(0, titleHeight + kTitleSpacing, row.columnWidth,
                             row.columnHeight - titleHeight - kTitleSpacing);
    }
    if (openButton_ != nullptr) {
        const QSize button = openButton_->sizeHint();
        openButton_->setGeometry(pad + inner - button.width(), centre - button.height() / 2, button.width(),
                                 button.height());
    }
    if (content_ != nullptr) {
        const int top = pad + row.height + kSpacing;
        // Takes the height down to the bottom padding: in a card 200 high with a padding of 16 and
        // a top of 72, that is 112. A card too short gives 0, not a negative height.
        content_->setGeometry(pad, top, inner, std::max(height() - pad - top, 0));
    }
    outline_->cover();
}

void TavrinModuleCard::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

bool TavrinModuleCard::event(QEvent* event) {
    // Qt posts this when a child's size hint changes. With no QLayout to answer it, the card
    // passes the change on to its own parent and places its children again.
    if (event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        place();
    }
    return QWidget::event(event);
}

void TavrinModuleCard::paintEvent(QPaintEvent*) {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath shape = ControlPainting::roundedShape(QRectF(rect()), TavrinModuleCardStyle::radius);
    // No pen, because the border belongs to the overlay above the content.
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(TavrinModuleCardStyle::fill(theme)));
    painter.drawPath(shape);
    if (options_.glow) {
        // From the top-leading corner, fading out 360 points away; only this
        // layer keeps to the card's shape.
        const TavrinRGB start = TavrinModuleCardStyle::glowStart(*options_.glow, theme.appearance);
        QRadialGradient wash(QPointF(0, 0), TavrinModuleCardStyle::glowRadius);
        wash.setColorAt(0, toQColor(start));
        // The end stop is the same colour at zero alpha, so only the opacity fades; beyond the
        // radius the gradient continues with this clear stop.
        wash.setColorAt(1, toQColor(start.withAlpha(0)));
        painter.setBrush(wash);
        painter.drawPath(shape);
    }
}

#include "TavrinModuleCard.moc"
