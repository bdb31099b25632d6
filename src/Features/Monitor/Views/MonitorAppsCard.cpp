/*
 * Builds the applications card once, in the constructor, and from then on refreshes it in place:
 * setInputs() stores the new inputs and apply() pushes them into the picker, the rows and the
 * texts. Rows form a pool indexed by position, which grows when needed and hides what is left
 * over. A pick in the picker goes out to the handler, and a changed focus coming back through
 * setInputs() starts the crossfade. The crossfade methods share outgoing_, which is non-null
 * exactly while a fade is under way. Header and Row place their children by hand whenever they are
 * resized.
 */
#include "Features/Monitor/Views/MonitorAppsCard.h"

#include "Core/Localization/Loc.h"
#include "Core/Localization/LocalizationManager.h"
#include "Features/Monitor/Services/MonitorApplications.h"
#include "Features/Monitor/ViewModels/MonitorAppsCardModel.h"
#include "Platform/Workspace.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/CombinedAccessible.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAccessibility.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/DecorativeAccessible.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinEyebrow.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinPageCard.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinProgressBar.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSegmentedControl.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinTextButton.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/TavrinFonts.h"
#include "Shared/UIComponents/Views/ViewTiming.h"

#include <QFontMetricsF>
#include <QGraphicsOpacityEffect>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <mutex>
#include <optional>

namespace {

// The bytes are read as UTF-8, so localized titles and application names keep their accents.
QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

// The application's icon beside its name: the name says it all.
class RowIcon final : public QLabel {
    Q_OBJECT
public:
    explicit RowIcon(QWidget* parent) : QLabel(parent) {
        installAccessibleInterface<RowIcon, DecorativeAccessible>();
    }
};

// The list as it looked before a change of measure, fading out over the
// new one: a picture, which neither takes the pointer nor is read.
class ListPicture final : public QWidget {
    Q_OBJECT
public:
    ListPicture(const QPixmap& picture, QWidget* parent) : QWidget(parent), picture_(picture) {
        installAccessibleInterface<ListPicture, DecorativeAccessible>();
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_TranslucentBackground);
    }

    void setOpacity(double opacity) {
        opacity_ = opacity;
        // Only schedules a paint; the picture is redrawn when Qt next delivers a paint event.
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setOpacity(opacity_);
        painter.drawPixmap(0, 0, picture_);
    }

private:
    QPixmap picture_;
    // Starts opaque, so a paint before the first frame of the fade still shows the old list in
    // full.
    double opacity_ = 1;
};

} // namespace

