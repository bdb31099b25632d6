#pragma once

#include "Features/MainWindow/Views/HubIntroFilm.h"
#include "Shared/UIComponents/Views/CachedPicture.h"

#include <memory>
#include <optional>

class TavrinIntroCallout;
class TavrinIntroWindow;

// The cleaner module's intro film: a scan of the cleaner's window running
// in a loop, the plan it leads to, and the result card after a clean. The
// window's pieces are the cleaner page's own (disk ring, stage rows, done
// card) fed with sample figures; each step's window is drawn as one picture,
// painted again only when a figure, the language or the theme changes.
class CleanerIntroScene final : public HubIntroFilm {
public:
    CleanerIntroScene();
    ~CleanerIntroScene() override;

    HubIntroFrame frame(int step, int tick, const HubIntroContext& context) const override;
    void paint(QPainter& painter, const HubIntroFrame& frame, int step, const TavrinTheme& theme) override;

    // How often a step's window was painted anew: what a test counts to see
    // an unchanged picture reused.
    int windowPaintCount() const;

private:
    struct Scan;
    struct Review;
    struct Done;

    // The step's window, its pieces set to the frame's figures and the
    // theme's colours; built on first use.
    TavrinIntroWindow& prepare(const HubIntroFrame& frame, int step, const TavrinTheme& theme,
                               CachedPicture::Key& key);

    std::unique_ptr<Scan> scan_;
    std::unique_ptr<Review> review_;
    std::unique_ptr<Done> done_;
    std::unique_ptr<TavrinIntroCallout> callout_;
    std::optional<TavrinTheme> theme_;
    int shownStep_ = -1;
    CachedPicture window_;
    CachedPicture calloutPicture_;
    int windowPaints_ = 0;
};
