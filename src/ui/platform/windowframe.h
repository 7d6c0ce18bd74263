#pragma once

#include <QMargins>
#include <QPoint>

class QWidget;

// The window manager's frame around a top-level window, in the window's own pixels. Qt learns the
// frame only from a configure event that comes after the window manager has set it; a window
// framed after the last such event (a start-up that kept the event loop busy) keeps a frame of
// nothing in Qt's eyes for good. Under X11 the window manager's own word on its frame is read
// instead; elsewhere Qt's is taken.
namespace WindowFrame {
QMargins margins(const QWidget &window);
// What to add to a frame's place for QWidget::move to put the frame there: Qt places the window
// by its own idea of the frame, which is nothing until it has learnt it.
QPoint moveCorrection(const QWidget &window);
}
