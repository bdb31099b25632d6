#pragma once

#include "Platform/Published.h"

#include <QMenu>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>

class ElidedLine;

class TavrinCheckbox;
class TavrinIconButton;

// One group of the orphan list: its tick box, the identifier that owns it
// with the kinds of what it left, its size and a reveal button; its context
// menu offers to ignore it from now on. Rows are kept and refilled. Main
// thread only.
class UninstallerOrphanRow final : public QWidget {
    Q_OBJECT

public:
    struct Content final {
        std::string identifier;
        std::string kinds;
        std::string size;
        bool isTicked = false;
        friend bool operator==(const Content&, const Content&) = default;
    };

    struct Actions final {
        std::function<void()> tick;
        std::function<void()> reveal;
        std::function<void()> ignore;
    };

    explicit UninstallerOrphanRow(Actions actions, QWidget* parent = nullptr);
    ~UninstallerOrphanRow() override;

    const Content& content() const { return content_; }
    void setContent(Content content);

    TavrinCheckbox* checkbox() const { return checkbox_; }
    ElidedLine* identifierLine() const { return identifier_; }
    ElidedLine* kindsLine() const { return kinds_; }
    ElidedLine* sizeLine() const { return size_; }
    TavrinIconButton* revealButton() const { return reveal_; }
    // The context menu last opened; it goes once closed.
    QMenu* menu() const { return menu_; }

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void apply();
    void applyTheme();

    Actions actions_;
    Content content_;
    TavrinCheckbox* checkbox_;
    ElidedLine* identifier_;
    ElidedLine* kinds_;
    ElidedLine* size_;
    TavrinIconButton* reveal_;
    QPointer<QMenu> menu_;
    platform::Subscription environment_;
};
