/*
 * Paints the cleaner's intro film by filling real cleaner widgets from the pieces of a
 * HubIntroFrame and drawing the window that holds them. Each of the three steps has its own widget
 * tree, built on first use and kept for later ticks. paint calls prepare, which updates the tree
 * and collects in a key the values that shape the picture, and then hands window and key to the
 * shared film painting with a cached picture. The key has to be filled before the drawing, and a
 * change of theme or step empties the cached pictures first.
 */
#include "Features/MainWindow/Views/CleanerIntroScene.h"

#include "Core/Localization/Loc.h"
#include "Core/Localization/LocalizationManager.h"
#include "Features/Cleaner/Models/CleanerCategory.h"
#include "Features/Cleaner/Models/CleanerResult.h"
#include "Features/Cleaner/ViewModels/CleanerCategoryInfo.h"
#include "Features/Cleaner/Views/CleanerDiskRing.h"
#include "Features/Cleaner/Views/CleanerDoneView.h"
#include "Features/Cleaner/Views/CleanerStageRow.h"
#include "Features/MainWindow/Models/CleanerIntroLayout.h"
#include "Features/MainWindow/Views/HubIntroFilmPainting.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinEyebrow.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIconTile.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIntroCallout.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIntroWindow.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinPageCard.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinProgressBar.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/Utilities/TavrinByteFormat.h"
#include "Shared/Utilities/TavrinNumberFormat.h"

#include <QPainter>

#include <array>
#include <cmath>
#include <string_view>
#include <utility>

namespace {

using HubIntroFilmPainting::designRect;
using HubIntroFilmPainting::makeWindow;
using Stage = CleanerIntroLayout::Stage;

constexpr TavrinTextStyle kPlanHeadlineStyle{22, TavrinFontWeight::semibold, TavrinFontDesign::standard,
                                             true};
constexpr TavrinTextStyle kPlanBytesStyle{TavrinTextStyle::bodyStrong.size,
                                          TavrinTextStyle::bodyStrong.weight,
                                          TavrinTextStyle::bodyStrong.design, true};
constexpr TavrinTextStyle kReviewBytesStyle{TavrinTextStyle::callout.size, TavrinTextStyle::callout.weight,
                                            TavrinTextStyle::callout.design, true};

// The film names categories by their case names; the raw values are stored
// Spanish texts.
constexpr std::array<std::pair<std::string_view, CleanerCategory>, 6> kCategories = {{
    {"userCaches", CleanerCategory::userCaches},
    {"browserCache", CleanerCategory::browserCache},
    {"userLogs", CleanerCategory::userLogs},
    {"diskImages", CleanerCategory::diskImages},
    {"largeFiles", CleanerCategory::largeFiles},
    {"systemTrash", CleanerCategory::systemTrash},
}};

// Linear search by case name; a name not in the table falls back to userCaches instead of failing.
CleanerCategory category(std::string_view name) {
    for (const auto& [caseName, value] : kCategories) {
        if (caseName == name) {
            return value;
        }
    }
    return CleanerCategory::userCaches;
}

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

// Pieces carry numbers as doubles, so the count is rounded to a whole byte first: 1499.6 becomes
// 1500. The locale is asked for at each call, so the text follows a change of language.
QString bytes(double count) {
    return qs(TavrinByteFormat::string(static_cast<std::int64_t>(std::llround(count)),
                                       LocalizationManager::appLocale()));
}

int points(double value) {
    return static_cast<int>(std::lround(value));
}

// Sets the geometry only when it differs, so a tick that moves nothing leaves the widget
// untouched.
void place(QWidget* widget, const HubIntroPiece& piece) {
    const QRect rect = designRect(piece);
    if (widget->geometry() != rect) {
        widget->setGeometry(rect);
    }
}

// A label of its natural width, centred on the row's height at `x`.
void placeText(PlainTextBlock* label, const QRect& row, int x, int width) {
    // The width can turn negative when a neighbour takes the whole row. At -5 the text is measured
    // at a width of 1 and laid out at 0, so neither call gets a negative number.
    const int height = label->heightForWidth(std::max(1, width));
    label->setGeometry(x, row.y() + (row.height() - height) / 2, std::max(0, width), height);
}

// QRect::right() is the last pixel inside the rectangle, hence the + 1. In a row at x 20 and 200
// wide, right() is 219, and a label 50 wide starts at 170.
void placeTrailing(PlainTextBlock* label, const QRect& row) {
    const int width = label->naturalWidth();
    placeText(label, row, row.right() + 1 - width, width);
}

// The card wraps an empty widget and serves as a background. The texts on it are its siblings, not
// its children, and Qt stacks later siblings higher, so a card must be created before what lies on
// it.
QWidget* emptyCard(double padding, QWidget* parent) {
    auto* card = new TavrinPageCard(padding, new QWidget);
    card->setParent(parent);
    return card;
}

} // namespace

