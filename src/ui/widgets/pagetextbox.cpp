#include "ui/widgets/pagetextbox.h"

#include <QCoreApplication>
#include <QResizeEvent>
#include <QtMath>

PageTextBox::PageTextBox(QWidget *parent) : QPlainTextEdit(parent) {}

// Qt sends a hidden widget its resize events only when it is first shown, and a text box places
// its viewport, and lays its text out at the viewport's width, only on them (a scroll area hears
// of its viewport's size through the viewport's own event). Qt has no public call that lays out a
// hidden widget, so this is the one place that sends them itself and marks them delivered: the
// paragraphs measured while a page is built are then the ones the box paints, and showing the
// page does not lay them out a second time.
void PageTextBox::layOutAtSize()
{
    if (isVisible())
        return;   // a shown box has its events as it is resized
    ensurePolished();
    if (testAttribute(Qt::WA_PendingResizeEvent)) {
        QResizeEvent event(size(), QSize());
        QCoreApplication::sendEvent(this, &event);   // places the viewport and scroll bars
        setAttribute(Qt::WA_PendingResizeEvent, false);
    }
    QWidget *view = viewport();
    if (view->testAttribute(Qt::WA_PendingResizeEvent)) {
        QResizeEvent event(view->size(), QSize(m_laidOutWidth, -1));
        QCoreApplication::sendEvent(view, &event);
        view->setAttribute(Qt::WA_PendingResizeEvent, false);
        m_laidOutWidth = view->width();
    }
}

TextMeasure PageTextBox::measure(qreal limit)
{
    layOutAtSize();
    return TextMeasure(*document(), limit);
}

int PageTextBox::heightFor(const TextMeasure &measured) const
{
    return qCeil(measured.height()) + 2 * frameWidth() + 2;
}

bool PageTextBox::fitToText(qreal limit)
{
    const TextMeasure measured = measure(limit);
    resize(width(), heightFor(measured));
    layOutAtSize();
    setMeasuredWhole(measured.complete());
    return measured.complete();
}

// A box that centres on scrolling sizes its scroll range without laying out the paragraphs at the
// end of its text, as it otherwise does when first shown: until its text is measured whole, the
// box must not lay out what is not measured yet.
void PageTextBox::setMeasuredWhole(bool whole)
{
    m_measuredWhole = whole;
    setCenterOnScroll(!whole);
}
