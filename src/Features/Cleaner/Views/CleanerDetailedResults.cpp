/*
 * Shows the found items as two cards: grouped categories on one side, the opened category's header
 * and item rows on the other. Clicks write to the cleaner service, the settings or the opened
 * category, and refresh then reads these again and brings both cards in line. It settles the
 * current category first, because the highlighted row, the header and the item list all follow it.
 * The category rows are built once and then only shown or hidden, while item rows are built as
 * scrolling reaches them.
 */
#include "Features/Cleaner/Views/CleanerDetailedResults.h"

#include "Core/Localization/Loc.h"
#include "Core/SystemServices/SettingsManagerProtocol.h"
#include "Features/Cleaner/Models/CleanerItem.h"
#include "Features/Cleaner/Services/CleanerPageEnvironment.h"
#include "Features/Cleaner/Services/DiskCleanerService.h"
#include "Features/Cleaner/ViewModels/CleanerCategoryInfo.h"
#include "Features/Cleaner/Views/CleanerBrowserScope.h"
#include "Features/Cleaner/Views/CleanerWindowRowView.h"
#include "Platform/Workspace.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlPainting.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinBadge.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinCheckbox.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIconTile.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinPageCard.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSecondaryButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinToggle.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/ClearScrollContent.h"
#include "Shared/UIComponents/Views/PlainText.h"
#include "Shared/UIComponents/Views/TavrinFonts.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

namespace {

namespace Rules = CleanerDetailedResultsRules;

constexpr int kListPadding = 10;
constexpr int kGroupSpacing = 2;
constexpr int kSectionInset = 6;
constexpr int kHeaderSpacing = 8;
constexpr int kNoteBottom = 4;
constexpr int kRowInset = 10;
constexpr int kRowSpacing = 10;
constexpr int kOpenSpacing = 8;
constexpr double kRowRadius = 12;
constexpr int kDetailPadding = 20;
constexpr int kDetailSpacing = 12;
constexpr int kTitleColumnSpacing = 3;
constexpr int kTitleSpacing = 8;
constexpr double kDetailIconSize = 36;
// The item list's own inset, as an inset list draws its rows.
constexpr int kItemInset = 12;
// Rows built beyond the visible part, so that a scroll step shows rows
// that are already there.
constexpr int kRowsAhead = 12;

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

QString qs(std::string_view text) {
    // The size goes along because a string view need not end in a zero byte.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString byteText(std::int64_t bytes) {
    return qs(CleanerItem::format(bytes));
}

// The face of a category row that opens it: the title (strong while the
// category is open) and the total, clickable over its whole rectangle.
class OpenButton final : public QAbstractButton {
    Q_OBJECT

public:
    explicit OpenButton(QWidget* parent) : QAbstractButton(parent) {
        setObjectName(QStringLiteral("cleanerDetailedOpen"));
        setCheckable(true);
        // Keyboard users reach the button with Tab, while a mouse click does not take the focus.
        setFocusPolicy(Qt::TabFocus);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    }

    void present(const QString& title, const QString& total, bool isCurrent) {
        // Compared with isChecked rather than a stored flag. A click flips a checkable button
        // before clicked is emitted, so clicking the category that is already open unchecks it;
        // the refresh that follows must see the difference here and check it again.
        if (title == title_ && total == total_ && isCurrent == isChecked()) {
            return;
        }
        title_ = title;
        total_ = total;
        // Checked carries the selected state to assistive technologies.
        setChecked(isCurrent);
        setAccessibleName(title_ + QStringLiteral(", ") + total_);
        updateGeometry();
        update();
    }
    QString title() const { return title_; }
    QString total() const { return total_; }
    TavrinTextStyle titleStyle() const {
        return isChecked() ? TavrinTextStyle::bodyStrong : TavrinTextStyle::body;
    }