// --- scanning ---

struct CleanerIntroScene::Scan final {
    // The window is the owning pointer here. The raw pointers below are children of the content
    // widget given to it and are not freed by this struct.
    std::unique_ptr<TavrinIntroWindow> window;
    QWidget* diskCard = nullptr;
    TavrinEyebrow* eyebrow = nullptr;
    CleanerDiskRing* ring = nullptr;
    QWidget* stagesCard = nullptr;
    PlainTextBlock* headline = nullptr;
    TavrinProgressBar* bar = nullptr;
    QWidget* divider = nullptr;
    // Their number limits the "stageRow" indices that are shown: 0 to 4.
    std::array<CleanerStageRow*, 5> rows{};
};

// --- review ---

struct CleanerIntroScene::Review final {
    struct GroupRow {
        TavrinIconTile* tile = nullptr;
        PlainTextBlock* title = nullptr;
        PlainTextBlock* bytes = nullptr;
        // The name the current tile was made with, compared on each frame to tell whether a new
        // tile is due. The tile itself is null until a frame first brings the group.
        QString symbol;
    };
    struct TotalRow {
        PlainTextBlock* title = nullptr;
        PlainTextBlock* bytes = nullptr;
    };
    std::unique_ptr<TavrinIntroWindow> window;
    QWidget* content = nullptr;
    QWidget* planCard = nullptr;
    PlainTextBlock* planHeadline = nullptr;
    std::array<GroupRow, 3> groups{};
    QWidget* reviewCard = nullptr;
    PlainTextBlock* reviewTitle = nullptr;
    std::array<TotalRow, 2> totals{};
};

// --- done ---

struct CleanerIntroScene::Done final {
    std::unique_ptr<TavrinIntroWindow> window;
    QWidget* card = nullptr;
    CleanerDoneView* view = nullptr;
};

CleanerIntroScene::CleanerIntroScene() = default;

// Defaulted at this point, after Scan, Review and Done are defined, because destroying a unique
// pointer needs the complete type.
CleanerIntroScene::~CleanerIntroScene() = default;

HubIntroFrame CleanerIntroScene::frame(int step, int tick, const HubIntroContext& context) const {
    return CleanerIntroLayout::frame(step, tick, context);
}

// Rises when the film painting runs the callback that paint passes along, so it counts window
// repaints and not calls of paint.
int CleanerIntroScene::windowPaintCount() const {
    return windowPaints_;
}

