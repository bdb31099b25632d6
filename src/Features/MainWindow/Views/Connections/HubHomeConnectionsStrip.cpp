/*
 * Shows the connections that are on as a single line of pills, as many as fit, with a "more" pill
 * counting the rest. refreshList() rebuilds the pills when the list itself changes;
 * refreshActing() only turns dots on or off from the processor load and the focus session. Both
 * end in PillArea::place() when widths may have changed, because the pills are positioned by hand
 * and no layout would move them. A resize and a new text scale lead there too. Pills that do not
 * fit still exist, hidden, and are kept up to date, since they may fit later.
 */
#include "Features/MainWindow/Views/Connections/HubHomeConnectionsStrip.h"

#include "Core/Localization/Loc.h"
#include "Core/Modules/ModuleRegistry.h"
#include "Core/Modules/TavrinContext.h"
#include "Core/Modules/TavrinModuleManifest.h"
#include "Features/MainWindow/Connections/HubConnectionEnd.h"
#include "Features/MainWindow/Connections/HubHomeConnections.h"
#include "Features/Monitor/Services/SystemMonitorService.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlPainting.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinModuleIcon.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinPageCard.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinTextButton.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/SymbolImage.h"
#include "Shared/UIComponents/Views/TavrinFonts.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace {

constexpr int pillHeight = 26;
constexpr int pillPadding = 10;
// The gap between pills. place() uses it for positions and also passes it to the fitting rule, so
// the two agree.
constexpr int pillSpacing = 8;

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

// With increased contrast the arrow moves up from the tertiary to the secondary text colour.
TavrinRGB arrowColor(const TavrinTheme& theme) {
    return theme.increaseContrast ? theme.textSecondary() : theme.textTertiary();
}

// The small round mark of a connection that is acting. Its accessible name is not only for itself:
// the pill adds it to its own name while the dot shows.
class ActingDot final : public QWidget {
    Q_OBJECT

public:
    explicit ActingDot(QWidget* parent) : QWidget(parent) {
        setFixedSize(6, 6);
        setAccessibleName(qs(loc("hub.home.connections.acting")));
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(ViewEnvironment::theme(this).accent()));
        painter.drawEllipse(QRectF(rect()));
    }
};

} // namespace

// One connection: source → target · short text, and the dot while it acts.
class HubHomeConnectionsStrip::Pill final : public QWidget {
    Q_OBJECT

public:
    // The parts are added in reading order. sizeHint() measures the same five parts with the same
    // gap, so a new part has to be added in both places.
    Pill(TavrinConnectionID connection, QWidget* parent) : QWidget(parent), connection_(connection) {
        const TavrinTheme theme = ViewEnvironment::theme(parent);
        source_ = new PlainTextBlock(
            qs(TavrinModuleManifest::manifest(TavrinConnectionIDs::from(connection)).localizedName()),
            TavrinTextStyle::callout, theme.textPrimary(), this);
        arrow_ = new SymbolImage(QStringLiteral("arrow.right"), this);
        arrow_->setPointSize(9);
        // The arrow gets no name of its own; the pill is read as one element through
        // updateAccessibleName().
        arrow_->setAccessibleName({});
        target_ = new PlainTextBlock(qs(HubConnectionEnd::target(connection).name()),
                                     TavrinTextStyle::callout, theme.textPrimary(), this);
        short_ = new PlainTextBlock(QStringLiteral("\u00B7 ") + qs(HubHomeConnections::shortText(connection)),
                                    TavrinTextStyle::callout, theme.textSecondary(), this);
        dot_ = new ActingDot(this);
        // Starts hidden, which is the state showsDot() reports and setActing() compares with.
        dot_->hide();
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(pillPadding, 0, pillPadding, 0);
        row->setSpacing(5);
        for (QWidget* part : std::initializer_list<QWidget*>{source_, arrow_, target_, short_, dot_}) {
            // Only the text blocks have a line limit; the arrow and the dot fail the cast and are
            // just added.
            if (auto* block = dynamic_cast<PlainTextBlock*>(part)) {
                block->setLineLimit(1);
            }
            row->addWidget(part, 0, Qt::AlignVCenter);
        }
        setFixedHeight(pillHeight);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        applyTheme(theme);
        updateAccessibleName();
    }

