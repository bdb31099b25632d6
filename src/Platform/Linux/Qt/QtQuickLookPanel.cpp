/*
 * Shows one file at a time in a reusable window whose stack holds a picture page, a text page and
 * a page with icon and name. Opening, reloading and the arrow keys meet in showCurrent, which gets
 * a path from the data source, lets previewKindFor choose and calls the method for that page.
 * Where a file cannot be opened or decoded, that method falls back to showGeneric, so kind_ tells
 * what is really on screen. The source is counted only in reloadData, which therefore has to
 * follow setDataSource.
 */
#include "Platform/Linux/Qt/QtQuickLookPanel.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFontDatabase>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeDatabase>
#include <QPixmap>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStringDecoder>
#include <QVBoxLayout>

namespace platform {

namespace {

constexpr qint64 kSniffBytes = 4096;
constexpr int kIconSide = 128;
// Also the box showImage fits pictures into, whatever size the window has been given since.
constexpr QSize kWindowSize(760, 560);

QString qtPath(const std::filesystem::path& file) {
    return QString::fromStdString(file.string());
}

// Drops a multi-byte UTF-8 sequence that the size limit cut in half, so the
// shown text does not end in a replacement character.
QByteArray trimPartialUtf8(QByteArray bytes) {
    // Ends one past the last byte that is not a continuation byte (10xxxxxx). For `a E2 82` it
    // stops at 2: the lead E2 needs 3 bytes, 2 are there, and `a` remains. Zero means no lead byte
    // was found, and the bytes go back unchanged.
    qsizetype start = bytes.size();
    while (start > 0 && (static_cast<unsigned char>(bytes[start - 1]) & 0xC0) == 0x80) {
        --start;
    }
    if (start == 0) {
        return bytes;
    }
    const auto lead = static_cast<unsigned char>(bytes[start - 1]);
    const qsizetype need = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (bytes.size() - (start - 1) < need) {
        bytes.truncate(start - 1);
    }
    return bytes;
}

// Valid UTF-8 (a sequence cut by the sniff length allowed) with no control
// characters besides the usual white space.
bool looksLikeText(const QByteArray& head) {
    const QByteArray whole = trimPartialUtf8(head);
    for (const char c : whole) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r' && byte != '\f') || byte == 0x7F) {
            return false;
        }
    }
    QStringDecoder decoder(QStringDecoder::Utf8);
    // decode() returns a lazy proxy; turning it into a QString is what runs the decoder, and
    // before that hasError() has nothing to report.
    const QString text = decoder.decode(whole);
    return !decoder.hasError();
}

} // namespace

PreviewKind previewKindFor(const std::filesystem::path& file) {
    const QFileInfo info(qtPath(file));
    if (!info.isFile() || !info.isReadable()) {
        return PreviewKind::generic;
    }
    // The image plugins look at the bytes themselves, so a picture is
    // recognised even where the desktop's type database is missing.
    if (!QImageReader::imageFormat(info.filePath()).isEmpty()) {
        // An image over the limit gets the icon page at once and is not tried as text.
        return info.size() <= QtQuickLookPanel::kImageFileLimit ? PreviewKind::image : PreviewKind::generic;
    }
    QFile handle(info.filePath());
    if (!handle.open(QIODevice::ReadOnly)) {
        return PreviewKind::generic;
    }
    const QByteArray head = handle.read(kSniffBytes);
    // A "text" file with NUL bytes is binary that only looks like text by name.
    if (head.isEmpty() || head.contains('\0')) {
        return PreviewKind::generic;
    }
    // Enough by itself: an accented Latin-1 file that the type database calls text passes here,
    // though looksLikeText would refuse it.
    if (QMimeDatabase().mimeTypeForFile(info).inherits(QStringLiteral("text/plain"))) {
        return PreviewKind::text;
    }
    return looksLikeText(head) ? PreviewKind::text : PreviewKind::generic;
}

