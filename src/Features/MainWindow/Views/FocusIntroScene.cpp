/*
 * Paints an intro film's frames by rendering real widgets into pictures. For each frame, paint()
 * walks the pieces in order and hands them to the callout, the notch or the window, whose content
 * is either the hero or the activity card. The widgets are built at first need, with sizes from
 * the piece at hand, and then kept while later frames update their values. Those values also form
 * the keys that go with the cached pictures.
 */
#include "Features/MainWindow/Views/FocusIntroScene.h"

#include "Core/Localization/Loc.h"
#include "Features/Focus/ViewModels/FocusHeroModel.h"
#include "Features/Focus/Views/FocusActivityCard.h"
#include "Features/Focus/Views/FocusHeroView.h"
#include "Features/MainWindow/Models/FocusIntroLayout.h"
#include "Features/MainWindow/Models/HubIntroSample.h"
#include "Features/MainWindow/Models/HubIntroStage.h"
#include "Features/MainWindow/Views/HubIntroFilmPainting.h"
#include "Shared/UIComponents/DesignSystem/Components/TavrinCalendarModel.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIntroCallout.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIntroWindow.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIntroZodiz.h"
#include "Shared/UIComponents/DesignSystem/TavrinThemeResolver.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPaintDevice>
#include <QPainter>
#include <QPixmap>

#include <cmath>

namespace {

using HubIntroFilmPainting::addTheme;
using HubIntroFilmPainting::designRect;
using HubIntroFilmPainting::makeWindow;

constexpr TavrinTextStyle kZodizTimeStyle{12.5, TavrinFontWeight::semibold, TavrinFontDesign::standard, true};

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

// Rounds to the nearest whole point, halves away from zero: 10.5 gives 11, where a plain cast
// would give 10.
int points(double value) {
    return static_cast<int>(std::lround(value));
}

// Turns a piece's loose texts and numbers into hero values, always in the work state. An empty
// task title or intention stays unset instead of becoming an empty string; the others go through
// loc() as keys.
FocusHeroModel::Values heroValues(const HubIntroPiece& piece) {
    FocusHeroModel::Values values;
    values.state = PomodoroState::work();
    values.progress = piece.value("progress");
    values.time = piece.text("time");
    if (const std::string task = piece.text("taskTitle"); !task.empty()) {
        values.taskTitle = loc(task);
    }
    if (const std::string intention = piece.text("intention"); !intention.empty()) {
        values.intention = loc(intention);
    }
    // Without a positive estimate there are no blocks at all. The casts cut off fractions, so a
    // blocksDone of 2.9 counts as 2 finished blocks.
    if (piece.value("blocksEstimated") > 0) {
        values.blocks = FocusHeroModel::Blocks{static_cast<int>(piece.value("blocksDone")),
                                               static_cast<int>(piece.value("blocksEstimated"))};
    }
    values.cycleIndex = static_cast<int>(piece.value("cycleIndex", 1));
    values.cycleLength = static_cast<int>(piece.value("cycleLength", 4));
    return values;
}

} // namespace

FocusIntroScene::FocusIntroScene() = default;

FocusIntroScene::~FocusIntroScene() = default;

HubIntroFrame FocusIntroScene::frame(int step, int tick, const HubIntroContext& context) const {
    return FocusIntroLayout::frame(step, tick, context);
}

void FocusIntroScene::paint(QPainter& painter, const HubIntroFrame& frame, int step,
                            const TavrinTheme& theme) {
    // Steps 0 and 1 each have their own number and all others share 2, so going from step 2 to
    // step 3 keeps the pictures below.
    const int shown = step == 0 || step == 1 ? step : 2;
    if (theme_ != theme || shownStep_ != shown) {
        theme_ = theme;
        shownStep_ = shown;
        // The notch picture is not cleared here: its key carries the notch's own theme, which can
        // differ from this one.
        windowPicture_.clear();
        calloutPicture_.clear();
    }
    const double ratio = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
    const QRegion exposed = HubIntroFilmPainting::exposedRegion(painter);
    // In the frame's order: later pieces over earlier ones.
    bool windowDrawn = false;
    for (const auto& piece : frame.pieces) {
        if (piece.name == "zodiz") {
            paintZodiz(painter, exposed, ratio, piece);
        } else if (piece.name == "callout") {
            HubIntroFilmPainting::drawCallout(painter, calloutPicture_, callout_, piece, theme);
        } else if (piece.name == "window" && !windowDrawn) {
            // Only the first window piece is painted, because paintWindow() looks the piece up by
            // name and would draw the same one again.
            windowDrawn = true;
            paintWindow(painter, ratio, frame, shown, theme);
        }
    }
}