// Caption, picker and button: on one line when they fit, else the picker
// under the caption line.
class MonitorAppsCard::Header final : public QWidget {
    Q_OBJECT

public:
    // Reparenting hands the three widgets to the header, which deletes them with itself. There is
    // no layout object here: relayout() sets their geometry.
    Header(QWidget* caption, QWidget* picker, QWidget* button, QWidget* parent)
        : QWidget(parent), caption_(caption), picker_(picker), button_(button) {
        caption_->setParent(this);
        picker_->setParent(this);
        button_->setParent(this);
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        // Without this flag an enclosing layout would not ask heightForWidth(), and the two-line
        // form would not get its extra height.
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    // A width equal to wideWidth() still fits on one line. With hints of 60, 180 and 120 for
    // caption, picker and button, the wide form needs 60+12+180+12+8+12+120 = 404, so 404 is wide
    // and 403 is narrow.
    bool isNarrow(int width) const { return wideWidth() > width; }
    bool isNarrow() const { return isNarrow(width()); }

    QSize sizeHint() const override { return {wideWidth(), heightForWidth(wideWidth())}; }
    // The least width is that of the stacked form: the wider of the caption line and the picker.
    // With the same hints the caption line needs 60+12+8+12+120 = 212, more than the picker's 180,
    // so the minimum is 212 and its height is that of two lines.
    QSize minimumSizeHint() const override {
        const int line = captionLineWidth();
        const int width = std::max(line, picker_->sizeHint().width());
        return {width, heightForWidth(width)};
    }
    bool hasHeightForWidth() const override { return true; }
    // Must agree with relayout(): both choose the form through isNarrow() and both put 8 between
    // the lines. If one changes alone, the picker is cut off or leaves a gap.
    int heightForWidth(int width) const override {
        const int line = std::max({caption_->sizeHint().height(), button_->sizeHint().height()});
        if (!isNarrow(width)) {
            return std::max(line, picker_->sizeHint().height());
        }
        return line + 8 + picker_->sizeHint().height();
    }

protected:
    void resizeEvent(QResizeEvent*) override { relayout(); }

private:
    // The spacers are members of their rows: the row's spacing flanks them too.
    int wideWidth() const {
        return caption_->sizeHint().width() + kSpacing + picker_->sizeHint().width() + kSpacing +
               kMinimumSpacer + kSpacing + button_->sizeHint().width();
    }
    int captionLineWidth() const {
        return caption_->sizeHint().width() + kSpacing + kMinimumSpacer + kSpacing +
               button_->sizeHint().width();
    }

    static constexpr int kSpacing = 12;
    static constexpr int kMinimumSpacer = 8;

    // Reads the size hints afresh on each call and caches nothing. The button is placed from the
    // right edge, so spare width collects before it; children shorter than their line are centred
    // on it.
    void relayout() {
        const QSize caption = caption_->sizeHint();
        const QSize picker = picker_->sizeHint();
        const QSize button = button_->sizeHint();
        if (!isNarrow()) {
            const int line = height();
            caption_->setGeometry(0, (line - caption.height()) / 2, caption.width(), caption.height());
            picker_->setGeometry(caption.width() + kSpacing, (line - picker.height()) / 2, picker.width(),
                                 picker.height());
            button_->setGeometry(width() - button.width(), (line - button.height()) / 2, button.width(),
                                 button.height());
            return;
        }
        const int line = std::max(caption.height(), button.height());
        caption_->setGeometry(0, (line - caption.height()) / 2, caption.width(), caption.height());
        button_->setGeometry(width() - button.width(), (line - button.height()) / 2, button.width(),
                             button.height());
        // The picker starts at the left edge, below the taller of caption and button.
        picker_->setGeometry(0, line + 8, picker.width(), picker.height());
    }

    QWidget* caption_;
    QWidget* picker_;
    QWidget* button_;
};

// One application: icon, name, share bar and figure.
class MonitorAppsCard::Row final : public QWidget {
    Q_OBJECT

public:
    explicit Row(QWidget* parent) : QWidget(parent) {
        installAccessibleInterface<Row,
                                   CombinedAccessible<Row, &Row::spokenLabel, QAccessible::StaticText>>();
        // Fixed, so the list's height follows from the number of visible rows alone and does not
        // change with the text in them.
        setFixedHeight(static_cast<int>(MonitorAppsCardModel::rowHeight));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        icon = new RowIcon(this);
        icon->setFixedSize(static_cast<int>(MonitorAppsCardModel::iconSide),
                           static_cast<int>(MonitorAppsCardModel::iconSide));
        // Pixmaps of any size are stretched into the fixed icon square.
        icon->setScaledContents(true);
        name = new PlainTextBlock({}, TavrinTextStyle::body, {}, this);
        name->setLineLimit(1);
        bar = new TavrinProgressBar(0, 4, false, std::nullopt, this);
        // Has to come after the bar is built, for the order of factories explained at the
        // function.
        hideSharesFromAccessibility();
        figure = new QLabel(this);
        figure->setTextFormat(Qt::PlainText);
        figure->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        applyTavrinFont(figure, TavrinTextStyle::metricOf(12, TavrinFontWeight::semibold));
    }

    // The width the widest figure of the list needs: every row's column takes it.
    double figureTextWidth() const { return QFontMetricsF(figure->font()).horizontalAdvance(figure->text()); }
    // Places the children again only when the width differs, so a refresh with the same widest
    // figure costs no layout work.
    void setWidestFigure(double width) {
        if (widestFigure_ != width) {
            widestFigure_ = width;
            place();
        }
    }

    QSize sizeHint() const override {
        // Only the figure column is used from this result, so the row width passed in is 0; the
        // name column counts with its minimum width instead.
        const auto columns = MonitorAppsCardModel::rowColumns(0, widestFigure_);
        return {static_cast<int>(MonitorAppsCardModel::iconSide + MonitorAppsCardModel::minimumNameWidth +
                                 MonitorAppsCardModel::barWidth + columns.figure +
                                 3 * MonitorAppsCardModel::columnSpacing),
                static_cast<int>(MonitorAppsCardModel::rowHeight)};
    }
    // A least width of 0 lets the card become narrower than the rows' preferred width; place()
    // then divides what there is.
    QSize minimumSizeHint() const override { return {0, static_cast<int>(MonitorAppsCardModel::rowHeight)}; }

