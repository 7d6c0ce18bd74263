// The career aptitude test on TabSheet10: fifteen questions, eight word pairs, the six totals
// beside their legend, and the reference texts.
#include "ui/quizpages/questionnaires.h"

#include "book/quiz/variants.h"
#include "ui/questionnairepage.h"

#include <QPlainTextEdit>

using namespace PageGeometry;

void Questionnaires::layOutAptitude(QuestionnairePage &p, const Quiz::QuizRecord &r, LayoutSteps &steps)
{
    const auto groupName = [&r](int number) { return r.groupNameOf(number); };
    p.addQuestions(steps, 1, 15, r.prompt, groupName);
    steps.push_back([&p, &r] {
        p.textBox(QStringLiteral("Memo14"), r.text(QStringLiteral("memo14")), QuestionnaireFonts::heading());
    });
    p.addQuestionPairs(steps, {{16, 17}, {18, 19}, {20, 21}, {22, 23}}, groupName);
    steps.push_back([&p] { p.gap(8); });

    // The six totals beside their legend, the button, the chart and the reference texts.
    steps.push_back([&p, &r] { p.text(r.text(QStringLiteral("heading.points")), QuestionnaireFonts::heading()); });
    steps.push_back([&p, &r] {
        p.textBox(QStringLiteral("Memo16"), r.text(QStringLiteral("memo16")), QuestionnaireFonts::heading(), 0,
                  kColumnLeft, 70);
    });
    steps.push_back([&p] {
        p.fieldsOnLines(p.made<QPlainTextEdit>(QStringLiteral("Memo16")), {0, 2, 4, 6, 8, 10},
                        Quiz::TallyTest::totalFields(), kColumnLeft + 70, 80, false);
    });
    steps.push_back([&p, &r] { p.finishButton(QString::fromLatin1(r.button), r.text(QStringLiteral("button"))); });
    steps.push_back([&p, &r] { p.resultChart(r); });

    // The reference texts, each under its heading where it has one.
    for (const char *memo : {"Memo18", "Memo19", "Memo20", "Memo21"}) {
        const QString key = QString::fromLatin1(memo).toLower();
        steps.push_back([&p, &r, key] {
            const QString heading = r.optionalText(QStringLiteral("heading.") + key);
            if (!heading.isEmpty())
                p.text(heading, QuestionnaireFonts::heading());
        });
        steps.push_back([&p, &r, key, memo] { p.textBox(QString::fromLatin1(memo), r.text(key), QuestionnaireFonts::intro()); });
    }
}
