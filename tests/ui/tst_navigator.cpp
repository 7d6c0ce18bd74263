// Page changes: the order of their steps, what must not happen, and the real window's menu.
#include "ui/mainwindow.h"
#include "book/navigator.h"
#include "testsupport.h"

#include <QFrame>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>

namespace {

// Records what the navigator asks of the window, in order.
class RecordingSurface : public INavigationSurface {
public:
    // Each request the navigator makes is one entry; the step loop clears the list before every
    // step, so one step's requests are joined with ", " and compared on their own.
    QStringList calls;
    void setScrollPosition(int y) override { calls << QStringLiteral("scroll %1").arg(y); }
    void showPage(PageId id) override { calls << QStringLiteral("show %1").arg(id); }
    void setLayoutHeights(int h) override { calls << QStringLiteral("heights %1").arg(h); }
    void showLastPageNotice() override { calls << QStringLiteral("last page"); }
};

} // namespace

// Drives TNavigator against RecordingSurface to check the order of its requests, then drives the
// real window through its menu to check heights, scrolling and the last-page notice.
class TestNavigator : public QObject {
    Q_OBJECT
private slots:
    // What the navigator asks of the window at each step: "start", "go N", "contents", "next" or
    // "previous"; the entry hooks of the pages in `hooks` log "enter N" among the calls.
    void stepsAskTheWindowInOrder_data()
    {
        // Ids of the pages whose entry hook is registered; each hook logs "enter N" into the same
        // list the surface writes to.
        QTest::addColumn<QList<int>>("hooks");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("logs");
        // The page the navigator must report as current once every step has run.
        QTest::addColumn<int>("page");   // where the steps end
        // Every row begins with "start", so every row's first expected log is this one: scroll to
        // the top, show page 36, then set the heights.
        const QString cover = QStringLiteral("scroll 0, show 36, heights 1000");
        QTest::newRow("start shows the cover with its heights") << QList<int>{} << QStringList{"start"} << QStringList{cover} << 36;
        QTest::newRow("a page change scrolls, shows, then runs the entry hook")
            << QList<int>{1} << QStringList{"start", "go 1"} << QStringList{cover, "scroll 0, show 1, heights 3400, enter 1"} << 1;
        // The first "contents" goes to page 38 and runs its hook; the second "contents" and "go
        // 38" are asked while 38 is already current, so each only scrolls and the hook does not
        // run again.
        QTest::newRow("the current page is not entered again")
            << QList<int>{38} << QStringList{"start", "contents", "contents", "go 38"}
            << QStringList{cover, "scroll 0, show 38, heights 1500, enter 38", "scroll 0", "scroll 0"} << 38;
        // The cover comes first in reading order, so "previous" has no page to go to and asks only
        // for the scroll.
        QTest::newRow("previous on the cover only scrolls")
            << QList<int>{} << QStringList{"start", "previous"} << QStringList{cover, "scroll 0"} << 36;
        // Page 35 is last in reading order; "next" still scrolls first and then asks for the
        // notice, and the page stays 35.
        QTest::newRow("next on the last page shows the notice")
            << QList<int>{} << QStringList{"start", "go 35", "next"}
            << QStringList{cover, "scroll 0, show 35, heights 1800", "scroll 0, last page"} << 35;
        // Ids outside the page table give an empty log: not even a scroll is asked for, and the
        // cover stays current.
        QTest::newRow("unknown targets are ignored")
            << QList<int>{} << QStringList{"start", "go 0", "go 43"} << QStringList{cover, "", ""} << 36;
    }
    void stepsAskTheWindowInOrder()
    {
        QFETCH(QList<int>, hooks);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, logs);
        QFETCH(int, page);
        RecordingSurface s;
        TNavigator nav(s);
        // The hook captures the surface by reference and the id by value, so "enter N" lands in
        // the log after the surface calls of the same step.
        for (int id : hooks)
            nav.registerEntryHook(id, [&s, id] { s.calls << QStringLiteral("enter %1").arg(id); });
        for (int i = 0; i < steps.size(); ++i) {
            s.calls.clear();
            // Splits "go 1" into ["go", "1"]; any word not matched below is taken as "previous".
            const QStringList step = steps[i].split(QLatin1Char(' '));
            if (step[0] == QLatin1String("start"))
                nav.start();
            else if (step[0] == QLatin1String("go"))
                nav.GoToPage(step[1].toInt());
            else if (step[0] == QLatin1String("contents"))
                nav.GoToContents();
            else if (step[0] == QLatin1String("next"))
                nav.GoNext();
            else
                nav.GoPrevious();
            // A step that asks nothing joins an empty list to an empty string, which is what the
            // "" entries expect.
            QCOMPARE(s.calls.join(QStringLiteral(", ")), logs[i]);
        }
        QCOMPARE(nav.currentPage(), page);
    }

    void aPageLeftAndEnteredAgainRunsItsHookAgain()
    {
        RecordingSurface s;
        TNavigator nav(s);
        int resets = 0;
        // Counts every entry to page 2.
        nav.registerEntryHook(2, [&] { ++resets; });
        nav.start();
        nav.GoToPage(2);
        // In reading order page 1 follows page 2, so this leaves page 2 and the next call comes
        // back to it; the hook has then run twice.
        nav.GoNext();
        nav.GoPrevious();
        QCOMPARE(nav.currentPage(), 2);
        QCOMPARE(resets, 2);
    }

    void walkingVisitsEveryPageOnceEachWay()
    {
        RecordingSurface s;
        TNavigator nav(s);
        nav.start();
        QVector<PageId> forward{nav.currentPage()};
        // 41 steps from the cover give 42 entries, ending on the last page.
        for (int step = 0; step < 41; ++step) {
            nav.GoNext();
            forward.append(nav.currentPage());
        }
        QCOMPARE(forward.last(), 35);
        // The number of distinct pages met on the walk must equal kPageCount.
        QCOMPARE(QSet<PageId>(forward.begin(), forward.end()).size(), kPageCount);
        // Reading order is not id order: entries 0 to 2 are 36, 37 and 38, and the five from index
        // 3 are 39, 3, 2, 1 and 4.
        QCOMPARE(forward.mid(3, 5), QVector<PageId>({39, 3, 2, 1, 4}));

        QVector<PageId> backward{nav.currentPage()};
        for (int step = 0; step < 41; ++step) {
            nav.GoPrevious();
            backward.append(nav.currentPage());
        }
        // Reversed, the backward walk must equal the forward one, so "previous" undoes "next" at
        // every step.
        std::reverse(backward.begin(), backward.end());
        QCOMPARE(backward, forward);
        QCOMPARE(nav.currentPage(), 36);
    }

    // The same through the real window and its menu.
    void menuCommandsSetHeightsAndScrollExtent()
    {
        auto w = TestSupport::makeWindow();
        auto *container = w->findChild<QStackedWidget *>("PageControl1");
        auto *left = w->findChild<QFrame *>("Panel26");
        auto *right = w->findChild<QFrame *>("Panel7");
        QVERIFY(container && left && right);
        // After each command the container and both strips take the page's layout height, the
        // scroll extent is 56 plus that height, and the view is back at the top.
        auto check = [&](PageId expected) {
            QCOMPARE(w->navigator().currentPage(), expected);
            QCOMPARE(container->currentWidget(), w->page(expected));
            const int h = TPageTable::entry(expected).layoutHeight;
            QCOMPARE(container->height(), h);
            QCOMPARE(left->height(), h);
            QCOMPARE(right->height(), h);
            QCOMPARE(w->scrollExtent(), 56 + h);
            QCOMPARE(w->scrollPosition(), 0);
        };
        check(36);
        // N4 is next (36 to 37), N2 contents (38), two more N4 reach 39 and then 3, N1 returns to
        // the cover, and N3 on the cover stays there.
        TestSupport::trigger(*w, "N4");
        check(37);
        TestSupport::trigger(*w, "N2");
        check(38);
        TestSupport::trigger(*w, "N4");
        TestSupport::trigger(*w, "N4");
        check(3);
        w->navigator().GoToPage(8);
        auto *bar = w->findChild<QScrollArea *>()->verticalScrollBar();
        // Scrolling page 8 to its bottom first makes the following check(36) prove that N1 resets
        // the scroll.
        bar->setValue(bar->maximum());
        QCOMPARE(w->scrollPosition(), w->scrollMaximum());
        QVERIFY(w->scrollPosition() > 4000);
        TestSupport::trigger(*w, "N1");
        check(36);
        TestSupport::trigger(*w, "N3");
        check(36);
    }

    void menuReturnToContentsOnContentsOnlyScrolls()
    {
        auto w = TestSupport::makeWindow();
        w->navigator().GoToContents();
        w->findChild<QScrollArea *>()->verticalScrollBar()->setValue(200);
        QCOMPARE(w->scrollPosition(), 200);
        // Contents is already current, so N2 only moves the view from 200 back to 0.
        TestSupport::trigger(*w, "N2");
        QCOMPARE(w->scrollPosition(), 0);
        QCOMPARE(w->navigator().currentPage(), 38);
    }

    void lastPageBoxOffersOkAndCancel_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("OK") << QStringLiteral("OK");
        QTest::newRow("Cancel") << QStringLiteral("Cancel");
    }
    void lastPageBoxOffersOkAndCancel()
    {
        QFETCH(QString, button);
        auto w = TestSupport::makeWindow();
        w->navigator().GoToPage(35);
        w->findChild<QScrollArea *>()->verticalScrollBar()->setValue(300);
        // The button to press is passed with its "&" mnemonic, while the captions read back in
        // seen.buttons are compared without it.
        const auto seen = TestSupport::expectModal([&] { TestSupport::trigger(*w, "N4"); }, button == "OK" ? "&OK" : "&Cancel");
        QVERIFY(seen.shown);
        QCOMPARE(seen.title, QString::fromUtf8("提示"));
        QCOMPARE(seen.text, QString::fromUtf8("已经是最后一页了！"));
        QCOMPARE(seen.buttons, QStringList({"Cancel", "OK"}));
        // Whichever button is pressed, the page stays 35 and the scroll made before the notice has
        // already returned the view to 0.
        QCOMPARE(w->navigator().currentPage(), 35);
        QCOMPARE(w->scrollPosition(), 0);
    }
};

PATHORA_TEST_MAIN(TestNavigator)
#include "tst_navigator.moc"
