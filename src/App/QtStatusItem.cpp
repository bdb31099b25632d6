#include "App/QtStatusItem.h"

#include "App/TavrinTemplateLogo.h"
#include "Platform/SystemAppearance.h"
#include "Shared/UIComponents/Views/PlainText.h"
#include "Shared/UIComponents/Views/SymbolImage.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QSystemTrayIcon>

#include <cmath>

namespace {

constexpr double kSymbolSize = 16;

QColor ink() {
    return QApplication::palette().color(QPalette::WindowText);
}

// Menu texts are outside text as far as Qt is concerned: an ampersand in a
// track title or a monitor line must show, not become a mnemonic.
QString plainMenuText(const std::string& text) {
    return QString::fromStdString(text).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

QPixmap symbolPixmap(const std::string& name, double size, qreal ratio) {
    const int pixels = static_cast<int>(std::ceil(size * ratio));
    QPixmap pixmap(pixels, pixels);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    SymbolImage::paint(painter, QRectF(0, 0, size, size), name, ink());
    return pixmap;
}

} // namespace

QtStatusItem::QtStatusItem(platform::SystemAppearance& appearance, QObject* parent)
    : QObject(parent), appearance_(appearance) {}

QtStatusItem::~QtStatusItem() {
    schemeWatch_ = {};
    if (tray_) {
        tray_->hide();
        tray_->setContextMenu(nullptr);
    }
    delete menu_.data();
}

bool QtStatusItem::available() const {
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void QtStatusItem::install(double logoSize, const std::string& accessibleDescription) {
    if (tray_) {
        return;
    }
    tray_ = std::make_unique<QSystemTrayIcon>();
    logoSize_ = logoSize;
    drawMark();
    schemeWatch_ = appearance_.subscribeChanges([this] { drawMark(); });
    // The tray protocols carry no separate accessible name; the tooltip is
    // what screen readers and the desktop's item list show.
    tray_->setToolTip(plainToolTip(QString::fromStdString(accessibleDescription)));
    connect(tray_.get(), &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger) {
            performClick();
        }
    });
    if (menu_) {
        tray_->setContextMenu(menu_);
    }
    tray_->show();
}

QColor QtStatusItem::panelInk(bool prefersDark) {
    // Not pure white or black: the panel's own symbols are a shade softer.
    return prefersDark ? QColor(0xF2, 0xF2, 0xF2) : QColor(0x1E, 0x1E, 0x1E);
}

void QtStatusItem::drawMark() {
    if (!tray_) {
        return;
    }
    // Hosts that tint symbolic icons recolour the mask anyway; the others
    // show it as drawn, so it is drawn for the panel, not for the menus.
    tray_->setIcon(TavrinTemplateLogo::icon(logoSize_, panelInk(appearance_.prefersDark())));
}

QMenu* QtStatusItem::makeMenu(const std::vector<platform::MenuItem>& items) {
    auto* menu = new QMenu();
    menu->setToolTipsVisible(true);
    fill(*menu, items);
    connect(menu, &QMenu::aboutToShow, this, [this] {
        if (willOpen_) {
            willOpen_();
        }
    });
    return menu;
}

void QtStatusItem::setMenu(std::vector<platform::MenuItem> items) {
    QMenu* previous = menu_;
    menu_ = makeMenu(items);
    if (tray_) {
        tray_->setContextMenu(menu_);
    }
    if (previous != nullptr) {
        // A command of the old menu may be what replaced it.
        previous->deleteLater();
    }
}

void QtStatusItem::refillMenu(std::vector<platform::MenuItem> items) {
    if (!menu_) {
        setMenu(std::move(items));
        return;
    }
    fill(*menu_, items);
}

void QtStatusItem::performClick() {
    if (menu_) {
        menu_->popup(QCursor::pos());
    }
}

QKeySequence QtStatusItem::keySequence(const platform::KeyEquivalent& key) {
    if (key.key.empty()) {
        return {};
    }
    QString text;
    if (key.has(platform::MenuKeyModifier::control)) {
        text += QStringLiteral("Ctrl+");
    }
    if (key.has(platform::MenuKeyModifier::alt)) {
        text += QStringLiteral("Alt+");
    }
    if (key.has(platform::MenuKeyModifier::shift)) {
        text += QStringLiteral("Shift+");
    }
    if (key.has(platform::MenuKeyModifier::super)) {
        text += QStringLiteral("Meta+");
    }
    text += key.key == "space" ? QStringLiteral("Space") : QString::fromStdString(key.key).toUpper();
    return QKeySequence::fromString(text, QKeySequence::PortableText);
}

QIcon QtStatusItem::icon(const platform::MenuImage& image) {
    switch (image.kind) {
    case platform::MenuImage::Kind::none:
        return {};
    case platform::MenuImage::Kind::brandLogo:
        return TavrinTemplateLogo::icon(image.size, ink());
    case platform::MenuImage::Kind::symbol: {
        QIcon symbol;
        symbol.addPixmap(symbolPixmap(image.symbolName, kSymbolSize, 1.0));
        symbol.addPixmap(symbolPixmap(image.symbolName, kSymbolSize, 2.0));
        return symbol;
    }
    }
    return {};
}

void QtStatusItem::fill(QMenu& menu, const std::vector<platform::MenuItem>& items) {
    for (QAction* action : menu.actions()) {
        menu.removeAction(action);
        if (action->parent() == &menu) {
            action->deleteLater();
        }
    }
    for (const auto& item : items) {
        if (item.isSeparator) {
            menu.addSeparator();
            continue;
        }
        auto* action = new QAction(plainMenuText(item.title), &menu);
        action->setIcon(icon(item.image));
        action->setIconVisibleInMenu(item.image.kind != platform::MenuImage::Kind::none);
        action->setEnabled(item.enabled);
        if (item.checkable || item.checked) {
            action->setCheckable(true);
            action->setChecked(item.checked);
        }
        if (!item.tooltip.empty()) {
            action->setToolTip(plainToolTip(QString::fromStdString(item.tooltip)));
        }
        if (item.keyEquivalent) {
            action->setShortcut(keySequence(*item.keyEquivalent));
            // Shown beside the title and usable while the menu is open; never
            // an application-wide shortcut (the notch toggle's is the global
            // shortcut service's).
            action->setShortcutContext(Qt::WidgetShortcut);
        }
        if (item.command) {
            QObject::connect(action, &QAction::triggered, action, [command = item.command] { command(); });
        }
        menu.addAction(action);
    }
}
