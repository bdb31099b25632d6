/*
 * Puts a counting QApplication in place of the plain one when the environment names a file, and
 * keeps paint and frame counts in that file through a shared mapping. The application's notify
 * hands frame events to the counter's deliver, which calls countPaint before sending the event on
 * and endFrame once the outermost delivery has returned. Paints are therefore counted as they
 * nest, while time is charged once to the windows that painted. Rows are made on first use and
 * remembered by pointer into the mapping, so they are valid only as long as the counter lives.
 */
#include "App/RepaintCounter.h"

#include "Core/Architecture/TavrinLog.h"

#include <QApplication>
#include <QEvent>
#include <QMetaObject>
#include <QWidget>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The application of a counted run: every event goes through notify, so the
// frames are timed around their whole delivery, which an event filter, seeing
// only their start, could not do.
class RepaintCountingApplication final : public QApplication {
    Q_OBJECT

public:
    // argc stays a reference all the way down, because QApplication keeps referring to it after
    // construction.
    RepaintCountingApplication(int& argc, char** argv, std::unique_ptr<RepaintCounter> counter)
        : QApplication(argc, argv), counter_(std::move(counter)) {}

    bool notify(QObject* receiver, QEvent* event) override {
        if (!RepaintCounter::concerns(*event)) {
            return QApplication::notify(receiver, event);
        }
        return counter_->deliver(receiver, event, [&] { return QApplication::notify(receiver, event); });
    }

private:
    std::unique_ptr<RepaintCounter> counter_;
};

std::string systemError() {
    return std::strerror(errno);
}

} // namespace

std::unique_ptr<QApplication> RepaintCounter::makeApplication(int& argc, char** argv) {
    // TAVRIN_REPAINT_COUNTER=<file>: count the repaints into <file> for a
    // benchmark to read (tests/App/X11/Bench). Unset in every ordinary run.
    const char* path = std::getenv("TAVRIN_REPAINT_COUNTER");
    // An empty value counts as unset.
    if (path == nullptr || *path == '\0') {
        return std::make_unique<QApplication>(argc, argv);
    }
    auto counter = open(path);
    if (counter == nullptr) {
        return std::make_unique<QApplication>(argc, argv);
    }
    TavrinLog::ui().info("Contando los repintados en %{public}s", std::string(path));
    return std::make_unique<RepaintCountingApplication>(argc, argv, std::move(counter));
}

std::unique_ptr<RepaintCounter> RepaintCounter::open(const std::string& path) {
    // Without blocking, and only onto a regular file: something else in its
    // place (a FIFO, a device) is refused, not waited on.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0) {
        TavrinLog::ui().error("No se pudo crear el contador de repintados %{public}s: %{public}s", path,
                              systemError());
        return nullptr;
    }
    struct stat info {};
    constexpr auto size = sizeof(RepaintCounterTable);
    // The mode given to open applies only to a file it creates, so fchmod sets it on an existing
    // one too. Cutting to zero before growing leaves the whole table zeroed, with no counts from
    // an earlier run.
    const bool made = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::fchmod(fd, 0600) == 0 &&
                      ::ftruncate(fd, 0) == 0 && ::ftruncate(fd, static_cast<off_t>(size)) == 0;
    void* mapped = made ? ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0) : MAP_FAILED;
    // Read before close, which may change errno. The mapping itself outlives the descriptor.
    const std::string why = made ? systemError() : "no es un archivo normal o no se pudo preparar";
    ::close(fd);
    if (mapped == MAP_FAILED) {
        TavrinLog::ui().error("No se pudo crear el contador de repintados %{public}s: %{public}s", path, why);
        return nullptr;
    }
    auto* table = static_cast<RepaintCounterTable*>(mapped);
    table->version = RepaintCounterTable::kVersion;
    // Stored last and with release order: a reader that loads the magic with acquire order and
    // finds it also sees the version.
    std::atomic_ref<std::uint32_t>(table->magic)
        .store(RepaintCounterTable::kMagic, std::memory_order_release);
    return std::unique_ptr<RepaintCounter>(new RepaintCounter(table, size));
}

RepaintCounter::~RepaintCounter() {
    ::munmap(table_, size_);
}

// Expose and update requests paint nothing themselves, but the paints they cause arrive nested
// inside them, so timing starts there.
bool RepaintCounter::concerns(const QEvent& event) {
    const auto type = event.type();
    return type == QEvent::Paint || type == QEvent::UpdateRequest || type == QEvent::Expose;
}

void RepaintCounter::countPaint(QObject* receiver, const QEvent& event) {
    if (event.type() != QEvent::Paint || !receiver->isWidgetType()) {
        return;
    }
    auto* widget = static_cast<QWidget*>(receiver);
    const QWidget* window = widget->window();
    const QString windowName = window->objectName().isEmpty()
                                   ? QString::fromLatin1(window->metaObject()->className())
                                   : window->objectName();
    // Keyed by name, so windows with the same name share one row.
    auto*& windowRow = windows_[windowName];
    if (windowRow == nullptr) {
        windowRow = row(RepaintCounterTable::Kind::window, windowName);
    }
    // A subclass without Q_OBJECT has its base's meta-object and is counted under the base.
    const QMetaObject* type = widget->metaObject();
    auto*& classRow = classes_[type];
    if (classRow == nullptr) {
        classRow = row(RepaintCounterTable::Kind::widgetClass, QString::fromLatin1(type->className()));
    }
    // Each paint is added twice, once by window and once by class. With the table full and neither
    // listed, unlistedPaints grows by two.
    for (auto* counted : {windowRow, classRow}) {
        auto& paints = counted != nullptr ? counted->paints : table_->unlistedPaints;
        RepaintCounterTable::store(paints, RepaintCounterTable::load(paints) + 1);
    }
    // Listed once per frame: an update that paints three widgets of one window adds three to its
    // paints but one to its frames.
    if (windowRow != nullptr && std::find(framed_.begin(), framed_.end(), windowRow) == framed_.end()) {
        framed_.push_back(windowRow);
    }
}

void RepaintCounter::endFrame() {
    const auto took =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - frameStart_);
    const auto nanos = static_cast<std::uint64_t>(std::max<std::int64_t>(0, took.count()));
    // Every window painted in the delivery gets its full duration, not a share: two windows in a 4
    // ms frame are each charged 4 ms.
    for (auto* window : framed_) {
        RepaintCounterTable::store(window->frames, RepaintCounterTable::load(window->frames) + 1);
        RepaintCounterTable::store(window->frameNanosTotal,
                                   RepaintCounterTable::load(window->frameNanosTotal) + nanos);
        RepaintCounterTable::store(window->frameNanosMax,
                                   std::max(RepaintCounterTable::load(window->frameNanosMax), nanos));
    }
    framed_.clear();
}

RepaintCounterTable::Row* RepaintCounter::row(RepaintCounterTable::Kind kind, const QString& name) {
    const std::uint32_t used = table_->rowCount;
    if (used >= RepaintCounterTable::kRowCapacity) {
        return nullptr;
    }
    auto& made = table_->rows[used];
    // One byte is left over, and as the file began zeroed it ends the name even when the name is
    // cut.
    const QByteArray bytes = name.toUtf8().left(RepaintCounterTable::kNameSize - 1);
    std::memcpy(made.name, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    made.kind = static_cast<std::uint32_t>(kind);
    // Raised only after the name and kind are written, so the count never covers a half-filled
    // row.
    table_->publishRows(used + 1);
    return &made;
}

#include "RepaintCounter.moc"
