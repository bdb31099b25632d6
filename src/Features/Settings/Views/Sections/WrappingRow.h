#pragma once

#include <QLayout>
#include <QList>

// A row layout that takes a second line, and more, when its width does not
// hold its items side by side (`WrappedRowLayout`): each keeps its own size,
// the order reads left to right, then line by line, and the lines are as
// even as their number allows. Its height follows its width, so whoever
// holds it gives it the lines it needs. Items that are hidden take no room.
// Main thread only.
class WrappingRow final : public QLayout {
    Q_OBJECT

public:
    WrappingRow(int spacing, int lineSpacing, QWidget* parent = nullptr);
    ~WrappingRow() override;

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    struct Placed;
    Placed place(int width) const;

    QList<QLayoutItem*> items_;
    int lineSpacing_;
};
