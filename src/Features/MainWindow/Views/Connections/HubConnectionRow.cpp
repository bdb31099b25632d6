/*
 * Builds one connection's row and keeps it in step with the registry. The constructor lays out the
 * header once with all three right-hand parts (button, note, switch); after that refresh() rereads
 * the registry and decides which of them shows. The details under the header exist only while the
 * row is open: setOpen() builds them or moves them to leaving_, and startFade(), onFrame() and
 * dropLeaving() carry the fade and the deletion. The row's dimming and the details' fade are both
 * graphics effects and must not be active together, so each checks for the other before it starts.
 */
#include "Features/MainWindow/Views/Connections/HubConnectionRow.h"

#include "Core/Localization/Loc.h"
#include "Core/Modules/ModuleRegistry.h"
#include "Core/Modules/TavrinModuleManifest.h"
#include "Features/MainWindow/Connections/HubConnectionList.h"
#include "Features/MainWindow/Connections/HubConnectionText.h"
#include "Features/MainWindow/HubIntroPresenter.h"
#include "Features/MainWindow/Views/Connections/HubConnectionPreview.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlPainting.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSecondaryButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinToggle.h"
#include "Shared/UIComponents/DesignSystem/TavrinMotion.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/TavrinFonts.h"
#include "Shared/UIComponents/Views/ViewTiming.h"

#include <QAbstractButton>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <utility>

namespace {

// Opacity of the whole row while a module is missing; refresh() hands it to dim_.
constexpr double missingOpacity = 0.6;

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

// The colour as #AARRGGBB, so a translucent theme colour keeps its alpha in the markup: opaque red
// gives #ffff0000.
QString colorName(const TavrinRGB& color) {
    return toQColor(color).name(QColor::HexArgb);
}

// "Label. text": the label bold in its colour, the text in the secondary
// one. Both parts are escaped, so nothing in them reads as markup.
QString twoRuns(const QString& label, const TavrinRGB& labelColor, const QString& text,
                const TavrinRGB& textColor) {
    // All four values go into a single arg() call, which replaces the markers in one pass. With
    // chained calls, a "%3" inside a label would be taken for a marker.
    return QStringLiteral(
               "<span style=\"font-weight:700; color:%1\">%2. </span><span style=\"color:%3\">%4</span>")
        .arg(colorName(labelColor), label.toHtmlEscaped(), colorName(textColor), text.toHtmlEscaped());
}

// The text area of the row header, a button without chrome: a click
// anywhere in it opens or closes the row. It takes no focus (the page's
// keyboard stops are the switches and buttons); assistive technologies
// press it through its action.
class OpenArea final : public QAbstractButton {
    Q_OBJECT

public:
    // The connection's lambda owns the action, which therefore lives as long as the button. An
    // empty action makes a click do nothing.
    OpenArea(std::function<void()> action, QWidget* parent) : QAbstractButton(parent) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::NoFocus);
        connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] {
            if (action) {
                action();
            }
        });
    }

    // The sizes come from the layout placed inside the button, so a text height that depends on
    // the width reaches the row's header. With no layout the hints are invalid sizes and the
    // height for width is -1.
    QSize sizeHint() const override { return layout() != nullptr ? layout()->sizeHint() : QSize(); }
    QSize minimumSizeHint() const override { return layout() != nullptr ? layout()->minimumSize() : QSize(); }
    bool hasHeightForWidth() const override { return layout() != nullptr && layout()->hasHeightForWidth(); }
    int heightForWidth(int width) const override {
        return layout() != nullptr ? layout()->totalHeightForWidth(width) : -1;
    }

protected:
    // QAbstractButton leaves this pure virtual, so it has to be defined. It draws nothing because
    // the text blocks inside are widgets that paint themselves.
    void paintEvent(QPaintEvent* /*event*/) override {}
};

