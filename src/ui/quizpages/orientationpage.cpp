// The career orientation test on TabSheet9: sixty statements beside their options, the six
// letter counts beside the legend, and the reference text down to the related links.
#include "ui/quizpages/questionnaires.h"

#include "book/quiz/variants.h"
#include "ui/questionnairepage.h"
#include "ui/zoom.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include "ui/widgets/resultchart.h"

using namespace PageGeometry;

void Questionnaires::layOutOrientation(QuestionnairePage &p, const Quiz::QuizRecord &r, LayoutSteps &steps)
{
    p.addQuestions(steps, 1, r.questionCount, r.prompt, [&r](int number) { return r.groupNameOf(number); });

    // The finish button, the letter counts beside their legend, the chart and the reference text.
    steps.push_back([&p] { p.gap(6); });
    steps.push_back([&p, &r] { p.finishButton(QString::fromLatin1(r.button)); });
    steps.push_back([&p, &r] {
        p.textBox(QStringLiteral("Memo10"), r.text(QStringLiteral("legend")), QuestionnaireFonts::heading(), 0,
                  kColumnLeft, 170);
    });
    steps.push_back([&p] {
        QStringList fields;
        for (const char *l = Quiz::LetterCountTest::kLetters; *l; ++l)
            fields << Quiz::LetterCountTest::field(*l);
        p.fieldsOnLines(p.made<QPlainTextEdit>(QStringLiteral("Memo10")), {2, 4, 6, 8, 10, 12}, fields,
                        kColumnLeft + 170, 80, false);
    });
    steps.push_back([&p, &r] { p.text(r.text(QStringLiteral("heading.code")), QuestionnaireFonts::heading()); });
    steps.push_back([&p, &r] { p.resultChart(r); });
    steps.push_back([&p] { p.gap(6); });
    steps.push_back([&p, &r] {
        p.text(r.text(QStringLiteral("heading.reference")), QuestionnaireFonts::heading(), Qt::AlignHCenter);
    });
    steps.push_back([&p, &r] {
        QPlainTextEdit *memo11 = p.textBox(QStringLiteral("Memo11"), r.text(QStringLiteral("reference")),
                                           QuestionnaireFonts::intro(),
                                           qMax(240, questionnaireBottom(r.page) - Zoom::unzoomed(p.y()) - 10));
        // A letter of the chart opens its type's section of the reference text.
        if (p.relayingOut())
            return;
        QObject::connect(p.chart(), &ResultChart::letterClicked, memo11, [memo11](const QString &letter) {
            QTextCursor found = memo11->document()->find(QStringLiteral("（%1）").arg(letter));
            if (found.isNull())
                return;
            memo11->moveCursor(QTextCursor::End);
            memo11->setTextCursor(found);
            memo11->ensureCursorVisible();
        });
    });
}