void FocusIntroScene::paintZodiz(QPainter& painter, const QRegion& exposed, double ratio,
                                 const HubIntroPiece& piece) {
    // Built once, on the first notch piece. Spacing, dot size and corner radius are read only
    // here, so different values in later frames have no effect.
    if (!zodiz_) {
        // Uses the app's notch themes when the shared resolver exists, and otherwise the scene's
        // own publisher, so the scene can paint without a resolver.
        platform::Published<TavrinTheme>& themes = TavrinThemeResolver::hasShared()
                                                       ? TavrinThemeResolver::shared().zodizThemePublisher()
                                                       : ownZodizThemes_;
        auto* content = new QWidget;
        content->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        auto* row = new QHBoxLayout(content);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(points(piece.value("spacing", 6)));
        const int dot = points(piece.value("dot", 6));
        dot_ = new QWidget;
        dot_->setFixedSize(dot, dot);
        dot_->setAttribute(Qt::WA_StyledBackground);
        row->addWidget(dot_, 0, Qt::AlignVCenter);
        // Created without a parent; adding it to the row makes it a child of content, as with the
        // dot.
        zodizTime_ = new PlainTextBlock({}, kZodizTimeStyle, {});
        zodizTime_->setLineLimit(1);
        row->addWidget(zodizTime_, 0, Qt::AlignVCenter);
        zodiz_ = std::make_unique<TavrinIntroZodiz>(themes, piece.width, piece.height, piece.value("radius"),
                                                    content);
    }
    // The notch theme as it is now: an artwork-tinted notch tints the dot
    // and the time while the window around keeps the hub's theme.
    const TavrinTheme& notch = zodiz_->zodizTheme();
    const QColor accent = toQColor(notch.accent());
    const QString time = qs(piece.text("time"));
    if (zodizTime_->text() != time) {
        zodizTime_->setText(time);
    }
    zodizTime_->setColor(notch.accentText());
    // Half the width rounds the square into a circle: a dot of 6 gets a radius of 3.
    const int radius = dot_->width() / 2;
    dot_->setStyleSheet(QStringLiteral("background-color: %1; border-radius: %2px;")
                            .arg(accent.name(QColor::HexArgb))
                            .arg(radius));
    if (QWidget* content = zodiz_->content(); content != nullptr) {
        // A new time can be wider or narrower, so the content is fitted again before it is
        // rendered.
        content->adjustSize();
    }
    // The notch spans the stage's width and hangs centred from its top.
    const QSize size(static_cast<int>(HubIntroStage::kWidth), points(piece.height));
    // Lines up the middle of the stage-wide widget with the middle of the piece. A piece at x 300
    // with width 200 has its centre at 400, so left is 400 minus half of kWidth.
    const double left = piece.x + piece.width / 2 - HubIntroStage::kWidth / 2;
    if (zodiz_->size() != size) {
        zodiz_->resize(size);
    }
    // Holds what changes the look of the notch. The position is left out, as draw() gets it
    // separately.
    CachedPicture::Key key;
    key.add(time).add(piece.width).add(piece.height);
    addTheme(key, notch);
    zodizPicture_.draw(painter, exposed, QPointF(left, piece.y), size, ratio, key,
                       [this](QPainter& onPicture) {
                           // DrawChildren alone leaves out the widget's own window background, so
                           // the picture gets just the notch parts.
                           zodiz_->render(&onPicture, QPoint(), QRegion(), QWidget::DrawChildren);
                       });
}

