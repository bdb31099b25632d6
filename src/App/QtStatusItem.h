#pragma once

#include "Platform/Published.h"
#include "Platform/StatusItem.h"

#include <QIcon>
#include <QKeySequence>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <memory>

class QSystemTrayIcon;

namespace platform {
class SystemAppearance;
}

// The status item as a tray icon (StatusNotifierItem on current desktops,
// the older tray protocol elsewhere) with a menu built from plain rows.
// A left click opens the same menu as a right click. The mark is drawn in the
// panel's foreground colour, which follows the desktop's colour scheme, and
// is drawn again when the scheme changes. Main thread only, after the
// QApplication.
class QtStatusItem final : public QObject, public platform::StatusItem {
    Q_OBJECT

public:
    // `appearance` must outlive the item.
    explicit QtStatusItem(platform::SystemAppearance& appearance, QObject* parent = nullptr);
    ~QtStatusItem() override;

    bool available() const override;
    void install(double logoSize, const std::string& accessibleDescription) override;
    void setMenu(std::vector<platform::MenuItem> items) override;
    void refillMenu(std::vector<platform::MenuItem> items) override;
    void setMenuWillOpen(std::function<void()> hook) override { willOpen_ = std::move(hook); }
    void performClick() override;

    // Puts the rows into `menu`, replacing what it held. Actions that are
    // running right now are released only after they return.
    static void fill(QMenu& menu, const std::vector<platform::MenuItem>& items);
    // The key sequence a row shows; empty for none.
    static QKeySequence keySequence(const platform::KeyEquivalent& key);
    // The picture of a row, drawn for the current palette; null for none.
    static QIcon icon(const platform::MenuImage& image);
    // The colour of the mark on the panel: light on a dark scheme, dark on a light one.
    static QColor panelInk(bool prefersDark);

    QMenu* menu() const { return menu_; }
    QSystemTrayIcon* trayIcon() const { return tray_.get(); }

private:
    QMenu* makeMenu(const std::vector<platform::MenuItem>& items);
    void drawMark();

    platform::SystemAppearance& appearance_;
    double logoSize_ = 0;
    platform::Subscription schemeWatch_;
    std::unique_ptr<QSystemTrayIcon> tray_;
    QPointer<QMenu> menu_;
    std::function<void()> willOpen_;
};
