/*
 * Takes the mouse, key and wheel events of a card and passes them to a MultiFileDragHost, which
 * decides what they mean. This class does the Qt work that follows: it builds the drag's data and
 * pictures, shows the menu and moves the scroll area. A press is remembered, a later move may turn
 * it into a drag, and the release is reported too. Drags and menus run nested event loops that can
 * destroy this view, so the code after them checks what is still alive.
 */
#include "Features/Tray/FileShelf/Views/MultiFileDragHostView.h"

#include "Core/Localization/Loc.h"
#include "Core/SystemServices/HoverDetectorService.h"
#include "Features/Tray/FileShelf/Services/DragDetectorService.h"
#include "Features/Tray/FileShelf/Services/ShelfActionService.h"
#include "Features/Tray/FileShelf/Services/ShelfSharingService.h"
#include "Features/Tray/FileShelf/Services/ThumbnailService.h"
#include "Features/Tray/FileShelf/ViewModels/MultiFileDragHost.h"
#include "Features/Tray/FileShelf/ViewModels/ShelfCardRules.h"
#include "Features/Tray/FileShelf/ViewModels/ShelfDragRules.h"
#include "Features/Tray/FileShelf/Views/FileThumbnailView.h"
#include "Features/Tray/FileShelf/Views/HorizontalWheelScrolling.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlPainting.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/RGBAImageQt.h"
#include "Shared/UIComponents/Views/SymbolImage.h"

#include <QAbstractScrollArea>
#include <QContextMenuEvent>
#include <QDrag>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QUrl>
#include <QWheelEvent>
#include <QWindow>

namespace {

// Press, move and release are all reported in the window's coordinates, so the host compares like
// with like even if the row moves under the pointer.
platform::Point windowPoint(const QMouseEvent& event) {
    const QPointF point = event.scenePosition();
    return {point.x(), point.y()};
}

QString qText(const std::string& text) {
    return QString::fromStdString(text);
}

// The picture of an image file as its card shows it: the thumbnail the
// shelf made off the main thread. A drag starts at once, so it never decodes
// the file itself (a small file can hold a huge image); a file whose
// thumbnail is not made yet is dragged with its icon.
std::optional<QImage> imageOfFile(const std::filesystem::path& fileURL) {
    if (!ShelfDragRules::drawsImageOfFile(fileURL) || !ThumbnailService::hasShared()) {
        return std::nullopt;
    }
    const auto thumbnail =
        ThumbnailService::shared().cachedThumbnail(fileURL, ShelfCardRules::thumbnailRequestSize);
    if (!thumbnail) {
        return std::nullopt;
    }
    // This shared pointer points at the pixels but shares ownership of the whole thumbnail, so the
    // thumbnail cannot be freed while the pointer is held.
    auto image = toQImage(std::shared_ptr<const platform::RGBAImage>(thumbnail, &thumbnail->pixels));
    if (!image || image->isNull()) {
        return std::nullopt;
    }
    return image;
}

// `image` filling `bounds` with its aspect ratio kept; the clip cuts the rest.
void drawFilling(QPainter& painter, const QImage& image, const QRectF& bounds) {
    // The larger of the two ratios fills both directions. A 200 by 100 picture in a 64 by 64
    // square scales by 0.64, not 0.32, to 128 by 64, and 32 points stick out on each side for the
    // clip to cut. The image must not be empty, which imageOfFile sees to by turning null images
    // away.
    const double scale = std::max(bounds.width() / image.width(), bounds.height() / image.height());
    const QSizeF size(image.width() * scale, image.height() * scale);
    painter.drawImage(QRectF(bounds.center().x() - size.width() / 2, bounds.center().y() - size.height() / 2,
                             size.width(), size.height()),
                      image);
}

} // namespace

