#pragma once

#include "book/layout/blocks.h"
#include "book/quiz/questionnaire.h"
#include "book/quiz/records.h"
#include "records/recordstore.h"
#include "ui/resultreport.h"

#include <QHash>
#include <QMultiHash>
#include <QVector>
#include <QObject>

#include <climits>
#include <functional>
#include <memory>
#include <vector>

class ChoiceGroup;
class DeferredBuild;
class ResultChart;
class QPlainTextEdit;
class QPushButton;
class QWidget;

// A page's layout as steps in page order.
using LayoutSteps = std::vector<std::function<void()>>;

// Lays a questionnaire out on its page, top to bottom, and shows what its logic writes.
// Each test describes its page as a list of layout steps in page order.
class QuestionnairePage : public QObject, public IQuestionnaireView {
    Q_OBJECT
public:
    // `test` is a choice-question model (TQuestionnaire) or a test of its own kind.
    QuestionnairePage(QWidget *page, std::unique_ptr<IPageTest> test, int top);

    // The choice questions, for pages that have them.
    TQuestionnaire &model() { return *m_questions; }
    IPageTest &test() { return *m_test; }
    QWidget *page() const { return m_page; }
    int y() const { return m_y; }

    // Runs the page's layout, a step at a time in page order. Once a step would start below
    // `fold` (page coordinates), or a step has left part of its work, that step and every one
    // after it are left to `rest`, one idle part each: the page's first view is built now and
    // the rest later, in the same order, so a step never needs to know whether it waits.
    void layOut(LayoutSteps steps, int fold, DeferredBuild &rest);
    // Lays the page out anew at the current zoom, once every step has run: the same steps again,
    // a part each in `rest`, each placing what it made the first time, so that answers, results
    // and typed text stay.
    bool relayOut(DeferredBuild &rest);
    // While relayOut runs the steps again: a step wires what it makes only the first time.
    bool relayingOut() const { return m_relaying; }
    // In a step: the widget `make()` makes the first time, the same widget when laid out anew.
    template <typename T, typename Make>
    T *once(Make make)
    {
        if (m_relaying)
            return static_cast<T *>(m_made.value(m_next++));
        T *w = make();
        m_made << w;
        return w;
    }
    // Where the first view ends (page coordinates) while it is built; INT_MAX otherwise.
    int fold() const { return m_firstView ? m_fold : INT_MAX; }

    // ---- step lists ----
    // One step per question, so that the first view can end between any two.
    void addQuestions(LayoutSteps &steps, int first, int last, Quiz::PromptStyle prompt,
                      const std::function<QString(int)> &groupName, int left = PageGeometry::kColumnLeft,
                      int width = PageGeometry::kColumnWidth);
    // Questions in two columns, a row of two per step (the word-pair part of one test).
    void addQuestionPairs(LayoutSteps &steps, const QVector<QPair<int, int>> &rows,
                          const std::function<QString(int)> &groupName);
    // The foot of a scored questionnaire: the finish button, the score field after its label and
    // the result box below.
    void addScoreBlock(LayoutSteps &steps, const QString &button, const QString &fieldLabel, const QString &field,
                       bool fieldReadOnly, const QString &box, int boxHeight, const FontSpec &boxFont);

    // ---- layout steps: each places what it makes at y() and moves y() below it ----
    void text(const QString &text, const FontSpec &font, Qt::Alignment align = Qt::AlignLeft,
              const QString &name = {}, int left = PageGeometry::kColumnLeft, int width = PageGeometry::kColumnWidth);
    // Question `number`; its group is named `groupName(number)`.
    void question(int number, Quiz::PromptStyle prompt, const std::function<QString(int)> &groupName,
                  int left = PageGeometry::kColumnLeft, int width = PageGeometry::kColumnWidth);
    // Question cards from here on with narrow margins, closer together.
    void compactQuestions() { m_compact = true; }
    void questionPair(int leftQuestion, int rightQuestion, const std::function<QString(int)> &groupName);
    // The button that runs Finish; without a caption, the shared the shared finish text.
    QPushButton *finishButton(const QString &name, const QString &caption = {});
    // A label and a one-line field on one row.
    void field(const QString &label, const QString &name, bool readOnly, bool bold = true, int fieldWidth = 160);
    QPlainTextEdit *resultBox(const QString &name, int height, const FontSpec &font);
    // A borderless read-only text box in the page's colour, as tall as its text (or `height`
    // with its own scroll bar). A box that starts above `measureTo` (page coordinates) and runs
    // past it while the first view is built has its text measured that far for now; the steps
    // after it wait for the rest.
    QPlainTextEdit *textBox(const QString &name, const QString &text, const FontSpec &font, int height = 0,
                            int left = PageGeometry::kColumnLeft, int width = PageGeometry::kColumnWidth,
                            int measureTo = INT_MAX);
    // Places one-line fields beside given lines of a text box, each level with its line.
    void fieldsOnLines(QPlainTextEdit *box, const QVector<int> &lines, const QStringList &names, int left,
                       int width, bool readOnly);
    // A one-line label a program can write into (a count line), after a static label.
    void countLine(const QString &label, const QString &labelName, const QString &name);
    // The result chart of `record`, hidden until a finish goes through.
    ResultChart *resultChart(const Quiz::QuizRecord &record);
    ResultChart *chart() const { return m_chart; }
    // A widget an earlier step made, by its name.
    template <typename T>
    T *made(const QString &name) const { return qobject_cast<T *>(madeObject(name)); }
    // The result as the report shows it: title, the fields' texts, the verdict, the chart.
    ResultReport::Content reportContent() const;
    QString answersGiven() const;
    // Pixels of the 100 % layout; y() and setY() are at the zoom.
    void gap(int pixels);
    void setY(int y) { m_y = y; }

