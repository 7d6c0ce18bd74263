// What is built when: the order idle time builds pages in, the states a page passes through, and
// the idle slice's budget, followed without a window through a log of the work ordered.
#include "ui/pageschedule.h"

#include <QRegularExpression>
#include <QTest>

#include <climits>

namespace {

// Advanced by LoggedWork::note and read by IdleSlice through the clock installed in init; it
// counts nanoseconds, so 1'000'000 is one millisecond.
qint64 fakeNow = 0;

// Each piece of work takes a millisecond by the fake clock, so a 3 ms slice holds three.
class LoggedWork : public PageSchedule::Work {
public:
    // Reported by currentPage(); buildsInOrder sets it before each show so the schedule sees the
    // page being turned to.
    PageId current = kNoPage;
    QList<int> withRest;   // pages whose first view leaves two steps
    QStringList log;

    PageId currentPage() const override { return current; }
    // Pages that idle time starts get their first view down to 500, as the "first 37@500" entries
    // show, while show() uses the fold it is given.
    int firstViewEnd() const override { return 500; }
    void buildFirstView(PageId id, int fold, DeferredBuild &rest) override
    {
        // A fold of INT_MAX, used when a page is needed whole before it is shown, is logged as
        // "all".
        note(QStringLiteral("first %1@%2").arg(id).arg(fold == INT_MAX ? QStringLiteral("all") : QString::number(fold)));
        // Only pages listed in withRest leave steps behind; any other page is complete after its
        // first view.
        if (withRest.contains(id))
            for (int i = 0; i < 2; ++i)
                rest.later([this, id] { note(QStringLiteral("rest %1").arg(id)); });
    }
    // pageWhole and relaidOut log without moving the clock, so they take no slice time.
    void pageWhole(PageId id) override { log << QStringLiteral("whole %1").arg(id); }
    void relayOut(PageId id, DeferredBuild &rest) override
    {
        // Four steps for a withRest page and two otherwise; at a millisecond each, four steps do
        // not fit one 3 ms slice.
        for (int i = 0; i < (withRest.contains(id) ? 4 : 2); ++i)
            rest.later([this, id] { note(QStringLiteral("anew %1").arg(id)); });
    }
    void relaidOut(PageId id) override { log << QStringLiteral("laid %1").arg(id); }
    // Refuses the current page without logging or spending time; other pages log the top they
    // paint at, which steps by 140 in the logs.
    bool paintOffScreen(PageId id, int top, int) override
    {
        if (id == current)
            return false;
        note(QStringLiteral("paint %1@%2").arg(id).arg(top));
        return true;
    }

private:
    void note(const QString &what)
    {
        log << what;
        fakeNow += 1'000'000;
    }
};

} // namespace

class TestPageSchedule : public QObject {
    Q_OBJECT
private slots:
    // Installed before and removed after each test function, so no other test reads the fake
    // clock.
    void init() { IdleSlice::setClock([] { return fakeNow; }); }
    void cleanup() { IdleSlice::setClock(nullptr); }

