#pragma once

#include <QWidget>

#include <functional>

class QLabel;

// The dashed card in the home grid that leads to the module gallery: a plus,
// a title and a line of detail, the whole card one button. The theme comes
// from the nearest ViewEnvironment. Main thread only.
class HubAddModulesCard final : public QWidget {
    Q_OBJECT
public:
    explicit HubAddModulesCard(std::function<void()> action, QWidget* parent = nullptr);
    ~HubAddModulesCard() override;

    QString titleText() const;
    QString detailText() const;
    // What a click does, for tests.
    void trigger();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyTheme();

    std::function<void()> action_;
    QLabel* title_ = nullptr;
    QLabel* detail_ = nullptr;
};
