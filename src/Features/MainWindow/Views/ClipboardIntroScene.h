#pragma once

#include "Features/MainWindow/Views/HubIntroFilm.h"
#include "Features/MainWindow/Views/HubIntroPicture.h"

#include <array>

// The clipboard module's intro film: the clipboard page's own rows, search
// box, chips and group headings, fed with sample entries, as pictures in
// window mock-ups of the stage.
class ClipboardIntroScene final : public HubIntroFilm {
public:
    ClipboardIntroScene();
    ~ClipboardIntroScene() override;

    HubIntroFrame frame(int step, int tick, const HubIntroContext& context) const override;
    void paint(QPainter& painter, const HubIntroFrame& frame, int step, const TavrinTheme& theme) override;

    // How often a picture of the page's pieces was built, for tests.
    int pictureBuilds() const;

private:
    // One per picture a step shows: the note, the list window, the call-out.
    std::array<HubIntroPicture, 4> pictures_;
};