    // `steps`: "show P@F" turns to page P with a first view down to F, "idle" runs one slice,
    // "finish" needs the current page whole, "page P" needs page P whole, "zoom" changes the
    // zoom. The log of each step is compared on its own.
    void buildsInOrder_data()
    {
        QTest::addColumn<QList<int>>("withRest");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("logs");
        // The first slice charges 37's first view and two paints (3 ms); whole costs nothing. The
        // second slice paints 280, 420 and 560, and the third starts page 38.
        QTest::newRow("after the cover, the pages after it in reading order")
            << QList<int>{} << QStringList{"show 36@400", "idle", "idle", "idle"}
            << QStringList{"first 36@400 whole 36", "first 37@500 whole 37 paint 37@0 paint 37@140",
                           "paint 37@280 paint 37@420 paint 37@560", "first 38@500 whole 38 paint 38@0 paint 38@140"};
        // The slice first spends 2 ms on 39's two rest steps, then 1 ms on page 3's first view;
        // page 3's rest opens the next slice.
        QTest::newRow("the current page's rest first")
            << QList<int>{39, 3} << QStringList{"show 39@300", "idle", "idle"}
            << QStringList{"first 39@300", "rest 39 rest 39 whole 39 first 3@500", "rest 3 rest 3 whole 3 paint 3@0"};
        // Idle time wraps from the last page in reading order back to the cover.
        QTest::newRow("round from the last page to the first")
            << QList<int>{} << QStringList{"show 35@400", "idle"}
            << QStringList{"first 35@400 whole 35", "first 36@500 whole 36 paint 36@0 paint 36@140"};
        // A show that needs no more than 500 adds nothing; 600 goes past 37's first view, so its
        // rest runs at once; 900 finds it already whole.
        QTest::newRow("a first view built for a smaller view is built whole when shown")
            << QList<int>{36, 37} << QStringList{"show 36@400", "idle", "show 37@450", "show 37@600", "show 37@900"}
            << QStringList{"first 36@400", "rest 36 rest 36 whole 36 first 37@500", "", "rest 37 rest 37 whole 37", ""};
        // The first "finish" completes page 8; the second finds nothing left.
        QTest::newRow("a scroll or key needs the current page whole, once")
            << QList<int>{8} << QStringList{"show 8@300", "finish", "finish"}
            << QStringList{"first 8@300", "rest 8 rest 8 whole 8", ""};
        // ensureBuilt builds with no fold and runs the rest at once; neither a second request nor
        // the later show adds work.
        QTest::newRow("a page needed whole before it is shown")
            << QList<int>{20} << QStringList{"page 20", "page 20", "show 20@300"}
            << QStringList{"first 20@all rest 20 rest 20 whole 20", "", ""};
        // The zoom first completes 37's rest, then lays out the current page 36 with all four
        // steps at once; idle time does only three of 37's four steps.
        QTest::newRow("a zoom finishes a page begun, then lays the current one out anew, the rest idle")
            << QList<int>{36, 37} << QStringList{"show 36@400", "idle", "zoom", "idle"}
            << QStringList{"first 36@400", "rest 36 rest 36 whole 36 first 37@500",
                           "rest 37 rest 37 whole 37 anew 36 anew 36 anew 36 anew 36 laid 36", "anew 37 anew 37 anew 37"};
        // Page 37, laid out at the old zoom, is relaid when shown; the second show adds nothing,
        // and the next zoom relays 37 as the current page.
        QTest::newRow("a page laid out at the old zoom is laid out anew when shown, once")
            << QList<int>{} << QStringList{"show 36@400", "idle", "zoom", "show 37@400", "show 37@400", "zoom"}
            << QStringList{"first 36@400 whole 36", "first 37@500 whole 37 paint 37@0 paint 37@140",
                           "anew 36 anew 36 laid 36", "anew 37 anew 37 laid 37", "", "anew 37 anew 37 laid 37"};
        // Idle time did three of 37's four steps; showing it runs the last one and then reports it
        // laid out.
        QTest::newRow("a page laid out anew in part is laid out whole when shown")
            << QList<int>{37} << QStringList{"show 36@400", "idle", "zoom", "idle", "show 37@400"}
            << QStringList{"first 36@400 whole 36", "first 37@500 rest 37 rest 37 whole 37", "anew 36 anew 36 laid 36",
                           "anew 37 anew 37 anew 37", "anew 37 laid 37"};
    }

    void buildsInOrder()
    {
        QFETCH(QList<int>, withRest);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, logs);
        LoggedWork work;
        work.withRest = withRest;
        PageSchedule schedule(work);
        for (int i = 0; i < steps.size(); ++i) {
            // Splits on a space or "@", so "show 36@400" gives ["show", "36", "400"].
            const QStringList step = steps[i].split(QRegularExpression(QStringLiteral("[ @]")));
            work.log.clear();
            if (step[0] == QLatin1String("show")) {
                work.current = step[1].toInt();
                schedule.show(work.current, step[2].toInt());
            } else if (step[0] == QLatin1String("idle")) {
                // Each slice must report work still left; the last row's final idle runs with
                // pages left to build.
                QVERIFY(schedule.buildForASlice());
            } else if (step[0] == QLatin1String("zoom")) {
                schedule.finishStarted();
                schedule.relayOutAll(nullptr);
            } else if (step[0] == QLatin1String("finish")) {
                schedule.finishCurrent();
            } else {
                schedule.ensureBuilt(step[1].toInt());
            }
            QCOMPARE(work.log.join(QLatin1Char(' ')), logs[i]);
        }
    }

    // Idle time ends once every page is built whole and prepared, each page built once.
    void idleTimeBuildsEveryPageOnce()
    {
        LoggedWork work;
        work.withRest = {1, 8, 36};
        PageSchedule schedule(work);
        work.current = 36;
        schedule.show(36, 400);
        int slices = 0;
        // Runs slices until the schedule reports nothing left; the bound of 1000 stops the loop if
        // it never does.
        while (schedule.buildForASlice() && slices < 1000)
            ++slices;
        QVERIFY(schedule.allPrepared());
        // Each page's first view and whole state must appear exactly once in the log, so no page
        // was built twice.
        QCOMPARE(work.log.filter(QStringLiteral("first ")).size(), kPageCount);
        QCOMPARE(work.log.filter(QStringLiteral("whole ")).size(), kPageCount);
        for (PageId id = 1; id <= kPageCount; ++id)
            QCOMPARE(schedule.state(id), PageSchedule::State::Prepared);
    }
};

QTEST_GUILESS_MAIN(TestPageSchedule)
#include "tst_pageschedule.moc"
