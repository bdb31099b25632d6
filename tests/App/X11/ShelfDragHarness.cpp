// Two small programs in one, for the drag-out test on a real X server:
//   card <file>   one shelf card of <file>; reports how its drag went
//   target [X Y]  a window that accepts file drops and reports what it is
//                 offered, 300 x 300 at (X, Y) (600, 100 unless given)
// Each prints "ready" once its window shows, then one line per event.
#include "Features/Tray/FileShelf/Models/FileShelfItem.h"
#include "Features/Tray/FileShelf/ViewModels/MultiFileDragHost.h"
#include "Features/Tray/FileShelf/Views/MultiFileDragHostView.h"
#include "Features/Tray/FileShelf/Views/ShelfCardView.h"
#include "Platform/Linux/Qt/QtRunLoop.h"
#include "Platform/Linux/SystemClock.h"
#include "Shared/UIComponents/Views/ViewTiming.h"
#include "Support/EnglishTexts.h"
#include "Support/ZodizServiceFakes.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Flushed at once because stdout into a pipe is buffered in blocks: without it a reader waiting
// for "ready" would see nothing, and lines still buffered would be lost when a signal ends the
// process.
void say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

class DropTarget final : public QWidget {
    Q_OBJECT

public:
    DropTarget() { setAcceptDrops(true); }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override {
        // possibleActions is a bit mask, so copy alone prints 1 and copy with move would print 3;
        // the two booleans print as 0 or 1.
        say("enter possible=" + std::to_string(static_cast<int>(event->possibleActions())) +
            " uris=" + std::to_string(event->mimeData()->hasUrls()) + " copied=" +
            std::to_string(event->mimeData()->hasFormat(QStringLiteral("x-special/gnome-copied-files"))));
        event->acceptProposedAction();
    }
    // Accepts in silence, as moves repeat while the pointer travels over the window.
    void dragMoveEvent(QDragMoveEvent* event) override { event->acceptProposedAction(); }
    void dropEvent(QDropEvent* event) override {
        std::string urls;
        // Each path is closed by ";", so a reader can tell where it ends; a URL that is not a
        // local file adds only the ";".
        for (const QUrl& url : event->mimeData()->urls()) {
            urls += url.toLocalFile().toStdString() + ";";
        }
        say("drop action=" + std::to_string(static_cast<int>(event->proposedAction())) + " urls=" + urls);
        event->acceptProposedAction();
    }
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const std::string mode = argc > 1 ? argv[1] : "";
    platform::QtRunLoop runLoop;
    platform::SystemClock clock;
    Installation timing = ViewTiming::install(runLoop, clock);
    tavrin::testing::EnglishTexts texts;

    if (mode == "target") {
        DropTarget target;
        target.setWindowFlag(Qt::FramelessWindowHint);
        // Both coordinates or neither: "target 50" has argc 3 and so still opens at (600, 100).
        const int x = argc > 3 ? std::atoi(argv[2]) : 600;
        const int y = argc > 3 ? std::atoi(argv[3]) : 100;
        target.setGeometry(x, y, 300, 300);
        target.show();
        QTimer::singleShot(300, [] { say("ready"); });
        return QApplication::exec();
    }
    if (mode != "card" || argc < 3) {
        say("usage: card <file> | target");
        return 2;
    }
    const std::filesystem::path file = argv[2];
    FileShelfItem item("6F9619FF-8B86-D011-B42D-00C04FC964FF", file, file.filename().string(), "1 KB",
                       std::nullopt);
    // Declared before the card, as is the counter, since the card is handed a pointer to one and a
    // reference to the other; locals are destroyed in reverse order.
    tavrin::testing::FakeDragDetector detector;
    int removals = 0;
    ShelfCardView card(
        item, false, [] {}, [] {}, [&removals] { ++removals; },
        [] { return std::vector<std::filesystem::path>{}; }, QSize(116, 110));
    card.dragHost()->setDragDetector(&detector);
    card.setWindowFlag(Qt::FramelessWindowHint);
    card.move(100, 100);
    card.show();

    // The drag runs its own loop; this timer keeps ticking inside it.
    bool sawFromShelf = false;
    bool reported = false;
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, &card, [&] {
        sawFromShelf = sawFromShelf || detector.isDraggingFromShelf();
        const auto& host = card.dragHost()->host();
        // Waits for a fall, not for a plain false: before the drag the detector is false too, but
        // so is sawFromShelf. Once a tick has seen true, the first later tick with the detector
        // false and the host's session still active reports, and the flag keeps it to one line.
        if (!reported && host.isDraggingSessionActive() && sawFromShelf && !detector.isDraggingFromShelf()) {
            reported = true;
            // The 1 and the 0 are fixed text, as the condition above has just established both;
            // removals is the count at this tick.
            say("ended fromShelfDuring=1 after=0 removals=" + std::to_string(removals));
        }
    });
    watch.start();
    QTimer::singleShot(300, [] { say("ready"); });
    return QApplication::exec();
}

#include "ShelfDragHarness.moc"
