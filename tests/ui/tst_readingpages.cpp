// Rules that hold for every page of the book: nothing outside its layout height or under the
// strips, every text box showing all of its text, pictures at their natural size, only the
// résumé template taking typing, readable in GBK, no placeholder left.
#include "ui/mainwindow.h"
#include "book/layout/geometry.h"
#include "ui/pagebuilder.h"
#include "testsupport.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolTip>

#include <ctime>

namespace {

// Processor time of this thread: what a step costs, whatever else the machine is doing.
qint64 cpuMilliseconds()
{
    // CLOCK_THREAD_CPUTIME_ID counts only the processor time used by the calling thread, so
    // waiting on events or on other processes does not add to a timed step.
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    // Seconds and nanoseconds become whole milliseconds, and any part below a millisecond is
    // dropped: 2 s and 3,900,000 ns give 2003.
    return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// Counts the screen lines of a box by adding up the line count of each block's layout, so one
// wrapped paragraph adds several lines. A block that has not been laid out yet adds nothing, so
// the page should be shown before this is called.
int displayLines(QPlainTextEdit *box)
{
    int lines = 0;
    for (QTextBlock b = box->document()->begin(); b.isValid(); b = b.next())
        lines += b.layout()->lineCount();
    return lines;
}

// Gives a short name for a widget in failure messages: its object name, or else the first 12
// characters of a label's text, or else its y coordinate.
QString labelOf(const QWidget *w)
{
    if (!w->objectName().isEmpty())
        return w->objectName();
    if (const auto *label = qobject_cast<const QLabel *>(w))
        return label->text().left(12);
    return QString::number(w->y());
}

} // namespace

// Every test shares one window, made in initTestCase and released in cleanupTestCase. State left
// by one test, such as text typed on page 23, is still there in the next one. For that reason
// resumeBoxesCutHugeInput puts back the text it replaced.
class TestReadingPages : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { m_window = TestSupport::makeWindow(); }
    void cleanupTestCase() { m_window.reset(); }

    // The rows come from TestSupport::pageRows, which supplies the int column "page" fetched by
    // the test.
    void contentStaysInsideTheLayoutAndClearOfTheStrips_data() { TestSupport::pageRows(); }
    void contentStaysInsideTheLayoutAndClearOfTheStrips()
    {
        QFETCH(int, page);
        // The test goes to the page before reading child geometry, so the page is built and laid
        // out as the reader would see it.
        m_window->navigator().GoToPage(page);
        QWidget *p = m_window->page(page);
        // The page table's layoutHeight is an exclusive bound: the bottom pixel of every direct
        // child must lie above it.
        const int height = TPageTable::entry(page).layoutHeight;
        // Only direct children are checked, because nested widgets are placed relative to their
        // own parents.
        for (QWidget *w : p->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            const QRect r = w->geometry();
            const QString what = w->objectName() + QLatin1Char(' ') + w->metaObject()->className();
            QVERIFY2(r.bottom() < height, qPrintable(what));
            // The horizontal band is fixed in pixels: a child's left edge must be at least 4, and
            // its right edge at most 849.
            QVERIFY2(r.left() >= 4 && r.right() < 850, qPrintable(what));
        }
    }

