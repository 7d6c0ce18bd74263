/*
 * Builds a questionnaire page as a list of steps, each a closure that places one widget or row at
 * the running top m_y and moves m_y down. layOut runs steps until the fold and hands the rest to
 * DeferredBuild. relayOut later replays every step with m_relaying set, so that block hands back
 * the widgets made the first time, in the same order. The test drives the result through this
 * page: finish calls the test's Finish, which writes fields, result lines and notices back here.
 * Then either the chart is shown and focused, or the unanswered items are marked and the first of
 * them is focused.
 */
#include "ui/questionnairepage.h"

#include "book/quiz/drivingforce.h"
#include "book/quiz/variants.h"
#include "ui/deferredbuild.h"
#include "ui/pagebuilder.h"
#include "ui/widgets/choicegroup.h"
#include "ui/widgets/missingmark.h"
#include "ui/widgets/pagetextbox.h"
#include "ui/widgets/resultchart.h"
#include "ui/platform/messagebox.h"
#include "ui/zoom.h"
#include "ui/skin/skin.h"

#include <QComboBox>
#include <QDateTime>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBlock>
#include <QMainWindow>
#include <QScrollArea>

using namespace PageGeometry;

namespace {
// A label-and-field row's height in 100 % pixels; every use passes it through px.
constexpr int kRowHeight = 26;
constexpr int kQuestionGap = 8;

using Zoom::px;

// A place in the steps' terms: the left and width of the 100 % layout, taken to the zoom, and
// a top and height the steps keep at the zoom already.
QRect zoomed(int left, int top, int width, int height)
{
    // The right edge is zoomed on its own and the width taken as the difference, so places that
    // meet at 100 % still share an edge after each is rounded.
    const int x = px(left);
    return QRect(x, top, px(left + width) - x, height);
}
} // namespace

// m_questions is null unless the test is a TQuestionnaire, and the question steps need one. m_top
// stays in 100 % pixels so relayOut can zoom it again.
QuestionnairePage::QuestionnairePage(QWidget *page, std::unique_ptr<IPageTest> test, int top)
    : QObject(page), m_page(page), m_test(std::move(test)), m_questions(dynamic_cast<TQuestionnaire *>(m_test.get())),
      m_top(top), m_y(Zoom::px(top))
{
}

void QuestionnairePage::layOut(LayoutSteps steps, int fold, DeferredBuild &rest)
{
    m_steps = steps;
    m_rest = &rest;
    m_fold = fold;
    // m_firstView is true only while these immediate steps run, which lets textBox measure a text
    // only as far as the fold.
    m_firstView = true;
    size_t next = 0;
    // Steps run now while the running top is above the fold and no text box has left its height
    // pending; a step that sets m_partLeft stops the loop after itself.
    while (next < steps.size() && !m_partLeft && m_y < m_fold)
        steps[next++]();
    m_firstView = false;
    // Each a part of its own, so that idle time can stop between any two.
    for (; next < steps.size(); ++next)
        rest.later(std::move(steps[next]));
}

void QuestionnairePage::gap(int pixels)
{
    m_y += px(pixels);
}

bool QuestionnairePage::relayOut(DeferredBuild &rest)
{
    if (m_made.isEmpty())
        return false;
    // The first queued part puts the running top back at the zoomed start and the reuse index at
    // zero, so the replay places widgets from the top in creation order.
    rest.later([this] {
        m_y = Zoom::px(m_top);
        m_next = 0;
    });
    // A step a part, as when the page was built; the steps place what they made the first time.
    for (const auto &step : m_steps)
        rest.later([this, step] {
            // m_relaying is set only around each replayed step, so block reuses widgets only
            // inside a replay.
            m_relaying = true;
            step();
            m_relaying = false;
        });
    return true;
}

QWidget *QuestionnairePage::block(const TContentBlock &b, int limit)
{
    // While relaying, the m_next-th widget made earlier is handed to buildBlock to place again.
    // This holds only if the steps call block in the same order as when first built. Outside a
    // relay, built is null and the new widget is recorded.
    QWidget *built = m_relaying ? static_cast<QWidget *>(m_made.value(m_next++)) : nullptr;
    QWidget *w = PageBuilder::buildBlock(m_page, b, limit, built);
    if (!built)
        m_made << w;
    return w;
}

