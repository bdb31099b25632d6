/*
 * Shows the simple cleaner page: a disk card beside a column with a main card, which switches
 * between five faces, and a card of categories to review. refresh() is the centre: it makes a plan
 * from the found items and the running applications, picks the face, fills it and hides the
 * others. The service, the settings, the setters and a poll of running applications lead to it,
 * while scan progress goes straight to refreshProgress(). Cleaning starts in askToFree(), which
 * fixes the ids, and goes on in clean() once the user confirms; the outcome comes back as the
 * result face.
 */
#include "Features/Cleaner/Views/CleanerSimplePage.h"

#include "Core/Localization/Loc.h"
#include "Core/SystemServices/SettingsManagerProtocol.h"
#include "Features/Cleaner/Models/CleanerItem.h"
#include "Features/Cleaner/Services/CleanerPageEnvironment.h"
#include "Features/Cleaner/Services/CleanupAppCloser.h"
#include "Features/Cleaner/Services/DiskCleanerService.h"
#include "Features/Cleaner/ViewModels/CleanerDiskCardRules.h"
#include "Features/Cleaner/Views/CleanerBrowserScope.h"
#include "Features/Cleaner/Views/CleanerDiskCard.h"
#include "Features/Cleaner/Views/CleanerDoneView.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/CombinedAccessible.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAccessibility.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinEmptyState.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIconTile.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinPageCard.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinPrimaryButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinProgressBar.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSecondaryButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinTextButton.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/ClearScrollContent.h"
#include "Shared/UIComponents/Views/ConfirmationBox.h"
#include "Shared/UIComponents/Views/SymbolImage.h"
#include "Shared/UIComponents/Views/TavrinFonts.h"
#include "Shared/UIComponents/Views/ViewExposure.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

namespace Rules = CleanerSimplePageRules;
using Face = CleanerSimplePageRules::Face;
using Group = CleanerSimplePlan::Group;

constexpr int kColumnSpacing = 16;
constexpr int kCardSpacing = 14;
constexpr double kMainPadding = 22;
constexpr double kReviewPadding = 20;
constexpr int kHeaderSpacing = 16;
constexpr int kHeadlineSpacing = 6;
constexpr int kHeaderInset = 14;
constexpr int kScanningSpacing = 14;
constexpr int kButtonHeight = 40;
constexpr int kGroupInset = 14;
constexpr int kGroupSpacing = 14;
constexpr int kGroupTextSpacing = 3;
constexpr int kTitleSpacing = 8;
constexpr int kScopeInset = 8;
constexpr int kWaitingInset = 6;
constexpr int kLabelSpacing = 6;
constexpr int kTrashNoteInset = 12;
constexpr int kReviewSpacing = 8;
constexpr int kReviewHeaderSpacing = 10;
constexpr int kReviewInset = 8;
constexpr int kReviewRowSpacing = 12;
constexpr int kReviewTextSpacing = 2;
constexpr double kTileSize = 34;
constexpr int kNothingMinimumHeight = 220;
constexpr int kResultMinimumHeight = 300;
constexpr double kProgressHeight = 4;

constexpr TavrinTextStyle kTitleStyle = TavrinTextStyle::display(26);
constexpr TavrinTextStyle kGroupSizeStyle{TavrinTextStyle::headline.size, TavrinTextStyle::headline.weight,
                                          TavrinTextStyle::headline.design, true};
constexpr TavrinTextStyle kReviewSizeStyle{TavrinTextStyle::bodyStrong.size,
                                           TavrinTextStyle::bodyStrong.weight,
                                           TavrinTextStyle::bodyStrong.design, true};

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

// A string_view need not end in a zero byte, so its length is passed along.
QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString qloc(std::string_view key) {
    return qs(loc(key));
}

QString bytes(std::int64_t count) {
    return qs(CleanerItem::format(count));
}

// The group's value is the index into both row arrays, so the values must start at 0, have no gaps
// and stay below the arrays' size.
std::size_t indexOf(Group group) {
    return static_cast<std::size_t>(group);
}

// A rule one point high over a row's top edge.
void paintTopRule(QWidget& row) {
    QPainter painter(&row);
    // The colour is looked up at paint time, so after a change of theme a row needs no more than
    // an update().
    painter.fillRect(QRect(0, 0, row.width(), 1), toQColor(ViewEnvironment::theme(&row).hairline()));
}

