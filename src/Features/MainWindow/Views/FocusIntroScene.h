#pragma once

#include "Features/MainWindow/Views/HubIntroFilm.h"
#include "Platform/Published.h"
#include "Shared/UIComponents/Views/CachedPicture.h"

#include <memory>
#include <optional>

class FocusActivityCard;
class FocusHeroView;
class PlainTextBlock;
class QLabel;
class QWidget;
class TavrinIntroCallout;
class TavrinIntroWindow;
class TavrinIntroZodiz;

// The focus module's intro film: the countdown in the open notch over the
// focus page's timer, the timer linked to a task, and the history grid
// filling in. The timer and the grid are the focus page's own hero and
// activity card fed with sample values; each piece is drawn as a picture,
// painted again only when its values, the language or a theme change.
class FocusIntroScene final : public HubIntroFilm {
public:
    FocusIntroScene();
    ~FocusIntroScene() override;

    HubIntroFrame frame(int step, int tick, const HubIntroContext& context) const override;
    void paint(QPainter& painter, const HubIntroFrame& frame, int step, const TavrinTheme& theme) override;

    // How often a window was painted anew: what a test counts to see an
    // unchanged picture reused.
    int windowPaintCount() const { return windowPaints_; }

private:
    void paintZodiz(QPainter& painter, const QRegion& exposed, double ratio, const HubIntroPiece& piece);
    void paintWindow(QPainter& painter, double ratio, const HubIntroFrame& frame, int step,
                     const TavrinTheme& theme);

    // The notch theme when no resolver runs (a test's render).
    platform::Published<TavrinTheme> ownZodizThemes_;
    std::unique_ptr<TavrinIntroZodiz> zodiz_;
    QWidget* dot_ = nullptr;
    PlainTextBlock* zodizTime_ = nullptr;
    // The timer window of steps 0 and 1, and the history's.
    std::unique_ptr<TavrinIntroWindow> heroWindow_;
    // The hero casts its glow through a graphics effect, which draws at the
    // device's scale whatever the painter's: it is laid out and drawn at its
    // design size here, and the window shrinks that picture.
    std::unique_ptr<QWidget> heroHost_;
    FocusHeroView* hero_ = nullptr;
    QLabel* heroPicture_ = nullptr;
    std::unique_ptr<TavrinIntroWindow> historyWindow_;
    FocusActivityCard* activity_ = nullptr;
    std::unique_ptr<TavrinIntroCallout> callout_;
    std::optional<TavrinTheme> theme_;
    int shownStep_ = -1;
    CachedPicture::Key heroKey_;
    CachedPicture zodizPicture_;
    CachedPicture windowPicture_;
    CachedPicture calloutPicture_;
    int windowPaints_ = 0;
};