    QSize sizeHint() const override {
        // The title is measured in its current style, so opening a category can change the hint.
        // That is why present calls updateGeometry for a changed state as well as for changed
        // texts.
        const QFontMetricsF title(tavrinFont(this, titleStyle()));
        const QFontMetricsF total(totalFont());
        return {static_cast<int>(std::ceil(title.horizontalAdvance(title_) + kOpenSpacing +
                                           total.horizontalAdvance(total_))),
                static_cast<int>(std::ceil(std::max(title.height(), total.height())))};
    }
    // No least width is asked for: paintEvent shortens the title, so a long one cannot push the
    // row wider than the card.
    QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent*) override {
        const TavrinTheme theme = ViewEnvironment::theme(this);
        QPainter painter(this);
        const QFont totalFace = totalFont();
        // The total is measured first and keeps its full width; the title gets what is left. In a
        // button 200 wide with a total of 60, the title has 200 - 60 - 8 = 132 points before it is
        // shortened.
        const double totalWidth = std::ceil(QFontMetricsF(totalFace).horizontalAdvance(total_));
        const QRectF totalRect(width() - totalWidth, 0, totalWidth, height());
        painter.setFont(totalFace);
        painter.setPen(toQColor(theme.textSecondary()));
        painter.drawText(totalRect, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, total_);
        const QFont titleFace = tavrinFont(this, titleStyle());
        const double titleWidth = std::max(0.0, width() - totalWidth - kOpenSpacing);
        painter.setFont(titleFace);
        painter.setPen(toQColor(theme.textPrimary()));
        painter.drawText(QRectF(0, 0, titleWidth, height()),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         QFontMetricsF(titleFace).elidedText(title_, Qt::ElideRight, titleWidth));
    }

private:
    QFont totalFont() const {
        TavrinTextStyle style = TavrinTextStyle::callout;
        // Digits of one width keep the totals steady while their numbers change.
        style.monospacedDigit = true;
        return tavrinFont(this, style);
    }

    QString title_;
    QString total_;
};

} // namespace

// The opened category's items, one row each at a fixed pitch. Rows are
// built only for the part of the list near what has been in view and are
// kept by item id, so a change of the found items updates the rows it
// touches in place and a long list costs little more than a short one.
class CleanerDetailedResults::ItemList final : public QWidget {
    Q_OBJECT

public:
    using MakeRow = std::function<CleanerWindowRowView*(const CleanerItem&, QWidget*)>;

    ItemList(QScrollArea& area, MakeRow makeRow) : area_(area), makeRow_(std::move(makeRow)) {
        setObjectName(QStringLiteral("cleanerDetailedItems"));
        setAttribute(Qt::WA_TranslucentBackground);
        connect(area_.verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { buildVisible(); });
        // A taller viewport uncovers rows without any scrolling and without a change to this
        // list's own height, so its resize is watched here beside the scroll bar.
        area_.viewport()->installEventFilter(this);
        environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes changes) {
            // Only a new text scale has the built rows placed again, since the pitch is read anew
            // in placeAll. For other changes a repaint of the separators is enough, as the rows
            // are widgets of their own.
            if ((changes & ViewEnvironment::textScaleChanged) != 0) {
                placeAll();
            }
            update();
        });
    }

    // With the same category, rows whose items are still listed stay and are updated, the others
    // are dropped, and the scroll position is left alone. Another category, or none, starts over
    // with no rows and from the top.
    void setItems(std::optional<CleanerCategory> category, std::vector<CleanerItem> items) {
        if (category != category_) {
            category_ = category;
            for (auto& [id, row] : rows_) {
                discard(row);
            }
            rows_.clear();
            // Moving the scroll bar can call buildVisible at once, while items_ still holds the
            // previous list. Rows built in that moment are dropped by the loop below, as their ids
            // are not in the new list, so that loop has to come after this step.
            area_.verticalScrollBar()->setValue(0);
        }
        items_ = std::move(items);
        std::unordered_set<std::string> present;
        present.reserve(items_.size());
        for (const auto& item : items_) {
            present.insert(item.id);
        }
        for (auto it = rows_.begin(); it != rows_.end();) {
            if (!present.contains(it->first)) {
                discard(it->second);
                it = rows_.erase(it);
            } else {
                ++it;
            }
        }
        placeAll();
    }

    const std::vector<CleanerItem>& items() const { return items_; }

    // In list order, and only the rows built so far: an item that scrolling has not come near has
    // none.
    std::vector<CleanerWindowRowView*> rows() const {
        std::vector<CleanerWindowRowView*> result;
        for (const auto& item : items_) {
            if (auto found = rows_.find(item.id); found != rows_.end()) {
                result.push_back(found->second);
            }
        }
        return result;
    }

    CleanerWindowRowView* row(const std::string& id) const {
        const auto found = rows_.find(id);
        return found == rows_.end() ? nullptr : found->second;
    }

    // The row's height and one point for the separator under it. Placing, painting and the search
    // for visible rows all count in this unit.
    int pitch() const { return CleanerWindowRowView::rowHeight(this) + 1; }

    QSize sizeHint() const override { return {0, static_cast<int>(items_.size()) * pitch()}; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == area_.viewport() && event->type() == QEvent::Resize) {
            buildVisible();
        }
        return QWidget::eventFilter(watched, event);
    }

    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        // Only the width is taken anew. Each row keeps its y, which placeAll or buildVisible has
        // already set from its index.
        for (const auto& [id, row] : rows_) {
            row->setGeometry(rowRect(row->y()));
        }
    }

    void paintEvent(QPaintEvent* event) override {
        if (items_.empty()) {
            return;
        }
        QPainter painter(this);
        const QColor line = toQColor(ViewEnvironment::theme(this).hairline());
        const int step = pitch();
        // Only separators in the repainted band are drawn. With a pitch of 41, a band from 100 to
        // 200 covers rows 100 / 41 = 2 to 200 / 41 = 4; the line under row 2 lies at 3 * 41 - 1 =
        // 122.
        const int first = std::max(0, event->rect().top() / step);
        const int last = std::min(static_cast<int>(items_.size()) - 1, event->rect().bottom() / step);
        // The separator under each row, across the inset row's width.
        for (int i = first; i <= last; ++i) {
            painter.fillRect(QRect(kItemInset, (i + 1) * step - 1, std::max(0, width() - 2 * kItemInset), 1),
                             line);
        }
    }