// A hairline across the list's full width.
class Rule final : public QWidget {
    Q_OBJECT

public:
    Rule() {
        setFixedHeight(1);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override { paintTopRule(*this); }
};

// A face's header: the headline taking what room there is, its one button
// at its natural size, both on the bottom line.
QWidget* makeHeader(std::pair<PlainTextBlock*, PlainTextBlock*>& headline, QWidget* button, int bottomInset) {
    // Gives the two new text blocks back through `headline`, so the page can set their words and
    // colours later. The header has no parent until the caller adds it to a layout.
    auto* header = new QWidget;
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, bottomInset);
    row->setSpacing(kHeaderSpacing);
    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(kHeadlineSpacing);
    headline.first = new PlainTextBlock({}, kTitleStyle, {});
    headline.second = new PlainTextBlock({}, TavrinTextStyle::body, {});
    texts->addWidget(headline.first);
    texts->addWidget(headline.second);
    row->addLayout(texts, 1);
    row->addWidget(button, 0, Qt::AlignBottom);
    return header;
}

using ReviewAccessible =
    CombinedAccessible<CleanerSimplePage::ReviewRow, &CleanerSimplePage::ReviewRow::label,
                       QAccessible::StaticText, &CleanerSimplePage::ReviewRow::pressTarget>;

} // namespace

// --- group row ---

CleanerSimplePage::GroupRow::GroupRow(Group group, std::function<void()> toggleWhatIsTouched, QWidget* parent)
    : QWidget(parent), group_(group) {
    // The invitation and the ready face use the same kind of row. The size and the waiting line
    // are therefore built here but stay hidden until setLine() is given a line.
    setAttribute(Qt::WA_TranslucentBackground);
    const auto look = Rules::groupLook(group);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, kGroupInset, 0, kGroupInset);
    row->setSpacing(kGroupSpacing);
    tile_ = new TavrinIconTile(qs(look.systemImage), kTileSize, false);
    row->addWidget(tile_, 0, Qt::AlignTop);

    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kGroupTextSpacing);
    auto* titleLine = new QHBoxLayout;
    titleLine->setContentsMargins(0, 0, 0, 0);
    titleLine->setSpacing(kTitleSpacing);
    title_ = new PlainTextBlock(qloc(look.titleKey), TavrinTextStyle::headline, {});
    title_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    titleLine->addWidget(title_, 0, Qt::AlignVCenter);
    // Only the browsers row can unfold a text about what is touched. The button and the scope
    // holder are made under this same condition, so a row has both or neither.
    if (group == Group::browsers) {
        whatButton_ =
            new TavrinTextButton(qloc("cleaner.simple.what.show"), false, std::move(toggleWhatIsTouched));
        titleLine->addWidget(whatButton_, 0, Qt::AlignVCenter);
    }
    titleLine->addStretch(1);
    column->addLayout(titleLine);
    text_ = new PlainTextBlock(qloc(look.textKey), TavrinTextStyle::body, {});
    column->addWidget(text_);
    if (group == Group::browsers) {
        // The holder carries the inset above the scope, so hiding it removes the gap along with
        // the text.
        scopeHolder_ = new QWidget;
        auto* holder = new QVBoxLayout(scopeHolder_);
        holder->setContentsMargins(0, kScopeInset, 0, 0);
        scope_ =
            new CleanerBrowserScope("cleaner.simple.what.cleaned.text", "cleaner.simple.what.never.text");
        holder->addWidget(scope_);
        scopeHolder_->hide();
        column->addWidget(scopeHolder_);
    }
    waitingLine_ = new QWidget;
    auto* waiting = new QHBoxLayout(waitingLine_);
    waiting->setContentsMargins(0, kWaitingInset, 0, 0);
    waiting->setSpacing(kLabelSpacing);
    waitingIcon_ = new SymbolImage(QStringLiteral("info.circle"));
    waitingIcon_->setPointSize(TavrinTextStyle::callout.size);
    waiting->addWidget(waitingIcon_, 0, Qt::AlignTop);
    waiting_ = new PlainTextBlock({}, TavrinTextStyle::callout, {});
    waiting->addWidget(waiting_, 1);
    waitingLine_->hide();
    column->addWidget(waitingLine_);
    row->addLayout(column, 1);

    size_ = new PlainTextBlock({}, kGroupSizeStyle, {});
    // One line at a fixed size: the text column beside it has the stretch and wraps, while the
    // figure keeps its full width.
    size_->setLineLimit(1);
    size_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    size_->hide();
    row->addWidget(size_, 0, Qt::AlignTop);
}

CleanerSimplePage::GroupRow::~GroupRow() = default;

void CleanerSimplePage::GroupRow::setLine(const std::optional<CleanerSimplePlan::Line>& line,
                                          const std::string& waitingText) {
    // No line hides both the size and the waiting note, which is how the invitation uses the row.
    // A line with nowBytes 0 and waitingBytes 500 shows a size of zero and the note; one with
    // nowBytes 500 and waitingBytes 0 shows the size alone.
    size_->setVisible(line.has_value());
    if (line) {
        // Also 0: the row says that all of it waits.
        size_->setText(bytes(line->nowBytes));
    }
    const bool waits = line && line->waitingBytes > 0;
    // The text is set only while something waits. Otherwise the old words stay in the hidden line,
    // where they do no harm.
    if (waits) {
        waiting_->setText(qs(waitingText));
    }
    waitingLine_->setVisible(waits);
}

