/*
 * Shows a notice as a pill inside a larger transparent widget whose margins leave room for the
 * shadow. layOut() is the shared measure: it takes a pill width and yields symbol size, text
 * height and frames, and the size hints, placeChildren() and paintEvent() all use it. Outer sizes
 * are pill sizes plus shadowMargins(), so each method converts between the two. Text and action
 * are child widgets; shadow, pill and symbol are painted here.
 */
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinToast.h"

#include "Shared/UIComponents/DesignSystem/Components/Views/CombinedAccessible.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAccessibility.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlPainting.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinButtonBase.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/SymbolImage.h"
#include "Shared/UIComponents/Views/TavrinFonts.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace ToastStyle = TavrinToastStyle;

namespace {

// The toast's action: its title in the accent text, with no bezel and no
// hover or pressed look.
class ToastActionButton final : public TavrinButtonBase {
    Q_OBJECT

public:
    // The plain style and immediate hover leave all drawing to paintFace(), which ignores the
    // hover state.
    ToastActionButton(const QString& title, Action action, QWidget* parent)
        : TavrinButtonBase(Style::plain, HoverMotion::immediate, parent) {
        setText(title);
        setAction(std::move(action));
    }

    // Uses the same font as paintFace() and rounds up, so the title fits the size asked for.
    QSize sizeHint() const override {
        const QFont font = tavrinFont(this, ToastStyle::actionStyle);
        return {static_cast<int>(std::ceil(QFontMetricsF(font).horizontalAdvance(text()))),
                static_cast<int>(std::ceil(QFontMetricsF(font).height()))};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintFace(QPainter& painter, const QRectF& bounds) override {
        painter.save();
        painter.setFont(tavrinFont(this, ToastStyle::actionStyle));
        painter.setPen(toQColor(ToastStyle::look(theme()).actionText));
        painter.drawText(bounds, Qt::AlignCenter | Qt::TextSingleLine, text());
        painter.restore();
    }
    QPainterPath faceShape(const QRectF& bounds) const override {
        QPainterPath path;
        path.addRect(bounds);
        return path;
    }
};

// Rounds up, but first takes off a tiny amount so that floating-point noise adds no pixel:
// 120.0000001 stays 120, while 120.2 becomes 121.
int pixels(double value) {
    return static_cast<int>(std::ceil(value - 1e-6));
}

} // namespace

TavrinToast::TavrinToast(const QString& text, Kind kind, std::optional<QString> actionTitle, Action action,
                         QWidget* parent)
    : QWidget(parent), text_(text), kind_(kind), actionTitle_(std::move(actionTitle)),
      textBlock_(new PlainTextBlock(text, ToastStyle::textStyle, {}, this)) {
    // One element for assistive tools: the notice and its action's title read
    // together, the action offered as the element's press.
    installAccessibleInterface<TavrinToast,
                               CombinedAccessible<TavrinToast, &TavrinToast::spokenLabel,
                                                  QAccessible::Notification, &TavrinToast::pressTarget>>();
    setAttribute(Qt::WA_TranslucentBackground);
    // Maximum lets the toast shrink below its hint but not grow past it, so in a layout a short
    // notice stays narrow. The height depends on the width because the text may wrap.
    QSizePolicy policy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    textBlock_->setLineLimit(ToastStyle::maximumLines);
    textBlock_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Both are tested before the action is moved from. Without a button, actionButton_ stays null,
    // which the other methods take as having no action.
    if (ToastStyle::showsAction(actionTitle_.has_value(), static_cast<bool>(action))) {
        actionButton_ = new ToastActionButton(*actionTitle_, std::move(action), this);
    }
    applyTheme();
    // The text scale changes the sizes as well as the colours, so the hint is announced and the
    // children are placed again even if the toast itself keeps its size.
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes) {
        applyTheme();
        updateGeometry();
        placeChildren();
        update();
    });
}

TavrinToast::~TavrinToast() = default;

void TavrinToast::applyTheme() {
    textBlock_->setColor(look().text);
}

TavrinToastIcon TavrinToast::icon() const {
    return ToastStyle::icon(ViewEnvironment::theme(this), kind_);
}

TavrinToastLook TavrinToast::look() const {
    return ToastStyle::look(ViewEnvironment::theme(this));
}

// The shadow is shifted downwards, so the top needs less room and the bottom more. With a blur of
// 12 and an offset of 4 the margins are 12 at the sides, 8 above and 16 below.
QMargins TavrinToast::shadowMargins() {
    const int blur = static_cast<int>(ToastStyle::shadowBlur);
    const int offset = static_cast<int>(ToastStyle::shadowOffsetY);
    return {blur, blur - offset, blur, blur + offset};
}

QRectF TavrinToast::pillRect() const {
    return QRectF(rect().marginsRemoved(shadowMargins()));
}

