/*
 * Resolves each inherited view value by walking from a widget up through its parents, and tells
 * subscribers when the outcome changes. What a widget sets sits in a node object parented to it.
 * Writes to a node take one path: store the value, repaint the subtree, then compare every
 * subscribed node in it with the snapshot it saw last. Moves to another parent and enabled changes
 * arrive through a shared event filter and end in the same comparison. Subscribers therefore hear
 * about resolved values that differ, not about each write.
 */
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"

#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {

// The values as resolved for one widget, ancestors included, not what that widget sets itself. A
// change further up thus goes unreported where a nearer node overrides it.
struct Snapshot {
    TavrinTheme theme;
    TavrinAccentRole accentRole;
    bool isWindow;
    double textScale;
    bool enabled;
};

ViewEnvironment::Changes difference(const Snapshot& a, const Snapshot& b) {
    ViewEnvironment::Changes changes = 0;
    if (!(a.theme == b.theme)) {
        changes |= ViewEnvironment::themeChanged;
    }
    if (a.accentRole != b.accentRole) {
        changes |= ViewEnvironment::accentRoleChanged;
    }
    if (a.isWindow != b.isWindow) {
        changes |= ViewEnvironment::isWindowChanged;
    }
    // Exact comparison on purpose: any new scale is a new layout.
    if (!(a.textScale == b.textScale)) {
        changes |= ViewEnvironment::textScaleChanged;
    }
    if (a.enabled != b.enabled) {
        changes |= ViewEnvironment::enabledChanged;
    }
    return changes;
}

} // namespace

// The values one widget sets, and the subscribers that watch it. A child
// object of the widget, so it lives exactly as long as the widget does.
class ViewEnvironmentNode final : public QObject {
    Q_OBJECT

public:
    explicit ViewEnvironmentNode(QWidget* owner) : QObject(owner), owner_(owner) {}

    QWidget* owner() const { return owner_; }

    std::optional<TavrinTheme> theme;
    std::optional<TavrinAccentRole> accentRole;
    std::optional<bool> isWindow;
    std::optional<double> textScale;

    // The callable sits behind a shared pointer so that a copy of this entry keeps it alive when a
    // handler cancels its own subscription while running.
    struct Subscriber {
        std::uint64_t id;
        std::shared_ptr<std::function<void(ViewEnvironment::Changes)>> onChange;
    };
    std::vector<Subscriber> subscribers;
    // The state the subscribers are compared against. It is taken afresh when the first one joins,
    // because refresh leaves it alone while nobody subscribes.
    std::optional<Snapshot> lastSeen;
    std::uint64_t nextId = 0;

private:
    QWidget* owner_;
};

namespace {

// Direct children only: a recursive search could return a descendant's node and give this widget
// values set below it.
ViewEnvironmentNode* nodeOf(const QWidget* widget) {
    return widget == nullptr ? nullptr
                             : widget->findChild<ViewEnvironmentNode*>(QString(), Qt::FindDirectChildrenOnly);
}

ViewEnvironmentNode* ensureNode(QWidget* widget) {
    if (auto* node = nodeOf(widget)) {
        return node;
    }
    return new ViewEnvironmentNode(widget);
}

// `member` picks the optional to look for, so each value is resolved by its own walk. If a label
// sets only textScale and its parent only theme, the label gets its own scale and the parent's
// theme. An empty result leaves the default to the caller.
template <class Member>
auto nearest(const QWidget* widget, Member member) -> std::optional<
    typename std::remove_reference_t<decltype(std::declval<ViewEnvironmentNode&>().*member)>::value_type> {
    for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        if (const auto* node = nodeOf(w); node != nullptr && (node->*member).has_value()) {
            return node->*member;
        }
    }
    return std::nullopt;
}

Snapshot snapshotOf(const QWidget* widget) {
    return {ViewEnvironment::theme(widget), ViewEnvironment::accentRole(widget),
            ViewEnvironment::isWindow(widget), ViewEnvironment::textScale(widget),
            ViewEnvironment::isEnabled(widget)};
}

void installWatcher(QWidget* widget);