    // Fills the row for one application. A row belongs to a position in the list, not to an
    // application, so each call must overwrite whatever the previous application left behind.
    void display(const ProcessUsage& usage, MonitorFocus focus, double share, bool highlighted,
                 const platform::Workspace* workspace, const TavrinTheme& theme) {
        const auto locale = LocalizationManager::appLocale();
        // The icon is fetched only when the bundle URL changes, not on each refresh of the
        // figures. iconShown_ covers the first call: an application without a URL would otherwise
        // equal the initial empty iconURL_ and be taken as already shown.
        if (usage.bundleURL != iconURL_ || !iconShown_) {
            iconURL_ = usage.bundleURL;
            iconShown_ = true;
            QPixmap pixmap;
            if (usage.bundleURL && workspace != nullptr) {
                if (const auto image = workspace->iconForFile(*usage.bundleURL);
                    image && image->width > 0 && image->height > 0) {
                    // This QImage only wraps the workspace's bytes, four per pixel with no padding
                    // between lines: an image 32 wide has lines of 128 bytes. The bytes go away
                    // with `image` at the end of this if, so copy() gives the pixmap pixels of its
                    // own.
                    const QImage view(image->pixels.data(), image->width, image->height, image->width * 4,
                                      QImage::Format_RGBA8888);
                    pixmap = QPixmap::fromImage(view.copy());
                }
            }
            // Also set when no icon was found: the null pixmap clears the icon of the application
            // shown here before.
            icon->setPixmap(pixmap);
        }
        name->setText(qs(usage.name));
        name->setColor(theme.textPrimary());
        bar->setValue(MonitorAppsCardModel::barValue(share));
        bar->setOverrideColor(toQColor(highlighted ? theme.accent() : theme.textSecondary()));
        figure->setText(qs(MonitorAppsCardModel::figure(usage, focus, locale)));
        // Edits a copy of the label's palette, so its other colour roles stay as they are.
        QPalette palette = figure->palette();
        palette.setColor(QPalette::WindowText, toQColor(theme.textPrimary()));
        figure->setPalette(palette);
        // This is the text spokenLabel() hands to the accessibility interface; it has to be
        // renewed with the figure or the two would disagree.
        setAccessibleName(qs(MonitorAppsCardModel::rowAccessibilityLabel(usage, focus, locale)));
    }

    QString spokenLabel() const { return accessibleName(); }

    QLabel* icon;
    PlainTextBlock* name;
    TavrinProgressBar* bar;
    QLabel* figure;

protected:
    void resizeEvent(QResizeEvent*) override { place(); }

private:
    // Icon, name, bar and figure from left to right, each centred on the row's height.
    void place() {
        const auto columns = MonitorAppsCardModel::rowColumns(width(), widestFigure_);
        const double spacing = MonitorAppsCardModel::columnSpacing;
        const auto centred = [this](QWidget* widget, double x, double w, int h) {
            widget->setGeometry(QRectF(x, (height() - h) / 2.0, w, h).toRect());
        };
        double x = 0;
        centred(icon, x, MonitorAppsCardModel::iconSide, icon->height());
        x += MonitorAppsCardModel::iconSide + spacing;
        centred(name, x, columns.name, name->heightForWidth(static_cast<int>(columns.name)));
        x += columns.name + spacing;
        // A bar column of 0 means there is no room for the bar, so it is hidden rather than given
        // an empty geometry.
        bar->setVisible(columns.bar > 0);
        if (columns.bar > 0) {
            centred(bar, x, columns.bar, bar->sizeHint().height());
        }
        // Anchored to the right edge rather than to x, so the figures line up whether or not the
        // bar shows.
        centred(figure, width() - columns.figure, columns.figure, figure->sizeHint().height());
    }