void QuestionnairePage::addQuestions(LayoutSteps &steps, int first, int last, Quiz::PromptStyle prompt,
                                     const std::function<QString(int)> &groupName, int left, int width)
{
    // One step per question, capturing by value, since the steps run after this call has returned
    // and are kept for relayOut.
    for (int k = first; k <= last; ++k)
        steps.push_back([=] { question(k, prompt, groupName, left, width); });
}

void QuestionnairePage::addQuestionPairs(LayoutSteps &steps, const QVector<QPair<int, int>> &rows,
                                         const std::function<QString(int)> &groupName)
{
    for (const auto &[leftQuestion, rightQuestion] : rows)
        steps.push_back([=, l = leftQuestion, r = rightQuestion] { questionPair(l, r, groupName); });
}

void QuestionnairePage::addScoreBlock(LayoutSteps &steps, const QString &button, const QString &fieldLabel,
                                      const QString &field, bool fieldReadOnly, const QString &box, int boxHeight,
                                      const FontSpec &boxFont)
{
    // Separate steps, so deferred building can pause between the button, the field and the box;
    // the gap is in 100 % pixels.
    steps.push_back([this] { gap(6); });
    steps.push_back([=] { finishButton(button); });
    steps.push_back([=] { this->field(fieldLabel, field, fieldReadOnly); });
    steps.push_back([=] { resultBox(box, boxHeight, boxFont); });
}

QObject *QuestionnairePage::madeObject(const QString &name) const
{
    // Only direct children are searched, by object name, so this finds the widgets the steps named
    // with setObjectName on the page itself.
    return m_page->findChild<QObject *>(name, Qt::FindDirectChildrenOnly);
}

void QuestionnairePage::text(const QString &text, const FontSpec &font, Qt::Alignment align, const QString &name,
                             int left, int width)
{
    const QFontMetrics metrics(PageBuilder::fontOf(font));
    const QRect across = zoomed(left, m_y, width, 0);
    // Height of the wrapped text at the zoomed width; the very tall rectangle lets the text run as
    // long as it needs.
    const int height = metrics.boundingRect(QRect(0, 0, across.width(), 100000), int(align) | Qt::TextWordWrap, text).height();
    // The label is 4 pixels taller than the measured text, and the running top advances 10.
    QWidget *w = block(Blocks::label(text, across.adjusted(0, 0, 0, height + px(4)), font, align | Qt::AlignTop, name));
    static_cast<QLabel *>(w)->setWordWrap(true);
    m_y += height + px(10);
}

QString QuestionnairePage::questionCaption(int number) const
{
    const TChoiceQuestion &q = m_questions->question(number);
    // e.g. question 12 with prompt "X" reads "12.X".
    return QString::number(q.Number) + QLatin1Char('.') + q.prompt;
}

ChoiceGroup *QuestionnairePage::makeGroup(int number, Quiz::PromptStyle prompt, const std::function<QString(int)> &groupName,
                                          int left, int width)
{
    auto *group = once<ChoiceGroup>([&] {
        const TChoiceQuestion &q = m_questions->question(number);
        auto *made = new ChoiceGroup(prompt == Quiz::PromptStyle::Caption ? questionCaption(number) : QString(),
                                     q.options, q.columns, m_page);
        // The object name comes from the caller's groupName, so each page decides how its groups
        // are found.
        made->setObjectName(groupName(number));
        made->setAccessibleName(questionCaption(number));
        // The number is captured by value: the reader's choice reaches the test long after this
        // call, then answerChanged updates the marks and progress.
        connect(made, &ChoiceGroup::readerChose, this, [this, number](int index) {
            m_questions->select(number, index);
            answerChanged();
        });
        // Registered under its number, for showAnswer and for the missing marks that setMarks sets
        // and clears.
        m_groups.insert(number, made);
        registerItemWidget(number, made);
        return made;
    });
    // Font and zoom are set on every call, relays included, so the group follows a new zoom; its
    // height then comes from heightFor at the zoomed width.
    group->setFont(PageBuilder::fontOf(QuestionnaireFonts::question()));
    group->zoomChanged();
    const QRect across = zoomed(left, m_y, width, 0);
    group->setGeometry(across.adjusted(0, 0, 0, group->heightFor(across.width())));
    return group;
}