// Brings the widgets of one step up to date and returns their window, which the scene keeps
// owning. Expects a step of 0, 1 or 2. Whatever starts to vary from tick to tick and shows in the
// picture must also be added to `key`, as the cached picture is judged by it.
TavrinIntroWindow& CleanerIntroScene::prepare(const HubIntroFrame& frame, int step, const TavrinTheme& theme,
                                              CachedPicture::Key& key) {
    // Dereferenced without a test: paint has already returned when the frame has no "window".
    const HubIntroPiece& windowPiece = *frame.piece("window");
    if (step == 0) {
        // Built once, with empty texts and the theme of that moment. The loop below fills in the
        // texts and sets the label colours again on each call, so a later theme reaches the
        // existing labels.
        if (!scan_) {
            scan_ = std::make_unique<Scan>();
            auto* content = new QWidget;
            scan_->diskCard = emptyCard(20, content);
            scan_->eyebrow = new TavrinEyebrow(QString(), std::nullopt, content);
            scan_->ring = new CleanerDiskRing(content);
            scan_->stagesCard = emptyCard(0, content);
            scan_->headline = new PlainTextBlock({}, TavrinTextStyle::title2, theme.textPrimary(), content);
            scan_->headline->setLineLimit(1);
            scan_->bar = new TavrinProgressBar(0, 4, false, std::nullopt, content);
            scan_->divider = new QWidget(content);
            // A plain QWidget paints no background by itself; with this flag it fills itself with
            // its palette's Window colour, which the "divider" piece sets below.
            scan_->divider->setAutoFillBackground(true);
            for (std::size_t i = 0; i < scan_->rows.size(); ++i) {
                // The category is a placeholder until a frame names the row's own.
                scan_->rows[i] = new CleanerStageRow(CleanerCategory::userCaches, {}, std::nullopt, content);
            }
            scan_->window = makeWindow(content, windowPiece);
        }
        Scan& s = *scan_;
        // Pieces are matched by name, and names without a branch, such as "window" and "callout",
        // are passed over here because paint deals with them. A widget whose piece is absent keeps
        // its last place and content.
        for (const auto& piece : frame.pieces) {
            if (piece.name == "diskCard") {
                place(s.diskCard, piece);
            } else if (piece.name == "diskEyebrow") {
                s.eyebrow->setText(qs(loc(piece.text("key"))));
                place(s.eyebrow, piece);
            } else if (piece.name == "diskRing") {
                const double progress = piece.value("progress");
                CleanerDiskRing::Inputs inputs;
                // Just the first arc has a length; the other two stay at zero.
                inputs.arcs = {piece.value("used"), 0, 0};
                inputs.scanProgress = progress;
                inputs.value = locPercent(progress, LocalizationManager::appLocale());
                inputs.caption = loc(piece.text("caption"));
                inputs.accessibilityText = inputs.caption;
                inputs.lineWidth = piece.value("lineWidth", 18);
                // Must come before the move of `inputs` below, which may leave its strings empty.
                key.add(progress).add(qs(inputs.value)).add(qs(inputs.caption));
                s.ring->setInputs(std::move(inputs));
                place(s.ring, piece);
            } else if (piece.name == "stagesCard") {
                place(s.stagesCard, piece);
            } else if (piece.name == "headline") {
                // The two counts travel as doubles and are turned into ints for the text's
                // placeholders.
                const QString text = qs(loc(piece.text("key"), static_cast<int>(piece.value("current")),
                                            static_cast<int>(piece.value("total"))));
                key.add(text);
                s.headline->setText(text);
                s.headline->setColor(theme.textPrimary());
                place(s.headline, piece);
            } else if (piece.name == "progressBar") {
                s.bar->setValue(piece.value("progress"));
                place(s.bar, piece);
            } else if (piece.name == "divider") {
                QPalette palette = s.divider->palette();
                palette.setColor(QPalette::Window, toQColor(theme.hairline()));
                s.divider->setPalette(palette);
                place(s.divider, piece);
            } else if (piece.name == "stageRow") {
                const auto index = static_cast<std::size_t>(piece.value("index"));
                // An index of 5 or more has no row and is skipped, which keeps the array access
                // below in range.
                if (index >= s.rows.size()) {
                    continue;
                }
                const CleanerCategory shown = category(piece.text("category"));
                if (s.rows[index]->category() != shown) {
                    // A row is made for one category: the sample list never
                    // changes, so this runs once per row.
                    delete s.rows[index];
                    // The local `content` exists just in the building branch, so the parent is
                    // asked of the window.
                    s.rows[index] = new CleanerStageRow(shown, {}, std::nullopt, s.window->content());
                }
                // The stage arrives as a bare number and is cast straight to the row's enum, so
                // the layout's numbers and the enum's values have to agree.
                const auto stage =
                    static_cast<CleanerStageRow::Stage>(static_cast<int>(piece.value("stage")));
                key.add(piece.value("stage"));
                s.rows[index]->setInfo(
                    localizedInfo(shown, static_cast<int>(piece.value("minimumLargeFileMB", 100))));
                s.rows[index]->setStage(stage);
                place(s.rows[index], piece);
            }
        }
        return *s.window;
    }
    if (step == 1) {
        // As with the scan, the tree is built once. The group tiles are left out, since their
        // symbols are known only from the pieces.
        if (!review_) {
            review_ = std::make_unique<Review>();
            Review& r = *review_;
            r.content = new QWidget;
            r.planCard = emptyCard(18, r.content);
            r.planHeadline = new PlainTextBlock({}, kPlanHeadlineStyle, theme.textPrimary(), r.content);
            r.planHeadline->setLineLimit(1);
            for (auto& group : r.groups) {
                group.title =
                    new PlainTextBlock({}, TavrinTextStyle::bodyStrong, theme.textPrimary(), r.content);
                // One line each, because the title gets just the width that the byte count leaves
                // free.
                group.title->setLineLimit(1);
                group.bytes = new PlainTextBlock({}, kPlanBytesStyle, theme.textPrimary(), r.content);
            }
            r.reviewCard = emptyCard(14, r.content);
            r.reviewTitle =
                new PlainTextBlock({}, TavrinTextStyle::bodyStrong, theme.textPrimary(), r.content);
            for (auto& total : r.totals) {
                total.title =
                    new PlainTextBlock({}, TavrinTextStyle::callout, theme.textSecondary(), r.content);
                total.title->setLineLimit(1);
                total.bytes = new PlainTextBlock({}, kReviewBytesStyle, theme.textSecondary(), r.content);
            }
            r.window = makeWindow(r.content, windowPiece);
        }
        Review& r = *review_;
        for (const auto& piece : frame.pieces) {
            if (piece.name == "planCard") {
                place(r.planCard, piece);
            } else if (piece.name == "planHeadline") {
                const QString text =
                    qs(loc(piece.text("key"),
                           TavrinByteFormat::string(static_cast<std::int64_t>(piece.value("bytes")),
                                                    LocalizationManager::appLocale())));
                // The finished text goes into the key, not the number, so a change of language
                // alters it as well as a change of amount.
                key.add(text);
                r.planHeadline->setText(text);
                r.planHeadline->setColor(theme.textPrimary());
                place(r.planHeadline, piece);
            } else if (piece.name == "planGroup") {
                const auto index = static_cast<std::size_t>(piece.value("index"));
                if (index >= r.groups.size()) {
                    continue;
                }
                auto& group = r.groups[index];
                const QString symbol = qs(piece.text("symbolName"));
                const double tileSize = piece.value("tileSize", 26);
                // A tile is made for one symbol, so another symbol needs a new tile. On the first
                // frame the pointer is null, and deleting null does nothing; later the deleted
                // widget takes itself off its parent.
                if (group.tile == nullptr || group.symbol != symbol) {
                    delete group.tile;
                    group.tile = new TavrinIconTile(symbol, tileSize, false, r.content);
                    group.symbol = symbol;
                }
                const QRect row = designRect(piece);
                const int tile = points(tileSize);
                // Centres the tile on the row: at y 100 and a height of 40, a tile of 26 starts at
                // 107.
                group.tile->setGeometry(row.x(), row.y() + (row.height() - tile) / 2, tile, tile);
                const QString title = qs(loc(piece.text("key")));
                const QString size = bytes(piece.value("bytes"));
                key.add(title).add(size);
                group.title->setText(title);
                group.title->setColor(theme.textPrimary());
                group.bytes->setText(size);
                group.bytes->setColor(theme.textPrimary());
                // The byte count goes first, because the title's width is measured up to it. In a
                // row at x 20 and 200 wide with a tile of 26, the title starts at 56; a count of
                // 50 starts at 170, which leaves the title 170 - 8 - 56 = 106.
                placeTrailing(group.bytes, row);
                const int titleX = row.x() + tile + 10;
                placeText(group.title, row, titleX, group.bytes->x() - 8 - titleX);
            } else if (piece.name == "reviewCard") {
                place(r.reviewCard, piece);
            } else if (piece.name == "reviewTitle") {
                const QString text = qs(loc(piece.text("key")));
                key.add(text);
                r.reviewTitle->setText(text);
                r.reviewTitle->setColor(theme.textPrimary());
                place(r.reviewTitle, piece);
            } else if (piece.name == "reviewRow") {
                const auto index = static_cast<std::size_t>(piece.value("index"));
                if (index >= r.totals.size()) {
                    continue;
                }
                auto& total = r.totals[index];
                // Here the title comes from the cleaner's own category names, not from a
                // localization key in the piece as in the plan's groups.
                const QString title = qs(CleanerCategories::localizedTitle(category(piece.text("category"))));
                const QString size = bytes(piece.value("bytes"));
                key.add(title).add(size);
                total.title->setText(title);
                total.title->setColor(theme.textSecondary());
                total.bytes->setText(size);
                total.bytes->setColor(theme.textSecondary());
                const QRect row = designRect(piece);
                // Same order as in the groups: the count's x must be set before the title is
                // fitted to its left.
                placeTrailing(total.bytes, row);
                placeText(total.title, row, row.x(), total.bytes->x() - 8 - row.x());
            }
        }
        return *r.window;
    }
    // Reached for a step other than 0 and 1. The view starts with an empty result and gets its
    // figures in the loop below.
    if (!done_) {
        done_ = std::make_unique<Done>();
        auto* content = new QWidget;
        done_->card = emptyCard(20, content);
        done_->view = new CleanerDoneView(CleanerResult{}, false, content);
        done_->window = makeWindow(content, windowPiece);
    }
    Done& d = *done_;
    for (const auto& piece : frame.pieces) {
        if (piece.name == "doneCard") {
            place(d.card, piece);
        } else if (piece.name == "doneView") {
            CleanerResult result;
            result.movedBytes = static_cast<std::int64_t>(piece.value("movedBytes"));
            result.freedBytes = static_cast<std::int64_t>(piece.value("freedBytes"));
            const bool hasItemsLeft = piece.value("hasItemsLeft") != 0;
            d.view->setResult(std::move(result), hasItemsLeft);
            key.add(piece.value("movedBytes")).add(piece.value("freedBytes")).add(hasItemsLeft ? 1 : 0);
            // Read back after setResult, so the key holds the texts the view now shows, not those
            // of the frame before.
            key.add(d.view->headline()->text()).add(d.view->amount()->text());
            place(d.view, piece);
        }
    }
    return *d.window;
}

