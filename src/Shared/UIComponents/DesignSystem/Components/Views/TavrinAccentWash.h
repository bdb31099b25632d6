#pragma once

#include "Platform/Published.h"
#include "Shared/UIComponents/Views/CachedPicture.h"

#include <QPointer>
#include <QWidget>

// The soft accent glow that fades out from just above the top edge of a hub
// page, a fifth of the way in from its leading edge. It takes no part in
// hit testing (clicks and hover pass through to what lies beneath) and
// screen readers never see it. It follows the accent and appearance of the
// theme in force and nothing else; painted once per size and colour, it is
// copied for every repaint of what lies over it. Main thread only.
class TavrinAccentWash final : public QWidget {
    Q_OBJECT

public:
    explicit TavrinAccentWash(double height, QWidget* parent = nullptr);
    ~TavrinAccentWash() override;

    // Lays a wash of `height` behind the top of `receiver`: exactly as wide
    // as the receiver, starting at its top edge, `height` high whatever the
    // receiver's height, drawn beneath it. It is the receiver's sibling, so
    // a receiver shorter than the wash does not clip it: the wash reaches
    // below the receiver's bottom edge. It follows the receiver's geometry
    // and visibility and goes with it. A receiver without a parent gets the
    // wash as its own lowest child instead. The wash takes the theme in
    // force at the receiver. Null for a null receiver.
    static TavrinAccentWash* install(QWidget* receiver, double height);

    double washHeight() const { return height_; }
    void setWashHeight(double height);
    QWidget* receiver() const { return receiver_; }
    // How often the glow was painted anew.
    int paintCount() const { return picture_.paintCount(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void follow();

    double height_;
    QPointer<QWidget> receiver_;
    CachedPicture picture_;
    platform::Subscription environment_;
};
