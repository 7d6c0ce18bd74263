#pragma once

#include "book/layout/textmeasure.h"

#include <QPlainTextEdit>

#include <climits>

// A text box of a page. A box as tall as its text is measured while its page is built, mostly
// before the page is ever shown, and a long one first only as far down as the first view reaches:
// the box knows whether its text is measured whole, and lays itself out at its size while hidden,
// so that what is measured is what it paints.
class PageTextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit PageTextBox(QWidget *parent = nullptr);

    // The text measured down to `limit` below the box's top, laid out at the box's size.
    TextMeasure measure(qreal limit = qreal(INT_MAX));
    // The box's height for a measured text.
    int heightFor(const TextMeasure &measured) const;
    // Takes the height of its text measured down to `limit`; true when that is all of it.
    bool fitToText(qreal limit = qreal(INT_MAX));
    // False while the box waits for the rest of its text to be measured.
    bool measuredWhole() const { return m_measuredWhole; }
    // Places the viewport and lays the text out at the box's size now, though it is hidden.
    void layOutAtSize();

private:
    void setMeasuredWhole(bool whole);

    bool m_measuredWhole = true;
    int m_laidOutWidth = -1;   // the viewport's width the text was last laid out at
};
