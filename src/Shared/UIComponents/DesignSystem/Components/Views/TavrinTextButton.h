#pragma once

#include "Shared/UIComponents/DesignSystem/Components/TavrinButtonColors.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinButtonBase.h"

// A bare text link: a caption that underlines under the pointer, with no
// face, border or pressed look of its own.
class TavrinTextButton final : public TavrinButtonBase {
    Q_OBJECT

public:
    // `title` is shown verbatim (callers pass localized text).
    TavrinTextButton(const QString& title, bool isDestructive, Action action, QWidget* parent = nullptr);
    TavrinTextButton(const QString& title, Action action, QWidget* parent = nullptr);

    QString title() const { return text(); }
    void setTitle(const QString& title);
    bool isDestructive() const { return isDestructive_; }
    void setDestructive(bool isDestructive);

    TavrinButtonFace face() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintFace(QPainter& painter, const QRectF& bounds) override;
    QPainterPath faceShape(const QRectF& bounds) const override;

private:
    QFont titleFont() const;

    bool isDestructive_ = false;
};
