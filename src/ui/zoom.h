#pragma once

#include <QFont>
#include <QRect>

#include <vector>

// The reading zoom. A page is laid out anew at the zoom, never scaled as a picture: its builders
// take every length of the book's own 100 % layout through here, so text is shaped at the zoomed
// size. At 100 % every length is the book's own, to the pixel.
namespace Zoom {

// The fixed levels, in per cent, smallest first.
const std::vector<int> &levels();
constexpr int kSmallest = 50;
constexpr int kLargest = 200;

// The factor pages are laid out at now (1 at 100 %).
qreal factor();
// Only the window sets it, and then lays its pages out anew.
void setFactor(qreal factor);
// A factor the zoom can take: within the smallest and largest level.
qreal bounded(qreal factor);
// The next level above or below a factor (a fitted factor lies between two levels).
qreal stepIn(qreal factor);
qreal stepOut(qreal factor);
// The factor at which `contentWidth` book pixels fill `available` screen pixels, bounded.
qreal fitting(int available, int contentWidth);
int percent(qreal factor);

// A length of the 100 % layout at the current zoom.
int px(int length);
qreal pxF(qreal length);
// Rounded down: room inside a block (a margin, a spacing) that must not add up to more than the
// block's share.
int pxDown(int length);
// A length at the current zoom in the 100 % layout's pixels (a position kept across zooms).
int unzoomed(int length);
// A rectangle by its edges, so that neighbours stay neighbours: no gap, no overlap.
QRect rect(const QRect &r);
QRect rect(int x, int y, int width, int height);
// The same font at the zoomed pixel size (a font sized in points is left as it is), and that size.
QFont font(const QFont &base);
int pixelSize(const QFont &base);

// A length and a font at a zoom given, rounded plainly: a report draws at 100 % whatever the
// window's zoom. A font sized in points is scaled too (the skin leaves some controls the
// application's).
int pxAt(int length, qreal zoom);
QFont scaledFont(const QFont &base, qreal zoom);
// A font met at the current zoom taken back to 100 %: the pixel size nearest that zooms to it.
QFont unzoomedFont(const QFont &zoomed);

} // namespace Zoom