MultiFileDragHostView::MultiFileDragHostView(QWidget* parent)
    : QWidget(parent), host_(std::make_unique<MultiFileDragHost>()) {
    setObjectName(QStringLiteral("multiFileDragHost"));
    setFocusPolicy(Qt::ClickFocus);
    // The services are looked up once, here. One that does not exist yet leaves the host's pointer
    // as the host was built, and this view does not look again later.
    if (DragDetectorService::hasShared()) {
        host_->dragDetector = &DragDetectorService::shared();
    }
    if (ShelfActionService::hasShared()) {
        host_->actions = &ShelfActionService::shared();
    }
    if (ShelfSharingService::hasShared()) {
        host_->sharing = &ShelfSharingService::shared();
    }
}

MultiFileDragHostView::~MultiFileDragHostView() = default;

void MultiFileDragHostView::setCurrentItem(const std::optional<FileShelfItem>& item) {
    host_->currentItem = item;
}

void MultiFileDragHostView::setGetSelectedURLs(std::function<URLs()> getSelectedURLs) {
    host_->getSelectedURLs = std::move(getSelectedURLs);
}

void MultiFileDragHostView::setOnToggleSelection(ItemAction action) {
    host_->onToggleSelection = std::move(action);
}

void MultiFileDragHostView::setOnRemoveItem(ItemAction action) {
    host_->onRemoveItem = std::move(action);
}

void MultiFileDragHostView::setOnQuickLookItem(ItemAction action) {
    host_->onQuickLookItem = std::move(action);
}

void MultiFileDragHostView::setDragDetector(DragDetectorServiceProtocol* detector) {
    host_->dragDetector = detector;
}

// The caller owns the result; runDrag gives it to a QDrag, which takes it over.
QMimeData* MultiFileDragHostView::makeDragData(const URLs& urls) {
    auto* data = new QMimeData;
    data->setData(QStringLiteral("text/uri-list"), QByteArray::fromStdString(ShelfDragRules::uriList(urls)));
    // File managers paste this as copies, never as a move.
    data->setData(QStringLiteral("x-special/gnome-copied-files"),
                  QByteArray::fromStdString(ShelfDragRules::gnomeCopiedFiles(urls)));
    return data;
}

QImage MultiFileDragHostView::dragPreview(const std::filesystem::path& fileURL, double devicePixelRatio,
                                          const TavrinTheme& theme) {
    const double side = ShelfDragRules::dragImageSide;
    // The image is allocated in device pixels but painted in points: at a ratio of 1.5 a side of
    // 64 points becomes 96 pixels, and the ratio set below lets all the drawing code keep using
    // 64.
    const int pixels = static_cast<int>(std::lround(side * devicePixelRatio));
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF bounds(0, 0, side, side);
    const QPainterPath shape = ControlPainting::roundedShape(bounds, ShelfDragRules::dragImageCornerRadius);
    painter.setClipPath(shape);
    if (const auto picture = imageOfFile(fileURL)) {
        // A quarter-opaque black lies under the picture, so the see-through parts of an image
        // still show as part of the frame.
        painter.fillRect(bounds, QColor(0, 0, 0, 64));
        drawFilling(painter, *picture, bounds);
    } else {
        TavrinRGB ground = theme.window();
        ground.alpha = 0.95;
        painter.fillRect(bounds, toQColor(ground));
        const double inset = ShelfDragRules::dragImageIconInset;
        const QRectF iconRect = bounds.adjusted(inset, inset, -inset, -inset);
        const QIcon icon = FileThumbnailView::fileIcon(fileURL);
        if (!icon.isNull()) {
            icon.paint(&painter, iconRect.toRect());
        } else {
            SymbolImage::paint(painter, iconRect, "doc", toQColor(theme.textSecondary()));
        }
    }
    // The frame line is drawn last and without the clip, so neither the picture nor the clip's
    // edge eats into it.
    painter.setClipping(false);
    ControlPainting::strokeInside(painter, bounds, ShelfDragRules::dragImageCornerRadius, 1,
                                  QColor(255, 255, 255, 64));
    painter.end();
    return image;
}

