#pragma once

#include <QString>
#include <functional>

class QMessageBox;
class QWidget;

// The question asked before a step the user should take on purpose (moving
// files to the Trash, switching a module off): window-modal over `owner`'s
// window and in its theme, every text shown letter for letter, the title
// leading the text (a window manager may show no title), and Return and
// Escape on the cancel button, so that only a deliberate click goes ahead.
// `answered` hears once whether the confirm button ended it; the box
// deletes itself once closed. Main thread only.
QMessageBox* openConfirmationBox(QWidget* owner, const QString& title, const QString& message,
                                 const QString& confirm, const QString& cancel,
                                 std::function<void(bool confirmed)> answered);
