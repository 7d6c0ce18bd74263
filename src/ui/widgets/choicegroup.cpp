/*
 * Builds a single-choice card: an optional word-wrapped caption over a grid of radio buttons, all
 * held in one exclusive button group whose ids are the option indexes. The group's idToggled
 * becomes readerChose only while m_programWrite is clear, so setItemIndex can move or clear the
 * choice without a handler running. Each button's key presses pass through this frame's event
 * filter, which turns the four arrows into a move that wraps at the ends and checks the option it
 * lands on. zoomChanged works the card's margins and spacings out again from their 100 % values,
 * and paintEvent draws the card itself.
 */
#include "ui/widgets/choicegroup.h"

#include "ui/widgets/missingmark.h"
#include "ui/zoom.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <QRadioButton>

ChoiceGroup::ChoiceGroup(const QString &caption, const QStringList &options, int columns, QWidget *parent)
    : QFrame(parent), m_buttons(new QButtonGroup(this)), m_columns(qMax(1, columns))
{
    auto *column = new QVBoxLayout(this);
    if (!caption.isEmpty()) {
        m_caption = new QLabel(caption, this);
        m_caption->setObjectName(QStringLiteral("caption"));
        m_caption->setTextFormat(Qt::PlainText);
        m_caption->setWordWrap(true);
        column->addWidget(m_caption);
    }
    auto *grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    column->addLayout(grid);
    for (int i = 0; i < options.size(); ++i) {
        auto *button = new QRadioButton(options[i], this);
        // The id is the option's index, so checkedId() is -1 with none checked and the index of
        // the checked option otherwise.
        m_buttons->addButton(button, i);
        // Filled row by row: five options in two columns put option 4 in row 2, column 0.
        grid->addWidget(button, i / m_columns, i % m_columns);
        m_options.append(button);
        // The filter sits on each button, since a key goes to the focused button and not to the
        // frame.
        button->installEventFilter(this);
    }
    for (int c = 0; c < m_columns; ++c)
        grid->setColumnStretch(c, 1);
    // zoomChanged finds the grid as the column's last item, which holds once it has been added
    // above.
    zoomChanged();
    // idToggled fires for the button that loses the check as well as the one that gains it; only
    // the gain is passed on.
    connect(m_buttons, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked && !m_programWrite)
            emit readerChose(id);
    });
}

QString ChoiceGroup::caption() const
{
    return m_caption ? m_caption->text() : QString();
}

int ChoiceGroup::itemIndex() const
{
    return m_buttons->checkedId();
}

void ChoiceGroup::setItemIndex(int index)
{
    m_programWrite = true;
    // An index out of range, such as -1, clears the choice.
    if (index < 0 || index >= m_options.size()) {
        // An exclusive group refuses to uncheck its last button; lift that for the write.
        m_buttons->setExclusive(false);
        for (QRadioButton *b : std::as_const(m_options))
            b->setChecked(false);
        m_buttons->setExclusive(true);
    } else {
        // In an exclusive group checking one button unchecks the other; both toggles come while
        // m_programWrite is set.
        m_options[index]->setChecked(true);
    }
    m_programWrite = false;
}

QRadioButton *ChoiceGroup::entryOption() const
{
    const int chosen = itemIndex();
    // QVector::value gives null for a bad index, so with no options this is nullptr.
    return m_options.value(chosen >= 0 ? chosen : 0);
}

bool ChoiceGroup::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QFrame::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    // Shift, Ctrl or Alt with an arrow is left to the button; keypad arrows carry only
    // KeypadModifier and are taken.
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    int step = 0;
    switch (key->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up: step = -1; break;
    case Qt::Key_Right:
    case Qt::Key_Down: step = 1; break;
    default: return false;
    }
    const int at = int(m_options.indexOf(static_cast<QRadioButton *>(watched)));
    if (at < 0 || m_options.isEmpty())
        return false;
    const int count = int(m_options.size());
    // Wraps round: at 0 with step -1 and three options, (0 - 1 + 3) % 3 = 2, the last option.
    QRadioButton *next = m_options[(at + step + count) % count];
    // Chosen before it takes the focus, so that a screen reader announces it as checked.
    next->setChecked(true);   // the reader's choice: readerChose follows
    next->setFocus(Qt::OtherFocusReason);
    // True stops the key here, so the button's own key handling does not act on it as well.
    return true;
}

void ChoiceGroup::changeEvent(QEvent *event)
{
    QFrame::changeEvent(event);
    // Style-sheet-styled buttons do not take their parent's font; hand it on ourselves.
    if (event->type() == QEvent::FontChange)
        for (QRadioButton *b : std::as_const(m_options))
            b->setFont(font());
    if (event->type() == QEvent::FontChange && m_caption)
        m_caption->setFont(font());
}

// A light card with a soft border, in the palette's colours; red and thicker while the answer is
// marked as missing.
void ChoiceGroup::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(palette().color(QPalette::Base));
    // The 2-px red stroke is inset by 1 so that all of it stays inside the widget.
    if (MissingMark::isSet(this)) {
        painter.setPen(QPen(QColor(0xc6, 0x28, 0x28), 2));
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 4, 4);
        return;
    }
    painter.setPen(palette().color(QPalette::Mid));
    // A half-pixel inset centres the 1-px antialiased line on a pixel row, so it draws sharp.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
}

int ChoiceGroup::heightFor(int width) const
{
    // A word-wrapped caption makes the layout height-for-width; without one the size hint is the
    // answer.
    return layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width) : sizeHint().height();
}

void ChoiceGroup::setSpacing(const QMargins &margins, int rowSpacing)
{
    m_margins = margins;
    m_rowSpacing = rowSpacing;
    zoomChanged();
}

void ChoiceGroup::zoomChanged()
{
    // Assumes the layout is the QVBoxLayout made in the constructor.
    auto *column = static_cast<QBoxLayout *>(layout());
    column->setContentsMargins(Zoom::pxDown(m_margins.left()), Zoom::pxDown(m_margins.top()),
                               Zoom::pxDown(m_margins.right()), Zoom::pxDown(m_margins.bottom()));
    column->setSpacing(Zoom::pxDown(m_rowSpacing));
    // The grid is the column's last item whether or not a caption comes before it.
    auto *grid = static_cast<QGridLayout *>(column->itemAt(column->count() - 1)->layout());
    grid->setHorizontalSpacing(Zoom::pxDown(12));
    grid->setVerticalSpacing(Zoom::pxDown(3));
}
