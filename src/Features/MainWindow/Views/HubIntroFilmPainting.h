#pragma once

#include "Features/MainWindow/Models/HubIntroFrame.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"
#include "Shared/UIComponents/Views/CachedPicture.h"

#include <QPointF>
#include <QRect>
#include <QRegion>
#include <QSize>

#include <functional>
#include <memory>

class QPainter;
class QWidget;
class TavrinIntroCallout;
class TavrinIntroWindow;

// How the films draw the stage props they share: a window mock-up and a
// call-out, each as a picture kept until what it shows changes. Main thread
// only.
namespace HubIntroFilmPainting {

// A piece's design frame inside its window.
QRect designRect(const HubIntroPiece& piece);
// The window mock-up a "window" piece describes, holding `content`, in the
// hub window's sizes.
std::unique_ptr<TavrinIntroWindow> makeWindow(QWidget* content, const HubIntroPiece& windowPiece);
// The colours a prop's picture shows, for its key.
void addTheme(CachedPicture::Key& key, const TavrinTheme& theme);
// What of the stage the painter may touch.
QRegion exposedRegion(const QPainter& painter);

// Draws the window where its piece stands, shadow included, painting its
// picture again only when `key` (with the title) changed; `onPaint` runs
// when it does.
void drawWindow(QPainter& painter, CachedPicture& picture, TavrinIntroWindow& window,
                const HubIntroPiece& windowPiece, CachedPicture::Key key, const TavrinTheme& theme,
                const std::function<void()>& onPaint = {});
// Where a call-out of `size` stands in its piece's frame, rounded to whole
// points: at its leading edge (the value "align" below 0), its trailing edge
// (above 0) or centred (0, or no value).
QPointF calloutOrigin(const HubIntroPiece& piece, QSize size);
// Draws the call-out a "callout" piece describes: its text key, at its
// corner or centred in its frame ("centred").
void drawCallout(QPainter& painter, CachedPicture& picture, std::unique_ptr<TavrinIntroCallout>& callout,
                 const HubIntroPiece& piece, const TavrinTheme& theme);

} // namespace HubIntroFilmPainting
