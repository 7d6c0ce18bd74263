#include "ui/widgets/resulthistory.h"

#include "book/texts.h"
#include "ui/zoom.h"
#include "ui/skin/skin.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

QString text(const char *key)
{
    return TextData::text(QStringLiteral(":/data/records.txt"), QString::fromLatin1(key));
}

// Delete removes the chosen row, as the button beside the list does.
class RowList : public QListWidget {
public:
    using QListWidget::QListWidget;
    std::function<void()> onDelete;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier && onDelete) {
            onDelete();
            return;
        }
        QListWidget::keyPressEvent(event);
    }
};

} // namespace

ResultHistory::ResultHistory(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("ResultHistory"));
    setFrameShape(QFrame::StyledPanel);
    m_title = new QLabel(this);
    m_title->setTextFormat(Qt::PlainText);
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    auto *list = new RowList(this);
    list->onDelete = [this] { removeCurrent(); };
    m_list = list;
    m_list->setObjectName(QStringLiteral("ResultHistoryList"));
    m_list->setAccessibleName(text("history.title"));
    m_list->setFocusPolicy(Qt::StrongFocus);
    m_list->setUniformItemSizes(true);
    m_remove = new QPushButton(text("history.remove"), this);
    m_remove->setObjectName(QStringLiteral("RemoveResult"));
    m_removeAll = new QPushButton(text("history.removeall"), this);
    m_removeAll->setObjectName(QStringLiteral("RemoveAllResults"));
    m_title->setBuddy(m_list);

    m_grid = new QGridLayout(this);
    m_grid->addWidget(m_title, 0, 0);
    m_grid->addWidget(m_list, 1, 0, 2, 1);
    m_grid->addWidget(m_remove, 1, 1);
    m_grid->addWidget(m_removeAll, 2, 1);
    m_grid->setColumnStretch(0, 1);
    // At 100 % the parts keep the fonts they take from the page, as every other control does.
    if (Zoom::factor() != 1.0)
        zoomChanged();
    else
        setSpacings();

    connect(m_remove, &QPushButton::clicked, this, &ResultHistory::removeCurrent);
    connect(m_removeAll, &QPushButton::clicked, this, &ResultHistory::removeAllRequested);
    hide();
}

int ResultHistory::pageHeight()
{
    return Zoom::px(92);
}

void ResultHistory::zoomChanged()
{
    // Each part is given its font: once the skin has styled a part it no longer follows its
    // parent's.
    const std::initializer_list<QWidget *> parts{this, m_title, m_list, m_remove, m_removeAll};
    if (m_baseFonts.isEmpty()) {
        // Made on a page laid out at another zoom, they have the zoomed font: its size at 100 %
        // is the nearest that zooms to it.
        for (QWidget *part : parts) {
            part->ensurePolished();
            m_baseFonts << Zoom::unzoomedFont(part->font());
        }
        m_buttonHeight = qRound(m_remove->sizeHint().height() / Zoom::factor());
    }
    int i = 0;
    for (QWidget *part : parts) {
        const QFont &base = m_baseFonts[i++];
        part->setFont(base.pixelSize() > 0 ? Zoom::font(base) : Zoom::scaledFont(base, Zoom::factor()));
    }
    // The skin's least height of a button is not zoomed: the height at 100 % is.
    Skin::followZoom(m_remove);
    Skin::followZoom(m_removeAll);
    m_remove->setFixedHeight(Zoom::px(m_buttonHeight));
    m_removeAll->setFixedHeight(Zoom::px(m_buttonHeight));
    setSpacings();
}

void ResultHistory::setSpacings()
{
    m_grid->setContentsMargins(Zoom::px(8), Zoom::px(4), Zoom::px(8), Zoom::px(6));
    m_grid->setHorizontalSpacing(Zoom::px(8));
    m_grid->setVerticalSpacing(Zoom::px(2));
}

void ResultHistory::setRows(const QVector<Row> &rows)
{
    m_rows = rows;
    m_list->clear();
    for (const Row &row : rows)
        m_list->addItem(row.text);
    if (!rows.isEmpty())
        m_list->setCurrentRow(0);
    m_title->setText(text("history.heading").arg(rows.size()));
    setVisible(!rows.isEmpty());
}

int ResultHistory::rowCount() const
{
    return int(m_rows.size());
}

QString ResultHistory::rowText(int row) const
{
    return m_rows.value(row).text;
}

void ResultHistory::removeCurrent()
{
    const int row = m_list->currentRow();
    if (row >= 0 && row < m_rows.size())
        emit removeRequested(m_rows[row].uid);
}
