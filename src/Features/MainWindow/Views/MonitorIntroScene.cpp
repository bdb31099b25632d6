/*
 * Draws the frames of an intro film from lists of named pieces. MonitorIntroLayout decides which
 * pieces a step and tick hold; paint walks them in order and hands each notch, window or callout
 * to a picture slot of its own, with a callback that builds and renders the content. A window also
 * takes the inner pieces that directly follow it, and which of these are present picks one of
 * three page builders. The builders make real widgets from the pieces' values, and Qt parent
 * ownership covers what hangs below the returned root.
 */
#include "Features/MainWindow/Views/MonitorIntroScene.h"

#include "Core/Localization/Loc.h"
#include "Features/MainWindow/Models/HubIntroSample.h"
#include "Features/MainWindow/Models/MonitorIntroLayout.h"
#include "Features/Monitor/ViewModels/MonitorWindowText.h"
#include "Features/Monitor/Views/MonitorAppsCard.h"
#include "Features/Monitor/Views/MonitorCPURing.h"
#include "Features/Monitor/Views/MonitorLegendItem.h"
#include "Features/Monitor/Views/MonitorLiveChart.h"
#include "Features/Monitor/Views/MonitorRingGauge.h"
#include "Features/Zodiz/Notices/Views/ZodizNoticeView.h"
#include "Features/Zodiz/Notices/ZodizNoticeCenter.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinEyebrow.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIntroZodiz.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinPageCard.h"
#include "Shared/UIComponents/DesignSystem/TavrinThemeResolver.h"
#include "Shared/UIComponents/DesignSystem/TavrinTypography.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QPainter>
#include <QVBoxLayout>

