// Another program that drags, the way Qt applications do: shows a small
// window, starts a drag at once and ends when the drag does.
//
//   tavrin_test_qt_drag_source file PATH | text TEXT
//
// It writes "arrastre empezado" just before the drag starts.
#include <QDrag>
#include <QGuiApplication>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWindow>
#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3 ||
        (arguments[1] != QLatin1String("file") && arguments[1] != QLatin1String("text"))) {
        std::fputs("uso: tavrin_test_qt_drag_source file RUTA | text TEXTO\n", stderr);
        return 2;
    }
    QWindow window;
    window.setGeometry(1200, 700, 40, 40);
    window.show();
    QTimer::singleShot(200, &window, [&] {
        auto* data = new QMimeData;
        if (arguments[1] == QLatin1String("file")) {
            data->setUrls({QUrl::fromLocalFile(arguments[2])});
        } else {
            data->setText(arguments[2]);
        }
        auto* drag = new QDrag(&window);
        drag->setMimeData(data);
        std::puts("arrastre empezado");
        std::fflush(stdout);
        drag->exec(Qt::CopyAction);
        QCoreApplication::quit();
    });
    return QGuiApplication::exec();
}
