// The questionnaire pages driven as a reader would: real radio buttons, real buttons, the box.
#include "book/quiz/records.h"
#include "ui/mainwindow.h"
#include "ui/widgets/choicegroup.h"
#include "ui/widgets/resultchart.h"
#include "ui/zoom.h"
#include "testsupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

namespace {

// Names one questionnaire page's widgets by object name; the helpers below look them up on the
// page.
struct PageFacts {
    PageId page;
    const char *group;     // name of question k: group + k (+ offset)
    // Page 7 adds 10, so its questions 1 to 50 are RadioGroup11 to RadioGroup60.
    int offset;
    // The last question is therefore group + (count + offset).
    int count;
    const char *button;
    const char *field;     // score field or count line
    const char *box;
};

// Looked up by page id minus one, so the rows must stay in page order starting at page 1.
const PageFacts kPages[] = {
    {1, "rdgp1_", 0, 33, "Button1_1", "ed_df2", "Memo1_1"},   {2, "rdgp2_", 0, 10, "Button1", "ed_df1", "Memo2_1"},
    {3, "rdgp3_", 0, 15, "Button3_1", "ed_df3", "Memo3_1"},   {4, "rdgp4_", 0, 15, "Button4_1", "ed_df4", "Memo1"},
    {5, "rdg5_", 0, 10, "Button5_1", "Label567", "Memo15"},  {6, "rdgp6_", 0, 20, "Button2", "ed_df5", "Memo6_1"},
    {7, "RadioGroup", 10, 50, "Button7_1", "ed_df6", "Memo7_1"},
};

const PageFacts &facts(PageId page)
{
    return kPages[page - 1];
}

ChoiceGroup *group(TForm2 &w, const PageFacts &f, int k)
{
    // Searches the page's descendants for the composed name, e.g. page 1 question 5 is rdgp1_5.
    return w.page(f.page)->findChild<ChoiceGroup *>(QString::fromLatin1(f.group) + QString::number(k + f.offset));
}

QString fieldText(TForm2 &w, const PageFacts &f)
{
    // Page 5 shows its count in a label, not a line edit, hence the fallback.
    QWidget *field = w.page(f.page)->findChild<QWidget *>(QString::fromLatin1(f.field));
    if (auto *e = qobject_cast<QLineEdit *>(field))
        return e->text();
    return qobject_cast<QLabel *>(field)->text();
}

QString boxText(TForm2 &w, const PageFacts &f)
{
    return w.page(f.page)->findChild<QPlainTextEdit *>(QString::fromLatin1(f.box))->toPlainText();
}

QPushButton *button(TForm2 &w, const PageFacts &f)
{
    return w.page(f.page)->findChild<QPushButton *>(QString::fromLatin1(f.button));
}

} // namespace

class TestQuestionnairePages : public QObject {
    Q_OBJECT
private slots:
    // A result box has no scroll bar: the longest verdict of every band must show whole in it.
    void everyVerdictShowsWhole_data()
    {
        QTest::addColumn<int>("page");
        // A row is added only for a record that names a result box and has band starts;
        // *r.resultBox tests the name's first character, so an empty name is skipped.
        for (const Quiz::QuizRecord &r : Quiz::records())
            if (*r.resultBox && !r.bandStarts.isEmpty())
                QTest::addRow("TabSheet%d", r.page) << r.page;
    }
    void everyVerdictShowsWhole()
    {
        QFETCH(int, page);
        const Quiz::QuizRecord &r = *Quiz::recordFor(page);
        auto w = TestSupport::makeWindow();
        w->navigator().GoToPage(page);
        auto *box = w->page(page)->findChild<QPlainTextEdit *>(QString::fromLatin1(r.resultBox));
        QVERIFY(box);
        // n band starts split the scores into n + 1 bands, so three starts test verdict1 to
        // verdict4.
        for (int band = 1; band <= r.bandStarts.size() + 1; ++band) {
            box->setPlainText(r.text(QStringLiteral("verdict%1").arg(band)));
            // Processing events lets the box lay out the new text before its scroll range is read.
            QCoreApplication::processEvents();
            QVERIFY2(box->verticalScrollBar()->maximum() == 0, qPrintable(QStringLiteral("verdict%1: %2 lines too many").arg(band).arg(box->verticalScrollBar()->maximum())));
        }
    }

