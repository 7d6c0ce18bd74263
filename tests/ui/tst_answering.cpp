// Help while answering: the status line's place and progress, and the marks a finish leaves on
// what is still missing.
#include "book/quiz/drivingforce.h"
#include "book/quiz/records.h"
#include "ui/mainwindow.h"
#include "ui/widgets/choicegroup.h"
#include "ui/widgets/missingmark.h"
#include "ui/widgets/resultchart.h"
#include "ui/resultreport.h"
#include "book/quiz/chartmodel.h"
#include "book/quiz/tallysheet.h"
#include "book/quiz/variants.h"
#include "testsupport.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QStatusBar>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

#include <sys/stat.h>

namespace {

// The page's items (questions or pairs) in a random order.
QVector<int> shuffled(int count, QRandomGenerator &random)
{
    // Items are numbered from 1: a count of 4 gives a permutation of 1 to 4, matching the item
    // numbers that itemWidgets and answer take.
    QVector<int> items(count);
    std::iota(items.begin(), items.end(), 1);
    std::shuffle(items.begin(), items.end(), random);
    return items;
}

// A text without its blanks and line breaks, as a PDF's lines come back from its text.
QString bare(QString text)
{
    // Static, so the pattern is compiled once for every call.
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    // Compatibility normalization comes first, so a full-width colon compares equal to its plain
    // form; then all whitespace goes, because the PDF breaks lines wherever it likes.
    return text.normalized(QString::NormalizationForm_KC).remove(blanks);
}

// The words of a PDF. Fonts map some ideographs to radicals of the same shape: compared in
// compatibility form.
QString pdfText(const QString &pdftotext, const QString &file)
{
    QProcess convert;
    // The output file "-" sends the extracted text to standard output.
    convert.start(pdftotext, {QStringLiteral("-enc"), QStringLiteral("UTF-8"), file, QStringLiteral("-")});
    // Waits at most 20 seconds; after a timeout, whatever output was read so far is compared.
    convert.waitForFinished(20000);
    return bare(QString::fromUtf8(convert.readAllStandardOutput()));
}

} // namespace

// Each test function, and each data row, gets a fresh main window from init that cleanup discards,
// so no answers carry over between rows.
class TestAnswering : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm2> m_window;
    // A fixed seed makes the random answer orders and choices repeat from run to run.
    QRandomGenerator m_random{20261209};

    // Both helpers read labels by object name from the status bar.
    QString progress() const { return m_window->statusBar()->findChild<QLabel *>("StatusProgress")->text(); }
    QString place() const { return m_window->statusBar()->findChild<QLabel *>("StatusPlace")->text(); }

    // The widgets of item `item`, answered as the reader would; the first is the one to look at.
    QList<QWidget *> itemWidgets(const Quiz::QuizRecord &r, int item)
    {
        QWidget *page = m_window->page(r.page);
        // A questionnaire of single-choice questions has one choice group per item, found by its
        // group name.
        if (r.variant != Quiz::Variant::DrivingForce)
            return {page->findChild<ChoiceGroup *>(r.groupNameOf(item))};
        // The model is used here only to look up the box names.
        DrivingForceTest model{QString()};
        // Pair n owns boxes 2n-2 and 2n-1: pair 1 is boxes 0 and 1, pair 3 is boxes 4 and 5.
        return {page->findChild<QComboBox *>(model.box(2 * item - 2).name),
                page->findChild<QComboBox *>(model.box(2 * item - 1).name)};
    }
    void answer(const Quiz::QuizRecord &r, int item)
    {
        // Only the first widget is answered; for a pair, that fills one of its two boxes.
        QWidget *first = itemWidgets(r, item).first();
        if (auto *group = qobject_cast<ChoiceGroup *>(first)) {
            // bounded(optionCount) gives an index from 0 to optionCount-1, so any option may be
            // picked.
            TestSupport::clickOption(group, m_random.bounded(group->optionCount()));
        } else {
            auto *box = static_cast<QComboBox *>(first);
            // Selecting all first makes the typed digit replace an earlier value rather than
            // extend it.
            box->lineEdit()->selectAll();
            // A digit from 0 to 3.
            QTest::keyClicks(box->lineEdit(), QString::number(m_random.bounded(4)));
        }
    }
    QString fieldText(PageId page, const QString &name) const
    {
        // The field is looked up by name anywhere under the page; line edits, labels and
        // plain-text boxes are read by their own text accessors.
        QWidget *field = m_window->page(page)->findChild<QWidget *>(name);
        if (auto *edit = qobject_cast<QLineEdit *>(field))
            return edit->text();
        if (auto *label = qobject_cast<QLabel *>(field))
            return label->text();
        return qobject_cast<QPlainTextEdit *>(field)->toPlainText();
    }
    // Leaves the page and comes back: the page is entered anew.
    void reenter(PageId page) { m_window->navigator().GoNext(); m_window->navigator().GoToPage(page); }
    void finish(const Quiz::QuizRecord &r)
    {
        auto *button = m_window->page(r.page)->findChild<QPushButton *>(QString::fromLatin1(r.button));
        // A finish may raise a message box; expectModal closes it with its first button so the
        // test does not block.
        TestSupport::expectModal([button] { QTest::mouseClick(button, Qt::LeftButton); });
    }

