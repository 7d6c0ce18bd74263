/*
 * Caps the box's text at kMaxLength by catching each way text gets in: paste and drop through
 * insertFromMimeData, typed keys through keyPressEvent and input-method commits through
 * inputMethodEvent. Each path asks room() how much fits at the cursor, counting back the selection
 * that the insertion replaces, keeps only that much without splitting a surrogate pair, and shows
 * cutNote as a tooltip under the cursor. Text that fits goes to QPlainTextEdit unchanged.
 */
#include "ui/widgets/editabletextbox.h"

#include "book/texts.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QPaintEvent>
#include <QTextBlock>
#include <QToolTip>

EditableTextBox::EditableTextBox(QWidget *parent) : PageTextBox(parent) {}

void EditableTextBox::paintEvent(QPaintEvent *event)
{
    {
        // Scoped so this painter ends before QPlainTextEdit opens its own on the viewport.
        QPainter ground(viewport());
        ground.fillRect(event->rect(), palette().color(QPalette::Base));
    }
    QPlainTextEdit::paintEvent(event);
    // Drawn after the text so the border lies on top.
    QPainter border(viewport());
    border.setPen(palette().color(QPalette::Dark));
    border.drawRect(viewport()->rect().adjusted(0, 0, -1, -1));
}

int EditableTextBox::length() const
{
    // An empty box has a character count of 1, so its length is 0.
    return document()->characterCount() - 1;   // without the end of the last paragraph
}

QString EditableTextBox::cutNote()
{
    return TextData::text(QStringLiteral(":/data/fields.txt"), QStringLiteral("cut")).arg(kMaxLength);
}

int EditableTextBox::room() const
{
    const QTextCursor cursor = textCursor();
    // The selection is replaced, so its length adds back: 19990 held with 5 selected leaves room
    // for 15.
    return kMaxLength - length() + (cursor.selectionEnd() - cursor.selectionStart());
}

QString EditableTextBox::fitted(const QString &text)
{
    // Text already over the limit gives a negative room, taken as 0.
    const int room = qMax(0, this->room());
    if (text.size() <= room)
        return text;
    qsizetype keep = room;
    // With room 3 and "ab" followed by a two-unit emoji, unit 2 is the high surrogate, so only
    // "ab" is kept.
    if (keep > 0 && text[keep - 1].isHighSurrogate())
        --keep;
    QToolTip::showText(viewport()->mapToGlobal(cursorRect().bottomLeft()), cutNote(), this);
    return text.left(keep);
}

void EditableTextBox::insertFromMimeData(const QMimeData *source)
{
    if (!source || !source->hasText() || source->text().size() <= room()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    // Only the cut text is passed on; the source's other formats are not.
    QMimeData cut;
    cut.setText(fitted(source->text()));
    QPlainTextEdit::insertFromMimeData(&cut);
}

void EditableTextBox::keyPressEvent(QKeyEvent *event)
{
    // The keys that insert text in a plain text box: Return and Enter (a line break), and printable
    // text or a tab without Ctrl.
    const QString text = event->text();
    const bool lineBreak = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool inserts = !isReadOnly()
                         && (lineBreak
                             || (!text.isEmpty() && (text.at(0).isPrint() || text.at(0) == QLatin1Char('\t'))
                                 && !(event->modifiers() & Qt::ControlModifier)));
    if (inserts) {
        // A line break counts as one character.
        const QString wanted = lineBreak ? QStringLiteral("\n") : text;
        // With no room at all the key is swallowed, nothing is inserted and the note still shows.
        if (wanted.size() > room()) {
            event->accept();
            const QString kept = fitted(wanted);
            if (!kept.isEmpty())
                insertPlainText(kept);
            return;
        }
    }
    // Keys that fit, and keys that insert nothing such as arrows and shortcuts, take the normal
    // path.
    QPlainTextEdit::keyPressEvent(event);
}

void EditableTextBox::inputMethodEvent(QInputMethodEvent *event)
{
    const QString commit = event->commitString();
    // The commit replaces the selection or the given range; count that back into the room.
    const int replaced = event->replacementLength() > 0 ? event->replacementLength() : 0;
    if (commit.size() <= room() + replaced) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    // Keeps the preedit and its attributes; only the commit is cut.
    QInputMethodEvent cut(event->preeditString(), event->attributes());
    // Room 2 with 3 replaced and an 8-character commit keeps 5.
    const int keep = qMax(0, room() + replaced);
    QString kept = commit.left(keep);
    if (!kept.isEmpty() && kept.back().isHighSurrogate())
        kept.chop(1);
    cut.setCommitString(kept, event->replacementStart(), event->replacementLength());
    QToolTip::showText(viewport()->mapToGlobal(cursorRect().bottomLeft()), cutNote(), this);
    QPlainTextEdit::inputMethodEvent(&cut);
}
