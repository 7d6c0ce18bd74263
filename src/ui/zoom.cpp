#include "ui/zoom.h"

#include <QFontMetricsF>
#include <QHash>
#include <QtMath>

#include <algorithm>

namespace {
qreal g_factor = 1.0;
// Two factors closer than this are one level: a fitted factor a hair above a level is that level.
constexpr qreal kSameLevel = 0.005;
} // namespace

const std::vector<int> &Zoom::levels()
{
    static const std::vector<int> kLevels{50, 67, 80, 90, 100, 110, 125, 150, 175, 200};
    return kLevels;
}

qreal Zoom::factor()
{
    return g_factor;
}

void Zoom::setFactor(qreal factor)
{
    g_factor = bounded(factor);
}

qreal Zoom::bounded(qreal factor)
{
    if (!(factor == factor))   // not a number
        return 1.0;
    return std::clamp(factor, kSmallest / 100.0, kLargest / 100.0);
}

qreal Zoom::stepIn(qreal factor)
{
    for (int level : levels())
        if (level / 100.0 > factor + kSameLevel)
            return level / 100.0;
    return kLargest / 100.0;
}

qreal Zoom::stepOut(qreal factor)
{
    const std::vector<int> &all = levels();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (*it / 100.0 < factor - kSameLevel)
            return *it / 100.0;
    return kSmallest / 100.0;
}

qreal Zoom::fitting(int available, int contentWidth)
{
    if (available <= 0 || contentWidth <= 0)
        return 1.0;
    // Down to a thousandth, so that the zoomed content is never wider than the room it fills.
    return bounded(qFloor(1000.0 * available / contentWidth) / 1000.0);
}

int Zoom::percent(qreal factor)
{
    return qRound(factor * 100);
}

int Zoom::px(int length)
{
    return pxAt(length, g_factor);
}

int Zoom::pxAt(int length, qreal zoom)
{
    return zoom == 1.0 ? length : qRound(length * zoom);
}

QFont Zoom::scaledFont(const QFont &base, qreal zoom)
{
    if (zoom == 1.0)
        return base;
    QFont font(base);
    if (base.pixelSize() > 0)
        font.setPixelSize(qMax(1, pxAt(base.pixelSize(), zoom)));
    else if (base.pointSizeF() > 0)
        font.setPointSizeF(base.pointSizeF() * zoom);
    return font;
}

QFont Zoom::unzoomedFont(const QFont &zoomed)
{
    if (g_factor == 1.0 || zoomed.pixelSize() <= 0)
        return zoomed;
    QFont font(zoomed);
    font.setPixelSize(qMax(1, qRound(zoomed.pixelSize() / g_factor)));
    return font;
}

int Zoom::pxDown(int length)
{
    return g_factor == 1.0 ? length : qFloor(length * g_factor + 0.01);
}

qreal Zoom::pxF(qreal length)
{
    return length * g_factor;
}

int Zoom::unzoomed(int length)
{
    return g_factor == 1.0 ? length : qRound(length / g_factor);
}

QRect Zoom::rect(const QRect &r)
{
    if (g_factor == 1.0)
        return r;
    const int left = px(r.x()), top = px(r.y());
    return QRect(left, top, px(r.x() + r.width()) - left, px(r.y() + r.height()) - top);
}

QRect Zoom::rect(int x, int y, int width, int height)
{
    return rect(QRect(x, y, width, height));
}

// Text must fit the room its block is given, which grows with the zoom exactly: a glyph no wider
// and a line no taller than the 100 % ones times the zoom. Full-width glyphs are as wide as the
// pixel size, so it is rounded down; hinting rounds line heights, so a size whose lines come out
// taller than their share is taken a pixel smaller.
int Zoom::pixelSize(const QFont &base)
{
    if (g_factor == 1.0 || base.pixelSize() <= 0)
        return base.pixelSize();
    static QHash<QString, int> sizes;
    static qreal sizesFor = 0;
    if (sizesFor != g_factor) {
        sizes.clear();
        sizesFor = g_factor;
    }
    const QString key = base.key();
    if (const auto found = sizes.constFind(key); found != sizes.constEnd())
        return *found;
    // Hinted Latin letters and digits keep whole-pixel widths, which do not shrink in step.
    static const QString sample = QStringLiteral("求职简历，面试。Resume Interview 2026: abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789");
    const QFontMetricsF at100(base);
    const qreal lineRoom = at100.lineSpacing() * g_factor + 0.01;
    const qreal widthRoom = at100.horizontalAdvance(sample) * g_factor + 0.01;
    QFont zoomed(base);
    int size = qMax(1, qFloor(base.pixelSize() * g_factor + 0.01));
    for (; size > 1; --size) {
        zoomed.setPixelSize(size);
        const QFontMetricsF metrics(zoomed);
        if (metrics.lineSpacing() <= lineRoom && metrics.horizontalAdvance(sample) <= widthRoom)
            break;
    }
    sizes.insert(key, size);
    return size;
}

QFont Zoom::font(const QFont &base)
{
    if (g_factor == 1.0 || base.pixelSize() <= 0)
        return base;
    QFont zoomed(base);
    zoomed.setPixelSize(pixelSize(base));
    return zoomed;
}
