/*
 * Shows the excluded application ids as rows and edits them through the host's binding. Data flows
 * one way: current() reads the binding, refresh() compares the result with shown_, and rebuild()
 * makes new rows when they differ. add() and remove() write to the binding and then refresh, and
 * the binding's change notice leads to the same refresh. The picker only supplies ids to add().
 * Theme and text scale changes rebuild the rows directly, since the ids stay the same.
 */
#include "Features/Clipboard/Views/ClipboardExcludedAppsView.h"

#include "Core/Localization/Loc.h"
#include "Features/Clipboard/Views/ClipboardAppPicker.h"
#include "Platform/Workspace.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlPainting.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinCardHeader.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSecondaryButton.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/PlainText.h"
#include "Shared/UIComponents/Views/SymbolImage.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <cstring>

namespace {

constexpr int kIconSide = 16;
constexpr TavrinTextStyle kNameStyle{11, TavrinFontWeight::medium, TavrinFontDesign::standard, false};

QString qText(const std::string& value) {
    return QString::fromStdString(value);
}

// The row's icon: drawn at 16 points whatever the image's own size.
class AppIcon final : public QWidget {
    Q_OBJECT

public:
    AppIcon(QImage image, QWidget* parent) : QWidget(parent), image_(std::move(image)) {
        setFixedSize(kIconSide, kIconSide);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // The source image is usually not 16 points in size, so it is smoothed while being scaled.
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(rect()), image_);
    }

private:
    QImage image_;
};

// The bezel-less button that takes an app off the list.
class RemoveButton final : public ControlButton {
    Q_OBJECT

public:
    explicit RemoveButton(QWidget* parent) : ControlButton(parent) {
        const QString label = QString::fromStdString(loc("clipboard.excludedApps.remove"));
        setToolTip(plainToolTip(label));
        // The button has no text, so this name is what a screen reader can announce.
        setAccessibleName(label);
        // Reachable with Tab, while a mouse click leaves the focus where it was.
        setFocusPolicy(Qt::TabFocus);
        setCursor(Qt::PointingHandCursor);
        setFixedSize(18, 18);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const TavrinTheme theme = ViewEnvironment::theme(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF bounds(rect());
        // The inset of 2 on each side leaves a 14 by 14 symbol in the 18 by 18 button.
        SymbolImage::paint(painter, bounds.adjusted(2, 2, -2, -2), "minus.circle",
                           toQColor(underMouse() ? theme.textPrimary() : theme.textSecondary()));
        if (hasKeyboardFocus()) {
            // A radius of half the width, 9 here, makes the ring a circle.
            ControlPainting::focusRing(painter, bounds, bounds.width() / 2, theme);
        }
    }
};

} // namespace

ClipboardExcludedAppsView::ClipboardExcludedAppsView(Binding bundleIDs, platform::Workspace& workspace,
                                                     QWidget* parent)
    : QWidget(parent), binding_(std::move(bundleIDs)), workspace_(workspace) {
    setObjectName(QStringLiteral("clipboardExcludedAppsView"));
    setAttribute(Qt::WA_TranslucentBackground);
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(8);
    addButton_ = new TavrinSecondaryButton(qText(loc("clipboard.excludedApps.add")), QStringLiteral("plus"),
                                           false, false, std::nullopt, [this] { chooseApp(); });
    header_ = new TavrinCardHeader(QStringLiteral("hand.raised"), qText(loc("clipboard.excludedApps.title")),
                                   qText(loc("clipboard.excludedApps.hint")), addButton_, this);
    layout_->addWidget(header_);
    // The stretch must be in place before the first rebuild(), which inserts the rows at index 1,
    // between header and stretch. It keeps both at the top when the view is taller than they need.
    layout_->addStretch(1);
    shown_ = current();
    // Called directly because refresh() would find shown_ already equal to the binding's list and
    // build nothing.
    rebuild();
    if (binding_.changes) {
        changes_ = binding_.changes([this] { refresh(); });
    }
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes changes) {
        if ((changes & (ViewEnvironment::themeChanged | ViewEnvironment::textScaleChanged)) != 0) {
            // The ids have not changed, so refresh() would return early; the labels take their
            // colours when built and need new rows.
            rebuild();
        }
    });
}

// Out of line: the picker's type is complete only here.
ClipboardAppPicker* ClipboardExcludedAppsView::picker() const {
    return picker_;
}

ClipboardExcludedAppsView::~ClipboardExcludedAppsView() {
    // As a child, an open picker would otherwise be deleted by the QWidget destructor, after this
    // class's members are gone, while its callback still refers to this view. The pointer is null
    // once the picker has been deleted, and deleting null does nothing.
    delete picker_.data();
}

// A binding without a getter counts as an empty list.
std::vector<std::string> ClipboardExcludedAppsView::current() const {
    return binding_.get ? binding_.get() : std::vector<std::string>{};
}

QSize ClipboardExcludedAppsView::sizeHint() const {
    // The width is fixed; the height follows the rows, which is why rebuild() announces a geometry
    // change.
    return {420, layout_->sizeHint().height()};
}

void ClipboardExcludedAppsView::chooseApp() {
    // While a picker exists it is brought to the front, so its ticks and search are kept.
    if (picker_ != nullptr) {
        picker_->raise();
        picker_->activateWindow();
        return;
    }
    auto* picker = new ClipboardAppPicker(
        workspace_, current(), [this](const std::vector<std::string>& chosen) { add(chosen); }, this);
    // Closing deletes the picker, which clears the QPointer picker_ and lets the next call open a
    // new one.
    picker->setAttribute(Qt::WA_DeleteOnClose);
    picker_ = picker;
    // Returns at once instead of waiting for the dialog; the choice arrives later through the
    // callback.
    picker->open();
}

