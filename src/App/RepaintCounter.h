#pragma once

#include "App/RepaintCounterTable.h"

#include <QHash>
#include <QString>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

class QApplication;
class QEvent;
class QMetaObject;
class QObject;
class QWidget;

// Counts the program's repaints into a file that a benchmark maps and reads
// while the program runs, without waking it: every paint event delivered to
// a widget, by top-level window and by widget class, and how long each
// window's frames took (RepaintCounterTable says what the file holds). Asked
// for by the environment only; a run without it gets a plain QApplication,
// with nothing in the way of its events. Main thread only.
class RepaintCounter final {
public:
    // The QApplication the program runs on. When TAVRIN_REPAINT_COUNTER
    // names a file, one that counts into it (the file is made, or emptied,
    // with mode 0600); a plain one when it is unset, or when the file cannot
    // be made (logged).
    static std::unique_ptr<QApplication> makeApplication(int& argc, char** argv);

    // A counter on the file at `path`; none when it cannot be made (logged).
    static std::unique_ptr<RepaintCounter> open(const std::string& path);

    ~RepaintCounter();
    RepaintCounter(const RepaintCounter&) = delete;
    RepaintCounter& operator=(const RepaintCounter&) = delete;

    // Whether the event starts or is part of a frame, which `deliver` counts.
    static bool concerns(const QEvent& event);
    // Delivers `event` to `receiver` through `send`, counting it. Called
    // for the events `concerns` takes, on the main thread.
    template <class Send> bool deliver(QObject* receiver, QEvent* event, Send send) {
        const bool outermost = depth_ == 0;
        if (outermost) {
            frameStart_ = std::chrono::steady_clock::now();
            framed_.clear();
        }
        ++depth_;
        countPaint(receiver, *event);
        const bool handled = send();
        --depth_;
        if (outermost && !framed_.empty()) {
            endFrame();
        }
        return handled;
    }

private:
    RepaintCounter(RepaintCounterTable* table, std::size_t size) : table_(table), size_(size) {}

    void countPaint(QObject* receiver, const QEvent& event);
    void endFrame();
    // The row of `name` of `kind`, made on first use; none when the table is full.
    RepaintCounterTable::Row* row(RepaintCounterTable::Kind kind, const QString& name);

    RepaintCounterTable* table_;
    std::size_t size_;
    QHash<QString, RepaintCounterTable::Row*> windows_;
    QHash<const QMetaObject*, RepaintCounterTable::Row*> classes_;
    // How deep deliveries of frame events are nested, and what the
    // outermost one has painted so far.
    int depth_ = 0;
    std::chrono::steady_clock::time_point frameStart_;
    std::vector<RepaintCounterTable::Row*> framed_;
};
