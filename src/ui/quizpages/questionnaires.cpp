/*
 * Builds a page's questionnaire from its record as a list of layout steps. The head texts come
 * first, one step each, then the steps of the record's kind, which are picked from a table indexed
 * by the record's variant. layOut then runs the steps, building the first view now and leaving the
 * rest to the deferred build. The table must list the kinds in Variant order, and a compile-time
 * check holds it to that.
 */
#include "ui/quizpages/questionnaires.h"

#include "book/quiz/kinds.h"

#include "book/quiz/records.h"
#include "book/quiz/variants.h"
#include "ui/questionnairepage.h"

#include <iterator>

using Quiz::QuizRecord;
using Quiz::Variant;

namespace {

// Intro, and any value the switch does not list, falls through to the intro font after the switch.
FontSpec headFont(Quiz::HeadStyle style)
{
    switch (style) {
    case Quiz::HeadStyle::IntroBold:
        return QuestionnaireFonts::introBold();
    case Quiz::HeadStyle::Heading:
        return QuestionnaireFonts::heading();
    case Quiz::HeadStyle::Intro:
        break;
    }
    return QuestionnaireFonts::intro();
}

// Uses the record's own text for `key`, or the common text when the record has none or has an
// empty one.
QString orCommon(const QuizRecord &record, const char *key)
{
    const QString own = record.optionalText(QString::fromLatin1(key));
    return own.isEmpty() ? Quiz::commonText(QString::fromLatin1(key)) : own;
}

void layOutQuestions(QuestionnairePage &p, const QuizRecord &r, LayoutSteps &steps)
{
    // Set now, before any step runs, so every question card of the page is laid out compact.
    if (r.compactQuestions)
        p.compactQuestions();
    p.addQuestions(steps, 1, r.questionCount, r.prompt, [&r](int number) { return r.groupNameOf(number); });
}

// Questions, then the score, its verdict and the chart.
void layOutScored(QuestionnairePage &p, const QuizRecord &r, LayoutSteps &steps)
{
    layOutQuestions(p, r, steps);
    p.addScoreBlock(steps, QString::fromLatin1(r.button), orCommon(r, "score.label"), QString::fromLatin1(r.scoreField),
                    r.scoreFieldReadOnly, QString::fromLatin1(r.resultBox), r.resultBoxHeight, r.resultFont);
    steps.push_back([&p, &r] { p.resultChart(r); });
}

// Questions, then the line that counts the answers, the verdict and the chart.
void layOutCounted(QuestionnairePage &p, const QuizRecord &r, LayoutSteps &steps)
{
    layOutQuestions(p, r, steps);
    steps.push_back([&p] { p.gap(6); });
    steps.push_back([&p, &r] { p.finishButton(QString::fromLatin1(r.button), Quiz::commonText(QStringLiteral("finish"))); });
    steps.push_back([&p, &r] {
        p.countLine(r.text(QStringLiteral("count.label")), QStringLiteral("Label5_1"),
                    QString::fromLatin1(Quiz::CountLineTest::kCountField));
    });
    steps.push_back([&p, &r] { p.resultBox(QString::fromLatin1(r.resultBox), r.resultBoxHeight, r.resultFont); });
    steps.push_back([&p, &r] { p.resultChart(r); });
}

// How each kind lays out what follows the head texts, in the order of Quiz::Variant.
struct KindLayout {
    Variant variant;
    void (*layOut)(QuestionnairePage &page, const QuizRecord &record, LayoutSteps &steps);
};
// build indexes this table by the variant cast to size_t, so entry i must belong to variant i; for
// example, CountLine in the third place selects layOutCounted.
constexpr KindLayout kLayouts[] = {
    {Variant::Banded, &layOutScored},
    {Variant::FixedLine, &layOutScored},
    {Variant::CountLine, &layOutCounted},
    {Variant::LetterCounts, &Questionnaires::layOutOrientation},
    {Variant::Tally, &Questionnaires::layOutAptitude},
    {Variant::DrivingForce, &Questionnaires::layOutDrivingForce},
};

static_assert(Quiz::oneRowPerKindInOrder(kLayouts), "one layout per kind, in the order of Variant");

} // namespace

QuestionnairePage *Questionnaires::build(PageId page, QWidget *widget, DeferredBuild &rest, int fold)
{
    const QuizRecord *record = Quiz::recordFor(page);
    // A page without a record gets no questionnaire.
    if (!record)
        return nullptr;
    auto *p = new QuestionnairePage(widget, Quiz::makeTest(*record), PageGeometry::questionnaireTop(page));
    LayoutSteps steps;
    for (const Quiz::HeadText &head : record->head)
        steps.push_back([p, record, head] { p->text(record->text(QString::fromLatin1(head.key)), headFont(head.style)); });
    kLayouts[static_cast<size_t>(record->variant)].layOut(*p, *record, steps);
    p->layOut(std::move(steps), fold, rest);
    return p;
}
