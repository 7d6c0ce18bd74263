/*
 * Works out the window manager's frame around a top-level widget. Qt's frame geometry is taken
 * first. Only when it shows no frame at all, and the build enables the X11 path, is the
 * _NET_FRAME_EXTENTS property read from the window manager over xcb. moveCorrection uses the same
 * test and returns the frame's left and top only while Qt still sees no frame.
 */
#include "ui/platform/windowframe.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <QtMath>

#if defined(PATHORA_X11_FRAME) && QT_CONFIG(xcb)
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#endif

namespace {

QMargins fromQt(const QWidget &window)
{
    // Each side is the gap between the frame rectangle and the client rectangle; a window Qt
    // thinks unframed gives four zeros, which margins treats as not known.
    const QRect frame = window.frameGeometry(), inner = window.geometry();
    return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
            frame.bottom() - inner.bottom()};
}

#if defined(PATHORA_X11_FRAME) && QT_CONFIG(xcb)
// xcb replies come from malloc and are released with free, so the unique_ptrs below use this
// deleter.
struct FreeReply {
    void operator()(void *reply) const { std::free(reply); }
};

// _NET_FRAME_EXTENTS: left, right, top, bottom, in the screen's pixels.
bool fromWindowManager(const QWidget &window, QMargins &margins)
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    const QWindow *handle = window.windowHandle();
    if (!x11 || !x11->connection() || !handle)
        return false;
    xcb_connection_t *c = x11->connection();
    static const char kName[] = "_NET_FRAME_EXTENTS";
    // only_if_exists is 1, so an atom the server has never interned comes back as XCB_ATOM_NONE
    // instead of being created.
    std::unique_ptr<xcb_intern_atom_reply_t, FreeReply> atom(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, sizeof kName - 1, kName), nullptr));
    if (!atom || atom->atom == XCB_ATOM_NONE)
        return false;
    // Four 32-bit values are asked for; anything but exactly 16 bytes of CARDINAL data in format
    // 32 counts as no answer.
    std::unique_ptr<xcb_get_property_reply_t, FreeReply> reply(xcb_get_property_reply(
        c, xcb_get_property(c, 0, xcb_window_t(handle->winId()), atom->atom, XCB_ATOM_CARDINAL, 0, 4), nullptr));
    if (!reply || reply->type != XCB_ATOM_CARDINAL || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16)
        return false;
    const auto *v = static_cast<const quint32 *>(xcb_get_property_value(reply.get()));
    // Rounded up: a frame taken a pixel too large costs a pixel of page; too small, a pixel off screen.
    const qreal ratio = qMax<qreal>(1e-3, handle->devicePixelRatio());
    // Each side is capped at 4096 device pixels before dividing; e.g. 37 pixels at ratio 1.5 is
    // 24.67, rounded up to 25.
    const auto side = [ratio](quint32 pixels) { return qCeil(qMin<quint32>(pixels, 4096) / ratio); };
    // The property runs left, right, top, bottom, while QMargins takes left, top, right, bottom,
    // hence the order 0, 2, 1, 3.
    margins = QMargins(side(v[0]), side(v[2]), side(v[1]), side(v[3]));
    return true;
}
#endif

} // namespace

QMargins WindowFrame::margins(const QWidget &window)
{
    const QMargins known = fromQt(window);
#if defined(PATHORA_X11_FRAME) && QT_CONFIG(xcb)
    QMargins told;
    // The window manager is asked only when Qt reports no frame; a frame Qt knows always wins.
    if (known.isNull() && fromWindowManager(window, told))
        return told;
#endif
    return known;
}

QPoint WindowFrame::moveCorrection(const QWidget &window)
{
    // Once Qt knows the frame, it places the window by it, and nothing needs adding.
    if (!fromQt(window).isNull())
        return {};
    const QMargins m = margins(window);
    return {m.left(), m.top()};
}