void CleanerSimplePage::GroupRow::setShowsWhatIsTouched(bool shows) {
    // The page calls this on all its rows, and those without the button ignore it. One test is
    // enough, since the scope holder is made together with the button.
    if (whatButton_ == nullptr) {
        return;
    }
    whatButton_->setTitle(qloc(shows ? "cleaner.simple.what.hide" : "cleaner.simple.what.show"));
    scopeHolder_->setVisible(shows);
}

void CleanerSimplePage::GroupRow::applyTheme() {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    title_->setColor(theme.textPrimary());
    text_->setColor(theme.textSecondary());
    waiting_->setColor(theme.textSecondary());
    waitingIcon_->setColor(toQColor(theme.textSecondary()));
    size_->setColor(theme.textPrimary());
    // Repaints the rule on the top edge, the one colour here that is not handed to a child.
    update();
}

void CleanerSimplePage::GroupRow::paintEvent(QPaintEvent*) {
    paintTopRule(*this);
}

// --- review row ---

CleanerSimplePage::ReviewRow::ReviewRow(CleanerCategory category, std::function<void()> review,
                                        QWidget* parent)
    : QWidget(parent), category_(category) {
    // Assistive technology gets the row as one static text, with label() for its words and
    // pressTarget() for the button to act on.
    installAccessibleInterface<ReviewRow, ReviewAccessible>();
    setAttribute(Qt::WA_TranslucentBackground);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, kReviewInset, 0, kReviewInset);
    row->setSpacing(kReviewRowSpacing);
    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(kReviewTextSpacing);
    title_ =
        new PlainTextBlock(qs(CleanerCategories::localizedTitle(category)), TavrinTextStyle::bodyStrong, {});
    text_ = new PlainTextBlock({}, TavrinTextStyle::callout, {});
    texts->addWidget(title_);
    texts->addWidget(text_);
    row->addLayout(texts, 1);
    size_ = new PlainTextBlock({}, kReviewSizeStyle, {});
    size_->setLineLimit(1);
    size_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    row->addWidget(size_, 0, Qt::AlignVCenter);
    button_ = new TavrinTextButton(qloc("cleaner.simple.review.button"), false, std::move(review));
    row->addWidget(button_, 0, Qt::AlignVCenter);
}

CleanerSimplePage::ReviewRow::~ReviewRow() = default;

// The title is fixed by the category at construction; the explanation and the size change with the
// plan and are set on refresh.
void CleanerSimplePage::ReviewRow::set(const std::string& text, std::int64_t count) {
    text_->setText(qs(text));
    size_->setText(bytes(count));
}

void CleanerSimplePage::ReviewRow::applyTheme() {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    title_->setColor(theme.textPrimary());
    text_->setColor(theme.textSecondary());
    size_->setColor(theme.textPrimary());
    update();
}

QAbstractButton* CleanerSimplePage::ReviewRow::pressTarget() const {
    return button_;
}

// Put together from the blocks at the time of the call, so it follows the latest set(). The order
// is title, text, size, with a comma between them.
QString CleanerSimplePage::ReviewRow::label() const {
    return title_->text() + QStringLiteral(", ") + text_->text() + QStringLiteral(", ") + size_->text();
}

void CleanerSimplePage::ReviewRow::paintEvent(QPaintEvent*) {
    paintTopRule(*this);
}

// --- page ---