    TavrinConnectionID connection() const { return connection_; }
    // Uses the dot's own flag. isVisible() would be false for every pill that is itself hidden for
    // lack of room, and setActing() would then misjudge the state.
    bool showsDot() const { return !dot_->isHidden(); }
    // Changes the dot and the spoken name, but not the pill's place on the line. The pill area has
    // no layout to react to updateGeometry(), so the caller has to run place() afterwards.
    void setActing(bool acting) {
        if (acting == showsDot()) {
            return;
        }
        dot_->setVisible(acting);
        updateAccessibleName();
        updateGeometry();
    }
    // The separating dot is already part of the short text, so the result reads "Source → Target ·
    // short text".
    QString text() const {
        return source_->text() + QStringLiteral(" → ") + target_->text() + QLatin1Char(' ') + short_->text();
    }

    // The dot and the background read the theme while painting, so update() is enough for them.
    void applyTheme(const TavrinTheme& theme) {
        source_->setColor(theme.textPrimary());
        target_->setColor(theme.textPrimary());
        short_->setColor(theme.textSecondary());
        arrow_->setColor(toQColor(arrowColor(theme)));
        update();
    }

    // Adds up the parts that are not hidden. With texts of 40, 50 and 60 and an arrow of 9, the
    // width is 20 for the padding, 159 for the parts and 15 for three gaps: 194. Showing the 6
    // wide dot adds 6 and one more gap, giving 205. The 5 has to match the spacing of the row in
    // the constructor.
    QSize sizeHint() const override {
        int width = 2 * pillPadding;
        int parts = 0;
        for (const QWidget* part :
             std::initializer_list<const QWidget*>{source_, arrow_, target_, short_, dot_}) {
            if (!part->isHidden()) {
                width += part->sizeHint().width();
                ++parts;
            }
        }
        return {width + 5 * std::max(0, parts - 1), pillHeight};
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // A radius of half the height gives fully round ends.
        painter.fillPath(ControlPainting::roundedShape(QRectF(rect()), height() / 2.0),
                         toQColor(ViewEnvironment::theme(this).control()));
    }

private:
    // One element for screen readers, the dot's label included.
    void updateAccessibleName() {
        QString name = text();
        if (showsDot()) {
            name += QStringLiteral(", ") + dot_->accessibleName();
        }
        setAccessibleName(name);
    }

    TavrinConnectionID connection_;
    PlainTextBlock* source_;
    SymbolImage* arrow_;
    PlainTextBlock* target_;
    PlainTextBlock* short_;
    ActingDot* dot_;
};

