/*
 * Shows a small sample of what a connection puts on screen, either a notice or a pill, on a
 * rounded card. The constructor does nearly all the work: it gets the sample for the connection
 * and width, builds the matching content, wraps it in mock_ and makes that inert. Afterwards
 * setLive only changes the opacity of mock_, and a theme change only repaints the card behind it.
 */
#include "Features/MainWindow/Views/Connections/HubConnectionPreview.h"

#include "Features/MainWindow/Connections/HubConnectionMock.h"
#include "Features/Zodiz/Notices/Views/ZodizNoticeButton.h"
#include "Features/Zodiz/Notices/Views/ZodizNoticeView.h"
#include "Features/Zodiz/Notices/ZodizNoticeCenter.h"
#include "Platform/Identifiers.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlPainting.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIntroZodiz.h"
#include "Shared/UIComponents/DesignSystem/TavrinThemeResolver.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/SymbolImage.h"

#include <QHBoxLayout>
#include <QPainter>

namespace {

constexpr double dimmedOpacity = 0.45;
constexpr TavrinTextStyle clockStyle{12.5, TavrinFontWeight::semibold, TavrinFontDesign::standard, true};

// Q_OBJECT in a class declared in a .cpp file is why the .moc file is included at the end.
class PillDot final : public QWidget {
    Q_OBJECT

public:
    PillDot(const TavrinRGB& color, QWidget* parent) : QWidget(parent), color_(color) { setFixedSize(6, 6); }

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(color_));
        painter.drawEllipse(QRectF(rect()));
    }

private:
    TavrinRGB color_;
};

QWidget* makePill(const HubConnectionMock& mock, const TavrinTheme& zodiz) {
    auto* pill = new QWidget;
    auto* row = new QHBoxLayout(pill);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(7);
    // The symbol decides the whole look. With one, the pill shows it and strong callout text in
    // the primary colour; without one, it shows a dot and the text in clockStyle and the accent
    // text colour.
    const bool hasSymbol = !mock.symbol.empty();
    const TavrinRGB color = hasSymbol ? zodiz.textPrimary() : zodiz.accentText();
    if (hasSymbol) {
        auto* symbol = new SymbolImage(QString::fromStdString(mock.symbol), pill);
        symbol->setPointSize(10);
        symbol->setColor(toQColor(color));
        row->addWidget(symbol, 0, Qt::AlignVCenter);
    } else {
        row->addWidget(new PillDot(zodiz.accent(), pill), 0, Qt::AlignVCenter);
    }
    auto* text = new PlainTextBlock(QString::fromStdString(mock.text),
                                    hasSymbol ? TavrinTextStyle::calloutStrong : clockStyle, color, pill);
    text->setLineLimit(1);
    row->addWidget(text, 0, Qt::AlignVCenter);
    // Maximum makes the size hint the upper limit, so a layout with room to spare doesn't stretch
    // the pill.
    pill->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    return pill;
}

// A picture takes neither the keyboard nor the pointer, down to its leaves.
void makeInert(QWidget* root) {
    root->setAttribute(Qt::WA_TransparentForMouseEvents);
    root->setFocusPolicy(Qt::NoFocus);
    // Focus policy isn't passed on to children, so each descendant is set by itself. The search
    // finds only widgets that exist now, so this has to run after the content is in place.
    for (QWidget* child : root->findChildren<QWidget*>()) {
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
        child->setFocusPolicy(Qt::NoFocus);
    }
    for (ZodizNoticeButton* button : root->findChildren<ZodizNoticeButton*>()) {
        // Without an action, a notice button has nothing to run even if it is triggered by some
        // way other than mouse or focus.
        button->setAction({});
    }
}

} // namespace

// Fills in the app's shared theme publisher and notice centre; the other constructor takes them as
// arguments, so a caller can pass its own.
HubConnectionPreview::HubConnectionPreview(TavrinConnectionID connection, bool isLive, double width,
                                           QWidget* parent)
    : HubConnectionPreview(TavrinThemeResolver::shared().zodizThemePublisher(), ZodizNoticeCenter::shared(),
                           connection, isLive, width, parent) {}

HubConnectionPreview::HubConnectionPreview(platform::Published<TavrinTheme>& zodizThemes,
                                           ZodizNoticeCenterProtocol& notices, TavrinConnectionID connection,
                                           bool isLive, double width, QWidget* parent)
    : QWidget(parent), connection_(connection), isLive_(isLive) {
    const HubConnectionMock sample = HubConnectionMock::make(connection, width);
    QWidget* content = nullptr;
    if (sample.kind == HubConnectionMock::Kind::notice) {
        // The notice gets a fresh identifier each time, so two previews of the same connection
        // don't share one.
        content =
            new ZodizNoticeView(ZodizNotice{platform::makeUUIDString(), sample.text, sample.action}, notices);
    } else {
        content = makePill(sample, zodizThemes.get());
    }
    mock_ = new TavrinIntroZodiz(zodizThemes, sample.width, sample.height, sample.radius, content, this);
    mock_->setOpacity(mockOpacity());
    makeInert(mock_);
    setFocusPolicy(Qt::NoFocus);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 10, 0, 10);
    layout->addWidget(mock_);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(QString::fromStdString(sample.text).toHtmlEscaped());

    // Only the card's colour is read from this environment in paintEvent, so a theme change needs
    // a repaint and no new layout; other changes are ignored.
    theme_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes changes) {
        if ((changes & ViewEnvironment::themeChanged) != 0) {
            update();
        }
    });
}

HubConnectionPreview::~HubConnectionPreview() = default;

// An unchanged value returns early, so callers may set the state as often as they like without
// touching mock_.
void HubConnectionPreview::setLive(bool isLive) {
    if (isLive == isLive_) {
        return;
    }
    isLive_ = isLive;
    mock_->setOpacity(mockOpacity());
}

// Used by both the constructor and setLive, so the first look and later changes can't differ. A
// preview that isn't live is drawn at 0.45.
double HubConnectionPreview::mockOpacity() const {
    return isLive_ ? 1.0 : dimmedOpacity;
}

QSize HubConnectionPreview::sizeHint() const {
    // The 20 in height matches the layout's margins of 10 above and 10 below; change them
    // together, as the fixed vertical policy holds the widget to this height. A mock of 300 by 60
    // gives 320 by 80. The width is only a wish, since the widget may expand sideways.
    return {mock_->sizeHint().width() + 20, mock_->sizeHint().height() + 20};
}

void HubConnectionPreview::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(ControlPainting::roundedShape(QRectF(rect()), 12),
                     toQColor(ViewEnvironment::theme(this).control()));
}

#include "HubConnectionPreview.moc"
