#pragma once

#include "Features/Zodiz/Music/Models/TrackInfo.h"
#include "Platform/ImageCodec.h"
#include "Platform/Published.h"
#include "Shared/UIComponents/DesignSystem/TavrinRGB.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"
#include "Shared/UIComponents/DesignSystem/TavrinTypography.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// Small drawn pieces the notch module's hub tile and hero card share: the
// square cover with its placeholder, the rounded symbol plate of an idle
// block, a capsule chip of plain text and a track's titles. Each reads its colours from the
// environment's theme. Main thread only.

class AudioMediaServiceProtocol;
class TavrinContext;

// Wires a notch-module view to what it shows: `refresh` when the track, the
// playing state, the active app or the focus session changes; `applyTheme`
// when the module's theme or the theme `view` inherits changes.
void zodizHubWatch(QWidget* view, AudioMediaServiceProtocol& audio, TavrinContext& context,
                   platform::Published<TavrinTheme>& zodizTheme, platform::SubscriptionSet& subscriptions,
                   platform::Subscription& environment, const std::function<void()>& refresh,
                   const std::function<void()>& applyTheme);

// Whether a main block built for `shown` still stands for `current`, so that
// it need not be built again (as long as one was built).
bool zodizHubSameTrack(const std::optional<TrackInfo>& shown, const std::optional<TrackInfo>& current);

// The square cover, filling its frame (cut, not fitted) and clipped to its
// corner radius; without a cover, the placeholder with "music.note". Hidden
// from assistive technologies.
class ZodizHubArtwork final : public QWidget {
    Q_OBJECT

public:
    enum class Placeholder {
        // A control-coloured plate with the symbol in the muted ink.
        plain,
        // The accent gradient with the symbol in the on-accent colour.
        accent,
    };

    ZodizHubArtwork(std::shared_ptr<const platform::RGBAImage> image, double side, double radius,
                    Placeholder placeholder, QWidget* parent = nullptr);

    bool hasImage() const { return image_.has_value(); }
    double side() const { return side_; }
    void setSide(double side);
    Placeholder placeholder() const { return placeholder_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<QImage> image_;
    double side_;
    double radius_;
    Placeholder placeholder_;
};

// A rounded square filled with the control colour, a symbol in the muted
// ink at its centre. Hidden from assistive technologies.
class ZodizHubSymbolPlate final : public QWidget {
    Q_OBJECT

public:
    ZodizHubSymbolPlate(const QString& symbol, double side, double radius, double symbolSize,
                        QWidget* parent = nullptr);

    // The symbol's colour as last drawn.
    QColor symbolColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString symbol_;
    double radius_;
    double symbolSize_;
};

class PlainTextBlock;

// A capsule filled with the control colour around one line of plain text in
// the callout style and the secondary text colour.
class ZodizHubChip final : public QWidget {
    Q_OBJECT

public:
    ZodizHubChip(const QString& text, double horizontalPadding, double height, QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);
    PlainTextBlock* label() const { return label_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyTheme();

    PlainTextBlock* label_;
    double padding_;
    double height_;
    platform::Subscription environment_;
};

// A track's title (at most two lines) over its artist (one line), both
// plain text, read by assistive tools as one element: "title, artist", an
// empty part left out.
class ZodizHubTitles final : public QWidget {
    Q_OBJECT

public:
    struct Line final {
        QString text;
        TavrinTextStyle style;
        TavrinRGB color;
    };

    // `spacing` is the gap between the two lines.
    ZodizHubTitles(const Line& title, const Line& artist, double spacing, QWidget* parent = nullptr);

    PlainTextBlock* title() const { return title_; }
    PlainTextBlock* artist() const { return artist_; }
    QString spokenLabel() const;

private:
    PlainTextBlock* title_;
    PlainTextBlock* artist_;
};

// A plain container that paints soft shadows under some of its descendants
// (a cover, a round button), so that the shadow may reach past their own
// frames. A shadow's colour is read from the environment's theme accent at
// paint time, at the given opacity.
class ZodizHubShadowHost : public QWidget {
    Q_OBJECT

public:
    explicit ZodizHubShadowHost(QWidget* parent = nullptr) : QWidget(parent) {}

    // `target` must be a descendant; radius is its corner radius.
    void addShadow(QWidget* target, double radius, double opacity, double blur, double offsetY);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Shadow final {
        QWidget* target;
        double radius;
        double opacity;
        double blur;
        double offsetY;
    };
    std::vector<Shadow> shadows_;
};
