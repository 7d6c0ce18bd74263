// The links on screen: every link clicked as a reader would, the hover look, the hand pointer,
// the panel of TabSheet1, the exit link, and where the link blocks stand on their pages.
#include "ui/mainwindow.h"
#include "ui/pagebuilder.h"
#include "linkexpectations.h"
#include "book/linktable.h"
#include "ui/widgets/choicegroup.h"
#include "ui/widgets/linklabel.h"
#include "testsupport.h"

#include <QEnterEvent>
#include <QLabel>
#include <QRadioButton>
#include <QScrollArea>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <memory>

using Expected::Effect;

// Registers Expected::Link as a metatype so QTest data columns can carry it by value. Without
// this, addColumn<Expected::Link> and QFETCH of it would not compile.
Q_DECLARE_METATYPE(Expected::Link)

namespace {

// Finds the widget of a listed link on its page. Named links are looked up by object name. Footer
// links are matched by exact caption among the page's labels, and only a unique match counts, so
// two labels sharing a footer caption give nullptr and fail the caller's QVERIFY.
QWidget *findLink(TForm2 &w, const Expected::Link &link)
{
    // The page is looked up by link.page whether or not the navigator is showing it at the moment.
    QWidget *page = w.page(link.page);
    if (!link.isFooter())
        return page->findChild<QWidget *>(link.name);
    QList<QLabel *> found;
    for (QLabel *label : page->findChildren<QLabel *>())
        if (label->text() == link.caption)
            found << label;
    return found.size() == 1 ? found.first() : nullptr;
}

// Returns the first label, in findChildren order, whose text equals text exactly, or nullptr.
// Unlike findLink it does not insist on a single match.
QLabel *findText(QWidget *page, const QString &text)
{
    for (QLabel *label : page->findChildren<QLabel *>())
        if (label->text() == text)
            return label;
    return nullptr;
}

// A press and release on whatever lies on top at `at` (page coordinates), as the reader's click.
QWidget *clickPage(QWidget *page, const QPoint &at)
{
    // childAt gives the topmost visible child at the point, so a label lying over a panel takes
    // the click rather than the panel. When nothing covers the point, the page itself is clicked.
    QWidget *hit = page->childAt(at);
    if (!hit)
        hit = page;
    // The point is converted from page to hit coordinates because mouseClick expects a position
    // local to the widget it targets.
    QTest::mouseClick(hit, Qt::LeftButton, Qt::NoModifier, hit->mapFrom(page, at));
    return hit;
}

// A point of the panel where none of the labels standing on it is.
QPoint freePointOf(QWidget *page, QWidget *panel)
{
    // Scans the panel's rectangle in rows 3 px apart, from its right edge leftwards in 7 px steps,
    // and returns the first point whose topmost widget is the panel itself. Example: a panel
    // spanning x 10..509 and y 100..199 is first probed at (507, 102). A null QPoint comes back
    // when labels cover every probe.
    const QRect r = panel->geometry();
    for (int y = r.top() + 2; y < r.bottom(); y += 3)
        for (int x = r.right() - 2; x > r.left(); x -= 7)
            if (page->childAt(QPoint(x, y)) == panel)
                return QPoint(x, y);
    return {};
}

void pointerEnters(QWidget *w)
{
    // Builds an enter event at the widget's centre with local, window and global positions and
    // sends it directly. Hover handling therefore runs without moving the real mouse pointer.
    QEnterEvent enter(w->rect().center(), w->mapTo(w->window(), w->rect().center()), w->mapToGlobal(w->rect().center()));
    QApplication::sendEvent(w, &enter);
}

void pointerLeaves(QWidget *w)
{
    // A bare Leave event carries no position. Sending it synchronously lets the test read the
    // resting look at once.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(w, &leave);
}

bool handPointer(const QWidget *w)
{
    // The hand pointer is the mark these tests take for a clickable link.
    return w->cursor().shape() == Qt::PointingHandCursor;
}

QColor textColor(const QWidget *w)
{
    // The WindowText role is what the hover checks compare against the expected resting colours
    // and blue.
    return w->palette().color(QPalette::WindowText);
}

int layoutHeight(int page)
{
    // The designed height of a page, taken from the page table. Placement checks use it as the
    // bottom limit and subtract 250 from it for the foot band.
    return TPageTable::entry(page).layoutHeight;
}

// The contents outline: group labels and how many entries of their section stand under them.
const struct {
    int section;
    const char *group;
    int entries;
} kGroups[] = {
    {39, "1、心理测评", 2}, {39, "2、能力测评", 2}, {39, "3、压力测试", 3}, {39, "4、职业测评", 3},
    {40, "1、职业规划的意义", 2}, {40, "2、如何进行职业规划", 3}, {40, "3、职业规划小故事", 2},
    {41, "1、简历制作", 5}, {41, "2、名企面试", 5}, {42, nullptr, 4},
};

// The enumerator order is the rank order, where a lower value is a higher rank; checkIndents
// relies on this when it compares kinds with <.
enum LineKind { SectionLine, GroupLabel, Entry };
struct Line {
    QString text;
    LineKind kind;
};

// The contents page top to bottom, or one section page's list (section lines left out).
QVector<Line> outline(int onlySection)
{
    QVector<Line> lines;
    const auto &rows = Expected::kContents;
    int r = 0;
    for (const auto &g : kGroups) {
        // A section line is consumed only when the row at the cursor has no section page name;
        // otherwise the group starts directly on its entries.
        if (!rows[r].sectionPageName) {
            if (onlySection == 0)
                lines.append({u(rows[r].caption), SectionLine});
            ++r;
        }
        const bool keep = onlySection == 0 || onlySection == g.section;
        if (keep && g.group)
            lines.append({u(g.group), GroupLabel});
        for (int k = 0; k < g.entries; ++k, ++r)
            if (keep)
                lines.append({u(rows[r].caption), Entry});
    }
    return lines;
}

// The labels of a page showing the outline's texts, top to bottom.
QList<QLabel *> outlineLabels(QWidget *page, const QVector<Line> &lines)
{
    // Collects every label whose text is one of the outline's texts, then sorts them by y so that
    // labels[i] pairs with lines[i]. The sort is not stable, so two matching labels on the same
    // row, or a repeated text, would upset the pairing; the caller's size and text comparisons
    // catch that.
    QSet<QString> texts;
    for (const Line &line : lines)
        texts.insert(line.text);
    QList<QLabel *> found;
    for (QLabel *label : page->findChildren<QLabel *>())
        if (texts.contains(label->text()))
            found << label;
    std::sort(found.begin(), found.end(), [](QLabel *a, QLabel *b) { return a->y() < b->y(); });
    return found;
}

// Every line stands right of the nearest line above it of a higher rank.
void checkIndents(const QList<QLabel *> &labels, const QVector<Line> &lines)
{
    // For each line, walks upward to the nearest earlier line of a lower enum value and requires
    // this line's label to start further right, then stops. Lines with no higher-ranked line above
    // them are not checked. Example: an entry under a group label under a section line is compared
    // with the group label only.
    for (int i = 0; i < lines.size(); ++i)
        for (int j = i - 1; j >= 0; --j)
            if (lines[j].kind < lines[i].kind) {
                QVERIFY2(labels[i]->x() > labels[j]->x(), qPrintable(lines[i].text));
                break;
            }
}

} // namespace