// Merges with the list as it is now, not as it was when the picker opened, so changes made
// elsewhere in between are kept.
void ClipboardExcludedAppsView::add(const std::vector<std::string>& chosen) {
    if (binding_.set) {
        binding_.set(ClipboardExcludedAppsRules::adding(current(), chosen,
                                                        ClipboardExcludedAppsRules::nameLookup(workspace_)));
    }
    // Needed for bindings that send no change notice. If a notice has already updated the rows,
    // the lists match and this does nothing.
    refresh();
}

void ClipboardExcludedAppsView::remove(const std::string& bundleID) {
    if (binding_.set) {
        binding_.set(ClipboardExcludedAppsRules::removing(current(), bundleID));
    }
    refresh();
}

// Falls back to the symbol when the app is not found, has no icon, or its pixel data is too short
// for its size. An app's icon keeps its own dimensions, and `side` sizes only the symbol, so
// callers scale what they get.
QImage ClipboardExcludedAppsView::icon(const std::string& bundleID, const platform::Workspace& workspace,
                                       int side) {
    if (const auto url = workspace.urlForApplication(bundleID)) {
        const auto image = workspace.iconForFile(*url);
        // Four bytes per pixel are required, so a 32 by 32 icon needs at least 4096 bytes. The
        // factors are widened before multiplying, so large dimensions do not overflow int.
        if (image != nullptr && image->width > 0 && image->height > 0 &&
            image->pixels.size() >=
                static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height) * 4) {
            QImage result(image->width, image->height, QImage::Format_RGBA8888);
            // Copied line by line, as each QImage line is addressed on its own. The result owns
            // its pixels and does not depend on the workspace's image.
            for (int y = 0; y < image->height; ++y) {
                std::memcpy(result.scanLine(y), image->pixel(0, y),
                            static_cast<std::size_t>(image->width) * 4);
            }
            return result;
        }
    }
    QImage symbol(side, side, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is cleared before the symbol is drawn over it.
    symbol.fill(Qt::transparent);
    QPainter painter(&symbol);
    painter.setRenderHint(QPainter::Antialiasing);
    // This is a static function with no widget whose theme it could ask for, so a default theme
    // gives the colour.
    SymbolImage::paint(painter, QRectF(0, 0, side, side), "app", toQColor(TavrinTheme().textSecondary()));
    return symbol;
}

QString ClipboardExcludedAppsView::rowName(int row) const {
    // With two rows, 0 and 1 are valid; -1 and 2 give an empty name.
    if (row < 0 || static_cast<std::size_t>(row) >= rowWidgets_.size()) {
        return {};
    }
    // Each row holds a single PlainTextBlock, its name label. A second one added to the row could
    // make this lookup return the wrong text.
    const auto* name = rowWidgets_[static_cast<std::size_t>(row)]->findChild<PlainTextBlock*>();
    return name ? name->text() : QString();
}

QAbstractButton* ClipboardExcludedAppsView::removeButton(int row) const {
    if (row < 0 || static_cast<std::size_t>(row) >= rowWidgets_.size()) {
        return nullptr;
    }
    // Relies on the remove button being the only button in the row.
    return rowWidgets_[static_cast<std::size_t>(row)]->findChild<QAbstractButton*>();
}

void ClipboardExcludedAppsView::refresh() {
    auto ids = current();
    // Order counts too: the same ids in another order rebuild the rows.
    if (ids == shown_) {
        return;
    }
    shown_ = std::move(ids);
    rebuild();
}

void ClipboardExcludedAppsView::rebuild() {
    if (rows_ != nullptr) {
        // Deletion waits for the event loop, so the old rows leave the layout and are hidden now;
        // otherwise they would share the space with the new ones.
        layout_->removeWidget(rows_);
        // The remove button that asked for this may still be on the stack.
        rows_->hide();
        rows_->deleteLater();
        rows_ = nullptr;
    }
    // These pointers belong to the rows being deleted and must not be used after that.
    rowWidgets_.clear();
    const TavrinTheme theme = ViewEnvironment::theme(this);
    rows_ = new QWidget(this);
    auto* column = new QVBoxLayout(rows_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    for (const auto& id : shown_) {
        auto* row = new QWidget(rows_);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(8);
        // The fallback symbol is drawn at 32 pixels, twice the 16 points shown, so it stays sharp
        // on dense screens.
        line->addWidget(new AppIcon(icon(id, workspace_, 32), row), 0, Qt::AlignVCenter);
        const QString name = qText(ClipboardExcludedAppsRules::name(id, workspace_));
        auto* label = new PlainTextBlock(name, kNameStyle, theme.textPrimary(), row);
        label->setLineLimit(1);
        line->addWidget(label, 1, Qt::AlignVCenter);
        auto* remove = new RemoveButton(row);
        // The id is captured by value: removing it replaces shown_, and a reference to the loop's
        // element would then dangle.
        connect(remove, &QAbstractButton::clicked, this, [this, id] { this->remove(id); });
        line->addWidget(remove, 0, Qt::AlignVCenter);
        row->setAccessibleName(name);
        column->addWidget(row);
        rowWidgets_.push_back(row);
    }
    // Hidden when empty, so the layout adds no spacing under the header for it.
    rows_->setVisible(!shown_.empty());
    layout_->insertWidget(1, rows_);
    updateGeometry();
}

#include "ClipboardExcludedAppsView.moc"
