// The reading zoom: pages laid out anew at each level keep their blocks in proportion, apart and
// whole; the view, the answers and the typed text survive a change; the keys, the wheel and the
// window's width drive it; a page zoomed and brought back is the page it was.
#include "ui/mainwindow.h"
#include "testsupport.h"

#include "ui/pagebuilder.h"
#include "ui/widgets/choicegroup.h"
#include "ui/widgets/editabletextbox.h"
#include "ui/widgets/pagetextbox.h"
#include "ui/widgets/resultchart.h"
#include "ui/zoom.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <set>
#include <utility>

using TestSupport::makeWindow;

namespace {

QList<QWidget *> blocksOf(QWidget *page)
{
    QList<QWidget *> blocks;
    for (QObject *child : page->children())
        if (auto *w = qobject_cast<QWidget *>(child); w && !w->isHidden() && !w->size().isEmpty())
            blocks << w;
    return blocks;
}

// Pairs of blocks (by their place among the page's children) that cover each other.
std::set<std::pair<int, int>> overlaps(QWidget *page)
{
    const QList<QWidget *> blocks = blocksOf(page);
    std::set<std::pair<int, int>> pairs;
    for (int i = 0; i < blocks.size(); ++i)
        for (int j = i + 1; j < blocks.size(); ++j)
            if (blocks[i]->geometry().intersects(blocks[j]->geometry()))
                pairs.insert({int(page->children().indexOf(blocks[i])), int(page->children().indexOf(blocks[j]))});
    return pairs;
}

void levelRows()
{
    QTest::addColumn<int>("level");
    for (int level : Zoom::levels())
        if (level != 100)
            QTest::newRow(qPrintable(QStringLiteral("%1%").arg(level))) << level;
}

} // namespace

