#pragma once

#include <QLayout>
#include <QPointer>
#include <QWidget>
#include <memory>

// The one content view a window shows at a time, filling its layout.
class WindowContentSlot final {
public:
    QWidget* get() const { return content_; }

    void set(QLayout& layout, std::unique_ptr<QWidget> content) {
        remove(layout);
        if (!content) {
            return;
        }
        content_ = content.release();
        layout.addWidget(content_);
        content_->show();
    }

    void remove(QLayout& layout) {
        if (!content_) {
            return;
        }
        QWidget* old = content_;
        content_ = nullptr;
        layout.removeWidget(old);
        old->hide();
        // The close that removes the content may come from inside it.
        old->deleteLater();
    }

private:
    QPointer<QWidget> content_;
};
