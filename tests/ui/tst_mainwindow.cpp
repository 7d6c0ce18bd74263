// The main window: geometry, menu, scrolling and the wheel.
#include "book/quiz/records.h"
#include "ui/deferredbuild.h"
#include "ui/mainwindow.h"
#include "ui/questionnairepage.h"
#include "ui/quizpages/questionnaires.h"
#include "testsupport.h"

#include <QComboBox>
#include <QFrame>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>

using TestSupport::wheel;

namespace {

// The page's widgets in creation order, with their names and places.
QStringList childLayout(QWidget *page)
{
    QStringList widgets;
    for (QObject *child : page->children())
        if (auto *c = qobject_cast<QWidget *>(child))
            widgets << QStringLiteral("%1 %2 %3,%4 %5x%6").arg(QLatin1String(c->metaObject()->className()), c->objectName())
                           .arg(c->x()).arg(c->y()).arg(c->width()).arg(c->height());
    return widgets;
}

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
    std::unique_ptr<TForm2> m_whole;
private slots:
    void cleanupTestCase() { m_whole.reset(); }

    void startsOnTheCoverAtTheTop()
    {
        auto w = TestSupport::makeWindow();
        QCOMPARE(w->windowTitle(), QStringLiteral("Pathora"));
        QCOMPARE(w->objectName(), QStringLiteral("Form2"));
        QCOMPARE(w->frameGeometry().size(), QSize(1058, 598));
        QCOMPARE(w->navigator().currentPage(), 36);
        QCOMPARE(w->scrollPosition(), 0);
        QCOMPARE(w->scrollExtent(), 1056);
        QVERIFY(!w->windowIcon().isNull());
    }

    void menuHasTheFourCommandsInOrder()
    {
        auto w = TestSupport::makeWindow();
        QStringList captions, names;
        // The book's four commands stand first, as actions; added menus come after them.
        for (QAction *a : w->menuBar()->actions().mid(0, 4)) {
            captions << a->text();
            names << a->objectName();
            QVERIFY(!a->menu());
        }
        for (QAction *a : w->menuBar()->actions().mid(4))
            QVERIFY(a->menu());
        QCOMPARE(names, QStringList({"N1", "N2", "N3", "N4"}));
        QCOMPARE(captions, QStringList({u("返回首页"), u("返回目录页"), u("上一页"), u("下一页")}));
    }

    void stripsFrameTheContainerAndLieAboveIt()
    {
        auto w = TestSupport::makeWindow();
        w->navigator().GoToPage(13);
        auto *container = w->findChild<QStackedWidget *>("PageControl1");
        auto *left = w->findChild<QFrame *>("Panel26");
        auto *right = w->findChild<QFrame *>("Panel7");
        QCOMPARE(container->geometry(), QRect(88, 56, 921, 2800));
        QCOMPARE(right->geometry(), QRect(938, 56, 87, 2800));
        QCOMPARE(left->geometry(), QRect(32, 52, 60, 2800));
        QWidget *client = container->parentWidget();
        QCOMPARE(client->childAt(QPoint(1000, 400)), right);   // right 71 px of the container
        QCOMPARE(client->childAt(QPoint(90, 400)), left);     // left 4 px
        QVERIFY(client->childAt(QPoint(500, 400)) != left && client->childAt(QPoint(500, 400)) != right);
    }

    void wheelMovesTenPixelsPerNotch()
    {
        auto w = TestSupport::makeWindow();
        // Angles sent one after the other, and where the page is then: two notches in one event;
        // a fine-grained wheel's four events make one notch; turning back drops the half notch.
        const QList<QPair<QList<int>, int>> turns{{{-120}, 10}, {{120}, 0},  {{120}, 0},  {{-240}, 20},
                                                  {{-30, -30, -30, -30}, 30}, {{-60}, 30}, {{60}, 30}};
        for (const auto &[angles, position] : turns) {
            for (int angle : angles)
                wheel(w->page(36), angle);
            QCOMPARE(w->scrollPosition(), position);
        }
    }

    void manyNotchesStopAtTheBottomOfTheLayout()
    {
        auto w = TestSupport::makeWindow();
        w->navigator().GoToPage(8);
        for (int i = 0; i < 700; ++i)
            wheel(w->page(8), -120);
        const int visible = w->findChild<QScrollArea *>()->viewport()->height();
        QCOMPARE(w->scrollPosition(), 56 + 5400 - visible);
        TestSupport::trigger(*w, "N1");
        QCOMPARE(w->scrollPosition(), 0);
        QCOMPARE(w->scrollMaximum(), 1056 - visible);
    }

    void positionIsClampedWhenTheWindowGrows()
    {
        auto w = TestSupport::makeWindow();
        for (int i = 0; i < 100; ++i)
            wheel(w->page(36), -120);
        const int before = w->scrollPosition();
        QVERIFY(before > 0);
        w->resize(w->width(), w->height() + 200);
        QTest::qWait(10);
        QVERIFY(w->scrollPosition() <= w->scrollMaximum());
        QCOMPARE(w->scrollPosition(), before - 200);
    }

