#pragma once

#include <QWidget>
#include <vector>

// A row that shows the first of its alternatives that fits its width
// without being squeezed, and the last one when none does. Each alternative
// is a widget of its own (a widget sits in one place only), so callers keep
// every copy of a piece up to date. Main thread only.
class ZodizFittingRow final : public QWidget {
    Q_OBJECT

public:
    explicit ZodizFittingRow(QWidget* parent = nullptr);
    ~ZodizFittingRow() override;

    // The row takes ownership; order is preference.
    void addAlternative(QWidget* alternative);
    // The index of the alternative shown at the current width.
    int shownIndex() const { return shown_; }
    QWidget* alternative(int index) const { return alternatives_.at(static_cast<std::size_t>(index)); }
    // Chooses again, as a resize does (after the pieces changed their texts).
    void refit();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::vector<QWidget*> alternatives_;
    int shown_ = -1;
};
