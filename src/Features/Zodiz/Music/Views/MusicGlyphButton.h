#pragma once

#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinButtonBase.h"
#include "Shared/UIComponents/DesignSystem/TavrinTypography.h"

#include <QColor>
#include <QString>
#include <optional>

// A symbol-only button of the music page: a glyph of the icon font at a
// text-style size (so it follows the notch text scale), centred in a fixed
// frame, optionally on a filled circle that is then also its hit area.
// Pressable ones take the shared pressed look; plain ones do not. The
// label is its accessible name and, when asked, its tooltip; checkable ones
// read as checked while on. Main thread only.
class MusicGlyphButton final : public TavrinButtonBase {
    Q_OBJECT

public:
    struct Face final {
        QString symbol;
        double glyphSize = 15;
        TavrinFontWeight weight = TavrinFontWeight::semibold;
        QColor ink;
        // The circle behind the glyph; none draws the glyph alone.
        std::optional<QColor> circle;
        double frame = 30;
        double glyphOffsetX = 0;
    };

    MusicGlyphButton(bool pressable, Face face, const QString& label, bool showsToolTip, Action action,
                     QWidget* parent = nullptr);

    const Face& face() const { return face_; }
    void setFace(Face face);
    QString label() const { return text(); }
    void setLabel(const QString& label);
    // The glyph's size as drawn, the text scale applied.
    double scaledGlyphSize() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintFace(QPainter& painter, const QRectF& bounds) override;
    QPainterPath faceShape(const QRectF& bounds) const override;
    // A checkable one shows the mode its service publishes: a click asks
    // the service and never flips the button by itself.
    void nextCheckState() override {}

private:
    Face face_;
    bool showsToolTip_;
};