// One shared window serves every test except exitEndsTheProgram, which builds its own.
// m_browser.opened collects the addresses that web links open. init clears that list and goes
// home, so each test starts on the home page with nothing opened.
class TestLinks : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<TForm2> m_window;
    TestSupport::UrlCatcher m_browser;

    // The first QScrollArea under the window. Tests scroll a link into view with it before
    // clicking, so they can show that a web link keeps the scroll position.
    QScrollArea *scrollArea() { return m_window->findChild<QScrollArea *>(); }

private slots:
    void initTestCase() { m_window = TestSupport::makeWindow(); }
    void cleanupTestCase() { m_window.reset(); }
    void init()
    {
        m_browser.opened.clear();
        m_window->navigator().GoHome();
    }

    // One row per listed link, tagged by link.tag(). Exit links are left out because clicking one
    // hides the window; exitEndsTheProgram covers them with a window of its own.
    void everyLinkDoesWhatItSays_data()
    {
        QTest::addColumn<Expected::Link>("link");
        for (const Expected::Link &link : Expected::links())
            if (link.effect != Effect::Exit)
                QTest::newRow(qPrintable(link.tag())) << link;
    }
    // Goes to the link's page and checks presence, visibility, the hand, the caption and its
    // looks, the placement and finally the click. A GoTo link must switch page, reset scroll to 0
    // and open nothing. Any other effect must open exactly link.address and leave both page and
    // scroll as they were.
    void everyLinkDoesWhatItSays()
    {
        QFETCH(Expected::Link, link);
        TForm2 &w = *m_window;
        w.navigator().GoToPage(link.page);
        QWidget *page = w.page(link.page);
        QWidget *widget = findLink(w, link);
        QVERIFY(widget);
        QVERIFY(widget->isVisible());
        QVERIFY(handPointer(widget));
        if (!link.caption.isEmpty()) {
            // The resting look, and the hover look only where the link has one.
            QCOMPARE(qobject_cast<QLabel *>(widget)->text(), link.caption);
            // A link with no colour of its own is expected in the page's WindowText colour.
            const QColor resting = link.color.isValid() ? link.color : page->palette().color(QPalette::WindowText);
            QCOMPARE(textColor(widget), resting);
            QCOMPARE(widget->font().bold(), link.bold);
            QCOMPARE(widget->font().underline(), link.underlined);
            if (link.isFooter())
                QCOMPARE(widget->font().pixelSize(), 13);
            pointerEnters(widget);
            // Where hover is true, entering must give blue and underline together; where it is
            // false, at least one of the two must be missing.
            QCOMPARE(textColor(widget) == Expected::kBlue && widget->font().underline(), link.hover);
            pointerLeaves(widget);
            QCOMPARE(textColor(widget), resting);
            QCOMPARE(widget->font().underline(), link.underlined);
        }

        // Inside the page's layout and clear of the side strips, and on top where the reader clicks.
        const QRect place = widget->geometry();
        // A left edge of at least 4 and a right edge below 850 keep the link clear of the side
        // strips. The bottom edge must stay above the page's layout height.
        QVERIFY2(place.left() >= 4 && place.right() < 850, qPrintable(QStringLiteral("x %1..%2").arg(place.left()).arg(place.right())));
        QVERIFY2(place.top() >= 0 && place.bottom() < layoutHeight(link.page), qPrintable(QString::number(place.bottom())));
        // The labels standing on Panel6 cover its centre, so a free point of the panel is used
        // instead; every other link is clicked at its centre.
        const QPoint at = link.name == QLatin1String("Panel6") ? freePointOf(page, widget) : place.center();
        // Confirms that nothing covers the link at the click point, so the click below really
        // reaches it.
        QCOMPARE(page->childAt(at), widget);

        // Margins of 10 and 60 bring the link into view, and scrolled records the position for the
        // web-link case.
        scrollArea()->ensureWidgetVisible(widget, 10, 60);
        const int scrolled = w.scrollPosition();
        clickPage(page, at);
        if (link.effect == Effect::GoTo) {
            QCOMPARE(w.navigator().currentPage(), link.target);
            // A page change must start the new page at the top.
            QCOMPARE(w.scrollPosition(), 0);
            QVERIFY(m_browser.opened.isEmpty());
        } else {
            QCOMPARE(m_browser.opened, QStringList{link.address});
            QCOMPARE(w.navigator().currentPage(), link.page);
            QCOMPARE(w.scrollPosition(), scrolled);
        }
    }

    // A hand pointer promises a link: every widget showing it is a listed link of its page, and
    // every listed link shows it (the test above clicks each one).
    void onlyLinksShowTheHandPointer()
    {
        // Maps each page id to the keys of its listed links: the caption for footer links and the
        // object name otherwise. Hand widgets below are keyed by object name, or by label text
        // when the name is empty, so both sets can be compared directly.
        QHash<int, QSet<QString>> expected;
        for (const Expected::Link &link : Expected::links())
            expected[link.page].insert(link.isFooter() ? link.caption : link.name);
        for (int id = 1; id <= kPageCount; ++id) {
            m_window->navigator().GoToPage(id);
            QSet<QString> hands;
            for (QWidget *w : m_window->page(id)->findChildren<QWidget *>()) {
                auto *label = qobject_cast<QLabel *>(w);
                if (!handPointer(w)) {
                    // A widget without the hand must not carry the name of a listed link of its
                    // page.
                    QVERIFY2(!expected[id].contains(w->objectName()), qPrintable(w->objectName()));
                    continue;
                }
                // Only labels may show the hand; any other widget with it fails here.
                QVERIFY2(label, qPrintable(w->objectName()));
                hands.insert(w->objectName().isEmpty() ? label->text() : w->objectName());
            }
            QCOMPARE(hands, expected[id]);
        }
    }

    // Covers each resting colour with and without bold. Hover must always give blue and underline
    // while leaving boldness unchanged.
    void hoverTurnsBlueAndUnderlinedThenRests_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QColor>("resting");
        QTest::addColumn<bool>("bold");
        QTest::newRow("contents entry, black") << 38 << "Label467" << Expected::kBlack << false;
        QTest::newRow("contents section, black bold") << 38 << "Label479" << Expected::kBlack << true;
        QTest::newRow("section page entry, black") << 39 << "Label522" << Expected::kBlack << false;
        QTest::newRow("related link, black") << 32 << "Label434" << Expected::kBlack << false;
        QTest::newRow("mini test, maroon") << 2 << "Label154" << Expected::kMaroon << false;
        QTest::newRow("advert, maroon bold") << 11 << "Label244" << Expected::kMaroon << true;
        QTest::newRow("advert, fuchsia") << 19 << "Label605" << Expected::kFuchsia << false;
        QTest::newRow("brand, red") << 1 << "Label149" << Expected::kRed << false;
        QTest::newRow("contents brand, red") << 38 << "Label460" << Expected::kRed << false;
    }
    void hoverTurnsBlueAndUnderlinedThenRests()
    {
        QFETCH(int, page);
        QFETCH(QString, name);
        QFETCH(QColor, resting);
        QFETCH(bool, bold);
        m_window->navigator().GoToPage(page);
        auto *label = m_window->page(page)->findChild<QLabel *>(name);
        QVERIFY(label);
        QCOMPARE(textColor(label), resting);
        QVERIFY(!label->font().underline());
        QCOMPARE(label->font().bold(), bold);

        for (int round = 0; round < 2; ++round) {   // the second time round it is the same
            pointerEnters(label);
            QCOMPARE(textColor(label), Expected::kBlue);
            QVERIFY(label->font().underline());
            QCOMPARE(label->font().bold(), bold);
            pointerLeaves(label);
            QCOMPARE(textColor(label), resting);
            QVERIFY(!label->font().underline());
            QCOMPARE(label->font().bold(), bold);
        }
        // Hovering alone never opens an address.
        QVERIFY(m_browser.opened.isEmpty());
    }

    // The real pointer, moved over a link and away, gives the same two looks.
    void movingThePointerOverALink()
    {
        // Uses real mouse moves rather than sent events. Moving to (8, 8) first gives a known
        // starting point, so the move onto the label yields an enter. QTRY_COMPARE waits because
        // these events arrive through the event loop.
        m_window->navigator().GoToPage(38);
        QWidget *page = m_window->page(38);
        auto *label = page->findChild<QLabel *>("Label470");
        QTest::mouseMove(page, QPoint(8, 8));
        QTest::mouseMove(label, label->rect().center());
        QTRY_COMPARE(textColor(label), Expected::kBlue);
        QVERIFY(label->font().underline());
        // Moves to x 8 on the label's row, which must take the pointer off the label and bring
        // back black without underline.
        QTest::mouseMove(page, QPoint(8, label->y()));
        QTRY_COMPARE(textColor(label), Expected::kBlack);
        QVERIFY(!label->font().underline());
    }

    // Footer rows give only a caption and named rows only a name. The Link built from them is
    // handed to findLink as it stands.
    void footersPicturesAndThePanelKeepTheirLook_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("footer");
        QTest::newRow("footer next") << 12 << QString() << u("下一页");
        QTest::newRow("bold footer") << 1 << QString() << u("目录页");
        QTest::newRow("exit") << 35 << QString() << u("退出");
        QTest::newRow("preface link") << 37 << "Label463" << QString();
        QTest::newRow("cover picture") << 36 << "Image46" << QString();
        QTest::newRow("course banner") << 30 << "Image6" << QString();
        QTest::newRow("panel") << 1 << "Panel6" << QString();
    }
    void footersPicturesAndThePanelKeepTheirLook()
    {
        QFETCH(int, page);
        QFETCH(QString, name);
        QFETCH(QString, footer);
        m_window->navigator().GoToPage(page);
        Expected::Link link;
        link.page = page;
        link.name = name;
        link.caption = footer;
        QWidget *w = findLink(*m_window, link);
        QVERIFY(w);
        const QFont font = w->font();
        const QColor color = textColor(w);
        // Enters and then leaves the widget. After each step its font and colour must equal those
        // read before, so these widgets have no hover look.
        for (const auto move : {pointerEnters, pointerLeaves}) {
            move(w);
            QCOMPARE(w->font(), font);
            QCOMPARE(textColor(w), color);
        }
    }

    // The page is left while the pointer is over a link and no leave event comes for it.
    void aHoveredLinkIsAtRestWhenItsPageReturns()
    {
        // Hovers Label471 with a sent enter event, then changes pages by triggering N4, which must
        // land on page 39, and then N2.
        m_window->navigator().GoToPage(38);
        auto *label = m_window->page(38)->findChild<QLabel *>("Label471");
        pointerEnters(label);
        QCOMPARE(textColor(label), Expected::kBlue);
        TestSupport::trigger(*m_window, "N4");
        QCOMPARE(m_window->navigator().currentPage(), 39);
        TestSupport::trigger(*m_window, "N2");
        // No leave event was ever sent, so the resting look must come from the page change alone.
        QCOMPARE(textColor(label), Expected::kBlack);
        QVERIFY(!label->font().underline());
    }

    // captions lists the footer labels left to right. last is the page the rightmost one leads to,
    // or 0 when it is not clicked. Pages 36..42 must show none of the four captions.
    void footerLinksOfTellingPages_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QStringList>("captions");    // left to right
        QTest::addColumn<int>("last");                // where the rightmost one leads; 0: nowhere
        const QString prev = u("上一页"), contents = u("目录页"), next = u("下一页"), exit = u("退出");
        QTest::newRow("TabSheet3, first questionnaire") << 3 << QStringList{contents, next} << 2;
        QTest::newRow("TabSheet1") << 1 << QStringList{prev, contents, next} << 4;
        QTest::newRow("TabSheet11, end of section") << 11 << QStringList{prev, contents, next} << 40;
        QTest::newRow("TabSheet29") << 29 << QStringList{prev, contents, next} << 30;
        QTest::newRow("TabSheet35, last page") << 35 << QStringList{prev, contents, exit} << 0;
        for (int id = 36; id <= 42; ++id)
            QTest::addRow("TabSheet%d", id) << id << QStringList{} << 0;
    }
    void footerLinksOfTellingPages()
    {
        QFETCH(int, page);
        QFETCH(QStringList, captions);
        QFETCH(int, last);
        m_window->navigator().GoToPage(page);
        QList<QLabel *> footer;
        // Looks for each of the four captions, sorts those found by x and requires them all on the
        // first one's row. The result must match captions in both count and order.
        for (const QString &caption : {u("上一页"), u("目录页"), u("下一页"), u("退出")})
            if (QLabel *label = findText(m_window->page(page), caption))
                footer << label;
        std::sort(footer.begin(), footer.end(), [](QLabel *a, QLabel *b) { return a->x() < b->x(); });
        QStringList seen;
        for (QLabel *label : footer) {
            seen << label->text();
            QCOMPARE(label->y(), footer.first()->y());
        }
        QCOMPARE(seen, captions);
        if (last) {
            // Clicks the rightmost footer label; for example, page 1 must then show page 4 and
            // page 3 must show page 2.
            clickPage(m_window->page(page), footer.last()->geometry().center());
            QCOMPARE(m_window->navigator().currentPage(), last);
        }
    }

    void exitEndsTheProgram()
    {
        // A separate window, so hiding it leaves the shared m_window for the other tests.
        auto w = TestSupport::makeWindow();
        w->navigator().GoToPage(35);
        QLabel *exit = findText(w->page(35), u("退出"));
        QVERIFY(exit && handPointer(exit));
        QVERIFY(w->isVisible());
        clickPage(w->page(35), exit->geometry().center());
        // The exit click must hide the window. The test then checks that the application is set to
        // quit when its last window closes, instead of letting it quit.
        QVERIFY(!w->isVisible());
        QVERIFY(qApp->quitOnLastWindowClosed());
        QVERIFY(m_browser.opened.isEmpty());
    }

    // Answers the first question of page 1, then clicks the page's three web links, each scrolled
    // into view first. Every click must keep the page, the scroll position and the chosen answer.
    // The three addresses are compared in click order at the end, the last two both being the main
    // site's root.
    void aWebLinkLeavesAHalfAnsweredQuestionnaireAlone()
    {
        TForm2 &w = *m_window;
        w.navigator().GoToPage(1);
        auto *first = w.page(1)->findChild<ChoiceGroup *>("rdgp1_1");
        QVERIFY(first);
        TestSupport::clickOption(first, 1);
        QCOMPARE(first->itemIndex(), 1);

        for (const char *name : {"Label144", "Label149", "Panel6"}) {
            QWidget *link = w.page(1)->findChild<QWidget *>(name);
            scrollArea()->ensureWidgetVisible(link, 10, 60);
            const int scrolled = w.scrollPosition();
            // A positive scroll shows that the link lies below the first screen, so an unwanted
            // jump to the top would be noticed.
            QVERIFY(scrolled > 0);
            const QPoint at = QByteArray(name) == "Panel6" ? freePointOf(w.page(1), link) : link->geometry().center();
            clickPage(w.page(1), at);
            QCOMPARE(w.navigator().currentPage(), 1);
            QCOMPARE(w.scrollPosition(), scrolled);
            QCOMPARE(first->itemIndex(), 1);
        }
        QCOMPARE(m_browser.opened, QStringList({Expected::kArticleHost + "/guihua/2010/0913/439.html",
                                                Expected::kMainRoot, Expected::kMainRoot}));
    }

    // Each plain label on Panel6 must lie inside it, show no hand and take the click itself, so
    // clicking the panel's text opens nothing. Only a point where the panel is topmost may open
    // the main site, and exactly once.
    void thePanelOpensTheMainSiteOnlyFromItsFreeArea()
    {
        m_window->navigator().GoToPage(1);
        QWidget *page = m_window->page(1);
        QWidget *panel = page->findChild<QWidget *>("Panel6");
        QVERIFY(handPointer(panel));
        for (const char *text : {"Norwell教育  专注大学生职业发展", "了解详情请点击", "进行查询。"}) {
            QLabel *plain = findText(page, u(text));
            QVERIFY2(plain, text);
            QVERIFY(panel->geometry().contains(plain->geometry()));
            QVERIFY(!handPointer(plain));
            QCOMPARE(clickPage(page, plain->geometry().center()), plain);
        }
        QVERIFY(m_browser.opened.isEmpty());
        QCOMPARE(m_window->navigator().currentPage(), 1);
        const QPoint free = freePointOf(page, panel);
        QVERIFY(!free.isNull());
        QCOMPARE(clickPage(page, free), panel);
        QCOMPARE(m_browser.opened, QStringList{Expected::kMainRoot});
    }

    // The brand block: a bold line, then one line of plain text, red link and plain text.
    void brandBlockReadsAsOneLine_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("closing");
        QTest::newRow("questionnaire") << 1 << "Label149" << u("进行查询。");
        // The closing text is not the same on every page, so it is a data column of its own.
        QTest::newRow("first planning article") << 12 << "Label248" << u("进行查询");
        QTest::newRow("planning article") << 13 << "Label260" << u("进行查询。");
        QTest::newRow("interview article") << 20 << "Label570" << u("进行查询。");
        QTest::newRow("contents") << 38 << "Label460" << u("进行查询");
    }
    // The title must be bold and stand wholly above the lead. Lead, link and tail share one row in
    // that order, each gap being 1 to 4 px. Example: a lead ending at x 200 allows the link to
    // start at x 201..204. Only the link may show the hand.
    void brandBlockReadsAsOneLine()
    {
        QFETCH(int, page);
        QFETCH(QString, name);
        QFETCH(QString, closing);
        m_window->navigator().GoToPage(page);
        QWidget *p = m_window->page(page);
        QLabel *title = findText(p, u("Norwell教育  专注大学生职业发展"));
        QLabel *lead = findText(p, u("了解详情请点击"));
        auto *link = p->findChild<QLabel *>(name);
        QLabel *tail = findText(p, closing);
        QVERIFY(title && lead && link && tail);
        QVERIFY(title->font().bold());
        QVERIFY(title->geometry().bottom() <= lead->y());
        QCOMPARE(link->y(), lead->y());
        QCOMPARE(tail->y(), lead->y());
        QVERIFY(lead->geometry().right() < link->x() && link->x() - lead->geometry().right() <= 4);
        QVERIFY(link->geometry().right() < tail->x() && tail->x() - link->geometry().right() <= 4);
        for (QLabel *plain : {title, lead, tail})
            QVERIFY(!handPointer(plain));
    }

    // The contents page reads as the book's outline, each section page as its own part of it.
    void outlinePagesReadAsTheirOutline_data() { TestSupport::pageRows(38, 42); }
    // Page 38 is checked against the whole outline, pages 39..42 against their own section. Labels
    // pair with lines one to one. The hand marks every line but group labels, and bold marks every
    // line but entries. Section pages use 13 px throughout. On the contents page every line ends
    // above the foot band, and entries are 16 px in the named family.
    void outlinePagesReadAsTheirOutline()
    {
        QFETCH(int, page);
        const bool contents = page == 38;
        m_window->navigator().GoToPage(page);
        const QVector<Line> lines = outline(contents ? 0 : page);
        const QList<QLabel *> labels = outlineLabels(m_window->page(page), lines);
        QCOMPARE(labels.size(), lines.size());
        for (int i = 0; i < lines.size(); ++i) {
            QLabel *label = labels[i];
            QCOMPARE(label->text(), lines[i].text);
            QCOMPARE(handPointer(label), lines[i].kind != GroupLabel);
            QCOMPARE(label->font().bold(), lines[i].kind != Entry);
            if (!contents) {
                QCOMPARE(label->font().pixelSize(), 13);
            } else {
                QVERIFY(label->geometry().bottom() < layoutHeight(38) - 250);
                if (lines[i].kind == Entry) {
                    QCOMPARE(label->font().pixelSize(), 16);
                    QCOMPARE(label->font().family(), u("宋体"));
                }
            }
        }
        checkIndents(labels, lines);
        // Room for a section's introduction between the heading and the list.
        QVERIFY(contents || labels.first()->y() >= 180);
    }

    // The panel and footer sit in the band at the foot of their page, the same way on every page,
    // and nothing placed above reaches into that band.
    void footBlocksKeepTheirPlaceAndTheirBand()
    {
        // footerX keeps the x of each footer slot as first seen, and footerRise keeps the height
        // from a footer's top to the page bottom on the first page with one. Every later page must
        // match both, so footers stand in the same place relative to the page bottom.
        QHash<QString, int> footerX;
        int footerRise = -1;
        for (int id = 1; id <= 35; ++id) {
            m_window->navigator().GoToPage(id);
            QWidget *page = m_window->page(id);
            const int height = layoutHeight(id);
            // The foot band is the last 250 px of the layout; a page 4100 px high has its band
            // from y 3850.
            const int band = height - 250;
            // Pages 11, 19, 30 and 35 are exempt from the crossing check and from the rule that
            // named links stand in the band.
            const bool advert = id == 11 || id == 19 || id == 30 || id == 35;
            for (QWidget *w : page->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
                const QRect r = w->geometry();
                // Anything reaching x 850 or beyond must end above the band.
                QVERIFY2(r.right() < 850 || r.bottom() < band, qPrintable(w->objectName()));
                if (!advert && r.top() < band)
                    QVERIFY2(r.bottom() < band, qPrintable(QStringLiteral("TabSheet%1 %2").arg(id).arg(w->objectName())));
                if (r.top() >= band)
                    QVERIFY(r.bottom() < height);
            }
            for (const Expected::Link &link : Expected::links()) {
                if (link.page != id)
                    continue;
                QWidget *w = findLink(*m_window, link);
                if (link.isFooter()) {
                    if (footerRise < 0)
                        footerRise = height - w->y();
                    QCOMPARE(height - w->y(), footerRise);
                    // The exit link shares the next-page slot, so it must stand at the x the
                    // next-page links use.
                    const QString slot = link.effect == Effect::Exit ? u("下一页") : link.caption;
                    // value(slot, w->x()) returns this same x when the slot is new, so the first
                    // sighting always passes.
                    QCOMPARE(footerX.value(slot, w->x()), w->x());
                    footerX.insert(slot, w->x());
                } else if (!advert) {
                    QVERIFY2(w->y() >= band, qPrintable(link.tag()));
                }
            }
        }
    }

    // The PSTRI page keeps 110 px free above the band of its related links, the chart shown.
    void roomAboveThePanelOfTabSheet7()
    {
        // The band here is taken from a fixed height of 4100 rather than from layoutHeight(7).
        m_window->navigator().GoToPage(7);
        QWidget *page = m_window->page(7);
        const int band = 4100 - 250;
        QWidget *chart = page->findChild<QWidget *>(QStringLiteral("ResultChart"));
        // The chart is shown only for this measurement and hidden again afterwards, so later tests
        // find the page as before.
        chart->show();
        int lowest = 0;
        for (QWidget *w : page->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            if (w->y() < band)
                lowest = qMax(lowest, w->geometry().bottom());
        chart->hide();
        // With the band at 3850, the lowest bottom of any direct child starting above it must be
        // below 3740.
        QVERIFY2(lowest < band - 110, qPrintable(QString::number(lowest)));
    }

    // Advert pages: the banner link below the advert texts' room, the five links, then the footer;
    // nothing in that part overlaps.
    void advertBlocksStandAboveTheFooter_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("banner");
        QTest::newRow("TabSheet11") << 11 << "Image1";
        QTest::newRow("TabSheet19") << 19 << "Image47";
        QTest::newRow("TabSheet30") << 30 << "Image6";
        QTest::newRow("TabSheet35") << 35 << "Image8";
    }
    // The banner must be 745×89 and start at y 1150 or lower. The five named links must lie
    // between the banner's bottom and the footer's top. No two direct children starting at y 1150
    // or below may overlap, which is checked pair by pair.
    void advertBlocksStandAboveTheFooter()
    {
        QFETCH(int, page);
        QFETCH(QString, banner);
        m_window->navigator().GoToPage(page);
        QWidget *p = m_window->page(page);
        QWidget *picture = p->findChild<QWidget *>(banner);
        QCOMPARE(picture->size(), QSize(745, 89));
        QVERIFY(picture->y() >= 1150);
        const QLabel *footer = findText(p, u("目录页"));
        QList<QWidget *> lower;
        for (QWidget *w : p->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            if (w->y() >= 1150)
                lower << w;
        for (const char *caption : {"更多详情", "课程中心", "师资团队", "求职BBS", "公益讲座"}) {
            QLabel *link = findText(p, u(caption));
            QVERIFY(link->y() > picture->geometry().bottom());
            QVERIFY(link->geometry().bottom() < footer->y());
        }
        for (int i = 0; i < lower.size(); ++i)
            for (int j = i + 1; j < lower.size(); ++j)
                QVERIFY2(!lower[i]->geometry().intersects(lower[j]->geometry()),
                         qPrintable(lower[i]->objectName() + " / " + lower[j]->objectName()));
    }

    // A picture that cannot be found leaves its block empty but still a link.
    void aMissingPictureStillTakesClicks()
    {
        // Builds a single block on a bare widget instead of a page of the window. ignoreMessage
        // makes the test fail if this warning is not emitted and keeps the warning out of the
        // output.
        QWidget page;
        QTest::ignoreMessage(QtWarningMsg, "Pathora: picture :/images/no-such-picture.jpg is missing or damaged");
        // The link-table row of Image1 on page 11 gives the block its link, while the picture path
        // names a resource that does not exist.
        const int row = TLinkTable::indexOf(11, QStringLiteral("Image1"));
        QWidget *w = PageBuilder::buildBlock(&page, Blocks::link(row, QRect(10, 10, 745, 89), {},
                                                                 QStringLiteral(":/images/no-such-picture.jpg")));
        page.resize(800, 120);
        page.show();
        QCOMPARE(w->geometry(), QRect(10, 10, 745, 89));
        QVERIFY(handPointer(w));
        auto *link = qobject_cast<LinkLabel *>(w);
        QVERIFY(link);
        QSignalSpy clicked(link, &LinkLabel::clicked);
        // A click at (300, 40), inside the 745×89 block, must emit clicked exactly once even
        // though no picture is shown.
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(300, 40));
        QCOMPARE(clicked.size(), 1);
    }
};

PATHORA_TEST_MAIN(TestLinks)
#include "tst_links.moc"