namespace {

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

// paint uses this to decide how far a window's group reaches. A new kind of inner piece has to be
// named here too, or it ends the group early and is drawn by no branch of paint, along with the
// inner pieces behind it.
bool isInsideWindow(const HubIntroPiece& piece) {
    return piece.name == "ring" || piece.name == "chart" || piece.name == "gauge" || piece.name == "legend" ||
           piece.name == "captions" || piece.name == "apps";
}

// Keeps a missing value apart from a zero: without the key the ring is given nullopt, while a
// stored 0 arrives as 0.0.
std::optional<double> optionalValue(const HubIntroPiece& piece, std::string_view key) {
    if (piece.values.find(key) == piece.values.end()) {
        return std::nullopt;
    }
    return piece.value(key);
}

QWidget* ring(const HubIntroPiece& piece) {
    auto* view = new MonitorCPURing(optionalValue(piece, "system"), optionalValue(piece, "user"), false);
    // The cast drops the fraction, so a side of 92.6 gives a ring of 92 by 92.
    const int side = static_cast<int>(piece.value("side"));
    view->setFixedSize(side, side);
    return view;
}

QWidget* chart(const HubIntroPiece& piece) {
    auto* view = new MonitorLiveChart(HubIntroSample::trace(piece.value("now")), MonitorChartStyle::stacked,
                                      piece.value("ceiling"), piece.value("interval"),
                                      loc(piece.text("label")), [](const MonitorTrace::Sample& sample) {
                                          return MonitorWindowText::describe(sample, MonitorFocus::cpu);
                                      });
    view->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return view;
}

QWidget* gauge(const HubIntroPiece& piece) {
    return new MonitorRingGauge({qs(piece.text("title")), piece.value("value"), qs(piece.text("figure")),
                                 qs(piece.text("detail")), false});
}

// block returns an owning pointer. It is released because the row the divider goes into sits on a
// widget, which becomes its parent and deletes it.
QWidget* divider(const TavrinTheme& theme) {
    return HubIntroPicture::block(theme.hairline(), QSize(1, 0)).release();
}

// Returns the first piece of that name, or null. The pointer leads into the vector, so it lasts
// only while the vector stays unchanged. Gauges share one name, which is why gaugesPage loops over
// the pieces for them instead.
const HubIntroPiece* find(const std::vector<HubIntroPiece>& pieces, std::string_view name) {
    for (const auto& piece : pieces) {
        if (piece.name == name) {
            return &piece;
        }
    }
    return nullptr;
}

// The processor card and the three gauges under it.
std::unique_ptr<QWidget> gaugesPage(const std::vector<HubIntroPiece>& pieces, const TavrinTheme& theme) {
    auto root = std::make_unique<QWidget>();
    auto* column = new QVBoxLayout(root.get());
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(12);

    auto* hero = new QWidget;
    hero->setMaximumHeight(128);
    auto* row = new QHBoxLayout(hero);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(18);
    // Ring and chart are required pieces on this page: both lookups are dereferenced directly.
    row->addWidget(ring(*find(pieces, "ring")), 0, Qt::AlignVCenter);
    row->addWidget(divider(theme));
    // This layout has no parent while it is filled. Its widgets get theirs when addLayout puts it
    // into the row, which sits on hero.
    auto* history = new QVBoxLayout;
    history->setSpacing(8);
    const auto& chartPiece = *find(pieces, "chart");
    history->addWidget(new TavrinEyebrow(qs(loc(chartPiece.text("eyebrow")))));
    history->addWidget(chart(chartPiece), 1);
    row->addLayout(history, 1);
    column->addWidget(new TavrinPageCard(14, hero));

    auto* gauges = new QHBoxLayout;
    gauges->setSpacing(12);
    // One gauge per piece, in list order. The equal stretch shares the width as far as size limits
    // allow: three gauges in 624 pixels get 200 each after two gaps of 12.
    for (const auto& piece : pieces) {
        if (piece.name == "gauge") {
            gauges->addWidget(gauge(piece), 1);
        }
    }
    column->addLayout(gauges);
    column->addStretch(1);
    return root;
}

// The processor zoomed in: the larger ring, the legend, the chart and its
// time captions.
std::unique_ptr<QWidget> chartPage(const std::vector<HubIntroPiece>& pieces, const TavrinTheme& theme) {
    auto root = std::make_unique<QWidget>();
    auto* outer = new QVBoxLayout(root.get());
    outer->setContentsMargins(20, 20, 20, 20);

    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(22);
    row->addWidget(ring(*find(pieces, "ring")), 0, Qt::AlignVCenter);
    row->addWidget(divider(theme));

    auto* column = new QVBoxLayout;
    column->setSpacing(10);
    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    const auto& chartPiece = *find(pieces, "chart");
    header->addWidget(new TavrinEyebrow(qs(loc(chartPiece.text("eyebrow")))));
    header->addStretch(1);
    // The legend is optional: without it the header holds just the eyebrow and the stretch.
    if (const auto* legend = find(pieces, "legend")) {
        header->addWidget(new MonitorLegendItem(MonitorLegendItem::Swatch::line, qs(legend->text("user"))));
        header->addWidget(
            new MonitorLegendItem(MonitorLegendItem::Swatch::block, qs(legend->text("system"))));
    }
    column->addLayout(header);
    column->addWidget(chart(chartPiece), 1);

    // paint comes here only after finding a captions piece in the same group, so this lookup
    // succeeds.
    const auto& captionsPiece = *find(pieces, "captions");
    const TavrinTextStyle captionStyle{10.5, TavrinFontWeight::medium, TavrinFontDesign::standard, true};
    const auto ink = theme.increaseContrast ? theme.textSecondary() : theme.textTertiary();
    auto* captions = new QHBoxLayout;
    captions->addWidget(new PlainTextBlock(qs(loc(captionsPiece.text("start"))), captionStyle, ink));
    // The stretch pushes the two captions apart, to the left and right ends of the chart above
    // them.
    captions->addStretch(1);
    captions->addWidget(new PlainTextBlock(qs(loc(captionsPiece.text("now"))), captionStyle, ink));
    column->addLayout(captions);
    row->addLayout(column, 1);

    outer->addWidget(new TavrinPageCard(20, content), 1);
    return root;
}

// The busiest applications, measured by the processor.
std::unique_ptr<QWidget> appsPage(const std::vector<HubIntroPiece>& pieces) {
    auto root = std::make_unique<QWidget>();
    auto* column = new QVBoxLayout(root.get());
    column->setContentsMargins(16, 16, 16, 16);
    auto* card =
        new MonitorAppsCard({MonitorFocus::cpu, MonitorIntroLayout::processes(), true, false}, nullptr);
    for (const auto& piece : pieces) {
        if (piece.name != "apps") {
            continue;
        }
        // Each row reads its own key, the prefix followed by the row number: row 2 uses the prefix
        // plus 2. The numbering in the piece therefore has to follow the order of the card's rows.
        for (int row = 0; row < card->rowCount(); ++row) {
            const auto name =
                piece.text(std::string(MonitorIntroLayout::kThemedNameKey) + std::to_string(row));
            const QIcon themed = QIcon::fromTheme(QString::fromStdString(name));
            // fromTheme gives a null icon for a name the icon theme lacks; the row then keeps what
            // the card gave it.
            if (!themed.isNull()) {
                card->setRowIcon(row, themed.pixmap(20, 20));
            }
        }
    }
    column->addWidget(card);
    column->addStretch(1);
    return root;
}

// The open notch with the pressure notice. Nothing is sent to the notice
// centre: the view only draws the notice it is given.
std::unique_ptr<QWidget> notch(const HubIntroPiece& piece, platform::Published<TavrinTheme>& zodizThemes) {
    // The notice view takes a centre by its constructor. Without a shared one the notch is built
    // with no content, rather than creating a centre just for a picture.
    if (!ZodizNoticeCenter::hasShared()) {
        return std::make_unique<TavrinIntroZodiz>(zodizThemes, piece.width, piece.height,
                                                  piece.value("cornerRadius"), nullptr);
    }
    auto* padded = new QWidget;
    auto* column = new QVBoxLayout(padded);
    // The wrapping widget is there for these 6 pixels of space above the notice.
    column->setContentsMargins(0, 6, 0, 0);
    column->addWidget(new ZodizNoticeView(
        ZodizNotice{"intro-notice", loc(piece.text("notice")), std::nullopt}, ZodizNoticeCenter::shared()));
    return std::make_unique<TavrinIntroZodiz>(zodizThemes, piece.width, piece.height,
                                              piece.value("cornerRadius"), padded);
}

} // namespace

