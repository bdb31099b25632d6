#pragma once

#include "Platform/Published.h"
#include "Shared/UIComponents/DesignSystem/TavrinTypography.h"

#include <QString>
#include <QWidget>

#include <vector>

class PlainTextBlock;

// Two or more pieces side by side while their widths fit, else stacked, the
// first arrangement that fits the width the row is given. Side by side
// each piece starts at its base width; the extra room goes in equal parts
// to the pieces that grow, and all take the row's height. Stacked, each
// takes the full width. The row owns its pieces. Main thread only.
class HubFitRow final : public QWidget {
    Q_OBJECT

public:
    struct Piece {
        QWidget* widget;
        // Absent: the piece's own ideal width, measured at each layout.
        std::optional<double> base;
        bool grows;
    };

    HubFitRow(std::vector<Piece> pieces, double spacing, QWidget* parent = nullptr);
    ~HubFitRow() override;

    bool isSideBySide() const { return sideBySide_; }
    bool fitsSideBySide(int width) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    std::vector<double> bases() const;
    std::vector<int> widths(int width) const;
    static int heightOf(const QWidget* widget, int width);
    void arrange();

    std::vector<Piece> pieces_;
    double spacing_;
    bool sideBySide_ = true;
};

// A titled box of the detail pane: the title over the content, on the
// control fill with rounded corners. Owns its content.
class HubDetailBox final : public QWidget {
    Q_OBJECT

public:
    HubDetailBox(const QString& title, QWidget* content, QWidget* parent = nullptr);
    ~HubDetailBox() override;

    QWidget* content() const { return content_; }
    PlainTextBlock* titleBlock() const { return title_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PlainTextBlock* title_;
    QWidget* content_;
    platform::Subscription environment_;
};

// One wrapping text of two runs: a bold lead in the primary colour, then
// the rest in the secondary colour, letter for letter (never markup).
class HubLeadText final : public QWidget {
    Q_OBJECT

public:
    HubLeadText(const QString& lead, const QString& rest, const TavrinTextStyle& style,
                QWidget* parent = nullptr);
    ~HubLeadText() override;

    QString lead() const { return lead_; }
    QString rest() const { return rest_; }
    QString text() const { return lead_ + rest_; }
    void setTexts(const QString& lead, const QString& rest);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void layOut(class QTextLayout& layout, int width) const;

    QString lead_;
    QString rest_;
    TavrinTextStyle style_;
    platform::Subscription environment_;
};