// Builds a fresh menu from the host's entries on each call. The menu has this view as its parent
// as well as the returned pointer as its owner, so a caller that lets the view die first must give
// up the pointer, as contextMenuEvent does.
std::unique_ptr<QMenu> MultiFileDragHostView::makeContextMenu() {
    const auto entries = host_->menuEntries();
    if (entries.empty()) {
        return nullptr;
    }
    auto menu = std::make_unique<QMenu>(qText(loc(ShelfCardMenu::titleKey)), this);
    menu->setPalette(paletteFor(ViewEnvironment::theme(this)));
    const QColor symbolColor = menu->palette().color(QPalette::Text);
    for (const auto& entry : entries) {
        if (entry.isSeparator) {
            menu->addSeparator();
            continue;
        }
        QString title = qText(loc(entry.titleKey));
        // Qt reads a single ampersand in an action's text as a shortcut mark and hides it;
        // doubled, "Cut & Copy" keeps its sign.
        title.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // 32 pixels at a ratio of 2 make a symbol of 16 points, the size painted below.
        QPixmap symbol(32, 32);
        symbol.setDevicePixelRatio(2);
        symbol.fill(Qt::transparent);
        {
            // The inner block ends this painter before the pixmap is copied into the icon.
            QPainter painter(&symbol);
            painter.setRenderHint(QPainter::Antialiasing);
            SymbolImage::paint(painter, QRectF(0, 0, 16, 16), entry.symbol, symbolColor);
        }
        QAction* action = menu->addAction(QIcon(symbol), title);
        action->setData(static_cast<int>(entry.action));
        if (entry.keyEquivalent == " ") {
            action->setShortcut(QKeySequence(Qt::Key_Space));
        }
        // The action kind is captured by value because the entries are gone once this function
        // returns. With this view as the context, the connection ends when the view does.
        connect(action, &QAction::triggered, this, [this, kind = entry.action] { host_->perform(kind); });
    }
    return menu;
}

void MultiFileDragHostView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        host_->mouseDown(windowPoint(*event));
        // Kept in the view's own coordinates, unlike the point given to the host, because runDrag
        // uses it as the hot spot of the drag picture.
        pressedAt_ = event->position().toPoint();
    }
    QWidget::mousePressEvent(event);
}

void MultiFileDragHostView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        host_->mouseUp(windowPoint(*event));
    }
    QWidget::mouseReleaseEvent(event);
}

void MultiFileDragHostView::mouseMoveEvent(QMouseEvent* event) {
    // A move event carries no changed button, so the held buttons are tested.
    if ((event->buttons() & Qt::LeftButton) == 0) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    // There are three outcomes: the event is passed on, a drag starts with the files given, or the
    // list is empty and the move is simply swallowed.
    const auto drag = host_->mouseDragged(windowPoint(*event));
    if (drag.passOn) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    if (!drag.urls.empty()) {
        runDrag(drag.urls);
    }
}

// Needs at least one file, because the size minus one is unsigned and would wrap around for an
// empty list; mouseMoveEvent starts a drag only with a non-empty one. Three files need 64 + 2 * 6
// = 76 points, which is 152 pixels at a ratio of 2.
QPixmap MultiFileDragHostView::stackedPreview(const URLs& urls, double devicePixelRatio,
                                              const TavrinTheme& theme) {
    const double side = ShelfDragRules::dragImageSide;
    const double extent = side + ShelfDragRules::dragImageOffset * static_cast<double>(urls.size() - 1);
    const int pixels = static_cast<int>(std::lround(extent * devicePixelRatio));
    QPixmap stack(pixels, pixels);
    stack.setDevicePixelRatio(devicePixelRatio);
    stack.fill(Qt::transparent);
    QPainter painter(&stack);
    // The first file lies on top, as the first of the stack.
    for (std::size_t i = urls.size(); i-- > 0;) {
        // The index runs downwards, 2, 1, 0 for three files, so later files are painted first and
        // covered by earlier ones.
        const platform::Rect frame = ShelfDragRules::dragImageFrame(i);
        painter.drawImage(QRectF(frame.x, frame.y, frame.width, frame.height),
                          dragPreview(urls[i], devicePixelRatio, theme));
    }
    return stack;
}