QtQuickLookPanel::QtQuickLookPanel() : QWidget(nullptr, Qt::Window) {
    setFocusPolicy(Qt::StrongFocus);
    resize(kWindowSize);

    stack_ = new QStackedWidget(this);
    image_ = new QLabel(stack_);
    image_->setAlignment(Qt::AlignCenter);
    stack_->addWidget(image_);

    textScroll_ = new QScrollArea(stack_);
    textScroll_->setWidgetResizable(true);
    // With focus on the scroll area, the arrow keys would scroll the text instead of reaching
    // keyPressEvent.
    textScroll_->setFocusPolicy(Qt::NoFocus);
    text_ = new QLabel(textScroll_);
    text_->setTextFormat(Qt::PlainText);
    text_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text_->setWordWrap(true);
    text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    text_->setMargin(12);
    textScroll_->setWidget(text_);
    stack_->addWidget(textScroll_);

    genericPage_ = new QWidget(stack_);
    auto* genericLayout = new QVBoxLayout(genericPage_);
    icon_ = new QLabel(genericPage_);
    icon_->setAlignment(Qt::AlignCenter);
    name_ = new QLabel(genericPage_);
    name_->setTextFormat(Qt::PlainText);
    name_->setAlignment(Qt::AlignCenter);
    name_->setWordWrap(true);
    genericLayout->addStretch();
    genericLayout->addWidget(icon_);
    genericLayout->addWidget(name_);
    genericLayout->addStretch();
    stack_->addWidget(genericPage_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(stack_);
}

QtQuickLookPanel::~QtQuickLookPanel() = default;

// An index past the end is accepted; showCurrent answers it with an empty generic page. While the
// window is hidden the index is only stored, and reloadData has to draw it, since
// makeKeyAndOrderFront does not.
void QtQuickLookPanel::setCurrentPreviewItemIndex(std::size_t index) {
    index_ = index;
    if (QWidget::isVisible()) {
        showCurrent();
    }
}

void QtQuickLookPanel::reloadData() {
    count_ = source_ != nullptr ? source_->numberOfPreviewItems() : 0;
    showCurrent();
}

void QtQuickLookPanel::makeKeyAndOrderFront() {
    show();
    raise();
    activateWindow();
}

// Hiding raises no close event, so willClose_ is not sent here, unlike for Space, Escape and the
// close button.
void QtQuickLookPanel::orderOut() {
    hide();
}

void QtQuickLookPanel::showCurrent() {
    const auto file =
        source_ != nullptr && index_ < count_ ? source_->previewItem(index_) : std::filesystem::path();
    setWindowTitle(qtPath(file.filename()));
    if (file.empty()) {
        showGeneric(file);
        return;
    }
    switch (previewKindFor(file)) {
    case PreviewKind::image:
        showImage(file);
        break;
    case PreviewKind::text:
        showText(file);
        break;
    case PreviewKind::generic:
        showGeneric(file);
        break;
    }
}

void QtQuickLookPanel::showImage(const std::filesystem::path& file) {
    QImageReader reader(qtPath(file));
    reader.setAutoTransform(true);
    const QSize full = reader.size();
    // Set before read(), so that 8192x4096 arrives as 2048x1024. The box is square, so a quarter
    // turn from the auto transform still fits it. A format that reports no size is decoded whole.
    if (full.isValid() && (full.width() > kMaxImageSide || full.height() > kMaxImageSide)) {
        reader.setScaledSize(full.scaled(kMaxImageSide, kMaxImageSide, Qt::KeepAspectRatio));
    }
    const QImage picture = reader.read();
    if (picture.isNull()) {
        showGeneric(file);
        return;
    }
    const QSize room = kWindowSize - QSize(24, 24);
    QPixmap pixmap = QPixmap::fromImage(picture);
    // Only shrinks: the room is 736x536, so 2048x1024 becomes 736x368, while a small picture keeps
    // its size.
    if (pixmap.width() > room.width() || pixmap.height() > room.height()) {
        pixmap = pixmap.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    image_->setPixmap(pixmap);
    kind_ = PreviewKind::image;
    stack_->setCurrentWidget(image_);
}

void QtQuickLookPanel::showText(const std::filesystem::path& file) {
    QFile handle(qtPath(file));
    if (!handle.open(QIODevice::ReadOnly)) {
        showGeneric(file);
        return;
    }
    // The extra byte tells a longer file from one of exactly 262144 bytes, which is shown whole
    // and without the ellipsis.
    QByteArray bytes = handle.read(kTextLimit + 1);
    const bool cut = bytes.size() > kTextLimit;
    if (cut) {
        bytes = trimPartialUtf8(bytes.left(kTextLimit));
    }
    QString shown = QString::fromUtf8(bytes);
    if (cut) {
        shown += QStringLiteral("\n…");
    }
    text_->setText(shown);
    kind_ = PreviewKind::text;
    stack_->setCurrentWidget(textScroll_);
}

void QtQuickLookPanel::showGeneric(const std::filesystem::path& file) {
    const QFileInfo info(qtPath(file));
    const QIcon icon = QFileIconProvider().icon(info);
    icon_->setPixmap(icon.pixmap(kIconSide, kIconSide));
    name_->setText(info.fileName());
    kind_ = PreviewKind::generic;
    stack_->setCurrentWidget(genericPage_);
}

void QtQuickLookPanel::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Escape:
        close();
        return;
    case Qt::Key_Left:
    case Qt::Key_Up:
        if (index_ > 0) {
            --index_;
            showCurrent();
        }
        return;
    case Qt::Key_Right:
    case Qt::Key_Down:
        // Written as a sum because count_ - 1 would wrap to a huge unsigned value when there are
        // no documents.
        if (index_ + 1 < count_) {
            ++index_;
            showCurrent();
        }
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void QtQuickLookPanel::closeEvent(QCloseEvent* event) {
    // Sent before the window is hidden, so handlers still find it visible.
    willClose_.send(Signal{});
    event->accept();
}

QtQuickLook::QtQuickLook() = default;
QtQuickLook::~QtQuickLook() = default;

QuickLookPanel* QtQuickLook::sharedPanel() {
    if (!panel_) {
        // Tested again on each call until a panel exists, so a null answer is not final.
        if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
            return nullptr; // no widgets without a widget application
        }
        panel_ = std::make_unique<QtQuickLookPanel>();
    }
    return panel_.get();
}

} // namespace platform