// Takes the width of the pill, not of the widget; callers subtract the shadow margins first. It
// changes nothing, so the size hints can try out widths freely.
TavrinToast::Laid TavrinToast::layOut(double pillWidth) const {
    Laid laid;
    laid.symbolSize = ToastStyle::symbolStyle.scaledSize(ViewEnvironment::textScale(this));
    std::optional<platform::Size> action;
    if (actionButton_ != nullptr) {
        const QSize hint = actionButton_->sizeHint();
        action = platform::Size{static_cast<double>(hint.width()), static_cast<double>(hint.height())};
    }
    // What the pill leaves for the text once the symbol and, if present, the action have their
    // share.
    const double room = ToastStyle::textWidth(pillWidth, laid.symbolSize,
                                              action ? std::optional(action->width) : std::nullopt);
    // The text takes its natural width or the available room, whichever is less. With room for
    // 240.7, a text 180 wide keeps 180 and the pill hugs it, while one 300 wide gets 240 and has
    // to wrap.
    const int textWidth = static_cast<int>(std::min<double>(textBlock_->naturalWidth(), std::floor(room)));
    laid.textHeight = textBlock_->heightForWidth(textWidth);
    laid.frames = ToastStyle::frames(laid.symbolSize, laid.symbolSize, textWidth, laid.textHeight, action);
    return laid;
}

QSize TavrinToast::sizeHint() const {
    // A width no text reaches in practice, so the text gets its natural width and the hint is that
    // of the unwrapped toast.
    const Laid laid = layOut(1e6);
    const QMargins margins = shadowMargins();
    return {pixels(laid.frames.width) + margins.left() + margins.right(),
            pixels(laid.frames.height) + margins.top() + margins.bottom()};
}

QSize TavrinToast::minimumSizeHint() const {
    const QMargins margins = shadowMargins();
    // Starts from a pill of no width, so the frames show what symbol, padding and action need by
    // themselves.
    const Laid laid = layOut(0);
    return {pixels(laid.frames.width) + margins.left() + margins.right(),
            pixels(laid.frames.height) + margins.top() + margins.bottom()};
}

int TavrinToast::heightForWidth(int width) const {
    const QMargins margins = shadowMargins();
    // The width given includes the shadow margins: with 12 at each side, a widget 324 wide holds a
    // pill of 300. The vertical margins are added back to the result.
    const Laid laid = layOut(width - margins.left() - margins.right());
    return pixels(laid.frames.height) + margins.top() + margins.bottom();
}

// Gives for example "Saved, Undo". The title is read only if the button exists, and the button was
// itself made from that title.
QString TavrinToast::spokenLabel() const {
    return actionButton_ != nullptr ? text_ + QStringLiteral(", ") + *actionTitle_ : text_;
}

// Null without an action, so the accessible element then has nothing to press.
QAbstractButton* TavrinToast::pressTarget() const {
    return actionButton_;
}

QStringList TavrinToast::shownLines() const {
    return textBlock_->lines(static_cast<int>(layOut(pillRect().width()).frames.textWidth));
}

void TavrinToast::placeChildren() {
    const QRectF pill = pillRect();
    const Laid laid = layOut(pill.width());
    // Text and action are each centred on the pill and not on the widget, whose middle lies
    // elsewhere because the shadow margins differ above and below. With the centre at 40, a text
    // 34 high starts at 23.
    const double centreY = pill.center().y();
    textBlock_->setGeometry(static_cast<int>(std::lround(pill.left() + laid.frames.textX)),
                            static_cast<int>(std::lround(centreY - laid.textHeight / 2)),
                            static_cast<int>(laid.frames.textWidth), static_cast<int>(laid.textHeight));
    if (actionButton_ != nullptr) {
        const QSize hint = actionButton_->sizeHint();
        actionButton_->setGeometry(static_cast<int>(std::lround(pill.left() + laid.frames.actionX)),
                                   static_cast<int>(std::lround(centreY - hint.height() / 2.0)), hint.width(),
                                   hint.height());
    }
}

void TavrinToast::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeChildren();
}

bool TavrinToast::event(QEvent* event) {
    // The text's font follows the text scale on its own: lay out again.
    if (event->type() == QEvent::LayoutRequest) {
        // No layout object manages the children, so the toast has to renew its own hint and their
        // places.
        updateGeometry();
        placeChildren();
    }
    return QWidget::event(event);
}

void TavrinToast::paintEvent(QPaintEvent*) {
    const TavrinToastLook colors = look();
    const TavrinToastIcon symbol = icon();
    const QRectF pill = pillRect();
    const Laid laid = layOut(pill.width());
    // The pill hugs its content; a wider widget leaves room at the right.
    const QRectF capsule(pill.left(), pill.top(), std::min(pill.width(), laid.frames.width), pill.height());
    // Half the height turns the ends into full half circles, also when a second line makes the
    // pill taller.
    const double radius = capsule.height() / 2;

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Painted before the fill, which then covers the part under the pill; what spreads outside
    // falls into the shadow margins.
    ControlPainting::softShadow(painter, capsule, radius, toQColor(colors.shadow), ToastStyle::shadowBlur,
                                ToastStyle::shadowOffsetY);
    ControlPainting::fillOutlined(painter, capsule, radius, toQColor(colors.fill), ToastStyle::outlineWidth,
                                  toQColor(colors.outline));

    const double centreY = capsule.center().y();
    // The symbol's square begins at the style's padding and is centred on the same line as the
    // text and action in placeChildren(). Its side is the scaled size that layOut() reserved for
    // it.
    SymbolImage::paint(painter,
                       QRectF(capsule.left() + ToastStyle::horizontalPadding, centreY - laid.symbolSize / 2,
                              laid.symbolSize, laid.symbolSize),
                       symbol.name, toQColor(symbol.color));
}

#include "TavrinToast.moc"
