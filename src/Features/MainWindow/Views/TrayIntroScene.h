#pragma once

#include "Features/MainWindow/Views/HubIntroFilm.h"
#include "Platform/Published.h"
#include "Shared/UIComponents/Views/CachedPicture.h"

#include <QString>

#include <map>
#include <memory>

class QWidget;
class TavrinEyebrow;
class TavrinIntroCallout;
class TavrinIntroWindow;
class TavrinIntroZodiz;
class ZodizIntroFile;
class ZodizIntroFileIcon;

// The tray module's intro film: files dragged into the notch's shelf and
// onto the tray page, and files kept as links.
//
// The notch, the windows, the call-outs, the eyebrows and the file tiles
// are the stage's and the design system's own widgets, kept hidden and
// drawn as pictures; whatever stands still during a step (the notch, the
// windows, the call-outs) is painted once per look and copied after.
class TrayIntroScene final : public HubIntroFilm {
public:
    TrayIntroScene();
    ~TrayIntroScene() override;

    HubIntroFrame frame(int step, int tick, const HubIntroContext& context) const override;
    void paint(QPainter& painter, const HubIntroFrame& frame, int step, const TavrinTheme& theme) override;

    // How often the still pictures (notch, windows, call-outs) were painted
    // rather than copied: tests count it.
    int stillPaintCount() const;

private:
    void paintNotch(QPainter& painter, const HubIntroPiece& piece);
    void paintWindow(QPainter& painter, const HubIntroPiece& piece, const TavrinTheme& theme);
    void paintCallout(QPainter& painter, const HubIntroPiece& piece, const TavrinTheme& theme);
    void paintEyebrow(QPainter& painter, const HubIntroPiece& piece, const TavrinTheme& theme);
    void paintFile(QPainter& painter, const HubIntroPiece& piece, const TavrinTheme& theme);
    void paintIcon(QPainter& painter, const HubIntroPiece& piece, const TavrinTheme& theme);
    void paintDropZone(QPainter& painter, const HubIntroPiece& piece, const TavrinTheme& theme);
    const TavrinTheme& zodizTheme() const;
    platform::Published<TavrinTheme>& zodizThemes();

    // The notch theme when no resolver runs (tests, a bare stage): the
    // hub's own theme.
    platform::Published<TavrinTheme> fallbackZodizTheme_;
    std::unique_ptr<QWidget> host_;
    TavrinIntroZodiz* notch_ = nullptr;
    TavrinIntroCallout* callout_ = nullptr;
    TavrinEyebrow* eyebrow_ = nullptr;
    std::map<QString, TavrinIntroWindow*> windows_;
    std::map<QString, ZodizIntroFile*> files_;
    std::map<QString, ZodizIntroFileIcon*> icons_;
    std::map<QString, CachedPicture> pictures_;
};