CleanerSimplePage::CleanerSimplePage(DiskCleanerService& cleaner, SettingsManagerProtocol& settingsManager,
                                     CleanerPageEnvironment& environment,
                                     std::optional<CleanerDiskSpace> disk, bool hasScanned, Actions actions,
                                     QWidget* parent)
    : QWidget(parent), cleaner_(cleaner), settingsManager_(settingsManager), environment_(environment),
      disk_(std::move(disk)), hasScanned_(hasScanned), actions_(std::move(actions)),
      running_(CleanupAppCloser::runningOwnerIDs(environment.processes())) {
    // running_ was filled in the initialiser list, so the refresh() that ends this constructor
    // already plans with the applications open now. The poll starts later, when the page is
    // reported as seen.
    setObjectName(QStringLiteral("cleanerSimplePage"));
    setAttribute(Qt::WA_TranslucentBackground);

    auto* columns = new QHBoxLayout(this);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(kColumnSpacing);
    diskCard_ = new CleanerDiskCard;
    columns->addWidget(diskCard_, 0, Qt::AlignTop);

    auto* content = new QWidget;
    auto* stack = new QVBoxLayout(content);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(kCardSpacing);

    // The faces are siblings in one column, and refresh() leaves one of them visible. A hidden
    // widget takes no room in a Qt layout, so the card takes its height from the face on show.
    auto* faces = new QWidget;
    auto* facesColumn = new QVBoxLayout(faces);
    facesColumn->setContentsMargins(0, 0, 0, 0);
    facesColumn->setSpacing(0);
    // Both sets of rows share this callback, so the browsers row of either face switches the two
    // together.
    const auto toggle = [this] { toggleWhatIsTouched(); };

    // Invitation.
    invitation_ = new QWidget;
    auto* invitation = new QVBoxLayout(invitation_);
    invitation->setContentsMargins(0, 0, 0, 0);
    invitation->setSpacing(0);
    scanButton_ = new TavrinPrimaryButton(qloc("cleaner.simple.scan"), QStringLiteral("magnifyingglass"),
                                          false, false, kButtonHeight, [this] {
                                              // An action may be left empty, and calling an empty
                                              // std::function throws, so each is tested before its
                                              // call.
                                              if (actions_.scan) {
                                                  actions_.scan();
                                              }
                                          });
    invitation->addWidget(makeHeader(headlines_[0], scanButton_, kHeaderInset));
    for (const Group group : CleanerSimplePlan::allGroups()) {
        invitationRows_[indexOf(group)] = new GroupRow(group, toggle);
        invitation->addWidget(invitationRows_[indexOf(group)]);
    }
    headlines_[0].first->setText(qloc("cleaner.simple.intro.title"));
    headlines_[0].second->setText(qloc("cleaner.simple.intro.text"));
    facesColumn->addWidget(invitation_);

    // Scanning.
    scanning_ = new QWidget;
    auto* scanning = new QVBoxLayout(scanning_);
    scanning->setContentsMargins(0, 0, 0, 0);
    scanning->setSpacing(kScanningSpacing);
    // Cancelling goes straight to the service, while a scan is started through the owner's action.
    // The face changes when isScanning reports it, not on the click.
    cancelButton_ = new TavrinSecondaryButton(qloc("cleaner.cancelScan"), std::nullopt, false, false,
                                              kButtonHeight, [this] { cleaner_.cancelScan(); });
    scanning->addWidget(makeHeader(headlines_[1], cancelButton_, 0));
    headlines_[1].first->setText(qloc("cleaner.simple.scanning.title"));
    headlines_[1].second->setText(qloc("cleaner.simple.scanning.text"));
    progress_ = new TavrinProgressBar(0, kProgressHeight, false);
    scanning->addWidget(progress_);
    facesColumn->addWidget(scanning_);

    // Ready.
    ready_ = new QWidget;
    auto* ready = new QVBoxLayout(ready_);
    ready->setContentsMargins(0, 0, 0, 0);
    ready->setSpacing(0);
    // The button and this face's title have no words yet, as both name the size to be freed.
    // refresh() sets them when the face is shown.
    freeButton_ = new TavrinPrimaryButton(QString(), QStringLiteral("sparkles"), false, false, kButtonHeight,
                                          [this] { askToFree(); });
    ready->addWidget(makeHeader(headlines_[2], freeButton_, kHeaderInset));
    headlines_[2].second->setText(qloc("cleaner.simple.ready.text"));
    for (const Group group : CleanerSimplePlan::allGroups()) {
        readyRows_[indexOf(group)] = new GroupRow(group, toggle);
        ready->addWidget(readyRows_[indexOf(group)]);
    }
    // A group row paints a rule on its top edge only, so the list needs one more to close it at
    // the bottom.
    closingRule_ = new Rule;
    ready->addWidget(closingRule_);
    auto* note = new QHBoxLayout;
    note->setContentsMargins(0, kTrashNoteInset, 0, 0);
    note->setSpacing(kLabelSpacing);
    trashIcon_ = new SymbolImage(QStringLiteral("trash"));
    trashIcon_->setPointSize(TavrinTextStyle::callout.size);
    note->addWidget(trashIcon_, 0, Qt::AlignTop);
    trashNote_ = new PlainTextBlock(qloc("cleaner.simple.trashNote"), TavrinTextStyle::callout, {});
    note->addWidget(trashNote_, 1);
    ready->addLayout(note);
    facesColumn->addWidget(ready_);

    // Nothing to clean.
    nothing_ = new TavrinEmptyState(QStringLiteral("checkmark.seal"), qloc("cleaner.simple.nothing.title"),
                                    qloc("cleaner.simple.nothing.text"));
    nothing_->setMinimumHeight(kNothingMinimumHeight);
    facesColumn->addWidget(nothing_);

    // The result card comes with the first result.
    resultHolder_ = new QWidget;
    resultHolder_->setMinimumHeight(kResultMinimumHeight);
    auto* resultColumn = new QVBoxLayout(resultHolder_);
    resultColumn->setContentsMargins(0, 0, 0, 0);
    facesColumn->addWidget(resultHolder_);

    // All faces start hidden, and the refresh() at the end shows the first one. The cast gives the
    // braced list a single pointer type, without which the loop would not compile.
    for (QWidget* face : {invitation_, scanning_, ready_, static_cast<QWidget*>(nothing_), resultHolder_}) {
        face->hide();
    }
    mainCard_ = new TavrinPageCard(kMainPadding, faces);
    stack->addWidget(mainCard_);

    // Review card.
    auto* review = new QWidget;
    auto* reviewColumn = new QVBoxLayout(review);
    reviewColumn->setContentsMargins(0, 0, 0, 0);
    reviewColumn->setSpacing(kReviewSpacing);
    auto* reviewHeader = new QHBoxLayout;
    reviewHeader->setContentsMargins(0, 0, 0, 0);
    reviewHeader->setSpacing(kReviewHeaderSpacing);
    reviewTitle_ = new PlainTextBlock(qloc("cleaner.simple.review.title"), TavrinTextStyle::headline, {});
    reviewTitle_->setLineLimit(1);
    reviewTitle_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    reviewNote_ = new PlainTextBlock(qloc("cleaner.simple.review.note"), TavrinTextStyle::callout, {});
    reviewNote_->setLineLimit(2);
    // The two share their first baseline.
    const double lift = QFontMetricsF(TavrinFont::font(TavrinTextStyle::headline)).ascent() -
                        QFontMetricsF(TavrinFont::font(TavrinTextStyle::callout)).ascent();
    auto* noteHolder = new QVBoxLayout;
    // The lift is how much lower the headline's baseline lies when both texts start at the same
    // top. With ascents of 15 and 12 the note moves down by 3; a negative difference counts as 0.
    noteHolder->setContentsMargins(0, std::max(0, static_cast<int>(std::lround(lift))), 0, 0);
    noteHolder->addWidget(reviewNote_);
    reviewHeader->addWidget(reviewTitle_, 0, Qt::AlignTop);
    reviewHeader->addLayout(noteHolder, 1);
    reviewColumn->addLayout(reviewHeader);
    const auto& categories = CleanerSimplePlan::reviewCategories();
    // Rows are stored by position and later walked without a null check, so reviewRows_ must hold
    // exactly as many entries as there are review categories.
    for (std::size_t i = 0; i < categories.size(); ++i) {
        const CleanerCategory category = categories[i];
        // The category is captured by value, because the variable ends with this turn of the loop.
        reviewRows_[i] = new ReviewRow(category, [this, category] {
            if (actions_.review) {
                actions_.review(category);
            }
        });
        reviewColumn->addWidget(reviewRows_[i]);
    }
    reviewCard_ = new TavrinPageCard(kReviewPadding, review);
    stack->addWidget(reviewCard_);
    stack->addStretch(1);

    scroll_ = makeClearScrollArea(content);
    columns->addWidget(scroll_, 1);

    scanShortcut_ = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_R), this);
    connect(scanShortcut_, &QShortcut::activated, this, [this] {
        // The rule is asked again when the keys are pressed, although refresh() also switches the
        // shortcut on and off by it. The cleaning state is read fresh, while face_ is that of the
        // last refresh.
        if (Rules::scanShortcutWorks(face_, cleaner_.isCleaning().get()) && actions_.scan) {
            actions_.scan();
        }
    });

    // The subscriptions come after the widgets, since refresh() uses all the faces and rows
    // without null checks.
    subscriptions_.add(cleaner_.foundItems().subscribeChanges([this](const auto&) { refresh(); }));
    subscriptions_.add(cleaner_.isScanning().subscribeChanges([this](bool scanning) {
        // A scan, whoever starts it, makes the shown result old.
        if (scanning) {
            // The result has to go before refresh(), which picks the face by whether there is one.
            // The end of a scan leaves result_ alone.
            result_.reset();
        }
        refresh();
    }));
    subscriptions_.add(cleaner_.isCleaning().subscribeChanges([this](bool) { refresh(); }));
    // Progress takes the short way: no new plan is made and no row is touched.
    subscriptions_.add(cleaner_.scanProgress().subscribeChanges([this](double) { refreshProgress(); }));
    subscriptions_.add(
        settingsManager_.settingsPublisher().subscribeChanges([this](const auto&) { refresh(); }));
    subscriptions_.add(ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes changes) {
        if ((changes & ViewEnvironment::themeChanged) != 0) {
            applyTheme();
        }
    }));
    exposure_ = std::make_unique<ViewExposure>(this, [this](bool seen) { setPolling(seen); });
    applyTheme();
    refresh();
}