private:
    QRect rowRect(int y) const { return {kItemInset, y, std::max(0, width() - 2 * kItemInset), pitch() - 1}; }

    // The row may be the one whose click led to this change, with its handler still running, so it
    // is deleted only once control is back in the event loop. Until then it is hidden, so that it
    // does not show over the rows that take its place.
    static void discard(CleanerWindowRowView* row) {
        row->hide();
        row->deleteLater();
    }

    // Every built row to its item's place and its item's state, then the
    // rows that came into view.
    void placeAll() {
        // The scroll area resizes its content but not below this minimum, which is what gives a
        // long list its scroll range although most of its rows do not exist yet.
        setMinimumHeight(static_cast<int>(items_.size()) * pitch());
        updateGeometry();
        for (std::size_t i = 0; i < items_.size(); ++i) {
            if (auto found = rows_.find(items_[i].id); found != rows_.end()) {
                // A kept row takes the item's new state as well as its place, since the same id
                // can come back with another selection.
                found->second->setItem(items_[i]);
                found->second->setGeometry(rowRect(static_cast<int>(i) * pitch()));
            }
        }
        buildVisible();
        update();
    }

    void buildVisible() {
        if (items_.empty()) {
            return;
        }
        const int step = pitch();
        const int top = area_.verticalScrollBar()->value();
        // With a pitch of 41, a scroll value of 820 and a viewport 410 high, the top row is 20 and
        // 410 / 41 + 1 = 11 rows are seen. Rows 20 - 12 = 8 up to, but not including, 20 + 11 + 12
        // = 43 are built, or up to the list's end if that comes first.
        const int first = std::max(0, top / step - kRowsAhead);
        const int seen = std::max(area_.viewport()->height(), 0) / step + 1;
        const int last = std::min(static_cast<int>(items_.size()), top / step + seen + kRowsAhead);
        for (int i = first; i < last; ++i) {
            const auto& item = items_[static_cast<std::size_t>(i)];
            // Rows already built stay when they scroll out of view, so going back builds nothing.
            // They leave only when their item or the whole category does.
            if (rows_.contains(item.id)) {
                continue;
            }
            auto* row = makeRow_(item, this);
            row->setGeometry(rowRect(i * step));
            // A child added to a parent that is already visible stays hidden until it is shown.
            row->show();
            rows_.emplace(item.id, row);
        }
    }

    QScrollArea& area_;
    MakeRow makeRow_;
    std::optional<CleanerCategory> category_;
    std::vector<CleanerItem> items_;
    // Keyed by item id, so ids must be unique within the list: a second item with the same id
    // would get no row of its own.
    std::unordered_map<std::string, CleanerWindowRowView*> rows_;
    platform::Subscription environment_;
};