    void closedComboBoxNeverTakesTheWheel()
    {
        auto w = TestSupport::makeWindow();
        w->navigator().GoToPage(8);
        auto *combo = new QComboBox(w->page(8));
        combo->addItems({"0", "1", "2", "3"});
        combo->setCurrentIndex(1);
        combo->setGeometry(100, 200, 60, 24);
        combo->show();
        wheel(combo, -120);
        wheel(combo, -120);
        QCOMPARE(combo->currentIndex(), 1);
        QCOMPARE(w->scrollPosition(), 20);
        wheel(combo, 120);
        QCOMPARE(combo->currentIndex(), 1);
        QCOMPARE(w->scrollPosition(), 10);
    }

    void scrollingTextBoxScrollsItselfThenPassesTheWheelOn()
    {
        auto w = TestSupport::makeWindow();
        w->navigator().GoToPage(25);
        auto *box = new QPlainTextEdit(w->page(25));
        QStringList lines;
        for (int i = 0; i < 60; ++i)
            lines << QStringLiteral("line %1").arg(i);
        box->setPlainText(lines.join('\n'));
        box->setGeometry(40, 100, 400, 200);
        box->show();
        QScrollBar *own = box->verticalScrollBar();
        QVERIFY(own->maximum() > 0);
        wheel(box->viewport(), -120);
        QVERIFY(own->value() > 0);
        QCOMPARE(w->scrollPosition(), 0);
        for (int i = 0; i < 100 && own->value() < own->maximum(); ++i)
            wheel(box->viewport(), -120);
        QCOMPARE(own->value(), own->maximum());
        wheel(box->viewport(), -120);
        QCOMPARE(w->scrollPosition(), 10);
    }

    void pagesNotShownYetAreBuiltWhileIdle()
    {
        auto w = TestSupport::makeWindow();
        QVERIFY(!w->allPagesBuilt());          // start-up built the cover alone
        QTRY_VERIFY(w->allPagesBuilt());
        // Every page got its content once: no page holds two copies of its heading or links.
        QCOMPARE(w->page(38)->findChildren<QWidget *>("Label479").size(), 1);
        QCOMPARE(w->page(1)->findChildren<QWidget *>("rdgp1_1").size(), 1);
    }

    // Idle time is spent 3 ms at a time, by the slice's clock: with a clock that each building
    // step moves on by 1 ms, a slice takes three steps and leaves the rest.
    void anIdleSliceLastsThreeMilliseconds()
    {
        static qint64 fakeNow = 0;
        IdleSlice::setClock([] { return fakeNow; });
        const IdleSlice slice;
        fakeNow = 2'999'999;
        const bool overEarly = slice.over();
        fakeNow = 3'000'000;
        const bool overInTime = slice.over();
        fakeNow = 0;
        DeferredBuild rest;
        int steps = 0;
        for (int i = 0; i < 10; ++i)
            rest.later([&] { ++steps, fakeNow += 1'000'000; });
        const bool done = rest.run(IdleSlice().left());
        IdleSlice::setClock(nullptr);
        QVERIFY(!overEarly);
        QVERIFY(overInTime);
        QCOMPARE(steps, 3);
        QVERIFY(!done);
    }