// "+n more", outlined.
class HubHomeConnectionsStrip::MorePill final : public QWidget {
    Q_OBJECT

public:
    // Starts without text or count; place() fills both in before it shows the pill.
    explicit MorePill(QWidget* parent) : QWidget(parent) {
        text_ = new PlainTextBlock({}, TavrinTextStyle::callout,
                                   ViewEnvironment::theme(parent).textSecondary(), this);
        text_->setLineLimit(1);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(pillPadding, 0, pillPadding, 0);
        row->addWidget(text_, 0, Qt::AlignVCenter);
        setFixedHeight(pillHeight);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    // The one source of the wording, used for display and for measuring, so the measured width
    // belongs to the text that is shown.
    static QString textFor(int hidden) { return qs(loc("hub.home.connections.more", hidden)); }

    int hidden() const { return hidden_; }
    // Sets the number of pills left out, not the visibility. The name covers QWidget's
    // setHidden(bool) in this class, so the pill is shown and hidden through setVisible().
    void setHidden(int hidden) {
        hidden_ = hidden;
        text_->setText(textFor(hidden));
        setAccessibleName(text_->text());
    }
    QString text() const { return text_->text(); }
    // The width this pill takes when it counts `hidden`.
    int widthFor(int hidden) const {
        // Measured in the font the text is drawn in, as the text itself would.
        const QFontMetricsF metrics(tavrinFont(this, TavrinTextStyle::callout));
        // Measures the wording without changing the text on display, so place() can try any count.
        // Rounding up keeps the last glyph whole: a text of 61.2 takes 62, plus 20 of padding, so
        // 82.
        return static_cast<int>(std::ceil(metrics.horizontalAdvance(textFor(hidden)))) + 2 * pillPadding;
    }
    void applyTheme(const TavrinTheme& theme) {
        text_->setColor(theme.textSecondary());
        update();
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        const TavrinTheme theme = ViewEnvironment::theme(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The line is drawn inside the edge, so the outline is not cut off by the widget's bounds.
        ControlPainting::strokeInside(
            painter, QRectF(rect()), height() / 2.0, 1,
            toQColor(theme.increaseContrast ? theme.strongLine() : theme.hairline()));
    }

private:
    PlainTextBlock* text_;
    int hidden_ = 0;
};

// Lays out the first arrangement of pills that fits its width, from the
// left, and the more pill for the rest.
class HubHomeConnectionsStrip::PillArea final : public QWidget {
    Q_OBJECT

public:
    // The area has no layout of its own. It takes whatever width the strip leaves and positions
    // its children with setGeometry().
    explicit PillArea(QWidget* parent) : QWidget(parent) {
        more_ = new MorePill(this);
        more_->hide();
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setFixedHeight(pillHeight);
    }

    // Replaces all pills, so pointers obtained from pills() or pill() before this call are dead
    // afterwards. The new pills start without dots; refreshList() calls refreshActing() next to
    // set them.
    void setConnections(const std::vector<TavrinConnectionID>& connections) {
        for (Pill* pill : pills_) {
            delete pill;
        }
        pills_.clear();
        for (const auto connection : connections) {
            auto* pill = new Pill(connection, this);
            // Hidden until place() has chosen, so a pill without room never shows at the default
            // position.
            pill->hide();
            pills_.push_back(pill);
        }
        place();
    }

    const std::vector<Pill*>& pills() const { return pills_; }
    MorePill* more() const { return more_; }
    // Finds a pill whether or not it fits; null when the connection is not in the list.
    Pill* pill(TavrinConnectionID connection) const {
        const auto it = std::find_if(pills_.begin(), pills_.end(),
                                     [&](const Pill* pill) { return pill->connection() == connection; });
        return it != pills_.end() ? *it : nullptr;
    }
    int shown() const { return shown_; }

    // Choose again with the pills' current widths, then place them.
    void place() {
        // The hints include a visible dot, so the choice is made with the widths the pills have
        // now.
        std::vector<double> widths;
        widths.reserve(pills_.size());
        for (const Pill* pill : pills_) {
            widths.push_back(pill->sizeHint().width());
        }
        // Indexed by the number of pills left out, hence one entry more than there are pills.
        // Entry 0 stays 0 because no "more" pill is needed then. Each count is measured
        // separately, as its wording may have a different width.
        std::vector<double> moreWidths(pills_.size() + 1, 0.0);
        for (std::size_t hidden = 1; hidden <= pills_.size(); ++hidden) {
            moreWidths[hidden] = more_->widthFor(static_cast<int>(hidden));
        }
        // The result is how many pills to show, counted from the front of the list; the rest go
        // into the "more" pill.
        shown_ = HubHomeConnections::fittingPills(widths, moreWidths, pillSpacing, width());
        // x is where the next pill starts. Pills of 100 and 120 go to 0 and 108 and leave x at
        // 236, which already includes the gap, so the "more" pill can be placed there directly.
        int x = 0;
        for (std::size_t i = 0; i < pills_.size(); ++i) {
            Pill* pill = pills_[i];
            const bool visible = static_cast<int>(i) < shown_;
            if (visible) {
                const int w = pill->sizeHint().width();
                pill->setGeometry(x, 0, w, pillHeight);
                x += w + pillSpacing;
            }
            pill->setVisible(visible);
        }
        const int hidden = static_cast<int>(pills_.size()) - shown_;
        // With nothing left out, the old count and position stay in the hidden pill, which is why
        // moreCount() checks the visibility first.
        if (hidden > 0) {
            more_->setHidden(hidden);
            more_->setGeometry(x, 0, more_->widthFor(hidden), pillHeight);
        }
        more_->setVisible(hidden > 0);
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        // The width is not final when the pills are first placed in the constructor; the resize
        // that follows corrects the choice. Moving the children does not resize the area, so this
        // does not call itself.
        QWidget::resizeEvent(event);
        place();
    }

private:
    std::vector<Pill*> pills_;
    MorePill* more_;
    int shown_ = 0;
};

// The registry, context and monitor are kept by reference and read on each refresh, so they have
// to outlive the strip.
HubHomeConnectionsStrip::HubHomeConnectionsStrip(ModuleRegistry& registry, TavrinContext& context,
                                                 SystemMonitorService& monitor, std::function<void()> openAll,
                                                 QWidget* parent)
    : QWidget(parent), registry_(registry), context_(context), monitor_(monitor),
      openAll_(std::move(openAll)) {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(14);
    row->addWidget(new TavrinModuleIcon(QStringLiteral("link"), false, 32, content), 0, Qt::AlignVCenter);

    auto* heading = new QWidget(content);
    // A fixed width keeps the pills from shifting, and their fit from changing, when the count
    // text gets longer or shorter.
    heading->setFixedWidth(140);
    auto* texts = new QVBoxLayout(heading);
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(2);
    title_ = new PlainTextBlock(qs(loc("hub.section.connections")), TavrinTextStyle::headline,
                                theme.textPrimary(), heading);
    count_ = new PlainTextBlock({}, TavrinTextStyle::callout, theme.textSecondary(), heading);
    title_->setLineLimit(1);
    count_->setLineLimit(1);
    texts->addWidget(title_);
    texts->addWidget(count_);
    row->addWidget(heading, 0, Qt::AlignVCenter);

    area_ = new PillArea(content);
    row->addWidget(area_, 1, Qt::AlignVCenter);

    // An empty openAll_ leaves the button without effect.
    allButton_ = new TavrinTextButton(
        qs(loc("hub.home.connections.all")), false,
        [this] {
            if (openAll_) {
                openAll_();
            }
        },
        content);
    allButton_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    row->addWidget(allButton_, 0, Qt::AlignVCenter);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new TavrinPageCard(16, content, this));

    // Fills the strip before any subscription exists, because the subscriptions report changes
    // only.
    refreshList();
    // A layout or a running set published: the list may have changed.
    subscriptions_.add(registry_.layoutPublisher().subscribeChanges([this](const auto&) { refreshList(); }));
    subscriptions_.add(registry_.runningPublisher().subscribeChanges([this](const auto&) { refreshList(); }));
    // A sample or a focus change only moves a dot.
    subscriptions_.add(context_.isFocusSessionRunning.subscribeChanges([this](bool) { refreshActing(); }));
    // Samples can arrive often, so this path leaves the pills in place and only compares dots.
    subscriptions_.add(monitor_.metrics().subscribeChanges([this](const auto&) { refreshActing(); }));
    subscriptions_.add(ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes changes) {
        // Two separate tests, because one notice can carry both flags. Colours leave the widths
        // alone, while a new text scale changes them and needs a new fit.
        if ((changes & ViewEnvironment::themeChanged) != 0) {
            applyTheme();
        }
        if ((changes & ViewEnvironment::textScaleChanged) != 0) {
            area_->place();
        }
    }));
}