void QuestionnairePage::question(int k, Quiz::PromptStyle prompt, const std::function<QString(int)> &groupName,
                                 int left, int width)
{
    // The row is 30 pixels tall at the zoom; e.g. a width of 600 gives the prompt 400 and the
    // options 200.
    if (prompt == Quiz::PromptStyle::Beside) {
        // The prompt takes the left of the row; the options share the right-hand third.
        const int optionsWidth = width / 3;
        block(Blocks::label(questionCaption(k), zoomed(left, m_y, width - optionsWidth, px(30)),
                            QuestionnaireFonts::question(), Qt::AlignLeft | Qt::AlignVCenter));
        ChoiceGroup *group = makeGroup(k, prompt, groupName, left + width - optionsWidth, optionsWidth);
        // The card fits its row, so that the cards of neighbouring rows never overlap.
        group->setSpacing({10, 2, 8, 2}, 4);
        // The group's height is capped at one row, and the next line centres it vertically in that
        // row.
        group->resize(group->width(), qMin(px(30), group->heightFor(group->width())));
        group->move(group->x(), m_y + (px(30) - group->height()) / 2);
        m_y += px(30) + px(4);
        return;
    }
    // A caption above takes 22 pixels. In Caption style, makeGroup passes the caption into the
    // group itself, and in other styles it passes none.
    if (prompt == Quiz::PromptStyle::LabelAbove) {
        const QString caption = questionCaption(k);
        block(Blocks::label(caption, zoomed(left, m_y, width, px(22)), QuestionnaireFonts::question()));
        m_y += px(22);
    }
    ChoiceGroup *group = makeGroup(k, prompt, groupName, left, width);
    // Compact pages get tighter spacing and a gap of 6 instead of 8 under each question.
    if (m_compact) {
        group->setSpacing({10, 3, 8, 3}, 2);
        group->resize(group->width(), group->heightFor(group->width()));
    }
    m_y += group->height() + px(m_compact ? kQuestionGap - 2 : kQuestionGap);
}

void QuestionnairePage::questionPair(int leftQuestion, int rightQuestion, const std::function<QString(int)> &groupName)
{
    // Two columns with a 20-pixel gutter; the row advances by the taller of the two groups.
    const int half = (kColumnWidth - 20) / 2;
    ChoiceGroup *a = makeGroup(leftQuestion, Quiz::PromptStyle::Caption, groupName, kColumnLeft, half);
    ChoiceGroup *b = makeGroup(rightQuestion, Quiz::PromptStyle::Caption, groupName, kColumnLeft + half + 20, half);
    m_y += qMax(a->height(), b->height()) + px(kQuestionGap);
}

QPushButton *QuestionnairePage::finishButton(const QString &name, const QString &caption)
{
    auto *button = once<QPushButton>([&] {
        // An empty caption falls back to the common finish text.
        auto *made = new QPushButton(caption.isEmpty() ? Quiz::commonText(QStringLiteral("finish")) : caption, m_page);
        made->setObjectName(name);
        made->setAutoDefault(true);   // Return presses it when it has the focus
        connect(made, &QPushButton::clicked, this, &QuestionnairePage::finish);
        return made;
    });
    button->setFont(PageBuilder::fontOf(QuestionnaireFonts::heading()));
    Skin::followZoom(button);
    button->ensurePolished();   // the skin's minimum height comes with its polish
    // 120 pixels wide, centred on the column: 60 is half the width.
    button->setGeometry(zoomed(kColumnLeft + kColumnWidth / 2 - 60, m_y, 120, px(32)));
    // The skin keeps a button as tall as its own minimum at any zoom.
    m_y += button->height() + px(14);
    return button;
}

