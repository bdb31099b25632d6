// A window with a label in it, on the application the program makes
// (RepaintCounter::makeApplication), repainted on demand so that a test
// reads from outside, between two repaints, what the counter wrote.
// Standard output: "shown" once the window is on screen and drawn; then, for
// each line "repaint" on standard input, one synchronous repaint of the
// window and "repainted". It ends when its input ends.
#include "App/RepaintCounter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QSocketNotifier>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <memory>
#include <string>
#include <unistd.h>

int main(int argc, char** argv) {
    const std::unique_ptr<QApplication> app = RepaintCounter::makeApplication(argc, argv);
    QWidget window;
    window.setObjectName(QStringLiteral("repaintProbe"));
    auto* label = new QLabel(QStringLiteral("dos veces"), &window);
    label->setGeometry(4, 4, 72, 20);
    window.resize(80, 28);
    window.show();
    // Drawn once it is exposed; a moment more lets any late update land first.
    QElapsedTimer shown;
    shown.start();
    while (shown.elapsed() < 300 || !window.windowHandle()->isExposed()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (shown.elapsed() > 10000) {
            return 1;
        }
    }
    std::puts("shown");
    std::fflush(stdout);

    std::string pending;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &window, [&] {
        char bytes[256];
        const ssize_t got = ::read(STDIN_FILENO, bytes, sizeof bytes);
        if (got <= 0) {
            QCoreApplication::quit();
            return;
        }
        pending.append(bytes, static_cast<std::size_t>(got));
        for (auto end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
            if (pending.substr(0, end) == "repaint") {
                window.repaint();
                std::puts("repainted");
                std::fflush(stdout);
            }
            pending.erase(0, end + 1);
        }
    });
    return QApplication::exec();
}