CleanerDetailedResults::CategoryRow::CategoryRow(CleanerCategory category, std::function<void()> onCheck,
                                                 std::function<void()> onOpen, QWidget* parent)
    : QWidget(parent), category_(category) {
    setObjectName(QStringLiteral("cleanerDetailedCategory"));
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedHeight(static_cast<int>(Rules::kCategoryRowHeight));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(kRowInset, 0, kRowInset, 0);
    layout->setSpacing(kRowSpacing);
    const std::string title = CleanerCategories::localizedTitle(category);
    checkbox_ = new TavrinCheckbox(TavrinCheckbox::Mark::off, true, title, std::move(onCheck), this);
    layout->addWidget(checkbox_, 0, Qt::AlignVCenter);
    auto* open = new OpenButton(this);
    connect(open, &QAbstractButton::clicked, this, [onOpen = std::move(onOpen)] { onOpen(); });
    openButton_ = open;
    layout->addWidget(openButton_, 1);
    // Sets the title for good. CategoryRow::present later hands the button its own title back and
    // changes only the total and the open state. The zero total stands until the first refresh.
    open->present(qs(title), byteText(0), false);
}

CleanerDetailedResults::CategoryRow::~CategoryRow() = default;

QString CleanerDetailedResults::CategoryRow::title() const {
    // The cast holds because the constructor stores nothing but an OpenButton in openButton_. The
    // same goes for the other casts in this class.
    return static_cast<OpenButton*>(openButton_)->title();
}

QString CleanerDetailedResults::CategoryRow::totalText() const {
    return static_cast<OpenButton*>(openButton_)->total();
}

TavrinTextStyle CleanerDetailedResults::CategoryRow::titleStyle() const {
    return static_cast<OpenButton*>(openButton_)->titleStyle();
}

void CleanerDetailedResults::CategoryRow::present(TavrinCheckboxMark mark, std::int64_t totalBytes,
                                                  bool isCurrent) {
    checkbox_->setState(mark);
    static_cast<OpenButton*>(openButton_)->present(title(), byteText(totalBytes), isCurrent);
    // The ground behind the row depends on this flag alone, so a new total or mark repaints just
    // the child it belongs to.
    if (isCurrent != isCurrent_) {
        isCurrent_ = isCurrent;
        update();
    }
}

void CleanerDetailedResults::CategoryRow::applyTheme() {
    update();
    openButton_->update();
}

void CleanerDetailedResults::CategoryRow::paintEvent(QPaintEvent*) {
    // A category that is not open paints no ground, which lets the card show through.
    if (!isCurrent_) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(ViewEnvironment::theme(this).controlOn()));
    painter.drawPath(ControlPainting::roundedShape(QRectF(rect()), kRowRadius));
}

// The service, the settings manager and the page environment are kept by reference and must
// outlive this widget. openedChanged may be empty; it is called for a category opened by a click,
// not for one set through setOpened.
CleanerDetailedResults::CleanerDetailedResults(
    DiskCleanerService& cleaner, SettingsManagerProtocol& settingsManager,
    CleanerPageEnvironment& environment, std::optional<CleanerCategory> opened,
    std::function<void(std::optional<CleanerCategory>)> openedChanged, QWidget* parent)
    : QWidget(parent), cleaner_(cleaner), settingsManager_(settingsManager), environment_(environment),
      opened_(opened), openedChanged_(std::move(openedChanged)) {
    setObjectName(QStringLiteral("cleanerDetailedResults"));
    setAttribute(Qt::WA_TranslucentBackground);
    auto* columns = new QHBoxLayout(this);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(static_cast<int>(Rules::kCardSpacing));

    categoryCard_ = new TavrinPageCard(0, buildCategoryList(), this);
    categoryCard_->setFixedWidth(static_cast<int>(Rules::kCategoryListWidth));
    categoryCard_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    columns->addWidget(categoryCard_);
    detailCard_ = new TavrinPageCard(0, buildDetail(), this);
    detailCard_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    columns->addWidget(detailCard_, 1);

    // The new value is ignored: refresh reads the items, both flags and the settings itself, so it
    // does not matter which of them changed.
    const auto follow = [this](const auto&) { refresh(); };
    subscriptions_.add(cleaner_.foundItems().subscribeChanges(follow));
    subscriptions_.add(cleaner_.isScanning().subscribeChanges(follow));
    subscriptions_.add(cleaner_.isCleaning().subscribeChanges(follow));
    subscriptions_.add(settingsManager_.settingsPublisher().subscribeChanges([this](const TavrinSettings&) {
        // The header's info text contains the minimum size for large files, a setting, and
        // refreshDetail fills the header only when the category differs from the one remembered.
        // Forgetting it makes the next refresh write the text again.
        detailCategory_.reset();
        refresh();
    }));
    subscriptions_.add(ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes changes) {
        if ((changes & ViewEnvironment::themeChanged) != 0) {
            applyTheme();
        }
    }));
    // Both calls reach into widgets of the two cards, so they come after both are built. Until
    // here the texts have no colors of the theme, and the notes and the detail header are empty.
    applyTheme();
    refresh();
}