void MultiFileDragHostView::runDrag(const URLs& urls) {
    auto* drag = new QDrag(this);
    drag->setMimeData(makeDragData(urls));
    // A child widget without a native window of its own has no window handle; the widget's own
    // ratio serves then.
    const double ratio = windowHandle() != nullptr ? windowHandle()->devicePixelRatio() : devicePixelRatioF();
    drag->setPixmap(stackedPreview(urls, ratio, ViewEnvironment::theme(this)));
    // With the press point as hot spot, the picture's top left corner starts out at that of this
    // view.
    drag->setHotSpot(pressedAt_);
    // The drag runs its own loop, in which a drop on the shelf itself may
    // rebuild the cards: the end is told even when this host is gone.
    const QPointer<MultiFileDragHostView> alive(this);
    // Copied to a local before the drag runs, since host_ cannot be read any more once this view
    // is destroyed.
    DragDetectorServiceProtocol* detector = host_->dragDetector;
    // Copies only, inside the program and out: a drop never takes a file
    // from the shelf, and the end of the drag removes nothing.
    drag->exec(Qt::CopyAction, Qt::CopyAction);
    // Exactly one of the two paths reports the end. The host does so while it lives; otherwise the
    // detector's flag is cleared directly, or it would go on taking later drags for the shelf's
    // own.
    if (alive) {
        host_->dragEnded();
    } else if (detector != nullptr) {
        detector->setIsDraggingFromShelf(false);
    }
}

void MultiFileDragHostView::contextMenuEvent(QContextMenuEvent* event) {
    auto made = makeContextMenu();
    if (!made) {
        QWidget::contextMenuEvent(event);
        return;
    }
    // The menu runs its own loop, in which the notch may close and take this
    // card, and the menu with it, away: only a menu still there is deleted here.
    const QPointer<QMenu> menu(made.release());
    // The pointer leaves the notch to reach the lower items: the menu holds the
    // notch open as a slider drag does, until it closes.
    HoverDetectorServiceProtocol* hover =
        HoverDetectorService::hasShared() ? &HoverDetectorService::shared() : nullptr;
    if (hover != nullptr) {
        // Must be matched by the release after exec, whichever way the menu closes.
        hover->isDraggingSlider().set(true);
    }
    menu->exec(event->globalPos());
    // From here on only locals are used, because this view may have been destroyed while the menu
    // was open.
    if (hover != nullptr) {
        hover->releaseDraggingSlider(0);
    }
    // The guarded pointer is null if the menu went away with the card, and deleting null does
    // nothing.
    delete menu.data();
}

void MultiFileDragHostView::keyPressEvent(QKeyEvent* event) {
    // The view gets the keyboard through its click focus policy, so Space works on the card
    // clicked last. With a modifier held or no current item the key goes to the base class.
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier && host_->currentItem) {
        host_->perform(ShelfCardMenu::Action::quickLook);
        return;
    }
    QWidget::keyPressEvent(event);
}

void MultiFileDragHostView::wheelEvent(QWheelEvent* event) {
    // A HorizontalScrollWheelBridge that scrolled the row has already swallowed the event in its
    // filter, so this handler sees the turns such a bridge let through.
    QAbstractScrollArea* area = HorizontalWheelScrolling::enclosingScrollArea(this);
    if (area == nullptr) {
        QWidget::wheelEvent(event);
        return;
    }
    const auto outcome = HorizontalWheelRules::overCard(HorizontalWheelScrolling::wheel(*event),
                                                        HorizontalWheelScrolling::row(*area));
    if (!outcome.handled) {
        QWidget::wheelEvent(event);
        return;
    }
    // Taken also at an edge, where nothing moves.
    HorizontalWheelScrolling::apply(*area, outcome);
    event->accept();
}
