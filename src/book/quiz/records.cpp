/*
 * Builds the ten questionnaire records once and turns a record into a fresh model. makeRecords
 * fills each record with its page, data file, control names, key and bands; records() keeps them
 * for the program's lifetime, and recordFor finds one by page. makeTest asks the kind's traits for
 * a factory: a kind with its own model gets that model, any other goes through makeQuestionnaire.
 * makeQuestionnaire adds the questions from the data file and the record's key, then bands built
 * from bandStarts.
 */
#include "book/quiz/records.h"

#include "book/quiz/kinds.h"
#include "book/texts.h"

#include <climits>

namespace Quiz {

namespace {

using H = HeadStyle;
using V = Variant;

// The result box font: the sans face at `pixelSize`, 15 unless a record asks for another size.
FontSpec resultFont(int pixelSize = 15)
{
    return {kFaceSans, pixelSize, false, false, {}};
}

// Questions 1..9 of the aptitude test are RadioGroup121..129, 10..23 RadioGroup131..144: no
// group bears 130.
QString aptitudeGroup(int number)
{
    // Example: question 9 gives RadioGroup129, question 10 gives RadioGroup131 and question 23
    // gives RadioGroup144.
    return QStringLiteral("RadioGroup%1").arg(number <= 9 ? 120 + number : 121 + number);
}

QVector<QuizRecord> makeRecords()
{
    QVector<QuizRecord> r;
    {
        QuizRecord q;
        q.page = 1, q.data = ":/data/eq.txt", q.questionCount = 33, q.groupPrefix = "rdgp1_";
        // Questions 1..29 in three columns, the frequency scale 30..33 in five.
        for (int k = 1; k <= 33; ++k) {
            q.columns << (k <= 29 ? 3 : 5);
            // Questions 1..9 score 6/3/0 and 10..25 score 5/2/0; 26..29 have two options worth
            // 5/0, and the scale items 30..33 score 1 to 5.
            q.points << (k <= 9 ? QVector<int>{6, 3, 0} : k <= 25 ? QVector<int>{5, 2, 0}
                                                        : k <= 29 ? QVector<int>{5, 0} : QVector<int>{1, 2, 3, 4, 5});
        }
        // Four bands, shown as verdict1..verdict4: below 90, 90–129, 130–149, and 150 up.
        q.bandStarts = {90, 130, 150};
        q.head = {{"intro"}};
        q.button = "Button1_1", q.scoreField = "ed_df2", q.resultBox = "Memo1_1", q.resultBoxHeight = 96;
        q.resultFont = resultFont(17);
        r << q;
    }
    {
        QuizRecord q;
        q.page = 2, q.data = ":/data/phil.txt", q.questionCount = 10, q.groupPrefix = "rdgp2_";
        // One value per question here, so question k takes entry k-1.
        q.columns = {3, 2, 1, 2, 2, 1, 1, 2, 2, 2};
        q.points = {{2, 4, 6},       {6, 4, 7, 2, 1}, {4, 2, 5, 7, 6},       {4, 6, 2, 1},    {6, 4, 3, 2},
                    {6, 4, 2},       {6, 2, 4},       {6, 7, 5, 4, 3, 2, 1}, {7, 6, 4, 2, 1}, {4, 2, 3, 5, 6, 1}};
        q.bandStarts = {21, 31, 41, 51, 61};
        q.head = {{"intro"}};
        q.button = "Button1", q.scoreField = "ed_df1", q.resultBox = "Memo2_1", q.resultBoxHeight = 64;
        q.resultFont = resultFont();
        r << q;
    }
    {
        QuizRecord q;
        q.page = 3, q.data = ":/data/character.txt", q.questionCount = 15, q.groupPrefix = "rdgp3_";
        // A single value serves all fifteen questions.
        q.columns = {2};
        q.points = {{2, 3, 5, 10, 15},    {2, 3, 5, 10, 15, 20}, {2, 3, 5, 10, 15}, {2, 3, 5, 10, 15, 20},
                    {5, 10, 15},          {2, 5, 10, 15},        {2, 3, 5, 10, 15}, {2, 2, 3, 5, 10},
                    {2, 3, 5, 10, 15},    {2, 3, 5, 8, 10, 15},  {2, 3, 5, 8, 10, 15}, {2, 3, 5, 10, 15},
                    {2, 3, 5, 10, 15},    {2, 3, 5, 10, 15},     {2, 3, 5, 8, 10, 15}};
        q.bandStarts = {40, 70, 100, 140, 180};
        q.head = {{"heading.explain", H::Heading}, {"intro"}, {"heading.start", H::Heading}};
        q.button = "Button3_1", q.scoreField = "ed_df3", q.resultBox = "Memo3_1", q.resultBoxHeight = 112;
        q.resultFont = resultFont();
        r << q;
    }
    {
        QuizRecord q;
        q.page = 4, q.data = ":/data/interpersonal.txt", q.variant = V::FixedLine, q.questionCount = 15;
        q.groupPrefix = "rdgp4_";
        // No bandStarts, so makeQuestionnaire adds no bands for this page.
        q.columns = {1};
        // Questions 1-5, 6-10 and 11-15 each rotate the three values.
        for (int k = 1; k <= 15; ++k)
            q.points << (k <= 5 ? QVector<int>{1, 3, 5} : k <= 10 ? QVector<int>{3, 5, 1} : QVector<int>{5, 1, 3});
        q.head = {{"intro"}};
        q.button = "Button4_1", q.scoreField = "ed_df4", q.scoreFieldReadOnly = true, q.resultBox = "Memo1";
        q.resultBoxHeight = 40, q.resultFont = resultFont();
        r << q;
    }
    {
        QuizRecord q;
        q.page = 5, q.data = ":/data/stressquiz.txt", q.variant = V::CountLine, q.questionCount = 10;
        q.groupPrefix = "rdg5_", q.prompt = PromptStyle::LabelAbove, q.sharedOptions = true;
        q.columns = {2};
        q.points = {{0, 1}};      // every statement is false: a "no" counts
        q.head = {{"intro"}};
        // No scoreField, so the model's ScoreField stays empty.
        q.button = "Button5_1", q.resultBox = "Memo15", q.resultBoxHeight = 60, q.resultFont = resultFont();
        r << q;
    }
    {
        QuizRecord q;
        q.page = 6, q.data = ":/data/stresstest.txt", q.questionCount = 20, q.groupPrefix = "rdgp6_";
        q.prompt = PromptStyle::LabelAbove, q.sharedOptions = true;
        q.columns = {2};
        q.points = {{1, 0}};
        // Three bands: below 6, 6–14, and 15 up.
        q.bandStarts = {6, 15};
        q.head = {{"intro"}};
        q.button = "Button2", q.scoreField = "ed_df5", q.resultBox = "Memo6_1", q.resultBoxHeight = 60;
        q.resultFont = resultFont();
        r << q;
    }
    {
        QuizRecord q;
        q.page = 7, q.data = ":/data/pstri.txt", q.questionCount = 50, q.groupPrefix = "RadioGroup";
        // Offset 10 names questions 1..50 RadioGroup11..RadioGroup60; page 9 starts at
        // RadioGroup61 and page 10 at RadioGroup121, so no two pages share a group name.
        q.groupOffset = 10, q.sharedOptions = true;
        q.columns = {4};
        q.points = {{4, 3, 2, 1}};
        q.bandStarts = {60, 71, 82, 93};
        // Copied into FinishFillsQuestionList by makeQuestionnaire.
        q.finishWalksQuestionList = true;
        q.compactQuestions = true;
        q.head = {{"intro", H::IntroBold}};
        q.button = "Button7_1", q.scoreField = "ed_df6", q.resultBox = "Memo7_1", q.resultBoxHeight = 96;
        q.resultFont = resultFont();
        r << q;
    }
    {
        QuizRecord q;
        // No questionCount, points or fields: this kind's model comes from its ownModel factory.
        q.page = 8, q.data = ":/data/drivers.txt", q.variant = V::DrivingForce;
        q.head = {{"intro", H::IntroBold}};
        q.button = "Button3";
        r << q;
    }
    {
        QuizRecord q;
        q.page = 9, q.data = ":/data/orientation.txt", q.variant = V::LetterCounts, q.questionCount = 60;
        q.groupPrefix = "RadioGroup", q.groupOffset = 60, q.prompt = PromptStyle::Beside, q.sharedOptions = true;
        q.columns = {2};
        // Zero points for both options; the letter chart counts first-option answers, not points.
        q.points = {{0, 0}};
        q.head = {{"intro"}};
        // Neither score field nor result box, so HasResultBox becomes false.
        q.button = "Button9_1";
        r << q;
    }
    {
        QuizRecord q;
        q.page = 10, q.data = ":/data/aptitude.txt", q.variant = V::Tally, q.questionCount = 23;
        // groupName replaces the prefix and offset naming for this page.
        q.groupName = &aptitudeGroup;
        for (int k = 1; k <= 23; ++k)
            q.columns << (k == 11 ? 1 : 2);
        q.points = {{0, 0}};
        q.head = {{"heading.part1", H::Heading}, {"intro"}, {"note"}};
        q.button = "Button4";
        r << q;
    }
    return r;
}

} // namespace

QString QuizRecord::groupNameOf(int number) const
{
    // Example: prefix rdgp1_ with offset 0 names question 5 rdgp1_5.
    return groupName ? groupName(number) : QString::fromLatin1(groupPrefix) + QString::number(number + groupOffset);
}

QString QuizRecord::text(const QString &key) const
{
    return TextData::text(QString::fromLatin1(data), key);
}

QString QuizRecord::optionalText(const QString &key) const
{
    return TextData::optional(QString::fromLatin1(data), key);
}

const QVector<QuizRecord> &records()
{
    // Built on the first call and kept for the program's lifetime, so the pointers recordFor
    // returns stay valid.
    static const QVector<QuizRecord> all = makeRecords();
    return all;
}

const QuizRecord *recordFor(PageId page)
{
    // A linear search over the ten records.
    for (const QuizRecord &r : records())
        if (r.page == page)
            return &r;
    return nullptr;
}

QString commonText(const QString &key)
{
    return TextData::text(QStringLiteral(":/data/common.txt"), key);
}

std::unique_ptr<TQuestionnaire> makeQuestionnaire(const QuizRecord &record)
{
    const KindTraits &kind = kindOf(record);
    // A kind that makes its own model has no choice model to build here.
    if (!kind.choiceModel)
        return nullptr;
    std::unique_ptr<TQuestionnaire> model = kind.choiceModel(record);
    // The shared options entry is read once and then split for every question.
    const QString shared = record.sharedOptions ? record.text(QStringLiteral("options")) : QString();
    for (int k = 1; k <= record.questionCount; ++k) {
        TChoiceQuestion q;
        q.Number = k;
        q.prompt = record.optionalText(QStringLiteral("q%1").arg(k));   // word pairs have none
        q.options = TextData::lines(record.sharedOptions ? shared
                                                         : record.text(QStringLiteral("q%1.opts").arg(k)));
        // A single entry in columns or points serves every question; otherwise question k takes
        // entry k-1. A missing columns entry falls back to 1 and a missing points row to an empty
        // one.
        q.columns = record.columns.value(record.columns.size() == 1 ? 0 : k - 1, 1);
        q.Points = record.points.value(record.points.size() == 1 ? 0 : k - 1);
        model->Questions.append(q);
    }
    // Same band rule as the scale chart, but the outer bands are open to INT_MIN and INT_MAX; band
    // i reads verdict<i+1>, which the data file must have.
    for (int i = 0; i <= record.bandStarts.size() && !record.bandStarts.isEmpty(); ++i) {
        const int low = i == 0 ? INT_MIN : record.bandStarts[i - 1];
        const int high = i == record.bandStarts.size() ? INT_MAX : record.bandStarts[i] - 1;
        model->Bands.append({low, high, record.text(QStringLiteral("verdict%1").arg(i + 1))});
    }
    model->ScoreField = QString::fromLatin1(record.scoreField);
    // An empty resultBox name means the page has no result box.
    model->HasResultBox = *record.resultBox != '\0';
    model->FinishFillsQuestionList = record.finishWalksQuestionList;
    return model;
}

std::unique_ptr<IPageTest> makeTest(const QuizRecord &record)
{
    const KindTraits &kind = kindOf(record);
    // ownModel, when a kind has one, comes first.
    return kind.ownModel ? kind.ownModel(record) : makeQuestionnaire(record);
}

} // namespace Quiz
