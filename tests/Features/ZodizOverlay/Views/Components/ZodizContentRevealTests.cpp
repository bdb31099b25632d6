#include "Features/ZodizOverlay/Views/Components/ZodizContentReveal.h"

#include "Support/QtTestApp.h"
#include "Support/ViewRendering.h"

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

using namespace tavrin::testing;

// Lines of colour, each a few pixels tall, so that a seam or a shifted band
// shows in the picture.
class Stripes final : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        for (int y = 0; y < height(); y += 3) {
            painter.fillRect(QRect(0, y, width(), 3), QColor::fromHsv((y * 7) % 360, 200, 120 + y % 100));
        }
    }
};

TEST(ZodizContentReveal, ATallPieceOnItsWayInIsDrawnAsOnePictureWouldBe) {
    qtTestApp();
    const QSize piece(160, 240);
    QWidget host;
    host.resize(piece.width(), piece.height() + 20);
    auto* stripes = new Stripes(&host);
    stripes->resize(piece);
    const QImage plain = renderWidget(*stripes, piece);

    auto* reveal = new ZodizContentReveal(ZodizContentReveal::Style::slideFromBottom, stripes);
    stripes->setGraphicsEffect(reveal);
    // A third of the way in: a move by a fraction of a pixel, as on most frames.
    const double amount = 0.33;
    reveal->setAmount(amount);
    const QImage drawn = renderWidget(host, host.size());

    QImage expected(host.size(), QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::transparent);
    {
        QPainter painter(&expected);
        // Drawn where the piece lies, as an effect draws.
        painter.setClipRect(QRect(QPoint(0, 0), piece));
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setOpacity(1 - amount);
        painter.drawImage(QRectF(QPointF(0, piece.height() * amount), QSizeF(piece)), plain);
    }
    ASSERT_EQ(drawn.size(), expected.size());
    const QImage wanted = expected.convertToFormat(drawn.format());
    int differing = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            differing += drawn.pixel(x, y) != wanted.pixel(x, y) ? 1 : 0;
        }
    }
    EXPECT_EQ(differing, 0);
}

} // namespace

#include "ZodizContentRevealTests.moc"
