#pragma once

#include <QString>
#include <QWidget>

// The small extension label in a thumbnail's corner: at most five
// characters, 15 points high, as wide as its text plus 4 points each side,
// on the raised card colour inside a hairline. Main thread only.
class FileTypeBadgeView final : public QWidget {
    Q_OBJECT

public:
    // `extensionName` as the card passes it, upper-cased already.
    explicit FileTypeBadgeView(const QString& extensionName, QWidget* parent = nullptr);
    ~FileTypeBadgeView() override;

    // The text drawn: the first five characters of the name.
    QString text() const { return text_; }
    void setExtensionName(const QString& extensionName);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QString text_;
};