// The frame of the two panels under an open row: padded, stretched, on
// the control colour with rounded corners.
class Panel final : public QWidget {
    Q_OBJECT

public:
    explicit Panel(QWidget* parent) : QWidget(parent) {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    }

protected:
    // The colour is looked up at each paint; the panel keeps no copy that a theme change would
    // have to replace.
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(ControlPainting::roundedShape(QRectF(rect()), 12),
                         toQColor(ViewEnvironment::theme(this).control()));
    }
};

// Creating the layout with the panel as parent installs it there, and the panel owns it. Both
// panels share these margins, so their first lines start at the same height.
QVBoxLayout* panelLayout(QWidget* panel, int spacing) {
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(spacing);
    return layout;
}

} // namespace

// Order matters towards the end: the details are built before refresh() runs, because refresh() is
// what gives them their live state, and the subscriptions come last, when every widget that
// refresh() touches exists.
HubConnectionRow::HubConnectionRow(TavrinConnectionID connection, Services services, bool isOpen,
                                   std::function<void()> toggleOpen, QWidget* parent)
    : QWidget(parent), connection_(connection), services_(services), isOpen_(isOpen),
      toggleOpen_(std::move(toggleOpen)) {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 14, 0, 14);
    header->setSpacing(16);
    column->addLayout(header);

    // A click only asks the owner. The row itself changes when the owner calls setOpen(), which
    // lets the page close another row in the same step.
    openButton_ = new OpenArea(
        [this] {
            if (toggleOpen_) {
                toggleOpen_();
            }
        },
        this);
    auto* label = new QVBoxLayout(openButton_);
    label->setContentsMargins(0, 0, 0, 0);
    label->setSpacing(3);
    description_ = new PlainTextBlock(qs(TavrinConnectionIDs::localizedDescription(connection)),
                                      TavrinTextStyle::callout, theme.textTertiary(), openButton_);
    title_ = new PlainTextBlock(qs(TavrinConnectionIDs::localizedTitle(connection)),
                                TavrinTextStyle::bodyMedium, theme.textPrimary(), openButton_);
    label->addWidget(description_);
    label->addWidget(title_);
    openButton_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Only the title is the name. Whether the row is open goes into the accessible description,
    // which setOpen() and refresh() rewrite.
    openButton_->setAccessibleName(title_->text());
    header->addWidget(openButton_, 1, Qt::AlignVCenter);

    // The title stays empty until refresh() finds a module to name. The click passes the registry
    // rather than that module, so the choice is made from the state at the time of the click.
    activate_ = new TavrinSecondaryButton(
        QString(), std::nullopt, false, false, 28.0,
        [this] { HubConnectionList::activateFirstMissing(connection_, services_.registry, services_.intro); },
        this);
    activate_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    header->addWidget(activate_, 0, Qt::AlignVCenter);
    // In place of the button when only a module this program lacks is missing.
    unbuilt_ = new PlainTextBlock(qs(loc("connections.unbuilt")), TavrinTextStyle::callout,
                                  theme.textTertiary(), this);
    unbuilt_->setLineLimit(1);
    unbuilt_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    header->addWidget(unbuilt_, 0, Qt::AlignVCenter);

    // The text and the switch share one box so that refresh() can hide or show both with one call.
    switchBox_ = new QWidget(this);
    auto* switchRow = new QHBoxLayout(switchBox_);
    switchRow->setContentsMargins(0, 0, 0, 0);
    switchRow->setSpacing(16);
    state_ = new PlainTextBlock({}, TavrinTextStyle::callout, theme.textTertiary(), switchBox_);
    state_->setLineLimit(1);
    state_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    toggle_ = new TavrinToggle(services_.registry.layout().isConnectionOn(connection),
                               TavrinConnectionIDs::localizedTitle(connection), switchBox_);
    // The switch writes to the registry only. The text beside it is not touched here; refresh()
    // sets it when the registry publishes.
    toggle_->setOnIsOnChange(
        [this](bool on) { HubConnectionList::setSwitch(services_.registry, connection_, on); });
    switchRow->addWidget(state_, 0, Qt::AlignVCenter);
    switchRow->addWidget(toggle_, 0, Qt::AlignVCenter);
    switchBox_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    header->addWidget(switchBox_, 0, Qt::AlignVCenter);

    // Dimming covers the header and the details alike and disables nothing.
    dim_ = new QGraphicsOpacityEffect(this);
    // The effect stays installed for the row's whole life, and the widget owns it. Whether it
    // draws is decided by its enabled state, which startFade() and opacity() also read.
    setGraphicsEffect(dim_);

    // startFade() is not called here, so a row that is open from the start shows its details
    // without a fade.
    if (isOpen_) {
        buildDetails();
    }
    refresh();
    // Both publishers lead to the same refresh(), which rereads everything, so it does not matter
    // which of the two reports first.
    subscriptions_.add(
        services_.registry.layoutPublisher().subscribeChanges([this](const auto&) { refresh(); }));
    subscriptions_.add(
        services_.registry.runningPublisher().subscribeChanges([this](const auto&) { refresh(); }));
    // Text scale counts as well as theme, because the two rich text labels get their font by hand
    // in applyDetailsTheme().
    subscriptions_.add(ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes changes) {
        if ((changes & (ViewEnvironment::themeChanged | ViewEnvironment::textScaleChanged)) != 0) {
            applyTheme();
        }
    }));
}

