/*
 * The constructor stacks the shelf page over the note in one padded column and installs the accent
 * wash beneath both. The services are moved into the shelf page, so the widget itself holds just
 * pointers to its child views.
 */
#include "Features/Tray/Views/TrayWindowView.h"

#include "Core/Localization/Loc.h"
#include "Features/Tray/Hub/Views/TrayNoteLabel.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinAccentWash.h"

#include <QVBoxLayout>

namespace {

constexpr int kTopPadding = 22;
constexpr int kSidePadding = 24;
constexpr int kSpacing = 12;
constexpr double kWashHeight = 360;

} // namespace

TrayWindowView::TrayWindowView(FileShelfService& shelf, ZodizFileShelfView::Services services,
                               QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("trayWindowView"));
    setAttribute(Qt::WA_TranslucentBackground);
    // With an ignored policy and a zero minimum, the parent layout decides the size, and a tall
    // shelf cannot force it to grow.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    setMinimumSize(0, 0);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kSidePadding, kTopPadding, kSidePadding, kSidePadding);
    column->setSpacing(kSpacing);
    shelfView_ = new ZodizFileShelfView(shelf, ZodizFileShelfView::Layout::grid, std::move(services), this);
    // The grid scrolls inside whatever height is left above the note.
    column->addWidget(shelfView_, 1);
    note_ =
        new TrayNoteLabel(QStringLiteral("link"), QString::fromStdString(loc("hub.zodiz.shelf.note")), this);
    column->addWidget(note_, 0);

    // Drawn beneath the page's content, whatever the page's height.
    wash_ = TavrinAccentWash::install(this, kWashHeight);
}

TrayWindowView::~TrayWindowView() = default;

QSize TrayWindowView::sizeHint() const {
    // This sum has to follow the margins and spacing set in the constructor: a 400 by 300 shelf
    // with a note 20 high gives 448 by 22 + 300 + 12 + 20 + 24 = 378.
    const QSize shelf = shelfView_->sizeHint();
    return {shelf.width() + 2 * kSidePadding,
            kTopPadding + shelf.height() + kSpacing + note_->sizeHint().height() + kSidePadding};
}