    void takingATestOnScreen_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("line");
        QTest::newRow("eq") << 1 << 0 << u("158 分") << u("你就是个EQ高手，你的情绪智慧将是你事业有成的一个重要前提条件。");
        QTest::newRow("phil") << 2 << 0 << u("51 分") << u("吸引人的冒险家。适合市场开发与销售工作，适合独当一面。");
        QTest::newRow("character") << 3 << 0 << u("33 分") << QString();
        QTest::newRow("interpersonal") << 4 << 2 << u("45 分") << u("分值越高，说明您的人际交往能力越强。");
        QTest::newRow("quiz") << 5 << 1 << u("您选了10个否-------0个是 ") << u("应该全选\"否\"，你选的\"是\"越多，说明你对压力的了解越少。");
        QTest::newRow("stress") << 6 << 0 << u("20 分") << u("高压危险！你的身心正在遭受到严重伤害，必要的话该寻求专业咨询机构的协助。");
        QTest::newRow("pstri") << 7 << 3 << u("50 分") << QString();
    }
    void takingATestOnScreen()
    {
        QFETCH(int, page);
        QFETCH(int, option);
        QFETCH(QString, field);
        QFETCH(QString, line);
        auto w = TestSupport::makeWindow();
        const PageFacts &f = facts(page);
        w->navigator().GoToPage(page);

        // Everything but the last question: the box names it and nothing is written.
        for (int k = 1; k < f.count; ++k)
            TestSupport::clickOption(group(*w, f, k), option);
        // expectModal runs the click and records the message box it opens; with only the last
        // question unanswered the text names its number, e.g. 33 on page 1.
        auto seen = TestSupport::expectModal([&] { button(*w, f)->click(); });
        QVERIFY(seen.shown);
        QCOMPARE(seen.title, u("提示"));
        QCOMPARE(seen.text, QString::number(f.count) + u(",题未被选中！"));
        QCOMPARE(seen.buttons, QStringList{"OK"});
        QCOMPARE(fieldText(*w, f), QString());
        QCOMPARE(boxText(*w, f), QString());

        TestSupport::clickOption(group(*w, f, f.count), option);
        // The second click checks that evaluating again replaces the result: the box must still
        // hold one line.
        button(*w, f)->click();
        button(*w, f)->click();
        QCOMPARE(fieldText(*w, f), field);
        QCOMPARE(w->page(page)->findChild<QPlainTextEdit *>(f.box)->document()->blockCount(), 1);
        // Rows with no fixed line only require that some verdict was written.
        if (!line.isEmpty())
            QCOMPARE(boxText(*w, f), line);
        QVERIFY(!boxText(*w, f).isEmpty());

        // Going to the page that is already shown keeps everything.
        w->navigator().GoToPage(page);
        QCOMPARE(group(*w, f, 1)->itemIndex(), option);

        // Leaving and coming back starts afresh (the quiz keeps its count line).
        TestSupport::trigger(*w, "N4");
        // After the two triggered actions the window must be back on the test's page.
        TestSupport::trigger(*w, "N3");
        QCOMPARE(w->navigator().currentPage(), page);
        // Each question is reset both in its index and in the checked state of every radio button.
        for (int k = 1; k <= f.count; ++k) {
            QCOMPARE(group(*w, f, k)->itemIndex(), -1);
            for (int i = 0; i < group(*w, f, k)->optionCount(); ++i)
                QVERIFY(!group(*w, f, k)->option(i)->isChecked());
        }
        QCOMPARE(boxText(*w, f), QString());
        // Only page 5's count line survives the return; every other score field is cleared.
        QCOMPARE(fieldText(*w, f), page == 5 ? field : QString());
        seen = TestSupport::expectModal([&] { button(*w, f)->click(); });
        // With nothing answered the message lists unanswered questions from the first, so it
        // begins "1,2,3,".
        QVERIFY(seen.text.startsWith(u("1,2,3,")));
    }

    void scoreFieldsAreEditableExceptTheInterpersonalOne_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("editable");
        QTest::newRow("eq") << 1 << true;
        QTest::newRow("phil") << 2 << true;
        QTest::newRow("interpersonal") << 4 << false;
        QTest::newRow("pstri") << 7 << true;
    }
    void scoreFieldsAreEditableExceptTheInterpersonalOne()
    {
        QFETCH(int, page);
        QFETCH(bool, editable);
        auto w = TestSupport::makeWindow();
        w->navigator().GoToPage(page);
        auto *edit = w->page(page)->findChild<QLineEdit *>(facts(page).field);
        edit->setFocus();
        // The keys go through the focused field as a reader's would; the interpersonal field must
        // ignore them and stay empty.
        QTest::keyClicks(edit, "12");
        QCOMPARE(edit->text(), editable ? QStringLiteral("12") : QString());
    }

    void theReaderCanMoveButNeverClearAnAnswer()
    {
        ChoiceGroup g(QStringLiteral("1.question"), {"A", "B", "C"}, 3);
        g.show();
        QVERIFY(TestSupport::activate(&g));
        // Only choices made by the reader are counted.
        QSignalSpy chosen(&g, &ChoiceGroup::readerChose);
        QCOMPARE(g.itemIndex(), -1);
        TestSupport::clickOption(&g, 1);
        QCOMPARE(g.itemIndex(), 1);
        TestSupport::clickOption(&g, 1);   // clicking the chosen option again
        QCOMPARE(g.itemIndex(), 1);
        TestSupport::clickOption(&g, 2);
        QCOMPARE(g.itemIndex(), 2);
        g.option(2)->setFocus();
        QTest::keyClick(g.option(2), Qt::Key_Left);  // the keyboard moves the choice too
        QCOMPARE(g.itemIndex(), 1);
        // Four reader actions give three signals: clicking option 1 again emits nothing, and the
        // last signal carries index 1 from the Left key.
        QCOMPARE(chosen.size(), 3);
        QCOMPARE(chosen.last().first().toInt(), 1);
        g.setItemIndex(-1);                        // a program write runs no handler
        g.setItemIndex(0);
        g.setItemIndex(-1);
        QCOMPARE(g.itemIndex(), -1);
        // Program writes, clearing to -1 included, leave the count at 3.
        QCOMPARE(chosen.size(), 3);
    }

    // A chart is drawn anew at the zoom: its drawing keeps its proportions, its buttons stay in
    // their row, and a click finds the column drawn under it.
    void chartAtTheZoom_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<qreal>("zoom");
        for (qreal zoom : {0.5, 1.5, 2.0})
            for (auto kind : {Quiz::ChartModel::Kind::Scale, Quiz::ChartModel::Kind::Columns})
                QTest::addRow("%s at %d %%", kind == Quiz::ChartModel::Kind::Scale ? "scale" : "columns", Zoom::percent(zoom))
                    << int(kind) << zoom;
    }
    void chartAtTheZoom()
    {
        QFETCH(int, kind);
        QFETCH(qreal, zoom);
        Quiz::ChartModel m;
        m.kind = Quiz::ChartModel::Kind(kind);
        m.high = 20;
        m.score = 12;
        const QStringList letters{"R", "I", "A", "S", "E", "C"};
        for (const QString &letter : letters)
            m.items.append({letter, 5, 10, {}, 0});
        m.summary = QStringLiteral("RIA");
        // Read at the unchanged factor, as the reference for the zoomed height.
        const int unzoomed = ResultChart::drawingHeight(m.kind);
        Zoom::setFactor(zoom);
        // Restores zoom 1.0 whenever the function leaves, after a failed check too, so later tests
        // are not drawn at this zoom.
        const auto back = qScopeGuard([] { Zoom::setFactor(1.0); });
        // One pixel of slack allows for rounding the zoomed height to whole pixels.
        QVERIFY(qAbs(ResultChart::drawingHeight(m.kind) - unzoomed * zoom) <= 1);

        ResultChart chart;
        QFont font;
        font.setPixelSize(14);
        chart.setBaseFont(font);
        chart.setModel(m);
        // The chart gets px(800) of width and room for its drawing plus px(16).
        chart.resize(Zoom::px(800), ResultChart::drawingHeight(m.kind) + Zoom::px(16));
        chart.zoomChanged();
        chart.show();
        const QList<QPushButton *> buttons = chart.findChildren<QPushButton *>();
        // Exactly two buttons, and they must not overlap.
        QCOMPARE(buttons.size(), 2);
        QVERIFY(!buttons[0]->geometry().intersects(buttons[1]->geometry()));
        // Each button must lie inside the chart and end above px(44), keeping both in the top row.
        for (const QPushButton *b : buttons)
            QVERIFY2(chart.rect().contains(b->geometry()) && b->geometry().bottom() < Zoom::px(44),
                     qPrintable(QStringLiteral("%1 at %2,%3 %4 x %5").arg(b->objectName()).arg(b->x()).arg(b->y()).arg(b->width()).arg(b->height())));
        if (m.kind != Quiz::ChartModel::Kind::Columns)
            return;
        QSignalSpy clicked(&chart, &ResultChart::letterClicked);
        // x = (2i + 1) * width / 12 is the centre of the i-th of six equal columns: with a width
        // of 1200 the clicks fall at 100, 300, up to 1100.
        for (int i = 0; i < letters.size(); ++i)   // half way up a column's room at 100 %
            QTest::mouseClick(&chart, Qt::LeftButton, {}, QPoint((2 * i + 1) * chart.width() / 12, Zoom::px(150)));
        QCOMPARE(clicked.size(), letters.size());
        // The clicks must map to the letters in drawing order, R, I, A, S, E, C.
        for (int i = 0; i < letters.size(); ++i)
            QCOMPARE(clicked[i][0].toString(), letters[i]);
    }
};

PATHORA_TEST_MAIN(TestQuestionnairePages)
#include "tst_questionnairepages.moc"