HubHomeConnectionsStrip::~HubHomeConnectionsStrip() = default;

// Rebuilds the pills only when the set or order of connections differs. Many registry changes
// leave it the same, and the pills then keep their dots and places.
void HubHomeConnectionsStrip::refreshList() {
    auto on = HubHomeConnections::on(registry_);
    count_->setText(qs(HubHomeConnections::countText(static_cast<int>(on.size()))));
    // The first call has to get through even when nothing is on: on_ starts empty and would equal
    // an empty list, so rebuilds_ tells a first run from an unchanged one.
    if (on == on_ && rebuilds_ > 0) {
        return;
    }
    on_ = std::move(on);
    ++rebuilds_;
    area_->setConnections(on_);
    // Needed after a rebuild, since the new pills have no dots. If one comes on, the line is
    // placed a second time with the wider pill.
    refreshActing();
}

// Load and focus are read once, so all pills are judged by the same sample.
void HubHomeConnectionsStrip::refreshActing() {
    const double load = monitor_.metrics().get().cpuUsagePercentage;
    const bool focusing = context_.isFocusSessionRunning.get();
    bool changed = false;
    // Includes the pills that are hidden for lack of room, because their widths take part in the
    // next fit.
    for (Pill* pill : area_->pills()) {
        const bool acting = HubHomeConnections::isActing(pill->connection(), load, focusing);
        // Compared before setActing(), after which the two would be equal and no change would ever
        // be seen.
        changed = changed || acting != pill->showsDot();
        pill->setActing(acting);
    }
    // A dot makes its pill wider, which may change what fits.
    if (changed) {
        area_->place();
    }
}