private slots:
    // init and cleanup run around every data row, so each row starts on a new window.
    void init() { m_window = TestSupport::makeWindow(); }
    void cleanup() { m_window.reset(); }

    void questionnaires_data()
    {
        QTest::addColumn<int>("page");
        // One row per questionnaire record, named by its data string.
        for (const Quiz::QuizRecord &r : Quiz::records())
            QTest::addRow("%s", r.data) << int(r.page);
    }

    void placeFollowsTheReadingOrder()
    {
        m_window->navigator().GoToPage(kStartPage);
        // The place ends with the page number out of 42; the first page is 1.
        QVERIFY(place().endsWith(QStringLiteral("第 1 / 42 页")));
        QVERIFY(place().startsWith(QStringLiteral("首页")));   // the word the menu's "返回首页" uses
        // The start page is not a questionnaire, so no progress is shown.
        QVERIFY(m_window->statusBar()->findChild<QLabel *>("StatusProgress")->text().isEmpty());
        // Every page has a label of its own, the four advert pages and the cover included.
        QSet<QString> labels{place().section(QStringLiteral("　　"), 0, 0)};
        // Steps 2 to kPageCount: each GoNext must land on the next page of the reading order, with
        // its number in the place text.
        for (int step = 2; step <= kPageCount; ++step) {
            m_window->navigator().GoNext();
            const TPageEntry &e = TPageTable::entry(m_window->navigator().currentPage());
            const QString label = place().section(QStringLiteral("　　"), 0, 0);
            QVERIFY2(!label.isEmpty() && !labels.contains(label), qPrintable(place()));
            labels.insert(label);
            QVERIFY(label.startsWith(TPageTable::heading(e.id).simplified()));
            QVERIFY2(place().endsWith(QStringLiteral("第 %1 / 42 页").arg(step)), qPrintable(place()));
        }
        // The window's frame size on the test screen is fixed at 1058 x 598.
        QCOMPARE(m_window->frameGeometry().size(), QSize(1058, 598));
    }

    // Answers in a random order, an item answered twice counting once; Reset returns to 0.
    void progressCountsAnsweredItems_data() { questionnaires_data(); }
    void progressCountsAnsweredItems()
    {
        QFETCH(int, page);
        // Rows come from the records, so recordFor finds one for every page tested.
        const Quiz::QuizRecord &r = *Quiz::recordFor(page);
        m_window->navigator().GoToPage(page);
        const bool pairs = r.variant == Quiz::Variant::DrivingForce;
        // Pairs are counted for the driving-force test, questions for all others.
        const int total = pairs ? DrivingForceTest::kPairs : r.questionCount;
        const auto expected = [&](int n) {
            return (pairs ? QStringLiteral("已完成 %1 / %2 组") : QStringLiteral("已答 %1 / %2 题")).arg(n).arg(total);
        };
        QCOMPARE(progress(), expected(0));
        const QVector<int> order = shuffled(total, m_random);
        // Between 1 and total items are answered.
        const int answered = 1 + m_random.bounded(total);
        for (int i = 0; i < answered; ++i) {
            answer(r, order[i]);
            // About one step in four re-answers an earlier item; the next check requires the count
            // to stay at i + 1.
            if (i > 0 && m_random.bounded(4) == 0)
                answer(r, order[m_random.bounded(i)]);
            QCOMPARE(progress(), expected(i + 1));
        }
        reenter(page);
        // Coming back to the page resets its answers, so the count returns to 0.
        QCOMPARE(progress(), expected(0));
    }

    // After an incomplete finish exactly the missing items are marked and the first is in sight;
    // answering one clears its mark, and a finish that goes through, or Reset, clears them all.
    void finishMarksWhatIsMissing_data() { questionnaires_data(); }
    void finishMarksWhatIsMissing()
    {
        QFETCH(int, page);
        const Quiz::QuizRecord &r = *Quiz::recordFor(page);
        m_window->navigator().GoToPage(page);
        const bool pairs = r.variant == Quiz::Variant::DrivingForce;
        const int total = pairs ? DrivingForceTest::kPairs : r.questionCount;
        // The driving-force test finishes once half its boxes hold values: leave more open.
        const QVector<int> order = shuffled(total, m_random);
        // Fewer items than the total are answered, so at least one is missing. For pairs the bound
        // is half the pairs: with 10 pairs, 0 to 4 are answered.
        const int answered = m_random.bounded(pairs ? total / 2 : total);
        for (int i = 0; i < answered; ++i)
            answer(r, order[i]);
        finish(r);
        // The missing items are the rest of the shuffled order, so marks can be checked item by
        // item.
        const QVector<int> missing = order.mid(answered);
        // An item counts as marked only when every one of its widgets carries the mark; a pair
        // needs both boxes marked.
        const auto marked = [&](int item) {
            for (QWidget *w : itemWidgets(r, item))
                if (!MissingMark::isSet(w))
                    return false;
            return true;
        };
        for (int item = 1; item <= total; ++item)
            QCOMPARE(marked(item), missing.contains(item));
        // The lowest missing number is the item the window must scroll into sight.
        const int firstMissing = *std::min_element(missing.begin(), missing.end());
        QWidget *first = itemWidgets(r, firstMissing).first();
        auto *area = qobject_cast<QScrollArea *>(m_window->centralWidget());
        // The visible part of the scroll content runs from the scroll position down for the
        // viewport's height.
        const QRect seen(QPoint(0, m_window->scrollPosition()), area->viewport()->size());
        // A strip one pixel wide and the full height of the widget must fit, so only the vertical
        // position is tested.
        QVERIFY(seen.contains(QRect(first->mapTo(area->widget(), QPoint()), QSize(1, first->height()))));

        answer(r, missing.first());
        // Answering one item clears its mark straight away, before any new finish.
        QVERIFY(!marked(missing.first()));
        if (missing.size() > 1) {
            for (int item : missing.mid(1))
                answer(r, item);
            // Only the last item answered is checked here; the full check follows the next finish.
            QVERIFY(!marked(missing.last()));
        }
        finish(r);
        for (int item = 1; item <= total; ++item)
            QVERIFY(!marked(item));

        // Every item now holds an answer, so this finish goes through and marks nothing.
        finish(r);   // complete: nothing to mark
        reenter(page);
        finish(r);   // fresh page: everything marked, then Reset clears it
        // Only the first and last items are checked as marked after a finish with nothing
        // answered.
        QVERIFY(marked(1) && marked(total));
        reenter(page);
        QVERIFY(!marked(1) && !marked(total));
    }

    // Every item answered at random: the chart appears clear of the page's other blocks, and the
    // numbers it draws are the ones the fields show; Reset hides it again.
    void chartDrawsTheFieldsNumbers_data()
    {
        QTest::addColumn<int>("page");
        // Three rounds per questionnaire, each with its own random answers from the shared
        // generator.
        for (const Quiz::QuizRecord &r : Quiz::records())
            for (int round = 1; round <= 3; ++round)
                QTest::addRow("%s #%d", r.data, round) << int(r.page);
    }
    void chartDrawsTheFieldsNumbers()
    {
        QFETCH(int, page);
        const Quiz::QuizRecord &r = *Quiz::recordFor(page);
        m_window->navigator().GoToPage(page);
        QWidget *p = m_window->page(page);
        auto *chart = p->findChild<ResultChart *>("ResultChart");
        // The chart exists from the start but stays hidden until a finish that goes through.
        QVERIFY(chart && !chart->isVisibleTo(p));
        const bool pairs = r.variant == Quiz::Variant::DrivingForce;
        for (int item = 1; item <= (pairs ? DrivingForceTest::kPairs : r.questionCount); ++item)
            answer(r, item);
        finish(r);
        QVERIFY(chart->isVisibleTo(p));
        // The chart must end above the page's layout height, inside the page.
        QVERIFY(chart->geometry().bottom() < TPageTable::entry(page).layoutHeight);
        // Only direct children are checked; hidden ones may overlap.
        for (QWidget *w : p->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            QVERIFY2(w == chart || !w->isVisibleTo(p) || !w->geometry().intersects(chart->geometry()),
                     qPrintable(QStringLiteral("%1 %2 %3").arg(w->objectName()).arg(w->y()).arg(chart->geometry().bottom())));

        const Quiz::ChartModel &m = chart->model();
        QStringList drawn, shown;
        // For each kind of chart, the texts it draws are collected alongside the matching field
        // texts in the same order, so one comparison covers them all.
        switch (m.kind) {
        case Quiz::ChartModel::Kind::Scale: {
            drawn << scoreWithUnit(m.score);
            shown << fieldText(page, QString::fromLatin1(r.scoreField));
            // The FixedLine variant's scale must run from 15 to 75; for other variants these
            // checks compare the values with themselves.
            QCOMPARE(m.low, r.variant == Quiz::Variant::FixedLine ? 15 : m.low);
            QCOMPARE(m.high, r.variant == Quiz::Variant::FixedLine ? 75 : m.high);
            // Every band holding the score adds verdict i + 1 as drawn and the result box as
            // shown; with the score 40 in band 2, verdict2 is compared.
            for (int i = 0; i < m.bands.size(); ++i)
                if (m.bands[i].low <= m.score && m.score <= m.bands[i].high) {
                    QVERIFY(!m.bands[i].name.isEmpty());
                    drawn << r.text(QStringLiteral("verdict%1").arg(i + 1));
                    shown << fieldText(page, QString::fromLatin1(r.resultBox));
                }
            break;
        }
        case Quiz::ChartModel::Kind::Marks: {
            int right = 0;
            for (const Quiz::ChartItem &item : m.items)
                right += item.value;
            drawn << r.text(QStringLiteral("count.line")).arg(right).arg(m.items.size() - right);
            shown << fieldText(page, QString::fromLatin1(Quiz::CountLineTest::kCountField));
            break;
        }
        case Quiz::ChartModel::Kind::Bars: {
            int maxima = 0;
            // Nine drivers, one bar each, compared with each driver's total field.
            for (int d = 0; d < 9; ++d) {
                drawn << scoreWithUnit(m.items[d].value);
                shown << fieldText(page, DrivingForceTest::totalField(DrivingForceTest::kDrivers[d]));
                // Every maximum is 21, 24 or 27, and all of them together come to three times the
                // box count.
                QVERIFY(QList<int>({21, 24, 27}).contains(m.items[d].maximum));
                maxima += m.items[d].maximum;
            }
            QCOMPARE(maxima, 3 * DrivingForceTest::kBoxes);
            break;
        }
        case Quiz::ChartModel::Kind::Columns:
            for (const Quiz::ChartItem &item : m.items) {
                drawn << QString::number(item.value);
                // The first letter of a column's label names its field.
                shown << fieldText(page, Quiz::LetterCountTest::field(item.label.at(0).toLatin1()));
            }
            QCOMPARE(m.items.size(), 6);
            break;
        case Quiz::ChartModel::Kind::Balances:
            // Three balances: each item's value and other are compared with two consecutive total
            // fields.
            for (int pair = 0; pair < 3; ++pair) {
                drawn << QString::number(m.items[pair].value) << QString::number(m.items[pair].other);
                shown << fieldText(page, Quiz::TallyTest::totalFields().at(2 * pair))
                      << fieldText(page, Quiz::TallyTest::totalFields().at(2 * pair + 1));
            }
            break;
        }
        QCOMPARE(drawn, shown);
        // The accessible description carries the score for a scale, otherwise the last item's
        // value.
        QVERIFY(chart->accessibleDescription().contains(QString::number(m.kind == Quiz::ChartModel::Kind::Scale ? m.score : m.items.last().value)));

        // Coming back to the page hides the chart again.
        reenter(page);
        QVERIFY(!chart->isVisibleTo(p));
    }

    // The proposed file is named by the test and the date, year first, in the Documents folder;
    // the page holds the date and time, the score and the verdict.
    void reportNameAndText()
    {
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        // Without the converter the PDF text cannot be read, so the test is skipped.
        if (pdftotext.isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        ResultReport::Content content;
        content.fileStem = QStringLiteral("EQ测评结果");
        content.title = QStringLiteral("《EQ测评结果》");
        // A fixed date and time make the proposed file name and the date line in the page
        // predictable.
        content.when = QDateTime(QDate(2026, 3, 7), QTime(9, 5));
        content.lines = {QStringLiteral("测试结果：128 分")};
        content.verdict = Quiz::recordFor(1)->text(QStringLiteral("verdict2"));
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("report.pdf"));
        QString proposed;
        // The chooser records the proposed name and returns the temporary file, so no dialog
        // opens.
        ResultReport::setFileChooser([&](QWidget *, const QString &name) { proposed = name; return file; });
        ResultReport::save(nullptr, content);
        // Restoring the default chooser keeps later tests from writing into this temporary folder.
        ResultReport::setFileChooser({});
        QCOMPARE(QFileInfo(proposed).fileName(), QStringLiteral("EQ测评结果 2026-03-07.pdf"));
        // The proposed file goes into the writable Documents folder.
        QCOMPARE(QFileInfo(proposed).absolutePath(), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
        const QString text = pdfText(pdftotext, file);
        // Each part is made bare as well, since the PDF text has lost its blanks and line breaks.
        for (const QString &part : {QStringLiteral("测评时间：2026年3月7日 09:05"), QStringLiteral("测试结果：128 分"), content.verdict})
            QVERIFY2(text.contains(bare(part)), qPrintable(part + QStringLiteral(" / ") + text.left(300)));
    }

    // The saved report holds the title and the result as the fields show it; a file that cannot
    // be written gives a message naming it and leaves nothing behind.
    void reportIsSavedAsPdf_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("target");   // what stands under the chosen name
        // Pages 1 and 8 are saved to a new file; page 3 tries a folder that does not exist and a
        // named pipe.
        QTest::newRow("EQ score") << 1 << "ed_df2" << "new";
        QTest::newRow("driver total") << 8 << "Edit_c" << "new";
        QTest::newRow("missing folder") << 3 << "ed_df3" << "missing folder";
        QTest::newRow("a FIFO") << 3 << "ed_df3" << "fifo";
    }
    void reportIsSavedAsPdf()
    {
        QFETCH(int, page);
        QFETCH(QString, field);
        QFETCH(QString, target);
        // Only the "new" target can be written; the other two must fail.
        const bool writable = target == QLatin1String("new");
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        // The failing rows never read a PDF, so they run without the converter.
        if (writable && pdftotext.isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        const Quiz::QuizRecord &r = *Quiz::recordFor(page);
        m_window->navigator().GoToPage(page);
        for (int item = 1; item <= (r.variant == Quiz::Variant::DrivingForce ? DrivingForceTest::kPairs : r.questionCount); ++item)
            answer(r, item);
        finish(r);
        QTemporaryDir dir;
        // The missing-folder row points into a subfolder that is never created.
        const QString file = dir.filePath(target == QLatin1String("missing folder") ? QStringLiteral("missing/结果.pdf")
                                                                                   : QStringLiteral("结果.pdf"));
        if (target == QLatin1String("fifo"))
            QVERIFY(::mkfifo(QFile::encodeName(file).constData(), 0600) == 0);
        QString proposed;
        ResultReport::setFileChooser([&](QWidget *, const QString &name) { proposed = name; return file; });
        auto *save = m_window->page(page)->findChild<QPushButton *>("SaveResult");
        // A save that goes through shows no box; a failure shows one, which expectModal reads and
        // closes.
        const auto seen = TestSupport::expectModal([save] { QTest::mouseClick(save, Qt::LeftButton); });
        ResultReport::setFileChooser({});
        // Named by the questionnaire's short name, not by the page heading.
        const QString title = r.text(QStringLiteral("name"));
        QVERIFY2(QFileInfo(proposed).fileName().startsWith(title), qPrintable(proposed));
        QVERIFY(!QFileInfo(proposed).fileName().contains(TPageTable::heading(page).simplified()));
        // A file exists afterwards only for the writable rows; for the pipe, isFile is false
        // because it is not a regular file.
        QCOMPARE(QFileInfo(file).isFile(), writable);
        QCOMPARE(seen.shown, !writable);
        if (!writable) {
            QVERIFY(seen.text.contains(QStringLiteral("结果.pdf")));
            QCOMPARE(seen.title, QStringLiteral("保存失败"));
            QVERIFY2(seen.text.contains(target == QLatin1String("fifo") ? QStringLiteral("不是普通文件") : QStringLiteral("不存在")),
                     qPrintable(seen.text));
            if (target == QLatin1String("fifo")) {   // still the pipe it was
                // stat confirms the pipe was not replaced by a file.
                struct stat info {};
                QVERIFY(::stat(QFile::encodeName(file).constData(), &info) == 0 && S_ISFIFO(info.st_mode));
            }
            return;
        }
        const QString text = pdfText(pdftotext, file);
        QVERIFY2(text.contains(bare(title)), qPrintable(text.left(200)));
        QVERIFY2(text.contains(bare(fieldText(page, field))), qPrintable(text.left(400)));
        // An empty result box name means the questionnaire has no verdict to check.
        if (*r.resultBox) {
            const QString verdict = m_window->page(page)->findChild<QPlainTextEdit *>(r.resultBox)->toPlainText();
            QVERIFY(!verdict.trimmed().isEmpty());
            QVERIFY2(text.contains(bare(verdict)), qPrintable(text.left(600)));
        }
        // The answers given are listed, up to the last question or pair.
        const int last = r.variant == Quiz::Variant::DrivingForce ? DrivingForceTest::kPairs : r.questionCount;
        QVERIFY2(text.contains(r.variant == Quiz::Variant::DrivingForce ? QStringLiteral("第%1组").arg(last)
                                                                       : QStringLiteral("%1.").arg(last)),
                 qPrintable(text.right(400)));
    }
};

// The test main sets the test screen before the application object is built.
PATHORA_TEST_MAIN(TestAnswering)
#include "tst_answering.moc"