void QuestionnairePage::field(const QString &label, const QString &name, bool readOnly, bool bold, int fieldWidth)
{
    const FontSpec font = QuestionnaireFonts::heading();
    // The field starts right after the label's measured text plus 8 pixels.
    const int labelWidth = QFontMetrics(PageBuilder::fontOf(font)).horizontalAdvance(label) + px(8);
    block(Blocks::label(label, QRect(px(kColumnLeft), m_y, labelWidth, px(kRowHeight)), font, Qt::AlignLeft | Qt::AlignVCenter));
    auto *edit = once<QLineEdit>([&] {
        auto *made = new QLineEdit(m_page);
        made->setObjectName(name);
        made->setReadOnly(readOnly);
        // The accessible name is the label with one character removed and the ends trimmed.
        made->setAccessibleName(QString(label).remove(QChar(0xFF1A)).trimmed());
        m_fields.insert(name, made);
        return made;
    });
    edit->setFont(PageBuilder::fontOf({kFaceSans, 15, bold, false, {}}));
    // The label's width is already zoomed, so only the column's left and the field's own width go
    // through px.
    edit->setGeometry(px(kColumnLeft) + labelWidth, m_y, px(fieldWidth), px(kRowHeight));
    m_y += px(kRowHeight) + px(10);
}

void QuestionnairePage::countLine(const QString &label, const QString &labelName, const QString &name)
{
    const FontSpec font = QuestionnaireFonts::heading();
    const int labelWidth = QFontMetrics(PageBuilder::fontOf(font)).horizontalAdvance(label) + px(6);
    block(Blocks::label(label, QRect(px(kColumnLeft), m_y, labelWidth, px(kRowHeight)), font,
                        Qt::AlignLeft | Qt::AlignVCenter, labelName));
    // The count's label spans from just after its caption to the column's right edge; it is filed
    // in m_fields so setFieldText writes the count into it.
    QWidget *line = block(Blocks::label(QString(), zoomed(kColumnLeft, m_y, kColumnWidth, px(kRowHeight)).adjusted(labelWidth, 0, 0, 0),
                                        font, Qt::AlignLeft | Qt::AlignVCenter, name));
    m_fields.insert(name, line);
    m_y += px(kRowHeight) + px(8);
}

QPlainTextEdit *QuestionnairePage::resultBox(const QString &name, int height, const FontSpec &font)
{
    auto *box = once<PageTextBox>([&] {
        auto *made = new PageTextBox(m_page);
        made->setObjectName(name);
        made->setReadOnly(true);
        made->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        made->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        made->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        made->setAccessibleName(Quiz::commonText(QStringLiteral("result.box")));
        return made;
    });
    box->setFont(PageBuilder::fontOf(font));
    // Tab stops are two advances of that character, since 4 × a / 2 is 2a; e.g. an advance of 15
    // gives 30.
    box->setTabStopDistance(4 * QFontMetrics(box->font()).horizontalAdvance(QChar(0x4E00)) / 2);
    box->setGeometry(zoomed(kColumnLeft, m_y, kColumnWidth, px(height)));
    // Kept for addResultLine, clearResultBox, reportContent and finish; until a result box step
    // has run, those skip the box.
    m_resultBox = box;
    m_y += px(height) + px(12);
    return box;
}

ResultChart *QuestionnairePage::resultChart(const Quiz::QuizRecord &record)
{
    // The record is kept by pointer, so it must outlive this page.
    m_record = &record;
    m_chart = once<ResultChart>([&] {
        auto *made = new ResultChart(m_page);
        made->hide();
        connect(made, &ResultChart::saveRequested, this, [this] { ResultReport::save(m_page->window(), reportContent()); });
        connect(made, &ResultChart::printRequested, this, [this] { ResultReport::print(m_page->window(), reportContent()); });
        return made;
    });
    m_chart->setBaseFont(PageBuilder::baseFontOf(QuestionnaireFonts::intro()));
    const QString guide = record.optionalText(QStringLiteral("chart.guide"));
    const QRect place = zoomed(kColumnLeft, m_y, kColumnWidth, 0);
    // The drawing's height for the chart kind, plus the guide text wrapped to the column less 32,
    // plus 16 pixels of padding.
    const int height = ResultChart::drawingHeight(Quiz::chartKind(record))
                       + ResultChart::guideHeight(guide, m_chart->font(), px(kColumnWidth) - px(32)) + px(16);
    m_chart->setGeometry(place.x(), m_y, place.width(), height);
    m_chart->zoomChanged();
    m_y += height + px(12);
    return m_chart;
}

