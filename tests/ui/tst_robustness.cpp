// A reader in a hurry: random page changes, links, answers, typed and pasted nonsense, keys, wheel
// turns and button presses, in any order. Nothing may crash, hang or leave the window
// inconsistent. PATHORA_WALK_SEED and PATHORA_WALK_STEPS choose another walk (default: a short one).
#include "ui/mainwindow.h"
#include "book/linktable.h"
#include "ui/widgets/choicegroup.h"
#include "ui/widgets/linklabel.h"
#include "testsupport.h"
#include "ui/zoom.h"

#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QSet>
#include <QStackedWidget>
#include <QTest>

#if defined(__SANITIZE_ADDRESS__)
// PATHORA_ASAN is defined under AddressSanitizer, which GCC reports through __SANITIZE_ADDRESS__
// and Clang through __has_feature; it chooses how liveHeap measures.
#define PATHORA_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PATHORA_ASAN 1
#endif
#endif
#ifdef PATHORA_ASAN
// From the sanitizer runtime (declared here: GCC installs no header for it).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace {

// Picks a random widget of type T among all descendants of the page, not only direct children, or
// returns null when there is none. bounded(size) yields an index in [0, size).
template <typename T>
T *any(QWidget *page, QRandomGenerator &random)
{
    const QList<T *> all = page->findChildren<T *>();
    return all.isEmpty() ? nullptr : all.at(int(random.bounded(qsizetype(all.size()))));
}

// Gathers the line edits and plain text boxes that are not read-only, line edits first, and
// returns one at random or null.
QWidget *anyEditable(QWidget *page, QRandomGenerator &random)
{
    QList<QWidget *> fields;
    for (QLineEdit *edit : page->findChildren<QLineEdit *>())
        if (!edit->isReadOnly())
            fields << edit;
    for (QPlainTextEdit *box : page->findChildren<QPlainTextEdit *>())
        if (!box->isReadOnly())
            fields << box;
    return fields.isEmpty() ? nullptr : fields.at(int(random.bounded(qsizetype(fields.size()))));
}

// Nonsense a reader might type or paste: numbers of every shape, full-width digits, emoji,
// right-to-left marks, NUL characters, and long runs of all of them.
QString nonsense(QRandomGenerator &random)
{
    static const QStringList fixed{"", "x", "-", "7", QString::fromUtf8("３"), "1e3", " 2", "99999999999", "-2147483648",
                                   QString::fromUtf8("２"), QStringLiteral("3") + QChar(0) + "abc", QString::fromUtf8("😀👍🏽"),
                                   QString::fromUtf8("\u200f\u202e12"), QString::fromUtf8("简历：张三"), "\t\n"};
    // bounded(4) is nonzero three times in four, so most calls return a fixed string; the rest
    // build a random one from pieces.
    if (random.bounded(4) != 0)
        return fixed.at(int(random.bounded(qsizetype(fixed.size()))));
    static const QStringList pieces{"a", "Z", "0", "9", "-", " ", QString::fromUtf8("３"), QString::fromUtf8("职"), QString::fromUtf8("😀"), QString::fromUtf8("\u200f"),
                                    QString::fromUtf8("\u202e"), QString(QChar(0)), "\n", QString::fromUtf8("，")};
    QString text;
    // Half of the built strings aim at 300 units and the rest at 1 to 39. A piece can be two units
    // (an emoji), so the result may run one past the target: 299 + emoji = 301.
    const int length = random.bounded(2) ? 300 : int(random.bounded(1, 40));
    while (text.size() < length)
        text += pieces.at(int(random.bounded(qsizetype(pieces.size()))));
    return text;
}

// The answers on a page as the reader sees them: choices and score-box texts.
QStringList answers(QWidget *page)
{
    // The results come in findChildren order, choice indexes first, so two calls on the same page
    // compare element by element.
    QStringList seen;
    for (ChoiceGroup *g : page->findChildren<ChoiceGroup *>())
        seen << QString::number(g->itemIndex());
    for (QComboBox *box : page->findChildren<QComboBox *>())
        seen << box->currentText();
    return seen;
}

// An answer counts as given unless it is empty or the string "-1"; an empty list is unanswered.
bool unanswered(const QStringList &seen)
{
    for (const QString &answer : seen)
        if (!answer.isEmpty() && answer != QLatin1String("-1"))
            return false;
    return true;
}

// Bytes in use now: the sanitizer's own count under ASan, otherwise glibc's mallinfo2 uordblks,
// the bytes in allocated blocks.
qint64 liveHeap()
{
#ifdef PATHORA_ASAN
    return qint64(__sanitizer_get_current_allocated_bytes());
#else
    return qint64(mallinfo2().uordblks);
#endif
}

// An unset or non-numeric variable leaves ok false, so the fallback is used.
int fromEnvironment(const char *name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

} // namespace

