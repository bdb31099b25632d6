#pragma once

#include <QAccessibleWidget>
#include <QWidget>

class Carried final : public QWidget {
    Q_OBJECT

public:
    void refresh();
};

// Straight from a Qt class, the macro only named in a comment.
class Bare : public QWidget { // Q_OBJECT
public:
    void refresh();
};

class Base : public QObject {
    Q_OBJECT
};

template <class Value> class Generic final : public QWidget {
public:
    Value value;
};

class NotAnObject final : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;
};

enum class Kind : int { plain };