// Recolours the existing pills, both shown and hidden, so one that appears later has the right
// colours. Nothing is placed again, as colours do not change widths.
void HubHomeConnectionsStrip::applyTheme() {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    title_->setColor(theme.textPrimary());
    count_->setColor(theme.textSecondary());
    for (Pill* pill : area_->pills()) {
        pill->applyTheme(theme);
    }
    area_->more()->applyTheme(theme);
}

QString HubHomeConnectionsStrip::countText() const {
    return count_->text();
}

// Lists only the pills that fit, from left to right; the ones counted by the "more" pill are left
// out.
std::vector<TavrinConnectionID> HubHomeConnectionsStrip::shownPills() const {
    std::vector<TavrinConnectionID> out;
    for (const Pill* pill : area_->pills()) {
        if (!pill->isHidden()) {
            out.push_back(pill->connection());
        }
    }
    return out;
}

// Empty, not 0, when every pill fits.
std::optional<int> HubHomeConnectionsStrip::moreCount() const {
    if (area_->more()->isHidden()) {
        return std::nullopt;
    }
    return area_->more()->hidden();
}

QString HubHomeConnectionsStrip::moreText() const {
    return area_->more()->isHidden() ? QString() : area_->more()->text();
}

// Answers for a pill without room as well; the text is empty only when the connection is not in
// the list.
QString HubHomeConnectionsStrip::pillText(TavrinConnectionID connection) const {
    const Pill* pill = area_->pill(connection);
    return pill != nullptr ? pill->text() : QString();
}

bool HubHomeConnectionsStrip::pillShowsDot(TavrinConnectionID connection) const {
    const Pill* pill = area_->pill(connection);
    return pill != nullptr && pill->showsDot();
}

// The pointer is valid until the next rebuild of the list, which deletes every pill.
QWidget* HubHomeConnectionsStrip::pill(TavrinConnectionID connection) const {
    return area_->pill(connection);
}

QWidget* HubHomeConnectionsStrip::morePill() const {
    return area_->more();
}
QWidget* HubHomeConnectionsStrip::pillArea() const {
    return area_;
}

#include "HubHomeConnectionsStrip.moc"
