/*
 * Keeps two labels in the window's status bar: on the left the current page's heading and its
 * reading position out of kPageCount, and on the right how many of a questionnaire's items are
 * answered out of its total. showPage sets the place text and connects the progress label to the
 * shown questionnaire's progressChanged signal, so answers given later refresh the count without
 * another showPage call.
 */
#include "ui/readingstatus.h"

#include "book/quiz/kinds.h"
#include "book/search.h"
#include "book/texts.h"
#include "ui/questionnairepage.h"

#include <QLabel>
#include <QStatusBar>

namespace {

QString pageText(const char *key)
{
    // Looks the key up in the page texts resource; each status wording comes from there.
    return TextData::text(QStringLiteral(":/data/pages.txt"), QString::fromLatin1(key));
}

} // namespace

ReadingStatus::ReadingStatus(QStatusBar *bar)
    : QObject(bar), m_place(new QLabel(bar)), m_progress(new QLabel(bar))
{
    m_place->setObjectName(QStringLiteral("StatusPlace"));
    m_progress->setObjectName(QStringLiteral("StatusProgress"));
    for (QLabel *label : {m_place, m_progress}) {
        label->setTextFormat(Qt::PlainText);
        label->setContentsMargins(10, 0, 10, 0);
    }
    bar->setSizeGripEnabled(false);
    bar->addWidget(m_place, 1);
    bar->addPermanentWidget(m_progress);
}

void ReadingStatus::showPage(PageId page, QuestionnairePage *questionnaire)
{
    const TPageEntry &entry = TPageTable::entry(page);
    // Pages without a heading (the cover, the advert pages) are told by the title find gives them.
    const QString heading = BookIndex::pageTitle(page).simplified();
    const QString place = pageText("status.place").arg(entry.readingPosition).arg(kPageCount);
    m_place->setText(heading + QStringLiteral("　　") + place);

    // A connection is remade only when the questionnaire changes; the old one is dropped first, so
    // a page left behind no longer writes into the count.
    if (questionnaire != m_questionnaire) {
        disconnect(m_watch);
        m_questionnaire = questionnaire;
        if (questionnaire)
            m_watch = connect(questionnaire, &QuestionnairePage::progressChanged, this, &ReadingStatus::showProgress);
    }
    m_page = page;
    // Called even when the questionnaire is unchanged, because m_page has moved on and the count
    // must be read again.
    showProgress();
}

void ReadingStatus::showProgress()
{
    // Emptied rather than hidden: hiding a status-bar widget makes the bar lay itself out anew.
    if (!m_questionnaire) {
        m_progress->clear();
        return;
    }
    const Quiz::QuizRecord *record = Quiz::recordFor(m_page);
    const IPageTest &test = m_questionnaire->test();
    // The wording is the quiz kind's progressText key, or the common "progress" key when the page
    // has no quiz record; with 3 of 10 answered, arg(3) and then arg(10) fill it.
    m_progress->setText(Quiz::commonText(QString::fromLatin1(record ? Quiz::kindOf(*record).progressText : "progress"))
                            .arg(test.answeredCount())
                            .arg(test.itemCount()));
}