HubConnectionRow::~HubConnectionRow() = default;

// Asking for the current state does nothing. The page relies on this, since it calls setOpen() on
// every row whenever one is toggled.
void HubConnectionRow::setOpen(bool isOpen) {
    if (isOpen == isOpen_) {
        return;
    }
    isOpen_ = isOpen;
    // Reopening during a fade-out deletes the old details first. Otherwise two sets would sit in
    // the column, and startFade() would find the old widget's effect and never give the new
    // details one.
    dropLeaving();
    if (isOpen_) {
        buildDetails();
        // Fresh details need this pass: buildDetails() leaves the off line visible, and only
        // refresh() hides it for a live connection.
        refresh();
        startFade(true);
    } else {
        // The widget lives on in leaving_ while it fades. The pointers into it are cleared now, so
        // refresh() and applyDetailsTheme() leave it alone and the accessors report a closed row.
        leaving_ = details_;
        details_ = nullptr;
        preview_ = nullptr;
        previewTitle_ = nullptr;
        when_ = nullptr;
        never_ = nullptr;
        off_ = nullptr;
        startFade(false);
    }
    openButton_->setAccessibleDescription(
        qs(loc(isOpen_ ? "connections.group.open" : "connections.group.closed")));
}

// One opacity effect at a time: the row's own dimming is one, and effects
// inside effects do not draw, so a dimmed row skips the fade.
void HubConnectionRow::startFade(bool in) {
    QWidget* target = in ? details_ : leaving_;
    // A dimmed row goes straight to the end value, and onFrame() then does the usual clean-up. On
    // closing, that deletes the details within this call.
    if (dim_->isEnabled() || target == nullptr) {
        fade_.jumpTo(in ? 1 : 0);
        onFrame();
        return;
    }
    // An effect is still present when a row is closed halfway through opening. It already sits on
    // the same widget, now called leaving_, so it is reused.
    if (fadeEffect_ == nullptr) {
        fadeEffect_ = new QGraphicsOpacityEffect(target);
        target->setGraphicsEffect(fadeEffect_);
    }
    // Opening starts from nothing, closing from wherever the fade stands: a row closed at 0.4
    // fades from 0.4 to 0 rather than flashing to full first.
    const double from = in ? 0.0 : fade_.value();
    fade_.animate(from, in ? 1.0 : 0.0, TavrinMotion::standard(ViewTiming::reducesMotion()));
    // Set at once, not on the first frame, because a new QGraphicsOpacityEffect starts at Qt's
    // default of 0.7 and would flash.
    fadeEffect_->setOpacity(fade_.value());
    frames_ = frameClock_.subscribe([this](double) { onFrame(); });
}

