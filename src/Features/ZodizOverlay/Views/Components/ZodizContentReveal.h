#pragma once

#include <QGraphicsEffect>
#include <QPixmap>

// How a piece of the notch's content comes and goes: `amount` 1 is gone, 0
// is fully there. Drawn on the way: the piece fades with the amount and, as
// asked, blurs (up to 8 points) and shrinks (to 96 %, from its top centre),
// slides in from below by its own height, or grows from 95 % about its
// centre. At rest its owner takes the
// effect off, so nothing is blurred or redrawn once a transition settles.
//
// The piece is drawn once as its transition begins and that picture is what
// moves, blurs and fades: drawing a whole open layout afresh for every frame
// of a quarter of a second cost more than all the rest of the frame. Its
// owner calls redrawSource() when what the piece shows changes meanwhile;
// a change of its size draws it again by itself. Main thread only.
class ZodizContentReveal final : public QGraphicsEffect {
    Q_OBJECT

public:
    enum class Style { fade, reveal, slideFromBottom, pop };

    explicit ZodizContentReveal(Style style, QObject* parent = nullptr);
    ~ZodizContentReveal() override;

    Style style() const { return style_; }
    double amount() const { return amount_; }
    void setAmount(double amount);
    // The blur drawn at the current amount, in points.
    double blurRadius() const;
    // What the piece shows changed: the next frame draws it afresh.
    void redrawSource();
    // How many times the piece was drawn for the transition.
    int sourceDrawCount() const { return sourceDraws_; }

protected:
    void draw(QPainter* painter) override;
    QRectF boundingRectFor(const QRectF& rect) const override { return rect; }
    void sourceChanged(ChangeFlags flags) override;

private:
    Style style_;
    double amount_ = 1;
    QPixmap picture_;
    // The picture at half its size, where a strong blur starts from.
    QPixmap half_;
    int sourceDraws_ = 0;
};