// The flag is shared with the callback in clean(), which may come after the page is gone. Once it
// is false, that callback returns before it touches a member.
CleanerSimplePage::~CleanerSimplePage() {
    *alive_ = false;
    if (dialog_ != nullptr) {
        // The dialog's connections to the page are cut first, so deleting it cannot bring an
        // answer into a page that is being torn down.
        dialog_->disconnect(this);
        delete dialog_.data();
    }
    // The exposure watcher calls setPolling() on this page, so it is ended here, while the members
    // that setPolling() uses still exist.
    exposure_.reset();
}

void CleanerSimplePage::setDisk(std::optional<CleanerDiskSpace> disk) {
    disk_ = std::move(disk);
    refresh();
}

void CleanerSimplePage::setHasScanned(bool hasScanned) {
    // hasScanned_ feeds both the face and the disk card. An unchanged value stops here and spares
    // a new plan.
    if (hasScanned == hasScanned_) {
        return;
    }
    hasScanned_ = hasScanned;
    refresh();
}

QWidget* CleanerSimplePage::faceView(Face face) const {
    switch (face) {
    case Face::result:
        return resultHolder_;
    case Face::scanning:
        return scanning_;
    case Face::invitation:
        return invitation_;
    case Face::nothing:
        return nothing_;
    case Face::ready:
        // The ready face leaves the switch so that there is a return on every path. With no
        // default case, a compiler can warn when a new face is not handled.
        break;
    }
    return ready_;
}

