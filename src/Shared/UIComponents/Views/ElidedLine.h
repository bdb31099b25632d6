#pragma once

#include "Shared/UIComponents/DesignSystem/TavrinTypography.h"

#include <QColor>
#include <QString>
#include <QWidget>

// One line of outside text (a file's name, a path, a size), drawn letter for
// letter and cut where it runs out of room, at the end or in the middle as
// its owner asks; what it shows is also what screen readers read. It takes
// no clicks. Main thread only.
class ElidedLine final : public QWidget {
    Q_OBJECT

public:
    ElidedLine(const TavrinTextStyle& style, Qt::TextElideMode elide, Qt::Alignment alignment,
               QWidget* parent = nullptr);
    ~ElidedLine() override;

    QString text() const { return text_; }
    void setText(const QString& text);
    QColor color() const { return color_; }
    void setColor(const QColor& color);
    // The text as it fits the line's width now.
    QString shown() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Qt::TextElideMode elide_;
    Qt::Alignment alignment_;
    QString text_;
    QColor color_;
};