    // A page turned to before idle time built it shows its first view at once; scrolling, or
    // idle time a slice at a time, brings the rest, and then the page is the page built whole:
    // the same widgets in the same order and places, and the view unchanged by the rest arriving.
    void firstViewIsThePageBuiltWhole_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("idle");
        QTest::addColumn<bool>("small");
        for (PageId id : TPageTable::readingOrder())
            for (bool idle : {false, true})
                QTest::addRow("%s %s", qPrintable(TPageEntry::pageName(id)), idle ? "idle" : "scroll") << int(id) << idle << false;
        // A small window (a laptop at 200 %): the first view can end above a questionnaire's first
        // text box, so that everything placed by it waits too.
        for (const Quiz::QuizRecord &record : Quiz::records())
            QTest::addRow("%s small", qPrintable(TPageEntry::pageName(record.page))) << int(record.page) << true << true;
    }
    void firstViewIsThePageBuiltWhole()
    {
        QFETCH(int, page);
        QFETCH(bool, idle);
        QFETCH(bool, small);
        auto w = TestSupport::makeWindow();
        if (small) {
            w->resize(640, 330);
            QCoreApplication::processEvents();
        }
        // A window never shown builds each page whole, at once, when it is asked for.
        if (!m_whole)
            m_whole = std::make_unique<TForm2>();
        w->navigator().GoToPage(page);
        // The status line lays itself out on its next event, as it does before a frame is painted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const QImage firstView = w->grab().toImage();
        // Read without asking page() for it: scrolling or idle time alone must bring the rest.
        QWidget *shown = w->findChild<QStackedWidget *>("PageControl1")->currentWidget();
        const QStringList whole = childLayout(m_whole->page(page));
        if (idle) {
            QTRY_COMPARE(childLayout(shown), whole);
        } else {
            auto *bar = w->findChild<QScrollArea *>()->verticalScrollBar();
            bar->setValue(bar->maximum());
            bar->setValue(0);
            QCOMPARE(childLayout(shown), whole);
        }
        QCOMPARE(w->grab().toImage(), firstView);
    }

    // A step that would start below the fold waits, with every step after it, each an idle part
    // of its own; a text box measured only down to the fold holds back the steps after it until
    // its whole text is measured, so that they start below it.
    void stepsPastTheFoldWaitInOrder()
    {
        QWidget page;
        const int top = 100, fold = 400;
        QuestionnairePage p(&page, Quiz::makeTest(*Quiz::recordFor(1)), top);
        QStringList ran;
        const auto log = [&](const char *name) { return [&, name] { ran << QStringLiteral("%1@%2").arg(QLatin1String(name)).arg(p.y()); }; };
        const QString longText = QStringList(200, QStringLiteral("一行")).join(QLatin1Char('\n'));
        DeferredBuild rest;
        p.layOut({log("a"), [&] { p.gap(250); }, log("b"), [&] { p.gap(100); }, log("c"), log("d"),
                  [&] { p.textBox(QStringLiteral("Long"), longText, QuestionnaireFonts::intro(), 0, 30, 800, p.fold()); },
                  log("e")},
                 fold, rest);
        QCOMPARE(ran, QStringList({"a@100", "b@350"}));
        QVERIFY(!rest.run(0));
        QCOMPARE(ran, QStringList({"a@100", "b@350", "c@450"}));
        QVERIFY(rest.run());
        auto *box = page.findChild<QPlainTextEdit *>(QStringLiteral("Long"));
        QVERIFY(box->height() > 2000);
        QCOMPARE(ran, QStringList({"a@100", "b@350", "c@450", "d@450", QStringLiteral("e@%1").arg(box->y() + box->height() + 10)}));

        // Begun above the fold, the same box is measured that far for now and the step after it waits for the rest.
        QWidget early;
        QuestionnairePage q(&early, Quiz::makeTest(*Quiz::recordFor(1)), top);
        ran.clear();
        const auto logQ = [&] { ran << QString::number(q.y()); };
        q.layOut({[&] { q.textBox(QStringLiteral("Long"), longText, QuestionnaireFonts::intro(), 0, 30, 800, q.fold()); }, logQ},
                 fold, rest);
        box = early.findChild<QPlainTextEdit *>(QStringLiteral("Long"));
        QVERIFY(box->height() < 1000);
        QVERIFY(ran.isEmpty());
        rest.run();
        QCOMPARE(ran, QStringList(QString::number(box->y() + box->height() + 10)));
    }

    // Wherever the first view ends (at any widget's top, where a step starts), the page the rest
    // completes is the page built whole: no step placed by a widget it did not find, or by a
    // height it read too early.
    void aQuestionnaireSplitAnywhereIsBuiltWhole_data()
    {
        QTest::addColumn<int>("page");
        for (const Quiz::QuizRecord &record : Quiz::records())
            QTest::addRow("%s", qPrintable(TPageEntry::pageName(record.page))) << int(record.page);
    }
    void aQuestionnaireSplitAnywhereIsBuiltWhole()
    {
        QFETCH(int, page);
        if (!m_whole)
            m_whole = std::make_unique<TForm2>();    // fonts and skin as the program has them
        const auto build = [page](QWidget &on, int fold) {
            DeferredBuild rest;
            Questionnaires::build(page, &on, rest, fold);
            rest.run();
            return childLayout(&on);
        };
        QWidget whole;
        const QStringList expected = build(whole, INT_MAX);
        QSet<int> tops;
        for (QWidget *w : whole.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            tops << w->y();
        for (int fold : std::as_const(tops)) {
            QWidget split;
            QCOMPARE(build(split, fold), expected);
        }
    }

    // A first view built for a smaller window is not enough once the window has grown.
    void aPageBuiltForASmallerViewIsCompletedWhenShown()
    {
        auto w = TestSupport::makeWindow();
        w->navigator().GoToPage(12);
        w->navigator().GoToPage(13);
        auto *container = w->findChild<QStackedWidget *>("PageControl1");
        const int partial = container->widget(TPageTable::entry(12).position())->children().size();
        w->resize(w->width(), w->height() + 300);
        w->navigator().GoToPage(12);
        QVERIFY(container->currentWidget()->children().size() > partial);
    }

    void closingTheWindowEndsTheProgram()
    {
        auto w = TestSupport::makeWindow();
        QVERIFY(qApp->quitOnLastWindowClosed());
        w->CloseMainWindow();
        QVERIFY(!w->isVisible());
    }
};

PATHORA_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