QString QuestionnairePage::fieldText(const QString &name) const
{
    // Line edits and labels give their text; any other widget or an unknown name gives an empty
    // string.
    QWidget *w = m_fields.value(name);
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        return edit->text();
    if (auto *label = qobject_cast<QLabel *>(w))
        return label->text();
    return QString();
}

ResultReport::Content QuestionnairePage::reportContent() const
{
    ResultReport::Content content;
    // The report title template is filled with the record's name; the title puts that stem between
    // two fixed characters.
    content.fileStem = Quiz::commonText(QStringLiteral("report.title")).arg(m_record->text(QStringLiteral("name")));
    content.title = QChar(0x300A) + content.fileStem + QChar(0x300B);
    content.answers = answersGiven();
    content.when = QDateTime::currentDateTime();
    content.chart = m_chart;
    const auto shown = [this](const QString &name) { return fieldText(name); };
    const Quiz::ChartModel &chart = m_chart->model();
    const QString colon = QStringLiteral("：");
    // Each chart kind reads its totals from fields of its own naming.
    switch (chart.kind) {
    case Quiz::ChartModel::Kind::Scale: {
        const QString own = m_record->optionalText(QStringLiteral("score.label"));
        content.lines << (own.isEmpty() ? Quiz::commonText(QStringLiteral("score.label")) : own)
                             + shown(QString::fromLatin1(m_record->scoreField));
        break;
    }
    case Quiz::ChartModel::Kind::Marks:
        content.lines << m_record->text(QStringLiteral("count.label")) + shown(QStringLiteral("Label567"));
        break;
    case Quiz::ChartModel::Kind::Bars:
        // Bar d's field takes the d-th letter: bar 0 reads Edit_a, bar 2 reads Edit_c.
        for (int d = 0; d < chart.items.size(); ++d)
            content.lines << chart.items[d].label + colon + shown(QStringLiteral("Edit_") + QChar(QLatin1Char('a' + d)));
        break;
    case Quiz::ChartModel::Kind::Columns:
        for (const Quiz::ChartItem &item : chart.items)
            content.lines << item.label + colon + shown(item.label + QStringLiteral("_edit"));
        break;
    case Quiz::ChartModel::Kind::Balances:
        // Six rows over three items: an even row shows item row/2's label and an odd row its other
        // label, read from Edit48 to Edit53; e.g. row 3 is item 1's other label and Edit51. The
        // chart needs at least three items here.
        for (int row = 0; row < 6; ++row)
            content.lines << (row % 2 ? chart.items[row / 2].otherLabel : chart.items[row / 2].label) + colon
                                 + shown(QStringLiteral("Edit%1").arg(48 + row));
        break;
    }
    // Many totals read better on one line each pair.
    if (content.lines.size() > 4) {
        QStringList joined;
        for (int i = 0; i < content.lines.size(); i += 3)
            joined << content.lines.mid(i, 3).join(QStringLiteral("　　"));
        content.lines = joined;
    }
    // The summary is added after the grouping, so it always keeps a line of its own.
    if (!chart.summary.isEmpty())
        content.lines << chart.summary;
    if (m_resultBox)
        content.verdict = m_resultBox->toPlainText();
    content.historyHeading = m_historyHeading;
    content.history = m_history;
    return content;
}

Records::Result QuestionnairePage::keptResult() const
{
    Records::Result r;
    // Empty until resultChart has run and set the chart and record.
    if (!m_chart || !m_record)
        return r;
    const Quiz::ChartModel &chart = m_chart->model();
    const auto shown = [this](const QString &name) { return fieldText(name).trimmed(); };
    QStringList figures;
    switch (chart.kind) {
    case Quiz::ChartModel::Kind::Scale:
        r.score = shown(QString::fromLatin1(m_record->scoreField));
        // Every band holding the score is assigned in turn, so with overlapping bands the last one
        // wins; e.g. score 15 with bands 0–15 and 15–30 takes the second.
        for (const Quiz::ChartBand &band : chart.bands)
            if (band.low <= chart.score && chart.score <= band.high)
                r.band = band.name;
        figures << QString::number(chart.score);
        break;
    case Quiz::ChartModel::Kind::Marks:
        r.score = shown(QString::fromLatin1(Quiz::CountLineTest::kCountField));
        for (const Quiz::ChartItem &item : chart.items)
            figures << QString::number(item.value);
        break;
    default:
        r.score = chart.summary;
        for (const Quiz::ChartItem &item : chart.items)
            figures << QString::number(item.value);
        break;
    }
    // Comma-joined figures, the form markPrevious reads back.
    r.figures = figures.join(QLatin1Char(','));
    return r;
}

