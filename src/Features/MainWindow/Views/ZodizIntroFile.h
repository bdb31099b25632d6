#pragma once

#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"

#include <QIcon>
#include <QString>
#include <QWidget>

class QPainter;

// A sample file card of the intro films: the system icon of its type over
// its name, on a 96 × 72 card that, while the film shows it picked up and
// dragged, takes the soft accent fill and an accent border. A still
// picture: it takes no pointer, no focus and holds no state of the film's.
// Main thread only.
class ZodizIntroFile final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kWidth = 96;
    static constexpr int kHeight = 72;

    // `type` is a MIME type name ("application/pdf"); `name` is shown as
    // given.
    ZodizIntroFile(const QString& type, const QString& name, bool isMoving, QWidget* parent = nullptr);
    ~ZodizIntroFile() override;

    QString type() const { return type_; }
    QString name() const { return name_; }
    bool isMoving() const { return isMoving_; }
    void setMoving(bool isMoving);

    // Draws the card with its top-left corner at `topLeft` in `theme`: how a
    // film places it.
    void drawAt(QPainter& painter, QPointF topLeft, const TavrinTheme& theme) const;

    // The icon theme's icon for a MIME type, its generic one, or none (the
    // caller then draws a plain page); an unknown type is logged once.
    static QIcon iconFor(const QString& type);
    // The icon centred in `rect`, or a plain page in `color` without one.
    static void paintIcon(QPainter& painter, const QRectF& rect, const QIcon& icon, const QColor& color);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintCard(QPainter& painter, const TavrinTheme& theme) const;

    QString type_;
    QString name_;
    bool isMoving_;
    QIcon icon_;
};