    // ---- IQuestionnaireView ----
    void showAnswer(int number, int index) override;
    void clearResultBox() override;
    void addResultLine(const QString &line) override;
    void setFieldText(const QString &name, const QString &text) override;
    void showNotice(const QString &text) override;
    void showError(const QString &text) override;

    void reset();
    // Runs Finish; when it ends with the notice of what is missing, the missing items are marked
    // and the view brought to the first of them, and a finish that goes through clears the marks.
    void finish();
    // The reader changed an answer: marks of items now answered go, the progress is told.
    void answerChanged();
    // The widgets that show item `item` (a question's group, a pair's two boxes) for its mark.
    void registerItemWidget(int item, QWidget *widget) { m_itemWidgets.insert(item, widget); }
    bool isMarked(int item) const { return m_marked.contains(item); }

    // The result of the last finish as the reader's records keep it: what the fields show, the
    // band, the chart's figures (the page and answers are the caller's).
    Records::Result keptResult() const;
    // The chart marks an earlier result (figures as keptResult gives them) beside the current one.
    void markPrevious(const QString &figures, const QString &when, const QString &inWords);
    // Earlier results the report lists under a heading.
    void setReportHistory(const QString &heading, const QStringList &lines);

signals:
    // The number of answered items may have changed.
    void progressChanged();
    // The reader gave or changed an answer (not a program write, not a reset).
    void readerAnswered();
    // A finish went through and its result is shown.
    void finished();

public:

    ChoiceGroup *group(int number) const { return m_groups.value(number); }
    void registerField(const QString &name, QWidget *field) { m_fields.insert(name, field); }
    QString questionCaption(int number) const;

private:
    QObject *madeObject(const QString &name) const;
    QWidget *block(const TContentBlock &b, int limit = INT_MAX);
    ChoiceGroup *makeGroup(int number, Quiz::PromptStyle prompt, const std::function<QString(int)> &groupName, int left, int width);

    QWidget *m_page;
    std::unique_ptr<IPageTest> m_test;
    TQuestionnaire *m_questions = nullptr;
    int m_top;                   // where the first step starts, in the 100 % layout
    int m_y;                     // where the next step starts, at the zoom
    LayoutSteps m_steps;         // every step, for laying the page out anew
    QVector<QObject *> m_made;   // what the steps made, in the order they made it
    int m_next = 0;              // the next of them while the steps run again
    bool m_relaying = false;
    QHash<int, ChoiceGroup *> m_groups;
    QHash<QString, QWidget *> m_fields;      // QLineEdit, QLabel or QComboBox by component name
    QPlainTextEdit *m_resultBox = nullptr;
    QWidget *m_firstWritten = nullptr;    // during a Finish
    void noteWritten(QWidget *w);
    QMultiHash<int, QWidget *> m_itemWidgets;
    QVector<int> m_marked;
    bool m_noticeShown = false;
    ResultChart *m_chart = nullptr;
    const Quiz::QuizRecord *m_record = nullptr;
    QString m_historyHeading;
    QStringList m_history;

    void setMarks(const QVector<int> &items);
    QString resultInWords() const;
    // What a score field, count line or total shows, by its component name.
    QString fieldText(const QString &name) const;
    class QScrollArea *clientArea() const;

    DeferredBuild *m_rest = nullptr;     // where the steps left for later go
    int m_fold = INT_MAX;
    bool m_firstView = false;            // while layOut builds the first view
    bool m_partLeft = false;             // a step of the first view left part of its work
    bool m_compact = false;
};

// Fonts of the questionnaire pages.
namespace QuestionnaireFonts {
inline FontSpec intro() { return {kFaceSans, 14, false, false, {}}; }
inline FontSpec introBold() { return {kFaceSans, 14, true, false, {}}; }
inline FontSpec question() { return {kFaceSans, 14, false, false, {}}; }
inline FontSpec heading() { return {kFaceSans, 15, true, false, {}}; }
inline FontSpec result() { return {kFaceSans, 15, false, false, {}}; }
} // namespace QuestionnaireFonts