CleanerDetailedResults::~CleanerDetailedResults() = default;

QWidget* CleanerDetailedResults::buildCategoryList() {
    categoryScroll_ = new QScrollArea;
    categoryScroll_->setObjectName(QStringLiteral("cleanerDetailedCategoryScroll"));
    categoryScroll_->setFrameShape(QFrame::NoFrame);
    categoryScroll_->setWidgetResizable(true);
    categoryScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    categoryScroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    categoryScroll_->viewport()->setAutoFillBackground(false);
    categoryScroll_->setAutoFillBackground(false);

    auto* content = new QWidget;
    auto* stack = new QVBoxLayout(content);
    stack->setContentsMargins(kListPadding, kListPadding, kListPadding, kListPadding);
    stack->setSpacing(kGroupSpacing);
    for (const Group group : Rules::allGroups) {
        auto& section = sections_[static_cast<std::size_t>(group)];
        section.widget = new QWidget(content);
        auto* column = new QVBoxLayout(section.widget);
        column->setContentsMargins(kSectionInset, static_cast<int>(Rules::topPadding(group)), kSectionInset,
                                   0);
        column->setSpacing(kGroupSpacing);
        auto* header = new QHBoxLayout;
        header->setContentsMargins(0, 0, 0, 0);
        header->setSpacing(kHeaderSpacing);
        section.title =
            new PlainTextBlock(qs(loc(Rules::titleKey(group))), TavrinTextStyle::calloutStrong, {});
        section.title->setLineLimit(1);
        header->addWidget(section.title, 0, Qt::AlignVCenter);
        header->addStretch(1);
        // The toggle exists once, in the developer group's header. refresh uses it without a
        // check, so that group must remain among the groups built here.
        if (group == Group::developer) {
            developerToggle_ = new TavrinToggle(settingsManager_.settings().cleanerDeveloperMode,
                                                loc("cleanerWindow.developerMode"));
            developerToggle_->setObjectName(QStringLiteral("cleanerDeveloperToggle"));
            developerToggle_->setToolTip(plainToolTip(qs(loc("cleanerWindow.developerMode.help"))));
            developerToggle_->setOnIsOnChange([this](bool on) { writeDeveloperMode(on); });
            header->addWidget(developerToggle_, 0, Qt::AlignVCenter);
        }
        column->addLayout(header);
        // Left empty because the note's wording depends on the developer setting; refresh fills it
        // in.
        section.note = new PlainTextBlock({}, TavrinTextStyle::callout, {});
        column->addWidget(section.note);
        column->addSpacing(kNoteBottom);
        // Every category gets its row now, even without items. Each must belong to one of the
        // groups, as applyTheme goes through all the row slots without testing for an unset one.
        for (const CleanerCategory category : CleanerCategories::allCases()) {
            if (Rules::group(category) != group) {
                continue;
            }
            auto* row = new CategoryRow(
                category,
                [this, category] {
                    // The mark is worked out at the click from the items found by then, not from
                    // those known when the row was built. The new selection goes to the service
                    // for the whole category.
                    const auto summaries = Rules::summaries(cleaner_.foundItems().get());
                    cleaner_.setSelection(
                        Rules::selectionAfterClick(Rules::mark(Rules::summary(summaries, category))),
                        category);
                },
                [this, category] { open(category); }, section.widget);
            categoryRows_[static_cast<std::size_t>(category)] = row;
            column->addWidget(row);
        }
        stack->addWidget(section.widget);
    }
    stack->addStretch(1);
    setClearScrollContent(*categoryScroll_, content);
    return categoryScroll_;
}