class TestZoom : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { Zoom::setFactor(1.0); }

    // Every page at the level: the page and its questions' cards in proportion within a pixel, no
    // two blocks over each other that stand apart at 100 %, every text box as tall as its text,
    // every block inside the page.
    void everyPageAtTheLevel_data() { levelRows(); }
    void everyPageAtTheLevel()
    {
        QFETCH(int, level);
        auto window = makeWindow();
        const qreal z = level / 100.0;
        QHash<PageId, std::set<std::pair<int, int>>> apartAt100;
        QHash<QString, QRect> cardsAt100;
        for (PageId id = 1; id <= kPageCount; ++id) {
            QWidget *page = window->page(id);
            apartAt100.insert(id, overlaps(page));
            for (ChoiceGroup *card : page->findChildren<ChoiceGroup *>())
                cardsAt100.insert(card->objectName() + QString::number(id), card->geometry());
        }
        window->setZoom(z);
        QCOMPARE(Zoom::percent(Zoom::factor()), level);
        for (PageId id = 1; id <= kPageCount; ++id) {
            QWidget *page = window->page(id);
            window->navigator().GoToPage(id);
            QCOMPARE(page->width(), qRound(921 * z));
            QVERIFY2(qAbs(page->height() - TPageTable::entry(id).layoutHeight * z) <= 1, qPrintable(page->objectName()));
            for (ChoiceGroup *card : page->findChildren<ChoiceGroup *>()) {
                const QRect before = cardsAt100.value(card->objectName() + QString::number(id));
                QVERIFY2(qAbs(card->x() - before.x() * z) <= 1 && qAbs(card->width() - before.width() * z) <= 1,
                         qPrintable(card->objectName()));
            }
            const std::set<std::pair<int, int>> apart = apartAt100.value(id);
            for (const auto &pair : overlaps(page))
            {
                const auto *a = static_cast<QWidget *>(page->children().at(pair.first));
                const auto *b = static_cast<QWidget *>(page->children().at(pair.second));
                QVERIFY2(apart.count(pair), qPrintable(QStringLiteral("%1: %2 %3 over %4 %5").arg(page->objectName(), a->objectName(),
                         QString::number(a->geometry().bottom()), b->objectName(), QString::number(b->y()))));
            }
            for (QWidget *block : blocksOf(page))
                QVERIFY2(page->rect().contains(block->geometry()), qPrintable(page->objectName() + QLatin1Char(' ') + block->objectName()));
            for (PageTextBox *box : page->findChildren<PageTextBox *>())
                if (box->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff && !box->toPlainText().isEmpty())
                    QVERIFY2(PageBuilder::fittedHeight(box) <= box->height(), qPrintable(box->objectName()));
        }
    }

    // The line of a long article at the view's top is still there after the change, and the same
    // is true of a questionnaire's question; a page zoomed and brought back is the page it was.
    void theViewKeepsItsPlace_data() { levelRows(); }
    void theViewKeepsItsPlace()
    {
        QFETCH(int, level);
        auto window = makeWindow();
        auto *area = window->findChild<QScrollArea *>();
        window->navigator().GoToPage(15);
        QWidget *page = window->page(15);
        const QImage before = page->grab().toImage();
        area->verticalScrollBar()->setValue(1200);
        const auto topOfView = [&] { return window->scrollPosition() - Zoom::px(TForm2::kPageTop); };
        PageTextBox *article = nullptr;
        for (PageTextBox *box : page->findChildren<PageTextBox *>())
            if (box->y() <= topOfView() && box->geometry().bottom() > topOfView())
                article = box;
        QVERIFY(article);
        const int at = article->cursorForPosition(QPoint(20, topOfView() - article->y())).position();
        window->setZoom(level / 100.0);
        QTextCursor cursor(article->document());
        cursor.setPosition(at);
        const int lineTop = article->y() + article->viewport()->y() + article->cursorRect(cursor).top();
        QVERIFY2(qAbs(lineTop - topOfView()) <= article->fontMetrics().lineSpacing(),
                 qPrintable(QStringLiteral("line at %1, view at %2").arg(lineTop).arg(topOfView())));
        QVERIFY(area->verticalScrollBar()->value() > 0);

        window->setZoom(1.0);
        area->verticalScrollBar()->setValue(0);
        QCOMPARE(page->grab().toImage(), before);
    }

    // Answers, the result with its chart and a typed résumé are there at the level, and the
    // questionnaire page back at 100 % is the page it was.
    void whatTheReaderDidSurvives_data() { levelRows(); }
    void whatTheReaderDidSurvives()
    {
        QFETCH(int, level);
        auto window = makeWindow();
        window->navigator().GoToPage(23);
        auto *resume = window->page(23)->findChild<EditableTextBox *>();
        QVERIFY(resume);
        TestSupport::typeText(resume, QStringLiteral("我的简历"));
        const QString typed = resume->toPlainText();

        window->navigator().GoToPage(6);
        QWidget *quiz = window->page(6);
        const QList<ChoiceGroup *> cards = quiz->findChildren<ChoiceGroup *>();
        for (int i = 0; i < cards.size(); ++i)
            TestSupport::clickOption(cards[i], i % cards[i]->optionCount());
        QTest::mouseClick(quiz->findChild<QPushButton *>(QStringLiteral("Button2")), Qt::LeftButton);
        auto *chart = quiz->findChild<ResultChart *>();
        auto *verdict = quiz->findChild<QPlainTextEdit *>(QStringLiteral("Memo6_1"));
        QVERIFY(chart->isVisible() && !verdict->toPlainText().isEmpty());
        const QString said = verdict->toPlainText();
        const QImage before = quiz->grab().toImage();

        window->setZoom(level / 100.0);
        for (int i = 0; i < cards.size(); ++i)
            QCOMPARE(cards[i]->itemIndex(), i % cards[i]->optionCount());
        QVERIFY(chart->isVisible());
        QCOMPARE(verdict->toPlainText(), said);
        QVERIFY(chart->y() > cards.last()->geometry().bottom());
        window->page(23);
        QCOMPARE(resume->toPlainText(), typed);

        window->setZoom(1.0);
        QCOMPARE(quiz->grab().toImage(), before);
    }

    // Ctrl+= and Ctrl++ step in, Ctrl+- out, Ctrl+0 back to 100 %, Ctrl and the wheel a level a
    // notch; the wheel's notch and the status bar follow the level; the window stays on screen.
    void keysAndTheWheel()
    {
        auto window = makeWindow();
        auto *level = window->findChild<QToolButton *>(QStringLiteral("ZoomLevel"));
        QWidget *view = window->findChild<QScrollArea *>()->viewport();
        const QRect screen = window->screen()->availableGeometry();
        const struct {
            QKeyCombination key;
            int percent;
        } steps[] = {{Qt::CTRL | Qt::Key_Equal, 110}, {Qt::CTRL | Qt::Key_Plus, 125}, {Qt::CTRL | Qt::Key_Minus, 110},
                     {QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Minus), 100},
                     {QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Plus), 110},
                     {Qt::CTRL | Qt::Key_0, 100}};
        for (const auto &step : steps) {
            QTest::keyClick(window.get(), step.key.key(), step.key.keyboardModifiers());
            QCOMPARE(Zoom::percent(Zoom::factor()), step.percent);
            QVERIFY(level->text().contains(QString::number(step.percent)));
        }
        QWheelEvent up(QPointF(50, 50), view->mapToGlobal(QPointF(50, 50)), {}, {0, 120}, Qt::NoButton, Qt::ControlModifier,
                       Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &up);
        QCOMPARE(Zoom::percent(Zoom::factor()), 110);
        window->setZoom(1.5);
        window->navigator().GoToPage(15);
        TestSupport::wheel(view, -120);
        QCOMPARE(window->scrollPosition(), 15);
        QVERIFY(screen.contains(window->frameGeometry()));
    }

    // Fitted to the width, the page and its strips fill the window as it is resized; at a fixed
    // level a wider window has the page centred.
    void fitsAndCentresInTheWindow()
    {
        auto window = makeWindow();
        QWidget *view = window->findChild<QScrollArea *>()->viewport();
        auto *pages = window->findChild<QWidget *>(QStringLiteral("PageControl1"));
        window->resize(1600, 900);
        QTRY_COMPARE(view->width() > 1500, true);
        const int left = pages->x(), right = view->width() - pages->geometry().right();
        QVERIFY2(qAbs(left - right) <= qRound(40 * Zoom::factor()), qPrintable(QStringLiteral("%1 %2").arg(left).arg(right)));
        window->setFitWidth(true);
        for (int width : {1600, 1300}) {
            window->resize(width, 800);
            QTRY_COMPARE(view->width() < width, true);
            QTRY_VERIFY(qAbs(Zoom::factor() - view->width() / 1057.0) < 0.01);
            QCOMPARE(window->findChild<QScrollArea *>()->horizontalScrollBar()->maximum(), 0);
        }
        window->setZoom(1.0);
        QVERIFY(!window->fitsWidth());
    }

    // Find at a level brings its match into the view and marks it; laid out at another level,
    // the mark goes where the match now is.
    void findMarksAtTheLevel()
    {
        auto window = makeWindow();
        window->setZoom(1.5);
        QTest::keyClick(window.get(), Qt::Key_F, Qt::ControlModifier);
        auto *field = window->findChild<QLineEdit *>(QStringLiteral("FindField"));
        QVERIFY(field);
        QInputMethodEvent typed;
        typed.setCommitString(QStringLiteral("ＥＱ"));
        QApplication::sendEvent(field, &typed);
        QTest::keyClick(field, Qt::Key_Return);
        QWidget *view = window->findChild<QScrollArea *>()->viewport();
        QWidget *mark = nullptr;
        QTRY_VERIFY((mark = window->findChild<QWidget *>(QStringLiteral("FindMark"))));
        const QRect inView(mark->mapTo(view, QPoint()), mark->size());
        QVERIFY2(view->rect().contains(inView), qPrintable(QStringLiteral("%1,%2").arg(inView.y()).arg(view->height())));
        QWidget *label = mark->parentWidget();
        const int widthAt150 = mark->width();
        window->setZoom(2.0);
        mark = label->findChild<QWidget *>(QStringLiteral("FindMark"));
        QVERIFY(mark);
        QVERIFY(label->rect().adjusted(-2, -2, 2, 2).contains(mark->geometry()));
        QVERIFY(qAbs(mark->width() - widthAt150 * 2.0 / 1.5) <= 3);
    }

    // With the records kept, the level is there in the next session.
    void theLevelIsKept()
    {
        QTemporaryDir folder;
        {
            TForm2 window(nullptr, RecordsSetup{folder.path(), false});
            window.show();
            QTRY_VERIFY(window.records().keeper().isLoaded());
            window.records().keeper().turnOn();
            window.setZoom(1.5);
            window.close();
        }
        Zoom::setFactor(1.0);
        TForm2 again(nullptr, RecordsSetup{folder.path(), false});
        again.show();
        QTRY_COMPARE(Zoom::percent(Zoom::factor()), 150);
    }
};

PATHORA_TEST_MAIN(TestZoom)
#include "tst_zoom.moc"