void CleanerIntroScene::paint(QPainter& painter, const HubIntroFrame& frame, int step,
                              const TavrinTheme& theme) {
    const HubIntroPiece* windowPiece = frame.piece("window");
    // Without a window piece nothing is drawn, not even the callout, and the cached pictures stay
    // as they are.
    if (windowPiece == nullptr) {
        return;
    }
    // Folds the other steps into 2, as 7 or -1, so moving between them counts as no change and
    // keeps the pictures.
    const int shown = step == 0 || step == 1 ? step : 2;
    // The step is part of the key but the theme is not, so pictures painted in the old theme have
    // to be dropped here.
    if (theme_ != theme || shownStep_ != shown) {
        theme_ = theme;
        shownStep_ = shown;
        window_.clear();
        calloutPicture_.clear();
    }
    CachedPicture::Key key;
    key.add(shown);
    // Has to run before drawWindow: it completes the key and brings the widgets to the state that
    // is to be painted.
    TavrinIntroWindow& window = prepare(frame, shown, theme, key);
    HubIntroFilmPainting::drawWindow(painter, window_, window, *windowPiece, key, theme,
                                     [this] { ++windowPaints_; });
    // The callout is optional and has a picture of its own, apart from the window's.
    if (const HubIntroPiece* callout = frame.piece("callout")) {
        HubIntroFilmPainting::drawCallout(painter, calloutPicture_, callout_, *callout, theme);
    }
}