// Compares what the subscribers of `node` see now with what they saw last,
// and tells them the difference.
void refresh(ViewEnvironmentNode* node) {
    if (node->subscribers.empty()) {
        return;
    }
    Snapshot now = snapshotOf(node->owner());
    const auto changes = node->lastSeen ? difference(*node->lastSeen, now) : ViewEnvironment::Changes{0};
    // Stored before any handler runs: a handler that sets a value re-enters here and must be
    // compared with the new state, or the same change would be reported again.
    node->lastSeen = std::move(now);
    if (changes == 0) {
        return;
    }
    // A handler may cancel subscriptions or delete the widget: work on a copy
    // and stop once the node is gone.
    QPointer<ViewEnvironmentNode> guard(node);
    const auto handlers = node->subscribers;
    for (const auto& subscriber : handlers) {
        if (guard.isNull()) {
            return;
        }
        (*subscriber.onChange)(changes);
    }
}

void refreshSubtree(QWidget* root) {
    // Weak pointers, since a handler run for one node may delete widgets whose nodes come later in
    // the list. The search also finds the root's own node, which is a child of the root.
    std::vector<QPointer<ViewEnvironmentNode>> nodes;
    for (auto* node : root->findChildren<ViewEnvironmentNode*>()) {
        if (!node->subscribers.empty()) {
            nodes.emplace_back(node);
        }
    }
    for (const auto& node : nodes) {
        if (!node.isNull()) {
            // After a move the new ancestors may not carry the filter yet. This comes before
            // refresh, whose handlers may destroy the node.
            installWatcher(node->owner());
            refresh(node.data());
        }
    }
}

// Watches the subscribers' widgets and their ancestors for a move to another
// parent or a change of the enabled state. One object serves every widget.
class Watcher final : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

protected:
    // Returns false throughout, so the widget still gets its event. Only the moved widget receives
    // ParentChange, though everything below it may now inherit other values, hence the subtree
    // refresh.
    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto type = event->type();
        if (type != QEvent::ParentChange && type != QEvent::EnabledChange) {
            return false;
        }
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget == nullptr) {
            return false;
        }
        if (type == QEvent::ParentChange) {
            refreshSubtree(widget);
        } else if (auto* node = nodeOf(widget)) {
            // Qt sends EnabledChange to every descendant on its own.
            refresh(node);
        }
        return false;
    }
};

// The application owns the watcher and deletes it on its own destruction; the weak pointer then
// reads null, and a later call under a new application makes another.
Watcher* watcher() {
    static QPointer<Watcher> instance;
    if (instance.isNull()) {
        instance = new Watcher(QCoreApplication::instance());
    }
    return instance.data();
}

void installWatcher(QWidget* widget) {
    auto* filter = watcher();
    for (QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        w->installEventFilter(filter);
    }
}

// Applies one change at `widget`; when it changed anything, repaints the
// subtree and tells its subscribers.
template <class Apply> void change(QWidget* widget, Apply apply) {
    if (widget == nullptr) {
        return;
    }
    // `apply` reports whether it altered the node. Setting a value that is already stored stops
    // here, with no repaint and no notification.
    if (!apply(*ensureNode(widget))) {
        return;
    }
    widget->update();
    for (auto* child : widget->findChildren<QWidget*>()) {
        child->update();
    }
    refreshSubtree(widget);
}

// An empty slot differs from any value, so a default set explicitly is stored and shields the
// subtree from values set further up.
template <class T> bool assign(std::optional<T>& slot, const T& value) {
    if (slot.has_value() && *slot == value) {
        return false;
    }
    slot = value;
    return true;
}

} // namespace

TavrinTheme ViewEnvironment::theme(const QWidget* widget) {
    if (auto theme = nearest(widget, &ViewEnvironmentNode::theme)) {
        return *theme;
    }
    return TavrinTheme::dark();
}

TavrinAccentRole ViewEnvironment::accentRole(const QWidget* widget) {
    return nearest(widget, &ViewEnvironmentNode::accentRole).value_or(TavrinAccentRole::brand);
}