QWidget* CleanerDetailedResults::buildDetail() {
    auto* host = new QWidget;
    auto* hostLayout = new QVBoxLayout(host);
    hostLayout->setContentsMargins(0, 0, 0, 0);
    // The detail sits in a host of its own so that it can be hidden as a whole while the card
    // around it keeps its place and size.
    detail_ = new QWidget(host);
    detail_->setObjectName(QStringLiteral("cleanerDetailedDetail"));
    hostLayout->addWidget(detail_);
    auto* stack = new QVBoxLayout(detail_);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);

    auto* header = new QWidget(detail_);
    auto* headerStack = new QVBoxLayout(header);
    headerStack->setContentsMargins(kDetailPadding, kDetailPadding, kDetailPadding, kDetailPadding);
    headerStack->setSpacing(kDetailSpacing);
    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(kDetailSpacing);
    detailIcon_ = new TavrinIconTile({}, kDetailIconSize, false);
    top->addWidget(detailIcon_, 0, Qt::AlignTop);
    auto* titleColumn = new QVBoxLayout;
    titleColumn->setContentsMargins(0, 0, 0, 0);
    titleColumn->setSpacing(kTitleColumnSpacing);
    auto* titleLine = new QHBoxLayout;
    titleLine->setContentsMargins(0, 0, 0, 0);
    titleLine->setSpacing(kTitleSpacing);
    detailTitle_ = new PlainTextBlock({}, TavrinTextStyle::title2, {});
    detailTitle_->setObjectName(QStringLiteral("cleanerDetailedTitle"));
    // A long title wraps rather than lose its end beside the badge and the button.
    detailRisk_ = new TavrinBadge({}, TavrinBadge::Kind::success);
    detailRisk_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    titleLine->addWidget(detailTitle_, 0, Qt::AlignVCenter);
    titleLine->addWidget(detailRisk_, 0, Qt::AlignVCenter);
    titleLine->addStretch(1);
    titleColumn->addLayout(titleLine);
    detailInfo_ = new PlainTextBlock({}, TavrinTextStyle::callout, {});
    detailInfo_->setObjectName(QStringLiteral("cleanerDetailedInfo"));
    titleColumn->addWidget(detailInfo_);
    top->addLayout(titleColumn, 1);
    top->addSpacing(kHeaderSpacing);
    selectButton_ = new TavrinSecondaryButton(QString(), std::nullopt, false, false, std::nullopt, [this] {
        // Without a current category there is nothing to select, and the code below reads the
        // optional directly.
        if (!current_) {
            return;
        }
        const auto summaries = Rules::summaries(cleaner_.foundItems().get());
        // A partly selected category becomes fully selected; only a full selection is cleared.
        // refreshDetail chooses the button's title by the same allSelected test, which keeps the
        // label and the action in step.
        cleaner_.setSelection(!Rules::allSelected(Rules::summary(summaries, *current_)), *current_);
    });
    selectButton_->setObjectName(QStringLiteral("cleanerDetailedSelect"));
    selectButton_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    top->addWidget(selectButton_, 0, Qt::AlignTop);
    headerStack->addLayout(top);
    browserScope_ =
        new CleanerBrowserScope("cleaner.simple.what.cleaned.detail", "cleaner.simple.what.never.detail");
    headerStack->addWidget(browserScope_);
    stack->addWidget(header);

    divider_ = new QWidget(detail_);
    divider_->setObjectName(QStringLiteral("cleanerDetailedDivider"));
    divider_->setFixedHeight(1);
    divider_->setAutoFillBackground(true);
    stack->addWidget(divider_);

    itemScroll_ = new QScrollArea(detail_);
    itemScroll_->setObjectName(QStringLiteral("cleanerDetailedItemScroll"));
    itemScroll_->setFrameShape(QFrame::NoFrame);
    itemScroll_->setWidgetResizable(true);
    itemScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    itemScroll_->viewport()->setAutoFillBackground(false);
    itemScroll_->setAutoFillBackground(false);
    // The list gets its rows through this callback, so it handles placing and lifetime while the
    // service and the menu stay out of it. It also needs the scroll area itself, to read the
    // visible part, before it becomes that area's content.
    itemList_ = new ItemList(
        *itemScroll_, [this](const CleanerItem& item, QWidget* parent) { return makeRow(item, parent); });
    setClearScrollContent(*itemScroll_, itemList_);
    stack->addWidget(itemScroll_, 1);
    return host;
}