    // The share bar only draws what the row's label says. Installed after
    // the first bar was built, so this is asked before the bars' own
    // interface and answers for the bars of rows alone.
    static void hideSharesFromAccessibility() {
        // Factories are registered for the whole process, so one installation serves the rows of
        // every card; without the flag each new row would add another.
        static std::once_flag once;
        std::call_once(once, [] {
            QAccessible::installFactory([](const QString&, QObject* object) -> QAccessibleInterface* {
                auto* bar = dynamic_cast<TavrinProgressBar*>(object);
                if (bar != nullptr && dynamic_cast<Row*>(bar->parentWidget()) != nullptr) {
                    return new DecorativeAccessible(bar);
                }
                // A null result lets Qt go on to the other factories, so bars outside rows keep
                // their own interface.
                return nullptr;
            });
        });
    }

    std::optional<std::string> iconURL_;
    bool iconShown_ = false;
    double widestFigure_ = 0;
};

// Builds the widget tree once. The first apply() comes last because it writes to the picker, list,
// texts and note, which must all exist by then.
MonitorAppsCard::MonitorAppsCard(Inputs inputs, platform::Workspace* workspace, QWidget* parent)
    : QWidget(parent), inputs_(std::move(inputs)), workspace_(workspace) {
    setAttribute(Qt::WA_TranslucentBackground);
    auto* content = new QWidget;
    auto* stack = new QVBoxLayout(content);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(8);

    auto* caption = new TavrinEyebrow(qs(loc("monitor.page.apps")));
    std::vector<TavrinSegment<MonitorFocus>> segments;
    for (const auto focus : MonitorAppsCardModel::pickerFocuses) {
        segments.emplace_back(focus, loc(MonitorAppsCardModel::segmentTitleKey(focus)));
    }
    picker_ =
        new TavrinSegmentedControl<MonitorFocus>(inputs_.focus, std::move(segments), false, false, true);
    picker_->setAccessibleName(qs(loc("monitor.page.sortApps")));
    picker_->setOnSelectionChange([this](const MonitorFocus& focus) {
        if (onFocusChange_) {
            // Calls a copy, so a handler that replaces itself through setOnFocusChange() does not
            // destroy the function while it is running.
            auto onChange = onFocusChange_;
            onChange(focus);
        }
    });
    // openFailure_ is created further down, which is fine because the lambda runs on a click only.
    // A missing workspace counts as a failure and shows the text; a later click that succeeds
    // hides it again.
    button_ = new TavrinTextButton(qs(loc("monitor.page.openActivityMonitor")), false, [this] {
        // Said under the header, so a click that opens nothing is never silent.
        const bool opened = workspace_ != nullptr && openActivityMonitor(*workspace_);
        openFailure_->setVisible(!opened);
    });
    header_ = new Header(caption, picker_, button_, content);
    stack->addWidget(header_);
    openFailure_ = new PlainTextBlock(qs(loc("monitor.page.activityMonitorFailed")), TavrinTextStyle::callout,
                                      {}, content);
    openFailure_->setVisible(false);
    stack->addWidget(openFailure_);

    list_ = new QWidget(content);
    auto* rows = new QVBoxLayout(list_);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    // The empty text lives inside list_, so the crossfade covers a change between rows and no rows
    // as well.
    empty_ = new QWidget(list_);
    empty_->setMinimumHeight(120);
    auto* emptyLayout = new QVBoxLayout(empty_);
    emptyLayout->setContentsMargins(0, 0, 0, 0);
    emptyText_ = new PlainTextBlock({}, TavrinTextStyle::callout, {}, empty_);
    emptyText_->setAlignment(Qt::AlignHCenter);
    emptyLayout->addStretch(1);
    emptyLayout->addWidget(emptyText_);
    emptyLayout->addStretch(1);
    rows->addWidget(empty_);
    stack->addWidget(list_);

    note_ = new PlainTextBlock(qs(loc("monitor.page.privacy")), TavrinTextStyle::callout, {}, content);
    stack->addWidget(note_);
    // Takes up spare height, so the contents stay at the top of a tall card.
    stack->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new TavrinPageCard(18, content, this));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes changes) {
        if ((changes & ViewEnvironment::themeChanged) != 0) {
            apply();
        }
    });
    apply();
}

MonitorAppsCard::~MonitorAppsCard() = default;