// Places 0, 1 and 2 of headlines_ are the invitation, scanning and ready, as the constructor
// filled them. The nothing and result faces have no such header and give null.
PlainTextBlock* CleanerSimplePage::headlineTitle(Face face) const {
    switch (face) {
    case Face::invitation:
        return headlines_[0].first;
    case Face::scanning:
        return headlines_[1].first;
    case Face::ready:
        return headlines_[2].first;
    default:
        return nullptr;
    }
}

PlainTextBlock* CleanerSimplePage::headlineText(Face face) const {
    switch (face) {
    case Face::invitation:
        return headlines_[0].second;
    case Face::scanning:
        return headlines_[1].second;
    case Face::ready:
        return headlines_[2].second;
    default:
        return nullptr;
    }
}

CleanerSimplePage::GroupRow* CleanerSimplePage::invitationRow(Group group) const {
    return invitationRows_.at(indexOf(group));
}

CleanerSimplePage::GroupRow* CleanerSimplePage::readyRow(Group group) const {
    return readyRows_.at(indexOf(group));
}

CleanerSimplePage::ReviewRow* CleanerSimplePage::reviewRow(CleanerCategory category) const {
    // A category that is not offered for review has no row, and the answer is null.
    for (auto* row : reviewRows_) {
        if (row->category() == category) {
            return row;
        }
    }
    return nullptr;
}

// Uses running_ as last stored and does not look at the processes itself. A caller that needs the
// present state renews running_ first, as clean() does.
CleanerSimplePlan CleanerSimplePage::currentPlan() const {
    return CleanerSimplePlan::make(cleaner_.foundItems().get(), running_);
}

Face CleanerSimplePage::currentFace(const CleanerSimplePlan& plan) const {
    return Rules::face(result_.has_value(), cleaner_.isScanning().get(), hasScanned_, plan);
}

std::vector<std::string> CleanerSimplePage::waitingNames(const CleanerSimplePlan& plan) const {
    if (plan.waitingAppIDs.empty()) {
        return {};
    }
    // The closer names applications by the items that name them running.
    CleanerItem holder("", "", std::nullopt, {}, {}, 0, CleanerCategory::userCaches, false, std::nullopt,
                       CleanupRisk::safe, false, false, std::nullopt, plan.waitingAppIDs, plan.waitingAppIDs);
    // One temporary item carries all the waiting ids, so a single runningApps() call asks about
    // them together.
    return Rules::waitingNames(
        plan.waitingAppIDs,
        CleanupAppCloser::runningApps({holder}, environment_.processes(), environment_.workspace()));
}

