#pragma once

#include "Features/MainWindow/Views/HubIntroFilm.h"
#include "Platform/Published.h"
#include "Shared/UIComponents/DesignSystem/TavrinTypography.h"
#include "Shared/UIComponents/Views/CachedPicture.h"

#include <QPointF>
#include <QString>

#include <map>
#include <memory>

class AudioWaveformView;
class PlainTextBlock;
class QWidget;
class TavrinIntroCallout;
class TavrinIntroZodiz;
class TavrinProgressBar;

// The zodiz module's intro film: the open notch with the mini player, the
// notch's pages cycling, and the closed notch's live wings.
//
// The notch, the call-outs, the progress bar and the texts are the design
// system's own widgets, kept hidden and drawn as pictures; the notch's
// shape and the call-outs are painted once per look and copied after.
class ZodizIntroScene final : public HubIntroFilm {
public:
    ZodizIntroScene();
    ~ZodizIntroScene() override;

    HubIntroFrame frame(int step, int tick, const HubIntroContext& context) const override;
    void paint(QPainter& painter, const HubIntroFrame& frame, int step, const TavrinTheme& theme) override;

    // How often the notch's picture was painted (not copied): tests count it.
    int notchPaintCount() const { return notchPicture_.paintCount(); }

private:
    void paintNotch(QPainter& painter, const HubIntroPiece& piece);
    void paintPlayer(QPainter& painter, const HubIntroPiece& piece, const TavrinTheme& theme);
    void paintPages(QPainter& painter, const HubIntroFrame& frame, const TavrinTheme& theme);
    void paintPeek(QPainter& painter, const HubIntroFrame& frame, const TavrinTheme& theme);
    void paintCallout(QPainter& painter, const HubIntroPiece& piece, const TavrinTheme& theme);
    void paintNote(QPainter& painter, const HubIntroPiece& piece, const TavrinTheme& theme);
    // Draws `text` through the text block named `slot`, `width` wide, with
    // its top-left corner at `topLeft`; returns the height it took.
    double paintText(QPainter& painter, const QString& slot, const QString& text,
                     const TavrinTextStyle& style, const TavrinRGB& color, QPointF topLeft, double width,
                     int lines = 1, Qt::Alignment alignment = Qt::AlignLeft);
    PlainTextBlock& textBlock(const QString& slot);
    // The height `value` takes at `width` through that block (0 lines: as
    // many as it needs).
    double measure(const QString& slot, const QString& value, const TavrinTextStyle& style, double width,
                   int lines);
    const TavrinTheme& zodizTheme();

    // The notch theme when no resolver runs (tests, a bare stage): the
    // hub's own theme.
    platform::Published<TavrinTheme> fallbackZodizTheme_;
    std::unique_ptr<QWidget> host_;
    TavrinIntroZodiz* notch_ = nullptr;
    TavrinProgressBar* progress_ = nullptr;
    AudioWaveformView* equaliser_ = nullptr;
    TavrinIntroCallout* callout_ = nullptr;
    std::map<QString, PlainTextBlock*> texts_;
    CachedPicture notchPicture_;
    std::map<QString, CachedPicture> calloutPictures_;
};