// Equal inputs return at once, so repeated refreshes cost nothing. With the focus unchanged, new
// figures appear directly, and a fade already under way keeps running.
void MonitorAppsCard::setInputs(Inputs inputs) {
    if (inputs == inputs_) {
        return;
    }
    // Compared before the move below overwrites the old focus.
    const bool refocused = inputs.focus != inputs_.focus;
    inputs_ = std::move(inputs);
    std::optional<QPixmap> outgoing;
    // Taken together with the picture, before apply() changes the rows, so the picture stays where
    // the old list stood.
    const QRect where = list_->geometry();
    if (refocused) {
        // Ends a running fade first: the new picture is then taken of the list at full opacity,
        // and no second picture is stacked on the first.
        endCrossfade();
        if (isVisible() && !ViewTiming::reducesMotion()) {
            // Its rows alone, over nothing: the card shows through as it does behind the list.
            const qreal ratio = devicePixelRatioF();
            // Sized in device pixels: a list of 300 by 200 at ratio 2 gives a picture of 600 by
            // 400, which the ratio set next makes draw at 300 by 200 again without blur.
            QPixmap picture(list_->size() * ratio);
            picture.setDevicePixelRatio(ratio);
            picture.fill(Qt::transparent);
            list_->render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
            outgoing = picture;
        }
    }
    apply();
    if (outgoing) {
        startCrossfade(*outgoing, where);
    }
}

// Expects no fade under way, as setInputs() sees to. The picture is a sibling of list_, not its
// child, since the opacity effect on the list would otherwise fade it too.
void MonitorAppsCard::startCrossfade(const QPixmap& outgoing, const QRect& where) {
    auto* picture = new ListPicture(outgoing, list_->parentWidget());
    picture->setGeometry(where);
    picture->show();
    picture->raise();
    outgoing_ = picture;
    auto* effect = new QGraphicsOpacityEffect(list_);
    effect->setOpacity(0);
    // The list takes ownership of the effect; it is removed in endCrossfade().
    list_->setGraphicsEffect(effect);
    fade_.animate(0, 1, TavrinMotion::standard());
    fadeFrames_ = fadeClock_.subscribe([this](double) { stepCrossfade(); });
}

// Runs on each frame of the fade clock. The two opacities add up to 1: at 0.3 for the list the
// picture has 0.7. The first frame that finds the animator at rest ends the fade.
void MonitorAppsCard::stepCrossfade() {
    if (!fade_.isAnimating()) {
        endCrossfade();
        return;
    }
    const double incoming = incomingOpacity();
    if (auto* effect = qobject_cast<QGraphicsOpacityEffect*>(list_->graphicsEffect())) {
        effect->setOpacity(incoming);
    }
    // The cast holds because startCrossfade() is the only place that gives outgoing_ a widget, and
    // that widget is a ListPicture.
    static_cast<ListPicture*>(outgoing_)->setOpacity(1 - incoming);
}

// May be called at any time, also with no fade under way: it then only settles the animator at 1.
// Used before a new fade, on the last frame and when the card is hidden.
void MonitorAppsCard::endCrossfade() {
    fadeFrames_.cancel();
    fade_.jumpTo(1);
    if (outgoing_ == nullptr) {
        return;
    }
    // At rest the list draws itself again, with no effect in between.
    list_->setGraphicsEffect(nullptr);
    delete outgoing_;
    outgoing_ = nullptr;
}

// At rest this is 1 whatever the animator holds. During a fade a value of 1.03 gives 1, which also
// keeps the picture's share at 0 instead of -0.03.
double MonitorAppsCard::incomingOpacity() const {
    // The spring overshoots its end a little; opacity stops at 1.
    return outgoing_ != nullptr ? std::clamp(fade_.value(), 0.0, 1.0) : 1.0;
}

double MonitorAppsCard::outgoingOpacity() const {
    return outgoing_ != nullptr ? 1 - incomingOpacity() : 0.0;
}

// Finishes the fade at once, so a card shown again starts with the plain list.
void MonitorAppsCard::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    endCrossfade();
}

// An empty function is allowed; the picker's callback checks for it before calling.
void MonitorAppsCard::setOnFocusChange(std::function<void(MonitorFocus)> onChange) {
    onFocusChange_ = std::move(onChange);
}

bool MonitorAppsCard::isNarrowHeader() const {
    return header_->isNarrow();
}

