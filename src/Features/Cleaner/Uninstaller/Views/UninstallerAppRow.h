#pragma once

#include "Platform/Published.h"

#include <QImage>
#include <QWidget>
#include <functional>
#include <string>

class ElidedLine;
class QLabel;

// One row of the application list: the application's icon, its name and
// last use, and its size in the order chosen; the selected row on a soft
// fill with an accent bar at its leading edge. A click selects it. Rows are
// kept and refilled as the list changes. Main thread only.
class UninstallerAppRow final : public QWidget {
    Q_OBJECT

public:
    struct Content final {
        std::string id;
        std::string name;
        std::string lastUsed;
        std::string size;
        bool isSelected = false;
        friend bool operator==(const Content&, const Content&) = default;
    };

    explicit UninstallerAppRow(std::function<void()> select, QWidget* parent = nullptr);
    ~UninstallerAppRow() override;

    const Content& content() const { return content_; }
    void setContent(Content content);
    void setIcon(const QImage& icon);
    // How often its texts were set anew, for tests of the list's reuse.
    int applyCount() const { return applies_; }

    ElidedLine* nameLine() const { return name_; }
    ElidedLine* lastUsedLine() const { return lastUsed_; }
    ElidedLine* sizeLine() const { return size_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void apply();
    void applyTheme();

    std::function<void()> select_;
    Content content_;
    int applies_ = 0;
    bool pressed_ = false;
    QLabel* icon_;
    ElidedLine* name_;
    ElidedLine* lastUsed_;
    ElidedLine* size_;
    platform::Subscription environment_;
};
