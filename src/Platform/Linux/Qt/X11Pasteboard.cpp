#include "Platform/Linux/Qt/X11Pasteboard.h"

#include "Platform/Linux/ClipboardTargets.h"
#include "Platform/Linux/X11SelectionReader.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QObject>
#include <QPointer>
#include <algorithm>
#include <utility>

namespace platform {

struct X11Pasteboard::State {
    ClipboardSnapshot snapshot;
    std::int64_t changeCount = 0;
    // The reader's first snapshot is what the clipboard held when the
    // program started: it fills the content without counting as a copy, or
    // everything left on the clipboard would be recorded at every start.
    bool startRead = false;
    bool wroteBeforeStart = false;
    Subject<Signal> changes;
    // Lives on the main thread; the reader's deliveries are queued to it, and
    // those still queued when it goes are dropped with it.
    std::unique_ptr<QObject> receiver = std::make_unique<QObject>();
    std::unique_ptr<X11SelectionReader> reader;
};

X11Pasteboard::X11Pasteboard(X11SelectionReader::Limits limits) : state_(std::make_unique<State>()) {
    // Without an X11 platform (a native Wayland session) the reader finds no
    // server and the clipboard reads as empty.
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
        Logger("com.tavrin.zodiz", "Clipboard")
            .notice("Portapapeles: la sesión no es X11; no se ven las copias de otras aplicaciones");
        return;
    }
    QPointer<QObject> receiver = state_->receiver.get();
    State* state = state_.get();
    state_->reader = std::make_unique<X11SelectionReader>(
        std::string(),
        [receiver, state](ClipboardSnapshot snapshot) {
            QMetaObject::invokeMethod(
                receiver.data(),
                [state, snapshot = std::move(snapshot)]() mutable {
                    if (!std::exchange(state->startRead, true)) {
                        // A write of ours came first: that is the content now.
                        if (!state->wroteBeforeStart)
                            state->snapshot = std::move(snapshot);
                        return;
                    }
                    state->snapshot = std::move(snapshot);
                    ++state->changeCount;
                    state->changes.send(Signal{});
                },
                Qt::QueuedConnection);
        },
        Logger("com.tavrin.zodiz", "Clipboard"), limits);
}

X11Pasteboard::~X11Pasteboard() {
    // The reader first: once it has stopped nothing new is queued.
    state_->reader.reset();
}

bool X11Pasteboard::hasReadStartContent() const {
    return state_->startRead;
}

Subscription X11Pasteboard::observeChanges(std::function<void()> onChange) {
    return state_->changes.subscribe([onChange = std::move(onChange)](const Signal&) { onChange(); });
}

std::int64_t X11Pasteboard::changeCount() const {
    return state_->changeCount;
}

std::vector<std::string> X11Pasteboard::types() const {
    return state_->snapshot.types;
}

std::optional<std::vector<std::uint8_t>> X11Pasteboard::data(std::string_view type) const {
    for (const auto& item : state_->snapshot.items)
        if (item.type == type)
            return item.data;
    return std::nullopt;
}

std::optional<std::string> X11Pasteboard::string() const {
    auto bytes = data(pasteboardType::plainText);
    if (!bytes)
        return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

std::vector<std::string> X11Pasteboard::fileURLs() const {
    return state_->snapshot.filePaths;
}

std::vector<std::string> X11Pasteboard::sourceIdentifiers() const {
    return state_->snapshot.sourceIdentifiers;
}

void X11Pasteboard::write(std::vector<PasteboardItem> items) {
    auto mime = std::make_unique<QMimeData>();
    std::vector<std::string> types;
    for (const auto& item : items) {
        const QByteArray bytes(reinterpret_cast<const char*>(item.data.data()),
                               static_cast<qsizetype>(item.data.size()));
        if (item.type == pasteboardType::plainText)
            // Offered under every text target (UTF8_STRING, text/plain, …).
            mime->setText(QString::fromUtf8(bytes));
        else
            mime->setData(QString::fromStdString(item.type), bytes);
        types.push_back(item.type);
    }
    if (auto* clipboard = QGuiApplication::clipboard())
        clipboard->setMimeData(mime.release(), QClipboard::Clipboard);
    ClipboardSnapshot written;
    written.types = clipboardTypes(types);
    written.items = std::move(items);
    state_->snapshot = std::move(written);
    if (!state_->startRead)
        state_->wroteBeforeStart = true;
    ++state_->changeCount;
}

} // namespace platform