// Counts rows not hidden explicitly, rather than rows visible on screen, so the number is right
// before the card is first shown.
int MonitorAppsCard::rowCount() const {
    return static_cast<int>(
        std::count_if(rows_.begin(), rows_.end(), [](const Row* row) { return !row->isHidden(); }));
}

// The row getters index the whole pool, and at() throws beyond it, also for a negative index.
// Between rowCount() and the pool's end they return what a hidden row last showed, so check
// against rowCount() first.
QString MonitorAppsCard::rowName(int row) const {
    return rows_.at(static_cast<std::size_t>(row))->name->text();
}

QString MonitorAppsCard::rowFigure(int row) const {
    return rows_.at(static_cast<std::size_t>(row))->figure->text();
}

QString MonitorAppsCard::rowAccessibleName(int row) const {
    return rows_.at(static_cast<std::size_t>(row))->accessibleName();
}

TavrinProgressBar* MonitorAppsCard::rowBar(int row) const {
    return rows_.at(static_cast<std::size_t>(row))->bar;
}

PlainTextBlock* MonitorAppsCard::rowNameView(int row) const {
    return rows_.at(static_cast<std::size_t>(row))->name;
}

QLabel* MonitorAppsCard::rowFigureView(int row) const {
    return rows_.at(static_cast<std::size_t>(row))->figure;
}

QWidget* MonitorAppsCard::rowIcon(int row) const {
    return rows_.at(static_cast<std::size_t>(row))->icon;
}

void MonitorAppsCard::setRowIcon(int row, const QPixmap& icon) {
    // Visible rows are the first rowCount() of the pool, so this test keeps hidden rows untouched.
    if (row >= 0 && row < rowCount()) {
        rows_.at(static_cast<std::size_t>(row))->icon->setPixmap(icon);
    }
}

QString MonitorAppsCard::emptyText() const {
    return empty_->isHidden() ? QString() : emptyText_->text();
}

TavrinSegmentedControlView* MonitorAppsCard::picker() const {
    return picker_;
}

QAbstractButton* MonitorAppsCard::activityMonitorButton() const {
    return button_;
}

QString MonitorAppsCard::openFailureText() const {
    return openFailure_->isHidden() ? QString() : openFailure_->text();
}

// Brings the whole card in line with inputs_ and the current theme. It can be repeated freely, as
// it is for theme changes.
void MonitorAppsCard::apply() {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    picker_->setSelection(inputs_.focus);
    const auto& processes = inputs_.processes;
    const auto shares = MonitorAppsCardModel::shares(processes, inputs_.focus);
    auto* rows = static_cast<QVBoxLayout*>(list_->layout());
    // The pool only grows. Going from 5 applications to 3 hides two rows, and going back to 5
    // shows them again without building new ones.
    while (rows_.size() < processes.size()) {
        auto* row = new Row(list_);
        rows->addWidget(row);
        rows_.push_back(row);
    }
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (i < processes.size()) {
            // shares is read by the same index as processes, so it needs one entry for each
            // application, in the same order.
            rows_[i]->display(processes[i], inputs_.focus, shares[i],
                              MonitorAppsCardModel::isHighlighted(i, inputs_.highlightsFirst), workspace_,
                              theme);
            rows_[i]->setVisible(true);
        } else {
            rows_[i]->setVisible(false);
        }
    }
    // A second pass, because the widest figure is known only after display() has set all texts.
    // Widths of 30, 52 and 41 give each row a column for 52, and the bars line up. Hidden rows are
    // left out, as their old figures could widen the column.
    double widestFigure = 0;
    for (std::size_t i = 0; i < processes.size(); ++i) {
        widestFigure = std::max(widestFigure, rows_[i]->figureTextWidth());
    }
    for (auto* row : rows_) {
        row->setWidestFigure(widestFigure);
    }
    empty_->setVisible(processes.empty());
    // Set even while rows show, so the text already fits the focus when the list becomes empty.
    emptyText_->setText(qs(loc(MonitorAppsCardModel::emptyKey(inputs_.isMeasured, inputs_.focus))));
    emptyText_->setColor(theme.textTertiary());
    note_->setColor(theme.textTertiary());
    openFailure_->setColor(theme.warningText());
}

#include "MonitorAppsCard.moc"