bool ViewEnvironment::isWindow(const QWidget* widget) {
    return nearest(widget, &ViewEnvironmentNode::isWindow).value_or(false);
}

double ViewEnvironment::textScale(const QWidget* widget) {
    return nearest(widget, &ViewEnvironmentNode::textScale).value_or(1.0);
}

bool ViewEnvironment::isEnabled(const QWidget* widget) {
    return widget == nullptr || widget->isEnabled();
}

void ViewEnvironment::setTheme(QWidget* widget, const TavrinTheme& theme) {
    change(widget, [&](ViewEnvironmentNode& node) { return assign(node.theme, theme); });
}

void ViewEnvironment::setTheme(QWidget* widget, const TavrinTheme& theme, TavrinAccentRole role) {
    if (widget != nullptr) {
        widget->setPalette(paletteFor(theme));
    }
    change(widget, [&](ViewEnvironmentNode& node) {
        // Both assignments run before the results are joined; writing them straight into the ||
        // would skip the role whenever the theme changed.
        const bool themeChanged = assign(node.theme, theme);
        const bool roleChanged = assign(node.accentRole, role);
        return themeChanged || roleChanged;
    });
}

platform::Subscription ViewEnvironment::followTheme(QWidget* widget, platform::Published<TavrinTheme>& themes,
                                                    TavrinAccentRole role) {
    if (widget == nullptr) {
        return {};
    }
    return themes.subscribe([target = QPointer<QWidget>(widget), role](const TavrinTheme& theme) {
        if (!target.isNull()) {
            setTheme(target.data(), theme, role);
        }
    });
}

void ViewEnvironment::setAccentRole(QWidget* widget, TavrinAccentRole role) {
    change(widget, [&](ViewEnvironmentNode& node) { return assign(node.accentRole, role); });
}

void ViewEnvironment::setIsWindow(QWidget* widget, bool isWindow) {
    change(widget, [&](ViewEnvironmentNode& node) { return assign(node.isWindow, isWindow); });
}

void ViewEnvironment::setTextScale(QWidget* widget, double scale) {
    change(widget, [&](ViewEnvironmentNode& node) { return assign(node.textScale, scale); });
}

void ViewEnvironment::setEnabled(QWidget* widget, bool enabled) {
    if (widget != nullptr) {
        // Qt propagates the state to the subtree, blocks input and sends the
        // change events the watcher turns into notifications.
        widget->setEnabled(enabled);
    }
}

// The enabled flag has no effect here, as no node stores that state. Dropping a value equal to the
// inherited one repaints but notifies nobody, because the resolved value stays the same.
void ViewEnvironment::clear(QWidget* widget, Changes values) {
    change(widget, [&](ViewEnvironmentNode& node) {
        bool changed = false;
        auto drop = [&changed](auto& slot) {
            changed = changed || slot.has_value();
            slot.reset();
        };
        if ((values & themeChanged) != 0) {
            drop(node.theme);
        }
        if ((values & accentRoleChanged) != 0) {
            drop(node.accentRole);
        }
        if ((values & isWindowChanged) != 0) {
            drop(node.isWindow);
        }
        if ((values & textScaleChanged) != 0) {
            drop(node.textScale);
        }
        return changed;
    });
}

platform::Subscription ViewEnvironment::subscribe(QWidget* widget, std::function<void(Changes)> onChange) {
    if (widget == nullptr || !onChange) {
        return {};
    }
    auto* node = ensureNode(widget);
    if (node->subscribers.empty()) {
        node->lastSeen = snapshotOf(widget);
    }
    // Ids only grow and are not reused on this node, so cancelling removes exactly this entry.
    const auto id = ++node->nextId;
    node->subscribers.push_back({id, std::make_shared<std::function<void(Changes)>>(std::move(onChange))});
    installWatcher(widget);
    return platform::Subscription([guard = QPointer<ViewEnvironmentNode>(node), id] {
        if (!guard.isNull()) {
            std::erase_if(guard->subscribers, [id](const auto& s) { return s.id == id; });
        }
    });
}

#include "ViewEnvironment.moc"