CleanerWindowRowView* CleanerDetailedResults::makeRow(const CleanerItem& item, QWidget* parent) {
    // The handler keeps the id rather than the item, because the row outlives single states of its
    // item: setItem replaces the item while this handler stays.
    auto* row = new CleanerWindowRowView(
        item, cleaner_.home(), [this, id = item.id] { cleaner_.toggleSelection(id); },
        environment_.quickLook(), environment_.workspace(), parent);
    row->setContextMenuPolicy(Qt::CustomContextMenu);
    // The row is the sender, so the connection ends with it and the captured pointer is not used
    // after the row is gone.
    connect(row, &QWidget::customContextMenuRequested, this,
            [this, row](const QPoint& position) { showItemMenu(row, row->mapToGlobal(position)); });
    return row;
}

void CleanerDetailedResults::showItemMenu(CleanerWindowRowView* row, const QPoint& globalPosition) {
    // An earlier menu is closed first, so that no two item menus are up together.
    if (contextMenu_ != nullptr) {
        contextMenu_->close();
        contextMenu_->deleteLater();
    }
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("cleanerDetailedItemMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The item as the row shows it now; the row may be gone when the
    // entry is chosen.
    const CleanerItem item = row->item();
    menu->addAction(qs(loc("cleanerWindow.ignoreAlways")), this,
                    [this, item] { cleaner_.ignore(item, settingsManager_); });
    menu->addAction(qs(loc("cleanerWindow.revealInFinder")), this, [this, path = item.path] {
        environment_.workspace().activateFileViewerSelectingURLs({path});
    });
    contextMenu_ = menu;
    // popup returns at once and the actions run later from the event loop, which is why they hold
    // copies of the item and its path.
    menu->popup(globalPosition);
}

// For a choice that comes from outside: it is shown but not reported through openedChanged_,
// unlike one made by a click in open. Passing nullopt withdraws the choice.
void CleanerDetailedResults::setOpened(std::optional<CleanerCategory> opened) {
    if (opened == opened_) {
        return;
    }
    opened_ = opened;
    refresh();
}

void CleanerDetailedResults::open(CleanerCategory category) {
    opened_ = category;
    refresh();
    // Reported after the refresh, so the callback finds the view already on the new category. If
    // it answers with setOpened for the same one, the equality test there ends the round.
    if (openedChanged_) {
        openedChanged_(category);
    }
}

void CleanerDetailedResults::writeDeveloperMode(bool on) {
    // Works on a full copy of the current settings, so every field but this one is handed back as
    // it was.
    TavrinSettings settings = settingsManager_.settings();
    if (!Rules::writesDeveloperMode(settings.cleanerDeveloperMode, on)) {
        return;
    }
    settings.cleanerDeveloperMode = on;
    settingsManager_.updateSettings(settings);
}

CleanerDetailedResults::CategoryRow* CleanerDetailedResults::categoryRow(CleanerCategory category) const {
    // Indexed by the enum's numeric value, the same way buildCategoryList stored the row.
    return categoryRows_[static_cast<std::size_t>(category)];
}

QWidget* CleanerDetailedResults::section(Group group) const {
    return sections_[static_cast<std::size_t>(group)].widget;
}

PlainTextBlock* CleanerDetailedResults::sectionTitle(Group group) const {
    return sections_[static_cast<std::size_t>(group)].title;
}

PlainTextBlock* CleanerDetailedResults::sectionNote(Group group) const {
    return sections_[static_cast<std::size_t>(group)].note;
}

std::vector<CleanerWindowRowView*> CleanerDetailedResults::itemRows() const {
    return itemList_->rows();
}

CleanerWindowRowView* CleanerDetailedResults::itemRow(const std::string& id) const {
    return itemList_->row(id);
}

void CleanerDetailedResults::refresh() {
    const auto& items = cleaner_.foundItems().get();
    const auto summaries = Rules::summaries(items);
    const auto visible = Rules::visible(summaries);
    // opened_ keeps what was asked for, and current_ holds what is shown, given the visible
    // categories. As opened_ is not overwritten, each refresh weighs the request afresh against
    // the items found by then.
    current_ = Rules::current(opened_, visible);
    const TavrinSettings& settings = settingsManager_.settings();

    for (const Group group : Rules::allGroups) {
        const auto& section = sections_[static_cast<std::size_t>(group)];
        section.widget->setVisible(Rules::showsSection(group, visible));
        section.note->setText(qs(loc(Rules::noteKey(group, settings.cleanerDeveloperMode))));
    }
    for (const auto& entry : summaries) {
        auto* row = categoryRow(entry.category);
        // A category without items is hidden but still updated, so its row is right when items
        // turn up again.
        row->setVisible(entry.count > 0);
        // Compared with an empty current_ the test is false for every category, so no row is
        // highlighted then.
        row->present(Rules::mark(entry), entry.totalBytes, entry.category == current_);
    }
    developerToggle_->setIsOn(settings.cleanerDeveloperMode);
    // The developer setting cannot be switched while a scan or a clean runs. Changes of both flags
    // lead back here, which frees the toggle again.
    developerToggle_->setEnabled(!cleaner_.isScanning().get() && !cleaner_.isCleaning().get());
    refreshDetail(summaries);
}

void CleanerDetailedResults::refreshDetail(const std::array<Rules::CategorySummary, 14>& summaries) {
    detail_->setVisible(current_.has_value());
    if (!current_) {
        // Forgetting the category has the header filled again when one is shown next, even the
        // same one. The empty list without a category drops all the item rows.
        detailCategory_.reset();
        itemList_->setItems(std::nullopt, {});
        return;
    }
    const CleanerCategory category = *current_;
    const auto& summary = Rules::summary(summaries, category);
    // What depends only on the category and the settings is written once per shown category.
    // Anything that follows the items or their selection has to stay below this block, or it would
    // go stale while the same category remains open.
    if (detailCategory_ != category) {
        detailCategory_ = category;
        detailIcon_->setSystemImage(qs(CleanerCategories::iconName(category)));
        detailTitle_->setText(qs(CleanerCategories::localizedTitle(category)));
        detailInfo_->setText(
            qs(localizedInfo(category, static_cast<int>(settingsManager_.settings().minLargeFileSizeMB))));
        selectButton_->setVisible(Rules::hasSelectButton(category));
        browserScope_->setVisible(Rules::showsBrowserScope(category));
    }
    // The badge follows the highest risk among the category's items, so it can change while the
    // category stays the same.
    const auto badge = Rules::riskBadge(summary.highestRisk);
    // The badge lays itself out again on every text it is handed.
    if (const QString risk = qs(loc(badge.key)); risk != detailRisk_->text()) {
        detailRisk_->setText(risk);
    }
    if (badge.kind != detailRisk_->kind()) {
        detailRisk_->setKind(badge.kind);
    }
    selectButton_->setTitle(qs(loc(Rules::selectButtonKey(Rules::allSelected(summary)))));

    std::vector<CleanerItem> listed;
    listed.reserve(summary.count);
    // The rows take the order of the found items; nothing is sorted here. The items are copied
    // because the list keeps its own set between refreshes.
    for (const auto& item : cleaner_.foundItems().get()) {
        if (item.category == category) {
            listed.push_back(item);
        }
    }
    // Handing over the category lets the list tell an update from a switch: ticking one item keeps
    // the rows and the scroll position, opening another category resets both.
    itemList_->setItems(category, std::move(listed));
}

void CleanerDetailedResults::applyTheme() {
    // Colors the widgets this view owns directly. The item list is left out because it has its own
    // subscription to the environment.
    const TavrinTheme theme = ViewEnvironment::theme(this);
    for (const auto& section : sections_) {
        section.title->setColor(theme.textSecondary());
        section.note->setColor(theme.textTertiary());
    }
    for (auto* row : categoryRows_) {
        row->applyTheme();
    }
    detailTitle_->setColor(theme.textPrimary());
    detailInfo_->setColor(theme.textSecondary());
    // The divider is a plain widget that fills itself with its palette's window color, so only
    // that role is replaced.
    QPalette palette = divider_->palette();
    palette.setColor(QPalette::Window, toQColor(theme.hairline()));
    divider_->setPalette(palette);
}

#include "CleanerDetailedResults.moc"