void FocusIntroScene::paintWindow(QPainter& painter, double ratio, const HubIntroFrame& frame, int step,
                                  const TavrinTheme& theme) {
    // The frame must contain a window piece, as the pointer is not checked; paint() calls this
    // only after meeting one.
    const HubIntroPiece& windowPiece = *frame.piece("window");
    CachedPicture::Key key;
    key.add(step);
    TavrinIntroWindow* window = nullptr;
    // The hero wins if a frame has both contents. With neither, window stays null and nothing is
    // drawn.
    if (const HubIntroPiece* piece = frame.piece("hero")) {
        const FocusHeroModel::Values values = heroValues(*piece);
        const QSize design(points(windowPiece.value("designWidth")),
                           points(windowPiece.value("designHeight")));
        if (!heroWindow_) {
            // The hero lives in a host of its own and reaches the window as a pixmap in a label,
            // so the window never holds the live view.
            heroHost_ = std::make_unique<QWidget>();
            ViewEnvironment::setIsWindow(heroHost_.get(), true);
            hero_ = new FocusHeroView(values, {}, {}, {}, false, heroHost_.get());
            heroPicture_ = new QLabel;
            heroWindow_ = makeWindow(heroPicture_, windowPiece);
        }
        // Set before any rendering below, so that the picture shows this frame's values.
        hero_->setValues(values);
        const QRect rect = designRect(*piece);
        if (hero_->geometry() != rect) {
            hero_->setGeometry(rect);
        }
        key.add(qs(values.time)).add(values.progress);
        key.add(qs(values.taskTitle.value_or(std::string())))
            .add(qs(values.intention.value_or(std::string())));
        // -1 marks missing blocks and cannot be mistaken for an estimate, which is set only when
        // positive: 2 of 4 adds 2 and 4, none adds -1 twice.
        key.add(values.blocks ? values.blocks->done : -1).add(values.blocks ? values.blocks->estimated : -1);
        if (!(heroKey_ == key)) {
            heroKey_ = key;
            if (ViewEnvironment::theme(heroHost_.get()) != theme) {
                ViewEnvironment::setTheme(heroHost_.get(), theme);
            }
            heroHost_->resize(design);
            // Sized in device pixels: a 400 by 300 design at ratio 2 needs 800 by 600. Setting the
            // ratio on the pixmap keeps painting in design units.
            QPixmap picture(design * ratio);
            picture.setDevicePixelRatio(ratio);
            // A new pixmap has undefined content, and rendering only the children does not cover
            // it all.
            picture.fill(Qt::transparent);
            heroHost_->render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
            heroPicture_->setPixmap(picture);
            heroPicture_->resize(design);
        }
        window = heroWindow_.get();
    } else if (const HubIntroPiece* piece = frame.piece("activity")) {
        const auto calendar = TavrinCalendarModel::appCalendar();
        const int revealed = static_cast<int>(piece->value("revealed"));
        auto records = HubIntroSample::records(revealed, piece->value("now"), calendar);
        if (!historyWindow_) {
            auto* content = new QWidget;
            activity_ =
                new FocusActivityCard(records, piece->value("cell", 26), piece->value("spacing", 6), content);
            historyWindow_ = makeWindow(content, windowPiece);
        }
        // The card keeps its own height, held to the top of its frame.
        QRect rect = designRect(*piece);
        // Must come before the records are moved into the card, since it reads the last record's
        // day. An empty list adds an empty day.
        key.add(revealed).add(qs(records.empty() ? std::string() : records.back().day));
        activity_->setRecords(std::move(records));
        // Asked after setRecords(), so the hint belongs to the new records. The frame's height is
        // only an upper limit: a frame of 200 with a hint of 150 gives 150.
        rect.setHeight(std::min(rect.height(), activity_->sizeHint().height()));
        if (activity_->geometry() != rect) {
            activity_->setGeometry(rect);
        }
        window = historyWindow_.get();
    }
    if (window == nullptr) {
        return;
    }
    // The callback counts the times drawWindow() runs it, not the calls of this method.
    HubIntroFilmPainting::drawWindow(painter, windowPicture_, *window, windowPiece, key, theme,
                                     [this] { ++windowPaints_; });
}
