#pragma once

#include "Shared/UIComponents/DesignSystem/Components/Views/ControlButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QLabel>
#include <QString>
#include <QWidget>
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace settingsviewtest {

// A button's caption: our controls keep theirs out of QAbstractButton's text.
inline QString captionOf(const QAbstractButton* button) {
    if (const auto* control = qobject_cast<const ControlButton*>(button)) {
        return control->text();
    }
    return button->text();
}

// Whether `widget` is shown inside `root`: visible to it and within its width.
inline bool shownIn(const QWidget* widget, const QWidget* root) {
    return widget->isVisibleTo(root) && widget->width() > 0 && widget->height() > 0;
}

// Every text of `root` that a reader sees (text blocks, labels and button
// titles), top to bottom and then left to right.
inline std::vector<std::string> textsInOrder(const QWidget* root) {
    struct Found {
        QPoint at;
        std::string text;
    };
    std::vector<Found> found;
    const auto add = [&](const QWidget* widget, const QString& text) {
        if (shownIn(widget, root) && !text.isEmpty()) {
            found.push_back({widget->mapTo(root, QPoint(0, 0)), text.toStdString()});
        }
    };
    for (const auto* block : root->findChildren<PlainTextBlock*>()) {
        add(block, block->text());
    }
    for (const auto* label : root->findChildren<QLabel*>()) {
        add(label, label->text());
    }
    for (const auto* button : root->findChildren<QAbstractButton*>()) {
        add(button, captionOf(button));
    }
    std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return a.at.y() != b.at.y() ? a.at.y() < b.at.y() : a.at.x() < b.at.x();
    });
    std::vector<std::string> texts;
    for (auto& f : found) {
        texts.push_back(std::move(f.text));
    }
    return texts;
}

// Whether `text` comes before `later` in `texts` (both present).
inline bool comesBefore(const std::vector<std::string>& texts, const std::string& text,
                        const std::string& later) {
    const auto first = std::find(texts.begin(), texts.end(), text);
    const auto second = std::find(texts.begin(), texts.end(), later);
    return first != texts.end() && second != texts.end() && first < second;
}

// Fails for every text of `root` that is cut: wider than `root`, shorter
// than its lines need, ended by an ellipsis or narrower than its one line.
inline void expectNoClippedText(const QWidget* root, const std::string& where) {
    const auto inside = [&](const QWidget* widget, const QString& text) {
        const QRect frame(widget->mapTo(root, QPoint(0, 0)), widget->size());
        EXPECT_LE(frame.right(), root->width()) << where << ": \"" << text.toStdString() << "\" runs out";
        // No parent on the way up cuts it off.
        for (const QWidget* parent = widget->parentWidget();
             parent != nullptr && parent != root->parentWidget(); parent = parent->parentWidget()) {
            const QRect parentFrame(parent->mapTo(root, QPoint(0, 0)), parent->size());
            // What a scroll area hides below its edge is scrolled to, not cut.
            const bool scrolls = qobject_cast<const QAbstractScrollArea*>(parent) != nullptr ||
                                 qobject_cast<const QAbstractScrollArea*>(parent->parentWidget()) != nullptr;
            const bool within =
                scrolls ? frame.left() >= parentFrame.left() && frame.right() <= parentFrame.right()
                        : parentFrame.contains(frame);
            EXPECT_TRUE(within) << where << ": \"" << text.toStdString() << "\" is cut by a "
                                << parent->metaObject()->className();
        }
    };
    for (const auto* block : root->findChildren<PlainTextBlock*>()) {
        if (!shownIn(block, root) || block->text().isEmpty()) {
            continue;
        }
        inside(block, block->text());
        EXPECT_GE(block->height(), block->heightForWidth(block->width()))
            << where << ": \"" << block->text().toStdString() << "\" loses lines";
        const QStringList lines = block->lines(block->width());
        EXPECT_FALSE(!lines.isEmpty() && lines.back().endsWith(QChar(0x2026)) &&
                     !block->text().endsWith(QChar(0x2026)))
            << where << ": \"" << block->text().toStdString() << "\" is cut short";
    }
    for (const auto* label : root->findChildren<QLabel*>()) {
        if (!shownIn(label, root) || label->text().isEmpty()) {
            continue;
        }
        inside(label, label->text());
        if (label->wordWrap()) {
            EXPECT_GE(label->height(), label->heightForWidth(label->width()))
                << where << ": \"" << label->text().toStdString() << "\" loses lines";
        } else {
            EXPECT_GE(label->width(), label->sizeHint().width())
                << where << ": \"" << label->text().toStdString() << "\" is cut";
        }
    }
    for (const auto* button : root->findChildren<QAbstractButton*>()) {
        const QString caption = captionOf(button);
        if (!shownIn(button, root) || caption.isEmpty()) {
            continue;
        }
        inside(button, caption);
        EXPECT_GE(button->width(), button->sizeHint().width())
            << where << ": \"" << caption.toStdString() << "\" is cut";
    }
}

} // namespace settingsviewtest