void CleanerSimplePage::refresh() {
    // The plan is renewed before anything else, because the face, the rows, the review card and,
    // through refreshProgress(), the disk card all read it.
    plan_ = currentPlan();
    const bool isScanning = cleaner_.isScanning().get();
    const bool isCleaning = cleaner_.isCleaning().get();
    face_ = currentFace(plan_);

    switch (face_) {
    case Face::invitation:
        // A cleaning may still run while the invitation is shown, and no scan can be started from
        // the button until it ends.
        scanButton_->setEnabled(!isCleaning);
        for (auto* row : invitationRows_) {
            row->setLine(std::nullopt, {});
        }
        break;
    case Face::scanning:
        break;
    case Face::ready: {
        // One formatted size serves the headline and the button, so the two cannot differ.
        const std::string size = CleanerItem::format(plan_.nowBytes);
        headlines_[2].first->setText(qs(loc("cleaner.simple.ready.title", size)));
        freeButton_->setTitle(qs(loc("cleaner.simple.free", size)));
        freeButton_->setLoading(isCleaning);
        freeButton_->setEnabled(Rules::canFree(plan_, isCleaning));
        const bool anyWaits =
            std::any_of(plan_.lines.begin(), plan_.lines.end(),
                        [](const CleanerSimplePlan::Line& l) { return l.waitingBytes > 0; });
        // Finding the names means asking the processes and the workspace, so it is done only when
        // a line waits, and once for all rows.
        const auto names = anyWaits ? waitingNames(plan_) : std::vector<std::string>{};
        for (auto* row : readyRows_) {
            const auto line =
                std::find_if(plan_.lines.begin(), plan_.lines.end(),
                             [row](const CleanerSimplePlan::Line& l) { return l.group == row->group(); });
            const bool shown = line != plan_.lines.end();
            // A group with no line in the plan is hidden, not removed, so the rows keep their
            // order and can come back with a later scan.
            row->setVisible(shown);
            if (shown) {
                // Every row names all the applications that hold anything back.
                row->setLine(*line, line->waitingBytes > 0 ? Rules::waitingText(names, line->waitingBytes)
                                                           : std::string());
            }
        }
        break;
    }
    case Face::nothing:
        break;
    case Face::result:
        // showResult() dereferences result_, so this face may be chosen only while there is a
        // result.
        showResult();
        break;
    }
    for (Face face : {Face::result, Face::scanning, Face::invitation, Face::nothing, Face::ready}) {
        // Every face is set each time, so the face shown before need not be remembered.
        faceView(face)->setVisible(face == face_);
    }

    // The review card goes by its own conditions and not by the face. It can stand under a main
    // card that has nothing to free, but a result, a running scan or an empty review list hides
    // it.
    const bool showsReview = !result_ && !isScanning && !plan_.review.empty();
    if (showsReview) {
        // Read anew on each refresh. A change of the settings also leads to refresh(), so the text
        // follows the size chosen in the options.
        const std::int64_t largeMB = settingsManager_.settings().minLargeFileSizeMB;
        for (auto* row : reviewRows_) {
            const auto entry = std::find_if(
                plan_.review.begin(), plan_.review.end(),
                [row](const CleanerSimplePlan::Review& r) { return r.category == row->category(); });
            const bool shown = entry != plan_.review.end();
            row->setVisible(shown);
            if (shown) {
                row->set(Rules::reviewText(entry->category, largeMB), entry->bytes);
            }
        }
    }
    reviewCard_->setVisible(showsReview);
    scanShortcut_->setEnabled(Rules::scanShortcutWorks(face_, isCleaning));
    // Comes last because it hands the new plan's size to the disk card, along with the result and
    // scan states.
    refreshProgress();
}

void CleanerSimplePage::refreshProgress() {
    const bool isScanning = cleaner_.isScanning().get();
    const double progress = cleaner_.scanProgress().get();
    // Outside a scan the bar is left at its last value.
    if (isScanning) {
        progress_->setValue(progress);
    }
    // The card is given its whole input each time. The size comes from the plan of the last
    // refresh(), since a step of progress makes no new one.
    diskCard_->setCard(CleanerDiskCardRules::card({.disk = disk_,
                                                   .hasScanned = hasScanned_,
                                                   .showsResult = result_.has_value(),
                                                   .isScanning = isScanning,
                                                   .scanProgress = progress,
                                                   .nowBytes = plan_.nowBytes}));
}

void CleanerSimplePage::showResult() {
    // Items left are those that can be freed now. With nowBytes 0 and 300 bytes waiting for an
    // application, this is false.
    const bool hasItemsLeft = plan_.nowBytes > 0;
    // The view is made for the first result and reused for later ones. Its callbacks are set just
    // this once, so they read result_ and actions_ when they are called.
    if (done_ == nullptr) {
        done_ = new CleanerDoneView(
            *result_, hasItemsLeft,
            [this] {
                // Dropping the result first lets refresh() choose another face; otherwise it would
                // come back to this one.
                result_.reset();
                refresh();
            },
            [this] {
                if (actions_.scan) {
                    actions_.scan();
                }
            },
            environment_.workspace());
        resultHolder_->layout()->addWidget(done_);
        // The constructor has already been given this result, so setResult() is left to later
        // calls.
        return;
    }
    done_->setResult(*result_, hasItemsLeft);
}