MonitorIntroScene::MonitorIntroScene() = default;

// The reference may lead to this scene's own fallback member, so a view built on it must not
// outlive the scene. The notch view keeps to that: it lives only inside its drawing callback.
platform::Published<TavrinTheme>& MonitorIntroScene::zodizThemes() {
    // The notch's own theme where the program resolves one; the dark notch
    // otherwise, which is what the notch draws by default.
    return TavrinThemeResolver::hasShared() ? TavrinThemeResolver::shared().zodizThemePublisher()
                                            : fallbackZodizThemes_;
}

MonitorIntroScene::~MonitorIntroScene() = default;

HubIntroFrame MonitorIntroScene::frame(int step, int tick, const HubIntroContext& context) const {
    return MonitorIntroLayout::frame(step, tick, context);
}

int MonitorIntroScene::pictureBuilds() const {
    int builds = 0;
    for (const auto& picture : pictures_) {
        builds += picture.buildCount();
    }
    return builds;
}

// Each kind has a fixed slot: 0 for the notch, 1 for the window, 2 for the callout. The callbacks
// capture locals of this loop by reference, so they are valid only until draw returns and must not
// be stored.
void MonitorIntroScene::paint(QPainter& painter, const HubIntroFrame& frame, int /*step*/,
                              const TavrinTheme& theme) {
    const auto& pieces = frame.pieces;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const auto& piece = pieces[i];
        if (piece.name == "notch") {
            // The notch spans the stage and centres itself; its shadow falls below.
            const QRectF area(0, piece.y, 736, piece.height + 24);
            pictures_[0].draw(painter, area, {piece}, theme, [this, &piece, &theme, area](QPainter& p) {
                const auto notchView = notch(piece, zodizThemes());
                HubIntroPicture::render(p, *notchView, area, area.size(), theme);
            });
        } else if (piece.name == "window") {
            std::vector<HubIntroPiece> group{piece};
            // Moves the outer index along as it collects. For notch, window, ring, chart, three
            // gauges and a callout, the group starts at index 1 and ends at 6 with six pieces, and
            // the loop goes on with the callout at 7.
            while (i + 1 < pieces.size() && isInsideWindow(pieces[i + 1])) {
                group.push_back(pieces[++i]);
            }
            pictures_[1].draw(painter, HubIntroPicture::shadowed(piece), group, theme,
                              [&group, &theme](QPainter& p) {
                                  std::unique_ptr<QWidget> content;
                                  // Ring and chart are used by both processor pages, so they
                                  // cannot tell them apart. The captions piece does, and anything
                                  // without apps or captions becomes the gauges page.
                                  if (find(group, "apps") != nullptr) {
                                      content = appsPage(group);
                                  } else if (find(group, "captions") != nullptr) {
                                      content = chartPage(group, theme);
                                  } else {
                                      content = gaugesPage(group, theme);
                                  }
                                  // The front of the group is the window piece itself, since it
                                  // was put in before the inner ones.
                                  HubIntroPicture::drawWindow(p, group.front(), std::move(content), theme);
                              });
        } else if (piece.name == "callout") {
            pictures_[2].draw(
                painter, HubIntroPicture::shadowed(piece), {piece}, theme,
                [&piece, &theme](QPainter& p) { HubIntroPicture::drawCallout(p, piece, theme); });
        }
    }
}