// Runs on each frame of a fade, and is also called directly after a jumpTo(), where it serves only
// to finish: stop the frames, delete leaving details, remove the effect.
void HubConnectionRow::onFrame() {
    if (fadeEffect_ != nullptr) {
        fadeEffect_->setOpacity(fade_.value());
    }
    if (fade_.isAnimating()) {
        return;
    }
    frames_.cancel();
    // After a fade-out this clears fadeEffect_ too, so the block below is reached with an effect
    // only when a fade-in has ended.
    dropLeaving();
    if (fadeEffect_ != nullptr) {
        // At rest the details draw without the effect's extra pass.
        auto* owner = static_cast<QWidget*>(fadeEffect_->parent());
        // Setting a null effect makes Qt delete the installed one, so the owner is read from it
        // and the pointer cleared beforehand.
        fadeEffect_ = nullptr;
        owner->setGraphicsEffect(nullptr);
    }
}

// Details still fading out go at once, their effect with them.
void HubConnectionRow::dropLeaving() {
    if (leaving_ == nullptr) {
        return;
    }
    // The effect is a child of the leaving widget and dies with it. Without clearing the pointer,
    // the next onFrame() would write to a deleted object.
    if (fadeEffect_ != nullptr && fadeEffect_->parent() == leaving_) {
        fadeEffect_ = nullptr;
        frames_.cancel();
    }
    // Deleted at once rather than later; a destroyed widget also drops out of its parent's layout,
    // so no gap stays in the column.
    delete leaving_;
    leaving_ = nullptr;
}

// Builds the open part afresh for each opening. It uses isLive_ as the last refresh() left it,
// which in the constructor is still false, so callers run refresh() afterwards.
void HubConnectionRow::buildDetails() {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    details_ = new QWidget(this);
    auto* row = new QHBoxLayout(details_);
    row->setContentsMargins(0, 0, 0, 16);
    row->setSpacing(12);

    auto* previewPanel = new Panel(details_);
    auto* previewColumn = panelLayout(previewPanel, 9);
    previewTitle_ = new PlainTextBlock(qs(loc("connections.preview.title")), TavrinTextStyle::calloutStrong,
                                       theme.textSecondary(), previewPanel);
    preview_ = new HubConnectionPreview(services_.zodizThemes, services_.notices, connection_, isLive_, 336,
                                        previewPanel);
    previewColumn->addWidget(previewTitle_);
    previewColumn->addWidget(preview_);
    previewColumn->addStretch(1);
    row->addWidget(previewPanel, 1);

    auto* textsPanel = new Panel(details_);
    auto* texts = panelLayout(textsPanel, 7);
    when_ = new QLabel(textsPanel);
    never_ = new QLabel(textsPanel);
    // The labels stay empty here. Their colours are part of the markup, so applyDetailsTheme()
    // writes the text and the theme together.
    for (QLabel* line : {when_, never_}) {
        line->setTextFormat(Qt::RichText);
        line->setWordWrap(true);
        line->setTextInteractionFlags(Qt::NoTextInteraction);
        line->setOpenExternalLinks(false);
        texts->addWidget(line);
    }
    off_ = new PlainTextBlock(qs(loc("connections.off")), TavrinTextStyle::body, theme.textTertiary(),
                              textsPanel);
    texts->addWidget(off_);
    texts->addStretch(1);
    row->addWidget(textsPanel, 1);

    // The cast holds because the constructor installs a QVBoxLayout on the row. Appending puts the
    // details below the header.
    static_cast<QVBoxLayout*>(layout())->addWidget(details_);
    applyDetailsTheme();
}