void CleanerSimplePage::applyTheme() {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    for (auto& [title, text] : headlines_) {
        title->setColor(theme.textPrimary());
        text->setColor(theme.textSecondary());
    }
    trashNote_->setColor(theme.textTertiary());
    trashIcon_->setColor(toQColor(theme.textTertiary()));
    reviewTitle_->setColor(theme.textPrimary());
    reviewNote_->setColor(theme.textTertiary());
    // The rows of hidden faces get their colours too, since showing a face later sets none.
    for (auto* row : invitationRows_) {
        row->applyTheme();
    }
    for (auto* row : readyRows_) {
        row->applyTheme();
    }
    for (auto* row : reviewRows_) {
        row->applyTheme();
    }
    // A confirmation that is open during the change gets the new palette as well.
    if (dialog_ != nullptr) {
        dialog_->setPalette(paletteFor(theme));
    }
}

void CleanerSimplePage::setPolling(bool seen) {
    if (!seen) {
        poll_.cancel();
        return;
    }
    // A second report of being seen leaves the running timer as it is, so there is one poll at
    // most.
    if (!poll_.isScheduled()) {
        // What ran while no one looked may have changed.
        pollRunning();
        poll_ = platform::Timer::everyCoarse(environment_.runLoop(), kRunningPollInterval,
                                             [this] { pollRunning(); });
    }
}

void CleanerSimplePage::pollRunning() {
    auto running = CleanupAppCloser::runningOwnerIDs(environment_.processes());
    // An unchanged set ends here, so a poll leads to a new plan only after an owner application
    // has opened or closed.
    if (running == running_) {
        return;
    }
    running_ = std::move(running);
    refresh();
}

void CleanerSimplePage::toggleWhatIsTouched() {
    // One state serves the rows of both faces. A text unfolded on the invitation is therefore
    // still open when the ready face appears after the scan.
    showsWhatIsTouched_ = !showsWhatIsTouched_;
    for (auto* row : invitationRows_) {
        row->setShowsWhatIsTouched(showsWhatIsTouched_);
    }
    for (auto* row : readyRows_) {
        row->setShowsWhatIsTouched(showsWhatIsTouched_);
    }
}

void CleanerSimplePage::askToFree() {
    // An earlier dialog is disconnected before it goes, so a late answer cannot act on the ids
    // that are about to be replaced. deleteLater() keeps the object alive until control is back in
    // the event loop.
    if (dialog_ != nullptr) {
        dialog_->disconnect(this);
        dialog_->deleteLater();
    }
    // The size the user confirms is the set that will be cleaned: the ids
    // are fixed now, not when the answer comes.
    const CleanerSimplePlan plan = currentPlan();
    confirmedIDs_ = plan.nowIDs;
    const std::string size = CleanerItem::format(plan.nowBytes);
    const QString title = qs(loc("cleaner.simple.confirm.title", size));

    // Return takes the safe answer: moving files takes a deliberate choice.
    dialog_ = openConfirmationBox(this, title, qloc("cleaner.simple.confirm.message"),
                                  qs(loc("cleaner.simple.free", size)), qloc("cleaner.confirm.cancel"),
                                  [this](bool confirmed) {
                                      // The pointer is given up before clean() runs, so nothing
                                      // that clean() sets off acts on a dialog that has already
                                      // answered.
                                      dialog_ = nullptr;
                                      if (confirmed) {
                                          clean();
                                      }
                                      // Emptied after clean(), which reads the ids, and after a
                                      // refusal too, so a confirmed set is used once at most.
                                      confirmedIDs_.clear();
                                  });
}

void CleanerSimplePage::clean() {
    // An application started since the dialog opened keeps its items.
    running_ = CleanupAppCloser::runningOwnerIDs(environment_.processes());
    // idsToClean() gets the confirmed ids and a plan made with the list just renewed. With the old
    // list, that plan would still treat an application opened since then as closed.
    const auto ids = Rules::idsToClean(confirmedIDs_, currentPlan());
    // Needed because running_ was changed here and not in pollRunning(): the next poll would find
    // the set unchanged and leave the page with the old plan.
    refresh();
    cleaner_.moveToTrash(ids, [this, alive = alive_](CleanerResult result) {
        // The lambda holds its own copy of the shared flag, which outlives the page. The test must
        // stay ahead of every use of a member.
        if (!*alive) {
            return;
        }
        // A run that moved nothing and failed nowhere sets no result, so the page stays on its
        // current face. Zero bytes with one failure is still shown, so the user learns of the
        // failure.
        if (result.movedBytes > 0 || !result.failures.empty()) {
            result_ = std::move(result);
            refresh();
        }
        // Called whether or not there was a result to show, and after the page has been refreshed
        // if there was one.
        if (actions_.didClean) {
            actions_.didClean();
        }
    });
}

#include "CleanerSimplePage.moc"
