#pragma once

#include "Features/Clipboard/Models/TextItem.h"
#include "Platform/Published.h"

#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class PlainTextBlock;
class QScrollArea;
class TavrinPageCard;
class TavrinPrimaryButton;
class TavrinSecondaryButton;

// The right-hand pane of the clipboard's texts page: the selected entry in
// full (a link's domain as headline over the whole address, a colour's
// swatch, code on a plate, other text as it is, all selectable), its kind
// and pin, when it was copied and how long it is, and its actions: copy,
// open (http and https addresses only), pin or unpin, delete. Without an
// entry it asks the user to pick one. A text taller than the pane scrolls
// inside its own area; the facts and buttons stay in view. The entry's text
// is shown as plain text. No state: the page builds it again only when the
// selected entry changes (another entry, or any field of the same one), so
// a selection or scroll in the text outlives keystrokes in the search and
// copies made elsewhere. Main thread only.
class ClipboardPreviewPane final : public QWidget {
    Q_OBJECT

public:
    using ItemAction = std::function<void(const TextItem&)>;
    // Opens a web address in the desktop's browser.
    using OpenAddress = std::function<void(const std::string&)>;

    ClipboardPreviewPane(const std::optional<TextItem>& item, ItemAction onCopy, ItemAction onTogglePin,
                         ItemAction onDelete, OpenAddress openAddress, QWidget* parent = nullptr);
    ~ClipboardPreviewPane() override;

    const std::optional<TextItem>& item() const { return item_; }
    // Works "copied" out again for `now` (seconds since 2001).
    void refreshAge(double now);

    // The pieces, for tests.
    PlainTextBlock* pickOneText() const { return pickOne_; }
    QString headerLabel() const;
    bool showsPinnedLabel() const { return pinned_ != nullptr; }
    // The headline and body texts of the content block, in order.
    QStringList contentTexts() const;
    // Label and value of each fact.
    std::vector<std::pair<QString, QString>> facts() const;
    TavrinPrimaryButton* copyButton() const { return copy_; }
    const std::vector<TavrinSecondaryButton*>& actionButtons() const { return actions_; }
    QScrollArea* contentArea() const { return scroll_; }
    // The swatch colour of a colour entry.
    std::optional<TavrinRGB> swatchColor() const { return swatch_; }

private:
    void build();
    QWidget* contentBlock();
    QWidget* fact(const QString& label, const QString& value);

    std::optional<TextItem> item_;
    ItemAction onCopy_;
    ItemAction onTogglePin_;
    ItemAction onDelete_;
    OpenAddress openAddress_;
    TavrinPageCard* card_ = nullptr;
    PlainTextBlock* pickOne_ = nullptr;
    PlainTextBlock* eyebrow_ = nullptr;
    QWidget* pinned_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    std::vector<QWidget*> contentTexts_;
    std::vector<std::pair<QString, QString>> facts_;
    QWidget* copiedAt_ = nullptr;
    TavrinPrimaryButton* copy_ = nullptr;
    std::vector<TavrinSecondaryButton*> actions_;
    std::optional<TavrinRGB> swatch_;
    platform::SubscriptionSet environment_;
};