    // Nothing covers anything else, except what is meant to lie on a ground: the cover's picture
    // links on the cover, the panel's lines on their panel, score boxes on the lines of their text.
    void blocksDoNotOverlap_data() { TestSupport::pageRows(); }
    // Each unordered pair of visible, non-empty direct children is tested once (j > i). Two
    // widgets may intersect only if one of them is a ground that wholly contains the other.
    void blocksDoNotOverlap()
    {
        QFETCH(int, page);
        m_window->navigator().GoToPage(page);
        QWidget *p = m_window->page(page);
        // A ground is a QFrame drawn as a Box, a QLabel at least as wide as
        // PictureSize::kCoverBlock, or the widget named Memo6.
        const auto isGround = [](const QWidget *w) {
            const auto *frame = qobject_cast<const QFrame *>(w);
            const bool panel = frame && frame->frameShape() == QFrame::Box;
            const auto *label = qobject_cast<const QLabel *>(w);
            const bool cover = label && w->width() >= PictureSize::kCoverBlock.width();
            return panel || cover || w->objectName() == QLatin1String("Memo6");
        };
        QList<QWidget *> children;
        for (QWidget *w : p->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (w->isVisibleTo(p) && !w->geometry().isEmpty())
                children << w;
        for (int i = 0; i < children.size(); ++i)
            for (int j = i + 1; j < children.size(); ++j) {
                QWidget *a = children[i], *b = children[j];
                if (!a->geometry().intersects(b->geometry()))
                    continue;
                // Containment is required, not just intersection, so a block that sticks out past
                // the edge of its ground still fails.
                const bool onGround = (isGround(a) && a->geometry().contains(b->geometry())) ||
                                      (isGround(b) && b->geometry().contains(a->geometry()));
                const auto where = [](const QWidget *w) {
                    return QStringLiteral("(%1,%2 %3x%4)").arg(w->x()).arg(w->y()).arg(w->width()).arg(w->height());
                };
                // The template uses %5 and %6 out of order so each geometry is printed after its
                // own widget. The six arguments fill %1 to %6 in that order.
                QVERIFY2(onGround, qPrintable(QStringLiteral("%1 %2 %5 overlaps %3 %4 %6")
                                                  .arg(a->metaObject()->className(), labelOf(a), b->metaObject()->className(), labelOf(b),
                                                       where(a), where(b))));
            }
    }

    void textBoxesShowAllTheirText_data() { TestSupport::pageRows(); }
    void textBoxesShowAllTheirText()
    {
        QFETCH(int, page);
        m_window->navigator().GoToPage(page);
        for (QPlainTextEdit *box : m_window->page(page)->findChildren<QPlainTextEdit *>()) {
            // Boxes that can scroll may hold more text than they show, so only boxes whose
            // vertical scroll bar is always off must fit their text.
            if (box->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
                continue;
            // The box must be at least as tall as PageBuilder::fittedHeight. A scroll range of
            // zero then confirms that no line lies below the viewport.
            QVERIFY2(box->height() >= PageBuilder::fittedHeight(box), qPrintable(box->objectName()));
            QCOMPARE(box->verticalScrollBar()->maximum(), 0);
        }
        // So do labels of several lines, such as the section introductions: a label clips silently.
        for (QLabel *label : m_window->page(page)->findChildren<QLabel *>())
            if (label->wordWrap() && label->text().contains(QLatin1Char('\n')))
                QVERIFY2(label->heightForWidth(label->width()) <= label->height(), qPrintable(label->text().left(20)));
    }

    // Walks every page without navigating to it and records "page name/box name" for each box that
    // may scroll and each box that takes typing. The lists are compared exactly, including their
    // order, which follows page ids and then findChildren order, so any extra or missing box
    // fails.
    void onlyTheInterviewArticleScrollsAndOnlyTheResumeTemplateTakesTyping()
    {
        QStringList scrolling, editable;
        for (PageId id = 1; id <= kPageCount; ++id) {
            for (QPlainTextEdit *box : m_window->page(id)->findChildren<QPlainTextEdit *>()) {
                const QString where = TPageEntry::pageName(id) + QLatin1Char('/') + box->objectName();
                if (box->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
                    scrolling << where;
                if (!box->isReadOnly())
                    editable << where;
            }
        }
        QCOMPARE(scrolling, QStringList({"TabSheet9/Memo11", "TabSheet25/ArticleBox1"}));
        QCOMPARE(editable, QStringList({"TabSheet23/ArticleBox1", "TabSheet23/ArticleBox3"}));

        // Page 25 is shown so its box is laid out; a scroll maximum above zero proves the
        // interview is longer than the box.
        m_window->navigator().GoToPage(25);
        auto *interview = m_window->page(25)->findChild<QPlainTextEdit *>("ArticleBox1");
        QVERIFY(interview->verticalScrollBar()->maximum() > 0);
    }

    // Types at the start of page 23's ArticleBox3, leaves for page 24 and comes back. The text
    // must still begin with the typed letters, so turning pages must not reset the résumé. The
    // letters stay in the shared window afterwards.
    void typedResumeTextStaysUntilTheEnd()
    {
        m_window->navigator().GoToPage(23);
        auto *chinese = m_window->page(23)->findChild<QPlainTextEdit *>("ArticleBox3");
        chinese->setFocus();
        chinese->moveCursor(QTextCursor::Start);
        QTest::keyClicks(chinese, "ABC");
        m_window->navigator().GoToPage(24);
        m_window->navigator().GoToPage(23);
        QVERIFY(chinese->toPlainText().startsWith("ABC"));
    }

    // A megabyte pasted or a key held down never freezes the résumé boxes: text is cut at their
    // limit, with a note, and a key after that still answers at once.
    void resumeBoxesCutHugeInput_data()
    {
        // Each row names the résumé box to paste into and the text put on the clipboard.
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("pasted");
        const QString oneLine(1000000, QLatin1Char('a'));
        // Each Chinese line is 99 characters plus a newline, 100 UTF-16 units in all, so the loop
        // stops at exactly 1,000,000 units after 10,000 lines.
        QString chineseLines;
        while (chineseLines.size() < 1000000)
            chineseLines += QString(99, QChar(0x804c)) + QLatin1Char('\n');
        QTest::newRow("header, 1 MB in one line") << "ArticleBox1" << oneLine;
        QTest::newRow("resume, 1 MB in one line") << "ArticleBox3" << oneLine;
        QTest::newRow("resume, 1 MB of Chinese lines") << "ArticleBox3" << chineseLines;
        // One "a" and 20,000 emoji of two UTF-16 units each make 40,001 units. Unit index 19999 is
        // the high half of the 10,000th emoji, so a cut at 20000 would split that pair.
        QTest::newRow("resume, emoji across the limit") << "ArticleBox3" << QStringLiteral("a") + QString::fromUtf8("😀").repeated(20000);
    }
    void resumeBoxesCutHugeInput()
    {
        QFETCH(QString, box);
        QFETCH(QString, pasted);
        m_window->navigator().GoToPage(23);
        auto *field = m_window->page(23)->findChild<QPlainTextEdit *>(box);
        // The original text is kept so it can be restored at the end, because the window is shared
        // with later tests.
        const QString original = field->toPlainText();
        field->setFocus();
        // With everything selected, the paste replaces the old text, so the length checked
        // afterwards counts only pasted text.
        field->selectAll();
        // Any tooltip is hidden and waited out first, so only the note raised by this paste can
        // pass the visibility check below.
        QToolTip::hideText();
        QTRY_VERIFY(!QToolTip::isVisible());
        QGuiApplication::clipboard()->setText(pasted);
        // The timing covers the paste plus one pass of the event loop, so work queued by the paste
        // is counted too.
        qint64 start = cpuMilliseconds();
        field->paste();
        QCoreApplication::processEvents();
        const qint64 pasteTime = cpuMilliseconds() - start;
        const QString held = field->toPlainText();
        // The kept text is 19999 or 20000 units and never ends on a high surrogate: in the emoji
        // row the cut gives up one unit rather than split the pair.
        QVERIFY(held.size() >= 19999 && held.size() <= 20000 && !held.back().isHighSurrogate());
        // The kept text must be a prefix of the pasted text, so the cut removes only the tail.
        QVERIFY(pasted.startsWith(held));
        // The note must mention the limit 20000.
        QVERIFY(QToolTip::isVisible() && QToolTip::text().contains(QLatin1String("20000")));
        QToolTip::hideText();
        QTRY_VERIFY(!QToolTip::isVisible());

        // Full: typed keys add only what fits and note it again; with room, a key answers at once.
        QTest::keyClicks(field, "xy");
        // With 19999 units held, only "x" fits and "y" is dropped; with 20000 held, neither fits.
        // Either way the length ends at exactly 20000.
        QCOMPARE(field->toPlainText().size(), 20000);
        QVERIFY(field->toPlainText().startsWith(held));
        QVERIFY(QToolTip::isVisible());
        // Backspace frees one unit, so the timed key has room and must appear at the end of the
        // text.
        QTest::keyClick(field, Qt::Key_Backspace);
        start = cpuMilliseconds();
        QTest::keyClick(field, 'x');
        QCoreApplication::processEvents();
        const qint64 keyTime = cpuMilliseconds() - start;
        QVERIFY(field->toPlainText().endsWith(QLatin1Char('x')));
        // The times are logged before they are checked, so they appear even when the limit fails.
        qInfo("paste %lld ms, key %lld ms", static_cast<long long>(pasteTime), static_cast<long long>(keyTime));
        // Processor time, with room for sanitizer builds; the uncut paste took about a minute.
        QVERIFY2(pasteTime < 1000 && keyTime < 300, qPrintable(QStringLiteral("%1 / %2 ms").arg(pasteTime).arg(keyTime)));
        // Puts back the box's earlier text for the tests that follow.
        field->setPlainText(original);
    }

    // A logo is taken to be a label whose pixmap is exactly 137x57 and whose top is above y = 20.
    // A page is added once for each such label, so a page with two logos counts twice toward the
    // total of 37.
    void logoOnEveryPageButTheCoverAndTheAdverts()
    {
        QVector<PageId> withLogo;
        for (PageId id = 1; id <= kPageCount; ++id) {
            for (QLabel *l : m_window->page(id)->findChildren<QLabel *>())
                if (!l->pixmap().isNull() && l->pixmap().size() == QSize(137, 57) && l->geometry().topLeft().y() < 20)
                    withLogo << id;
        }
        QCOMPARE(withLogo.size(), 37);
        for (PageId none : {36, 11, 19, 30, 35})
            QVERIFY(!withLogo.contains(none));
    }

    // Every label with a pixmap must not scale it and must match its pixmap's size, except the
    // single 630x893 picture, which must sit in a 625x897 label. The counts by size give how many
    // labels show each picture; a size never seen counts 0.
    void picturesKeepTheirNaturalSize()
    {
        QHash<QSize, int> seen;
        for (PageId id = 1; id <= kPageCount; ++id) {
            for (QLabel *l : m_window->page(id)->findChildren<QLabel *>()) {
                if (l->pixmap().isNull())
                    continue;
                QVERIFY(!l->hasScaledContents());
                ++seen[l->pixmap().size()];
                if (l->pixmap().size() == QSize(630, 893))
                    QCOMPARE(l->size(), QSize(625, 897));   // clipped by its block, not scaled
                else
                    QCOMPARE(l->size(), l->pixmap().size());
            }
        }
        QCOMPARE(seen.value(QSize(630, 893)), 1);
        QCOMPARE(seen.value(QSize(161, 49)), 1);
        QCOMPARE(seen.value(QSize(209, 17)), 1);
        QCOMPARE(seen.value(QSize(745, 377)), 4);
        QCOMPARE(seen.value(QSize(745, 89)), 4);
        // actualSize never returns more than it is asked for, so this passes only if the window
        // icon offers at least 48x48.
        QCOMPARE(m_window->windowIcon().actualSize(QSize(48, 48)), QSize(48, 48));
    }

    void everyTextIsGbkAndFinished()
    {
        QStringList all;
        for (PageId id = 1; id <= kPageCount; ++id)
            all += TestSupport::textsOn(m_window->page(id));
        // Empty texts are dropped; requiring more than 1000 texts keeps an empty or broken
        // collection from passing the checks below.
        all.removeAll(QString());
        QVERIFY(all.size() > 1000);
        // Joining everything with newlines lets one regular expression search and one iconv run
        // cover every text.
        const QString joined = all.join(QLatin1Char('\n'));
        static const QRegularExpression placeholder(
            QStringLiteral("lorem|ipsum|TODO|FIXME|XXX|此处(为|填写|放置)|示例文本|占位|待补充"),
            QRegularExpression::CaseInsensitiveOption);
        const auto match = placeholder.match(joined);
        QVERIFY2(!match.hasMatch(), qPrintable(match.captured()));

        // iconv converts its input from UTF-8 to GBK, and a character GBK lacks makes it fail. The
        // test checks both a zero exit code and an empty stderr. iconv must be on PATH, or
        // waitForStarted fails.
        QProcess iconv;
        iconv.start(QStringLiteral("iconv"), {QStringLiteral("-f"), QStringLiteral("UTF-8"), QStringLiteral("-t"),
                                               QStringLiteral("GBK")});
        QVERIFY(iconv.waitForStarted());
        iconv.write(joined.toUtf8());
        // Closing the write channel gives iconv end of input, so it can finish.
        iconv.closeWriteChannel();
        QVERIFY(iconv.waitForFinished());
        QCOMPARE(iconv.exitCode(), 0);
        QVERIFY2(iconv.readAllStandardError().isEmpty(), "a text cannot be written in GBK");
    }

    // Each article is about as long as its page was made for: within a quarter of the line count
    // of its text box.
    void articlesHaveTheirLength_data()
    {
        // Each row holds a page id and the target line counts of ArticleBox1, ArticleBox2 and so
        // on, in order; page 23, for example, has three boxes.
        QTest::addColumn<int>("page");
        QTest::addColumn<QVector<int>>("lines");
        const std::pair<int, QVector<int>> rows[] = {
            {12, {33}}, {13, {114}}, {14, {3, 44}}, {15, {132}}, {16, {63}}, {17, {44}}, {18, {23}},
            {20, {33}}, {21, {64}}, {22, {68}}, {23, {5, 46, 49}}, {24, {67}}, {26, {89}}, {27, {43}},
            {28, {18}}, {29, {16}}, {31, {52}}, {32, {63}}, {33, {55}}, {34, {29}}};
        for (const auto &[page, lines] : rows)
            QTest::addRow("TabSheet%d", page) << page << lines;
    }
    void articlesHaveTheirLength()
    {
        QFETCH(int, page);
        QFETCH(QVector<int>, lines);
        m_window->navigator().GoToPage(page);
        for (int box = 1; box <= lines.size(); ++box) {
            auto *b = m_window->page(page)->findChild<QPlainTextEdit *>(QStringLiteral("ArticleBox%1").arg(box));
            QVERIFY(b);
            const int target = lines[box - 1];
            const int shown = displayLines(b);
            // This is 0.75·target ≤ shown ≤ 1.25·target in integers, with no division: a target of
            // 44 allows 33 to 55 lines.
            QVERIFY2(shown * 4 >= target * 3 && shown * 4 <= target * 5,
                     qPrintable(QStringLiteral("box %1: %2 lines for %3").arg(box).arg(shown).arg(target)));
        }
        // The box numbered one past the row must not exist, so each row has to list every article
        // box on its page.
        QVERIFY(!m_window->page(page)->findChild<QPlainTextEdit *>(QStringLiteral("ArticleBox%1").arg(lines.size() + 1)));
    }

    void theInterviewArticleIsLong()
    {
        m_window->navigator().GoToPage(25);
        auto *box = m_window->page(25)->findChild<QPlainTextEdit *>("ArticleBox1");
        // Lay every paragraph out: the box lays out only what it has shown.
        int lines = 0;
        const QFontMetricsF metrics(box->font());
        // The text width is the viewport width less the document margin on both sides, the same
        // width the box wraps to.
        const qreal width = box->viewport()->width() - 2 * box->document()->documentMargin();
        for (QTextBlock b = box->document()->begin(); b.isValid(); b = b.next()) {
            QTextLayout layout(b.text(), box->font());
            layout.beginLayout();
            int n = 0;
            // Each new line gets the full width, and n counts lines until the layout runs out of
            // text.
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine(), ++n)
                line.setLineWidth(width);
            layout.endLayout();
            // An empty paragraph creates no line but still takes one on screen, so every block
            // counts at least 1.
            lines += qMax(1, n);
        }
        QVERIFY2(lines >= 700, qPrintable(QString::number(lines)));
    }

private:
    // The window shared by every test, owned here until cleanupTestCase.
    std::unique_ptr<TForm2> m_window;
};

PATHORA_TEST_MAIN(TestReadingPages)
#include "tst_readingpages.moc"
