#pragma once

#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"

#include <QIcon>
#include <QString>
#include <QWidget>

class QPainter;

// A bare sample file of the intro films: the system icon of its type with
// its name under it, 60 points wide. A still picture: it takes no pointer,
// no focus and holds no state. Main thread only.
class ZodizIntroFileIcon final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kWidth = 60;

    // `type` is a MIME type name; `name` is shown as given.
    ZodizIntroFileIcon(const QString& type, const QString& name, QWidget* parent = nullptr);
    ~ZodizIntroFileIcon() override;

    QString type() const { return type_; }
    QString name() const { return name_; }

    // Draws the icon with its top-left corner at `topLeft` in `theme`.
    void drawAt(QPainter& painter, QPointF topLeft, const TavrinTheme& theme) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintIcon(QPainter& painter, const TavrinTheme& theme) const;

    QString type_;
    QString name_;
    QIcon icon_;
};