// cleanup sets the zoom back to 1.0 after each test, since the walk's Ctrl keys and the wheel can
// leave it changed.
class TestRobustness : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { Zoom::setFactor(1.0); }

    void aReaderInAHurry()
    {
        const int seed = fromEnvironment("PATHORA_WALK_SEED", 424242);
        const int steps = fromEnvironment("PATHORA_WALK_STEPS", 600);
        qInfo("walk of %d steps, seed %d (PATHORA_WALK_SEED=%d PATHORA_WALK_STEPS=%d to repeat it)", steps, seed,
              seed, steps);
        // Web links are caught in sink.opened instead of being opened, and the end of the walk
        // checks that some were caught.
        TestSupport::UrlCatcher sink({QStringLiteral("http"), QStringLiteral("https")});   // no browser starts
        auto w = TestSupport::makeWindow();
        auto *container = w->findChild<QStackedWidget *>("PageControl1");
        const auto *leftStrip = w->findChild<QFrame *>("Panel26");
        const auto *rightStrip = w->findChild<QFrame *>("Panel7");
        // Every page's entry hook sets this flag. It is cleared before each action, so afterwards
        // it tells whether the step entered a page.
        bool entered = false;
        for (PageId id = 1; id <= kPageCount; ++id)
            w->navigator().registerEntryHook(id, [&] { entered = true; });
        // The seed alone fixes every choice below, so the same seed repeats the same walk.
        QRandomGenerator random{quint32(seed)};
        int boxes = 0;
        QSet<PageId> visited;

        for (int step = 0; step < steps; ++step) {
            const PageId before = w->navigator().currentPage();
            QWidget *page = w->page(before);
            const QStringList answersBefore = answers(page);
            // The action is 0 to 10; 10 falls to the default case, which types into a text box.
            const int action = int(random.bounded(11));
            // The answering actions may change the page's answers; all others must leave them.
            const bool answering = action == 3 || action == 4 || action == 5 || action == 8 || action == 9;
            // The button is chosen before the action; expectModal answers with it any modal box
            // the action opens, and seen.count says how many there were.
            const QString button = random.bounded(2) ? QStringLiteral("OK") : QStringLiteral("Cancel");
            entered = false;
            const auto seen = TestSupport::expectModal([&] {
                switch (action) {
                case 0: {
                    const char *menu[] = {"N1", "N2", "N3", "N4"};
                    TestSupport::trigger(*w, menu[random.bounded(4)]);
                    break;
                }
                case 1:
                    // bounded(1, kPageCount + 1) yields any page id from 1 to kPageCount.
                    w->navigator().GoToPage(int(random.bounded(1, kPageCount + 1)));
                    break;
                case 2:
                    // Exit links are never clicked. Other links get a click at (2,2), inside the
                    // label.
                    if (LinkLabel *link = any<LinkLabel>(page, random))
                        if (TLinkTable::row(link->link()).kind != TLinkKind::ExitLink)
                            QTest::mouseClick(link, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
                    break;
                case 3:
                    if (ChoiceGroup *g = any<ChoiceGroup>(page, random))
                        g->option(int(random.bounded(g->optionCount())))->click();
                    break;
                case 4:
                    if (QComboBox *box = any<QComboBox>(page, random)) {
                        // Selecting all first makes the typed text replace the combo box's current
                        // text.
                        box->lineEdit()->selectAll();
                        TestSupport::typeText(box->lineEdit(), nonsense(random).left(20));
                    }
                    break;
                case 5:
                    if (QLineEdit *edit = any<QLineEdit>(page, random))
                        TestSupport::typeText(edit, nonsense(random).left(20));
                    break;
                case 6:
                    if (QPushButton *push = any<QPushButton>(page, random))
                        push->click();
                    break;
                case 7:
                    // The wheel turns by -600 to 599, up to five notches of 120 either way.
                    TestSupport::wheel(page, int(random.bounded(-600, 600)));
                    break;
                case 8:
                    // A paste into any editable field, score boxes included.
                    if (QWidget *field = anyEditable(page, random)) {
                        QGuiApplication::clipboard()->setText(nonsense(random));
                        field->setFocus();
                        // anyEditable returns only a QLineEdit or a QPlainTextEdit, so the else
                        // branch always has a QPlainTextEdit.
                        if (auto *edit = qobject_cast<QLineEdit *>(field))
                            edit->paste();
                        else
                            static_cast<QPlainTextEdit *>(field)->paste();
                    }
                    break;
                case 9: {
                    // The list includes Ctrl+=, Ctrl+- and Ctrl+0, so the walk can change the
                    // zoom, which the height check below allows for.
                    const QList<QPair<Qt::Key, Qt::KeyboardModifiers>> keys{
                        {Qt::Key_Tab, {}},          {Qt::Key_Backtab, Qt::ShiftModifier},
                        {Qt::Key_PageDown, {}},     {Qt::Key_PageUp, {}},
                        {Qt::Key_Down, {}},         {Qt::Key_Up, {}},
                        {Qt::Key_Home, {}},         {Qt::Key_End, {}},
                        {Qt::Key_Space, {}},        {Qt::Key_Return, {}},
                        {Qt::Key_Left, Qt::AltModifier}, {Qt::Key_Right, Qt::AltModifier},
                        {Qt::Key_Home, Qt::AltModifier},
                        {Qt::Key_Equal, Qt::ControlModifier}, {Qt::Key_Minus, Qt::ControlModifier},
                        {Qt::Key_0, Qt::ControlModifier},
                    };
                    const auto key = keys.at(int(random.bounded(qsizetype(keys.size()))));
                    // Keys go to the focused widget, or to the window when nothing has focus.
                    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : w.get();
                    QTest::keyClick(target, key.first, key.second);
                    break;
                }
                default:
                    // Read-only boxes are skipped, so this action often does nothing.
                    if (auto *box = any<QPlainTextEdit>(page, random))
                        if (!box->isReadOnly())
                            TestSupport::typeText(box, nonsense(random).left(60));
                    break;
                }
            }, button);

            boxes += seen.count;
            const PageId current = w->navigator().currentPage();
            visited.insert(current);
            const QString where = QStringLiteral("seed %1, step %2, action %3, page %4 -> %5")
                                      .arg(seed).arg(step).arg(action).arg(before).arg(current);
            // At the zoom the walk has reached, within the pixel its edges round to.
            const qreal height = TPageTable::entry(current).layoutHeight * Zoom::factor();
            // A one-pixel tolerance: a layoutHeight of 1000 at factor 1.1 gives 1100.0, so heights
            // from 1099 to 1101 pass.
            const auto sameHeight = [height](const QWidget *w) { return qAbs(w->height() - height) <= 1; };
            // After each step, the stacked widget must show the current page, the container and
            // both strips must have the page's height, the scroll position must be within range
            // and the window must still be visible.
            QVERIFY2(container->currentWidget() == w->page(current), qPrintable(where));
            QVERIFY2(sameHeight(container) && sameHeight(leftStrip) && sameHeight(rightStrip), qPrintable(where));
            QVERIFY2(w->scrollPosition() >= 0 && w->scrollPosition() <= w->scrollMaximum(), qPrintable(where));
            QVERIFY2(w->isVisible(), qPrintable(where));
            const QStringList answersAfter = answers(w->page(current));
            // When the step entered a page, that page's answers must all be cleared. Otherwise, a
            // step that is not an answering action must leave the answers just as they were.
            if (entered)
                QVERIFY2(unanswered(answersAfter), qPrintable(where + QStringLiteral(": answers survived")));
            else if (!answering)
                QVERIFY2(answersAfter == answersBefore, qPrintable(where + QStringLiteral(": answers changed")));
        }
        qInfo("walk done: %lld pages seen, %d message boxes answered, %d web links caught",
              static_cast<long long>(visited.size()), boxes, int(sink.opened.size()));
        // The walk really went places and met the program's messages and error boxes.
        if (steps >= 600) {
            // These coverage checks apply only to walks of 600 steps or more, because a shorter
            // walk may not reach the thresholds.
            QVERIFY(visited.size() >= 30);
            QVERIFY(boxes >= 10);
            QVERIFY(!sink.opened.isEmpty());
        }
    }

    // Turning pages does not cost memory: once every page is built and two rounds have shown and
    // painted each of them (filling the caches, a one-off of some kilobytes), 49 more rounds leave
    // the live heap where it was.
    void pagingKeepsMemoryLevel()
    {
#ifndef PATHORA_ASAN
        // glibc counts blocks parked in its per-thread cache as in use; the suite turns it off.
        if (!qEnvironmentVariable("GLIBC_TUNABLES").contains(QLatin1String("tcache_count=0")))
            QSKIP("the live heap is exact only under ASan or with GLIBC_TUNABLES=glibc.malloc.tcache_count=0");
#endif
        auto w = TestSupport::makeWindow();
        // One round goes to every page in turn and repaints the window, then runs one pass of the
        // event loop.
        auto round = [&] {
            for (PageId id = 1; id <= kPageCount; ++id) {
                w->navigator().GoToPage(id);
                w->repaint();
            }
            QCoreApplication::processEvents();
        };
        // Pages turned to are built as far as their first view; idle time builds the rest.
        round();
        // The test waits up to 20 seconds for idle time to build every page before any measuring.
        QTRY_VERIFY_WITH_TIMEOUT(w->allPagesBuilt(), 20000);
        // Two warm-up rounds fill the caches before the baseline is read.
        round();
        round();
        const qint64 start = liveHeap();
        // i runs from 1 to 49, so 49 measured rounds.
        for (int i = 1; i < 50; ++i)
            round();
        const qint64 growth = liveHeap() - start;
        qInfo("live heap after 49 more rounds: %+lld bytes", static_cast<long long>(growth));
        // Growth must stay below 4096 bytes; a drop in the heap passes.
        QVERIFY2(growth < 4 * 1024, qPrintable(QString::number(growth)));
    }
};

PATHORA_TEST_MAIN(TestRobustness)
#include "tst_robustness.moc"