void QuestionnairePage::markPrevious(const QString &figures, const QString &when, const QString &inWords)
{
    if (!m_chart)
        return;
    QVector<int> values;
    // Empty pieces are skipped, and a piece that is not a number gives 0; e.g. "3,,7" gives {3,
    // 7}.
    for (const QString &v : figures.split(QLatin1Char(','), Qt::SkipEmptyParts))
        values << v.toInt();
    m_chart->setPrevious(values, when, inWords);
}

void QuestionnairePage::setReportHistory(const QString &heading, const QStringList &lines)
{
    m_historyHeading = heading;
    m_history = lines;
}

// Short enough to read on one page: a short option as written, a long one by its letter.
QString QuestionnairePage::answersGiven() const
{
    QStringList answers;
    if (m_questions) {
        for (const TChoiceQuestion &q : m_questions->Questions) {
            if (q.AnswerIndex < 0)
                continue;
            // value() gives an empty string for an index past the options. Options of up to six
            // characters are written out, and longer ones are shown by letter; e.g. index 2 shows
            // C.
            const QString option = q.options.value(q.AnswerIndex);
            answers << QString::number(q.Number) + QLatin1Char('.')
                           + (option.size() <= 6 ? option : QString(QChar(QLatin1Char('A' + q.AnswerIndex))));
        }
        return answers.join(QStringLiteral("　"));
    }
    // Score boxes: box 2k and its partner 2k + 1 hold pair k + 1.
    if (const auto *drivers = dynamic_cast<const DrivingForceTest *>(m_test.get())) {
        const QString join = Quiz::commonText(QStringLiteral("report.pair.join"));
        // Boxes go in pairs 0/1, 2/3 and so on. With an odd count the last box has no partner and
        // is left out, and a pair with both boxes empty is skipped.
        for (int i = 0; i + 1 < DrivingForceTest::kBoxes; i += 2) {
            if (drivers->text(i).isEmpty() && drivers->text(i + 1).isEmpty())
                continue;
            answers << Quiz::commonText(QStringLiteral("report.pair"))
                           .arg(drivers->box(i).pair)
                           .arg(drivers->text(i) + join + drivers->text(i + 1));
        }
    }
    return answers.join(QStringLiteral("　"));
}

QPlainTextEdit *QuestionnairePage::textBox(const QString &name, const QString &text, const FontSpec &font, int height,
                                           int left, int width, int measureTo)
{
    // Height 0: as tall as its text.
    TContentBlock box0 = Blocks::textBox(text, zoomed(left, m_y, width, height > 0 ? px(height) : 0), font, name);
    // Only a box of fixed height gets a scroll bar; one as tall as its text never needs it.
    box0.scrollBar = height > 0;
    // Measuring is limited only for a box as tall as its text, on the first view, above measureTo;
    // e.g. m_y at 300 and measureTo at 900 give a limit of 600.
    const int limit = height <= 0 && m_firstView && m_y < measureTo ? measureTo - m_y : INT_MAX;
    auto *box = static_cast<QPlainTextEdit *>(block(box0, limit));
    if (!PageBuilder::measuredWhole(box)) {
        // Where the next step starts is known once the whole text is measured: the rest of the
        // page waits for it.
        m_partLeft = true;
        m_rest->later([this, box] {
            PageBuilder::fitTextInSteps(box, *m_rest, [this, box] { m_y = box->y() + box->height() + px(10); });
        });
        return box;
    }
    m_y += box->height() + px(10);
    return box;
}

