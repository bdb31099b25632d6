#pragma once

#include "Core/Modules/TavrinAction.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinButtonBase.h"

class ZodizNoticeCenterProtocol;

// A notice's action button: the action's localized title on a capsule, with
// the shared pressed look. A press carries the action out through the centre
// and dismisses whatever notice the centre shows (perform). It always takes
// its full width. Main thread only; the centre must outlive the button.
class ZodizNoticeButton final : public TavrinButtonBase {
    Q_OBJECT

public:
    ZodizNoticeButton(TavrinNoticeAction action, ZodizNoticeCenterProtocol& center,
                      QWidget* parent = nullptr);
    ~ZodizNoticeButton() override;

    TavrinNoticeAction noticeAction() const { return action_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintFace(QPainter& painter, const QRectF& bounds) override;
    QPainterPath faceShape(const QRectF& bounds) const override;

private:
    TavrinNoticeAction action_;
};
