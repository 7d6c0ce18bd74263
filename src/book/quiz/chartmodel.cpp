/*
 * Turns a finished questionnaire model into a ChartModel of plain numbers and labels, and turns
 * that chart into words for screen readers. chartFor takes the record's kind row, whose makeChart
 * casts the test and calls one Charts function, then adds the name and guide every chart shares.
 * Scale and mark charts sum or copy the points of the chosen answers. The bar and column charts
 * rank their values through topLine to build the summary line. The balance chart takes its totals
 * from the shared tally sheet.
 */
#include "book/quiz/chartmodel.h"

#include "book/quiz/drivingforce.h"
#include "book/quiz/kinds.h"
#include "book/quiz/tallysheet.h"
#include "book/quiz/variants.h"
#include "book/texts.h"

#include <algorithm>
#include <numeric>

namespace Quiz {

namespace {

// The reference order of the interest letters and where each stands among the questions.
const QString kOrientationOrder = QStringLiteral("RIASEC");

// The labels of the highest values, ties with the last place kept ({"S","A","E","C"} when E and
// C share the third place), ties in the order of `order`.
QStringList topLetters(const QVector<int> &values, const QStringList &order, int places = 3)
{
    // Indices 0..n-1 sorted by value, highest first; stable_sort keeps equal values in index
    // order, which is what puts ties in the order of `order`.
    QVector<int> ranked(values.size());
    std::iota(ranked.begin(), ranked.end(), 0);
    std::stable_sort(ranked.begin(), ranked.end(), [&](int a, int b) { return values[a] > values[b]; });
    QStringList top;
    for (int i = 0; i < ranked.size(); ++i) {
        // Past the first `places`, only entries equal to the value at the last place stay; the
        // ranking is descending, so the first lower value ends the list. Example: values 9, 8, 6,
        // 6, 2 with places 3 keep four entries.
        if (i >= places && values[ranked[i]] != values[ranked[places - 1]])
            break;
        // order.value gives an empty label for an index past the end of `order`.
        top << order.value(ranked[i]);
    }
    return top;
}

// The highest `places` of `labels` by `values`; where the last places are shared, the ones that
// share them follow in brackets, named as tied.
QString topLine(const QVector<int> &values, const QStringList &labels, const QString &separator, int places = 3)
{
    const QStringList top = topLetters(values, labels, places);
    // With no tie beyond the last place, the labels are simply joined.
    if (top.size() <= places)
        return top.join(separator);
    // cut is the value at the last place; labels above it are certain, labels equal to it are
    // tied. Example: shares 900, 800, 700, 700 keep all four; 900 and 800 are joined, and the two
    // at 700 go into the chart.tie text, joined with 、 whatever `separator` is.
    const int cut = values[labels.indexOf(top[places - 1])];
    QStringList sure, tied;
    for (const QString &label : top)
        (values[labels.indexOf(label)] > cut ? sure : tied) << label;
    return sure.join(separator) + commonText(QStringLiteral("chart.tie")).arg(tied.join(QStringLiteral("、")));
}

} // namespace

ChartModel Charts::scale(const QuizRecord &record, const TQuestionnaire &model)
{
    ChartModel chart;
    for (const TChoiceQuestion &q : model.Questions) {
        // low and high are the least and the most a reader could score, summed per question over
        // its options.
        chart.low += *std::min_element(q.Points.begin(), q.Points.end());
        chart.high += *std::max_element(q.Points.begin(), q.Points.end());
        // Points.value gives 0 for an unanswered question (AnswerIndex -1), so it adds nothing.
        chart.score += q.Points.value(q.AnswerIndex);
    }
    const QStringList names = TextData::lines(record.optionalText(QStringLiteral("bands")));
    // n band starts give n+1 bands, and none when empty. Example: starts 90, 130, 150 over a range
    // 40..180 give 40–89, 90–129, 130–149 and 150–180; unlike the model's bands, the outer ones
    // end at the possible scores, not at INT_MIN or INT_MAX.
    for (int i = 0; i <= record.bandStarts.size() && !record.bandStarts.isEmpty(); ++i) {
        const int low = i == 0 ? chart.low : record.bandStarts[i - 1];
        const int high = i == record.bandStarts.size() ? chart.high : record.bandStarts[i] - 1;
        // A band without its line in the optional bands entry gets an empty name.
        chart.bands.append({low, high, names.value(i)});
    }
    return chart;
}

ChartModel Charts::marks(const QuizRecord &, const TQuestionnaire &model)
{
    ChartModel chart;
    chart.kind = ChartModel::Kind::Marks;
    for (const TChoiceQuestion &q : model.Questions)
        chart.items.append({QString::number(q.Number), q.Points.value(q.AnswerIndex), 1, {}, 0});
    return chart;
}

ChartModel Charts::drivers(const QuizRecord &record, const DrivingForceTest &test)
{
    ChartModel chart;
    chart.kind = ChartModel::Kind::Bars;
    const QStringList names = TextData::lines(record.text(QStringLiteral("legend")));
    QVector<int> totals(9), maxima(9);
    for (int i = 0; i < DrivingForceTest::kBoxes; ++i) {
        // Each box belongs to one driver by its letter; 'A' is index 0.
        const int d = test.box(i).driver - 'A';
        // A negative box value counts as 0, while every box still adds 3 to its driver's maximum.
        totals[d] += qMax(0, test.value(i));
        maxima[d] += 3;
    }
    QStringList labels;
    QVector<int> shares;
    for (int d = 0; d < 9; ++d) {
        // The label is the driver's letter, a space and its legend line; topLine finds each value
        // again by this same string.
        const QString label = QChar(DrivingForceTest::kDrivers[d]) + QLatin1Char(' ') + names.value(d);
        chart.items.append({label, totals[d], maxima[d], {}, 0});
        labels << label;
        // Shares compared in whole per mille, so that equal fractions tie exactly.
        shares << totals[d] * 1000 / maxima[d];
    }
    // The summary ranks shares rather than raw totals, so a driver's number of boxes does not
    // weigh in the ranking.
    chart.summary = record.text(QStringLiteral("chart.top"))
                        .arg(topLine(shares, labels, QStringLiteral("、")));
    return chart;
}

ChartModel Charts::letters(const QuizRecord &record, const TQuestionnaire &model)
{
    ChartModel chart;
    chart.kind = ChartModel::Kind::Columns;
    QVector<int> counts(6);
    QStringList letters;
    for (int i = 0; i < 6; ++i) {
        const char letter = kOrientationOrder.at(i).toLatin1();
        // column is the letter's place in LetterCountTest::kLetters; that letter's questions are
        // column+1, column+7, column+13 and so on.
        const int column = static_cast<int>(std::strchr(LetterCountTest::kLetters, letter) - LetterCountTest::kLetters);
        for (int n = column + 1; n <= model.Questions.size(); n += 6)
            counts[i] += model.question(n).AnswerIndex == 0 ? 1 : 0;
        chart.items.append({QString(QChar(letter)), counts[i], 10, {}, 0});
        letters << QString(QChar(letter));
    }
    // With an empty separator the top letters read as one code, such as "SAE"; a tie at the third
    // place adds the tied letters through the chart.tie text.
    chart.summary = record.text(QStringLiteral("chart.code")).arg(topLine(counts, letters, QString()));
    return chart;
}

ChartModel Charts::balances(const QuizRecord &record, const TQuestionnaire &)
{
    ChartModel chart;
    chart.kind = ChartModel::Kind::Balances;
    // memo16 holds six label lines, two per pair: the left label, then the right.
    const QStringList rows = TextData::lines(record.text(QStringLiteral("memo16")));
    for (int pair = 0; pair < 3; ++pair) {
        // Each name drops every QChar(0xFF1A) from its line.
        const auto name = [&](int row) { return rows.value(row).remove(QChar(0xFF1A)); };
        // Pair p takes tallySheet() totals 2p (left) and 2p+1 (right).
        chart.items.append({name(2 * pair), tallySheet().total(2 * pair), 0, name(2 * pair + 1),
                            tallySheet().total(2 * pair + 1)});
    }
    // Perceiving (N) or intuiting (S), then thinking (T) or feeling (F).
    const ChartItem &seeing = chart.items[1], &judging = chart.items[2];
    // Only the second and third pairs decide the style; a tie in either one gives the style.even
    // text.
    if (seeing.value == seeing.other || judging.value == judging.other) {
        chart.summary = record.text(QStringLiteral("chart.style")).arg(record.text(QStringLiteral("style.even")));
    } else {
        // Example: 7 against 4 in the second pair and 3 against 5 in the third give the key
        // style.NF.
        const QString key = QStringLiteral("style.") + QLatin1Char(seeing.value > seeing.other ? 'N' : 'S')
                            + QLatin1Char(judging.value > judging.other ? 'T' : 'F');
        chart.summary = record.text(QStringLiteral("chart.style")).arg(record.text(key));
    }
    return chart;
}

ChartModel::Kind chartKind(const QuizRecord &record)
{
    return kindOf(record).chart;
}

ChartModel chartFor(const QuizRecord &record, const IPageTest &test)
{
    // A test of the wrong type for the record's kind yields chartOf's default ChartModel, which
    // still gets the name and guide.
    ChartModel chart = kindOf(record).makeChart(record, test);
    chart.name = record.text(QStringLiteral("name"));
    chart.guide = record.optionalText(QStringLiteral("chart.guide"));
    return chart;
}

QString ChartModel::description() const
{
    const QString separator = commonText(QStringLiteral("chart.separator"));
    QStringList parts;
    switch (kind) {
    case Kind::Scale:
        // A scale reads as the score over its range, then the line of each band that holds the
        // score; these parts are joined with no separator and, unlike the other kinds, get no
        // closing QChar(0x3002) and no summary.
        parts << commonText(QStringLiteral("chart.describe.scale")).arg(score).arg(low).arg(high);
        for (const ChartBand &band : bands)
            if (band.low <= score && score <= band.high)
                parts << commonText(QStringLiteral("chart.describe.band")).arg(band.name).arg(band.low).arg(band.high);
        return parts.join(QString());
    case Kind::Marks:
        for (const ChartItem &item : items)
            parts << commonText(QStringLiteral("chart.describe.mark"))
                         .arg(item.label, commonText(item.value ? QStringLiteral("chart.right") : QStringLiteral("chart.wrong")));
        break;
    case Kind::Bars:
    case Kind::Columns:
        for (const ChartItem &item : items)
            parts << commonText(QStringLiteral("chart.describe.bar")).arg(item.label).arg(item.value).arg(item.maximum);
        break;
    case Kind::Balances:
        for (const ChartItem &item : items)
            parts << commonText(QStringLiteral("chart.describe.balance")).arg(item.label).arg(item.value).arg(item.otherLabel).arg(item.other);
        break;
    }
    // Items are joined by the common separator; the summary, when there is one, follows as its own
    // sentence.
    QString text = parts.join(separator) + QChar(0x3002);
    if (!summary.isEmpty())
        text += summary + QChar(0x3002);
    return text;
}

} // namespace Quiz