void QuestionnairePage::fieldsOnLines(QPlainTextEdit *box, const QVector<int> &lines, const QStringList &names,
                                      int left, int width, bool readOnly)
{
    // Each field sits centred on its text line: at least 24 pixels tall, or the line height plus
    // 4; e.g. a line height of 20 gives 24, starting 2 pixels above the line's top.
    const int lineHeight = QFontMetrics(box->font()).height();
    const QVector<int> tops = PageBuilder::lineTops(box, lines);
    // Lines and names are paired up to the shorter list.
    for (int i = 0; i < lines.size() && i < names.size(); ++i) {
        auto *edit = once<QLineEdit>([&] {
            auto *made = new QLineEdit(m_page);
            made->setObjectName(names[i]);
            made->setReadOnly(readOnly);
            // Named after the line it stands on: its letter or mark and the words after it.
            made->setAccessibleName(box->document()->findBlockByNumber(lines[i]).text().remove(QChar(0xFF1A)).simplified());
            m_fields.insert(names[i], made);
            return made;
        });
        edit->setFont(PageBuilder::fontOf({kFaceSans, 15, true, false, {}}));
        const int height = qMax(lineHeight + px(4), px(24));
        // Only the horizontal place is zoomed here; the top comes from the line's own top in the
        // box.
        const QRect across = zoomed(left, 0, width, 0);
        edit->setGeometry(across.x(), tops[i] + (lineHeight - height) / 2, across.width(), height);
    }
}

void QuestionnairePage::reset()
{
    // The test clears its answers through this page. Then all marks go, the chart is hidden
    // without its previous result, and progress listeners hear of it.
    m_test->Reset(*this);
    setMarks({});
    if (m_chart) {
        m_chart->hide();
        m_chart->setPrevious({}, {}, {});
    }
    emit progressChanged();
}

void QuestionnairePage::finish()
{
    // Finish may call showNotice to refuse the result, and setFieldText or addResultLine note the
    // first focusable widget written; both are reset before each attempt.
    m_noticeShown = false;
    m_firstWritten = nullptr;
    m_test->Finish(*this);
    if (!m_noticeShown) {
        setMarks({});
        // The result is the first thing a screen reader says: the chart takes the focus, named
        // by the score and its band, with the verdict as its description.
        if (m_chart) {
            // The chart's model is rebuilt from the record and test only after a Finish without a
            // notice.
            m_chart->setModel(Quiz::chartFor(*m_record, *m_test));
            m_chart->show();
            m_chart->setAccessibleName(Quiz::commonText(QStringLiteral("result.heard")).arg(resultInWords()));
            const QString verdict = m_resultBox ? m_resultBox->toPlainText().trimmed() : QString();
            m_chart->setAccessibleDescription(verdict.isEmpty() ? m_chart->model().description()
                                                                : verdict + QLatin1Char('\n') + m_chart->model().description());
            m_chart->setFocus(Qt::OtherFocusReason);
            // Keeps a 20-pixel margin above and below the chart when scrolling it into view.
            if (QScrollArea *area = clientArea())
                area->ensureWidgetVisible(m_chart, 0, 20);
        } else if (m_firstWritten) {
            m_firstWritten->setFocus(Qt::OtherFocusReason);
        }
        m_firstWritten = nullptr;
        emit finished();
        return;
    }
    // After a notice the unanswered items are marked; with none, nothing is focused.
    setMarks(m_test->unansweredItems());
    if (m_marked.isEmpty())
        return;
    // The box has closed: bring the first missing item into sight and the focus to it, so that a
    // screen reader says its prompt.
    QScrollArea *area = clientArea();
    QWidget *first = nullptr;
    // Of the first marked item's widgets, the topmost is taken, and the leftmost among those at
    // the same height.
    for (QWidget *w : m_itemWidgets.values(m_marked.first()))
        if (!first || w->y() < first->y() || (w->y() == first->y() && w->x() < first->x()))
            first = w;
    if (area && first)
        area->ensureWidgetVisible(first, 0, 60);
    // A choice group hands the focus to its entry option, so the reader lands on an answer.
    if (auto *question = qobject_cast<ChoiceGroup *>(first))
        question->entryOption()->setFocus(Qt::OtherFocusReason);
    else if (first)
        first->setFocus(Qt::OtherFocusReason);
}

QScrollArea *QuestionnairePage::clientArea() const
{
    // Only a QMainWindow whose central widget is a QScrollArea gives an area; otherwise this
    // returns null and nothing is scrolled.
    auto *window = qobject_cast<QMainWindow *>(m_page->window());
    return window ? qobject_cast<QScrollArea *>(window->centralWidget()) : nullptr;
}