// Chooses what the header's right side shows. Nothing missing: the switch. Something missing and a
// target found: the button naming it. Something missing but no target: the note.
void HubConnectionRow::refresh() {
    missing_ = HubConnectionList::missing(connection_, services_.registry);
    isLive_ = HubConnectionList::isLive(connection_, services_.registry);
    const bool lacking = !missing_.empty();

    if (lacking && fade_.isAnimating()) {
        // The dimming is about to take the one effect a row may draw with.
        fade_.jumpTo(fade_.target());
        // With the fade at its end, this removes the fade effect before dim_ is enabled below.
        onFrame();
    }
    dim_->setOpacity(lacking ? missingOpacity : 1.0);
    // Fully opaque, the effect is not needed and would only cost a pass.
    dim_->setEnabled(lacking);
    const auto target =
        lacking ? HubConnectionList::activationTarget(connection_, services_.registry) : std::nullopt;
    activate_->setVisible(target.has_value());
    unbuilt_->setVisible(lacking && !target);
    switchBox_->setVisible(!lacking);
    if (target) {
        activate_->setTitle(
            qs(loc("hub.gallery.activateModule", TavrinModuleManifest::manifest(*target).localizedName())));
    } else if (!lacking) {
        // Switch and text have separate sources: the switch shows the layout's setting, the text
        // shows isLive_. Neither is updated while the box is hidden; both are rewritten when it
        // returns.
        toggle_->setIsOn(services_.registry.layout().isConnectionOn(connection_));
        state_->setText(qs(loc(isLive_ ? "modules.connection.on" : "modules.connection.off")));
    }
    // preview_ and off_ are set and cleared together, so one test covers both.
    if (preview_ != nullptr) {
        preview_->setLive(isLive_);
        off_->setVisible(!isLive_);
    }
    openButton_->setAccessibleDescription(
        qs(loc(isOpen_ ? "connections.group.open" : "connections.group.closed")));
}

void HubConnectionRow::applyTheme() {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    description_->setColor(theme.textTertiary());
    title_->setColor(theme.textPrimary());
    state_->setColor(theme.textTertiary());
    unbuilt_->setColor(theme.textTertiary());
    applyDetailsTheme();
}

// Does nothing for a closed row. Details that are fading out are no longer in details_ and keep
// the colours they had.
void HubConnectionRow::applyDetailsTheme() {
    if (details_ == nullptr) {
        return;
    }
    const TavrinTheme theme = ViewEnvironment::theme(this);
    previewTitle_->setColor(theme.textSecondary());
    off_->setColor(theme.textTertiary());
    // Plain labels do not follow the app's text styles by themselves, so the scaled font is set
    // here and the markup rebuilt with the current colours.
    const QFont font = TavrinFont::font(TavrinTextStyle::body, ViewEnvironment::textScale(this));
    when_->setFont(font);
    never_->setFont(font);
    when_->setText(twoRuns(qs(loc("connections.when")), theme.textPrimary(),
                           qs(HubConnectionText::when(connection_)), theme.textSecondary()));
    never_->setText(twoRuns(qs(loc("connections.never")), theme.successText(),
                            qs(HubConnectionText::never(connection_)), theme.textSecondary()));
}

// A disabled effect does not draw, so the row counts as opaque then, whatever value the effect
// holds.
double HubConnectionRow::opacity() const {
    return dim_->isEnabled() ? dim_->opacity() : 1.0;
}

QString HubConnectionRow::descriptionText() const {
    return description_->text();
}

QString HubConnectionRow::titleText() const {
    return title_->text();
}

// isHidden() looks at the widget's own flag, so the answer is right even when the window is not on
// screen. The same holds for stateText() and showsOffLine().
QString HubConnectionRow::activateTitle() const {
    return activate_->isHidden() ? QString() : activate_->title().value_or(QString());
}

QString HubConnectionRow::stateText() const {
    return switchBox_->isHidden() ? QString() : state_->text();
}

// Returns the label's markup, tags and escapes included, not the bare sentence.
QString HubConnectionRow::whenText() const {
    return when_ != nullptr ? when_->text() : QString();
}

QString HubConnectionRow::neverText() const {
    return never_ != nullptr ? never_->text() : QString();
}

bool HubConnectionRow::showsOffLine() const {
    return off_ != nullptr && !off_->isHidden();
}

#include "HubConnectionRow.moc"