// The result in a few words: the score with its band, the counts, or the line that sums up.
QString QuestionnairePage::resultInWords() const
{
    const Quiz::ChartModel &chart = m_chart->model();
    const auto shown = [this](const QString &name) { return fieldText(name).trimmed(); };
    const QString separator = Quiz::commonText(QStringLiteral("chart.separator"));
    switch (chart.kind) {
    case Quiz::ChartModel::Kind::Scale: {
        // The score field's text comes first, then the name of each band holding the score, joined
        // by the common separator; unnamed bands are skipped.
        QStringList parts{shown(QString::fromLatin1(m_record->scoreField))};
        for (const Quiz::ChartBand &band : chart.bands)
            if (band.low <= chart.score && chart.score <= band.high && !band.name.isEmpty())
                parts << band.name;
        return parts.join(separator);
    }
    case Quiz::ChartModel::Kind::Marks:
        return shown(QStringLiteral("Label567"));
    default:
        return chart.summary.isEmpty() ? chart.description() : chart.summary;
    }
}

void QuestionnairePage::answerChanged()
{
    // Marks only shrink here: an item answered now loses its mark, but a new unanswered item is
    // marked only at the next finish.
    if (!m_marked.isEmpty()) {
        const QVector<int> missing = m_test->unansweredItems();
        QVector<int> still;
        for (int item : std::as_const(m_marked))
            if (missing.contains(item))
                still << item;
        if (still != m_marked)
            setMarks(still);
    }
    emit progressChanged();
    emit readerAnswered();
}

void QuestionnairePage::setMarks(const QVector<int> &items)
{
    // Only items that leave the set are cleared; every item in the new set is marked, and each
    // item may stand for several widgets.
    for (int item : std::as_const(m_marked))
        if (!items.contains(item))
            for (QWidget *w : m_itemWidgets.values(item))
                MissingMark::set(w, false);
    for (int item : items)
        for (QWidget *w : m_itemWidgets.values(item))
            MissingMark::set(w, true);
    m_marked = items;
}

void QuestionnairePage::showAnswer(int number, int index)
{
    // An unknown question number is ignored.
    if (ChoiceGroup *g = m_groups.value(number))
        g->setItemIndex(index);
}

void QuestionnairePage::clearResultBox()
{
    if (m_resultBox)
        m_resultBox->clear();
}

void QuestionnairePage::noteWritten(QWidget *w)
{
    // Only the first focusable widget is kept until finish resets it; a null widget is ignored.
    if (!m_firstWritten && w && w->focusPolicy() != Qt::NoFocus)
        m_firstWritten = w;
}

void QuestionnairePage::addResultLine(const QString &line)
{
    noteWritten(m_resultBox);
    if (m_resultBox) {
        m_resultBox->appendPlainText(line);
        // Given the focus, the box is read from its start, not from its last line.
        m_resultBox->moveCursor(QTextCursor::Start);
    }
}

void QuestionnairePage::setFieldText(const QString &name, const QString &text)
{
    // A name with no field gives null, which noteWritten ignores.
    noteWritten(m_fields.value(name));
    QWidget *w = m_fields.value(name);
    if (auto *edit = qobject_cast<QLineEdit *>(w)) {
        edit->setText(text);
    } else if (auto *label = qobject_cast<QLabel *>(w)) {
        label->setText(text);
    } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
        // A program write: the item whose label equals the text is selected, or none; the
        // reader's handlers do not run.
        const QSignalBlocker comboBlocker(combo), editBlocker(combo->lineEdit());
        // findText gives -1 for no match, which leaves no item selected; setEditText then shows
        // the text in an editable combo.
        combo->setCurrentIndex(combo->findText(text, Qt::MatchExactly));
        combo->setEditText(text);
    }
}

void QuestionnairePage::showError(const QString &text)
{
    MessageBox::standardError(m_page->window(), text);
}

void QuestionnairePage::showNotice(const QString &text)
{
    // Tells finish that Finish refused the result, so missing items are marked instead of the
    // chart being shown.
    m_noticeShown = true;
    MessageBox::notice(m_page->window(), text);
}
