#include "ui/mainwindow.h"

#include "book/texts.h"
#include "ui/keyboard.h"
#include "ui/widgets/accessibility.h"

#include "ui/findinbook.h"
#include "ui/pagebuilder.h"
#include "book/layout/readingpages.h"
#include "ui/widgets/addressnote.h"
#include "ui/widgets/linklabel.h"
#include "ui/platform/messagebox.h"
#include "ui/platform/pictures.h"
#include "ui/platform/webpage.h"
#include "ui/platform/windowframe.h"
#include "ui/questionnairepage.h"
#include "ui/readingstatus.h"
#include "ui/quizpages/questionnaires.h"
#include "ui/skin/skin.h"
#include "ui/zoom.h"

#include <QAbstractScrollArea>
#include <QActionGroup>
#include <QMenu>
#include <QToolButton>
#include <QApplication>
#include <QFrame>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStatusBar>
#include <QKeyEvent>
#include <QTimer>
#include <QWheelEvent>

namespace {

constexpr int kContainerLeft = 88, kContainerWidth = 921;
constexpr int kRightStripLeft = 938, kRightStripWidth = 87;
constexpr int kLeftStripLeft = 32, kLeftStripTop = 52, kLeftStripWidth = 60;
constexpr int kContentRight = kRightStripLeft + kRightStripWidth;   // 1025
constexpr int kNotch = 120;
// How long a window manager may take to frame the window (a busy desktop, a screen reader
// starting): twenty-five looks a fifth of a second apart. Counted in looks taken, not in time
// gone, so that a start-up that holds the event loop for seconds does not use the time up.
constexpr int kFrameLooks = 25;
constexpr int kFrameLookMs = 200;

QFont sansFont(int pixelSize)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(pixelSize);
    return font;
}

} // namespace

TForm2::TForm2(QWidget *parent, const RecordsSetup &records)
    : QMainWindow(parent), m_navigator(*this),
      m_links(m_navigator, [this](const QString &address) { openWebPage(address); }, [this] { CloseMainWindow(); }),
      m_schedule(*this)
{
    Accessibility::install();
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Pathora"));
    setWindowIcon(Pictures::get(QStringLiteral(":/images/icon.png")));
    setFont(sansFont(15));
    resize(kOuterWidth, kOuterHeight);

    buildMenu();
    buildClientArea();
    m_keys = new KeyboardAccess(*this, *m_scrollArea, m_navigator);
    // Below the client area; the outer size stays, the client area gives up the height.
    statusBar()->setObjectName(QStringLiteral("StatusBar"));
    m_status = new ReadingStatus(statusBar());
    m_records = new ReaderRecords(*this, *menuBar(), *statusBar(), m_navigator, records);
    // The place is kept in the 100 % layout's pixels, so that it holds at any zoom.
    m_records->setPlaceSource([this] { return qMakePair(m_navigator.currentPage(), Zoom::unzoomed(scrollPosition())); });
    m_records->setScroller([this](int y) {
        m_schedule.finishCurrent();
        setScrollPosition(Zoom::px(y));
    });
    m_records->setZoomer([this](const QString &level) {
        if (level == QLatin1String("fit"))
            setFitWidth(true);
        else if (const int percent = level.toInt(); percent > 0)
            setZoom(percent / 100.0);
    });
    buildViewMenu();
    buildPages();
    m_find = new FindInBook(*this, m_scrollArea, m_pageControl);

    qApp->installEventFilter(this);
    m_navigator.start();
}

TForm2::~TForm2()
{
    qApp->removeEventFilter(this);
}

void TForm2::buildMenu()
{
    // The menu stays in the window. Before the bar exists: a desktop's global menu bar is reached
    // over D-Bus, and where Qt cannot start its D-Bus thread (a tight memory limit) merely asking
    // whether there is one waits for ever.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    bar->setNativeMenuBar(false);
    // Each command's caption is "menu.<name>" in window.txt, its key "key.<name>".
    const struct {
        const char *name;
        void (TNavigator::*operation)();
    } items[] = {
        {"N1", &TNavigator::GoHome},
        {"N2", &TNavigator::GoToContents},
        {"N3", &TNavigator::GoPrevious},
        {"N4", &TNavigator::GoNext},
    };
    const QString texts = QStringLiteral(":/data/window.txt");
    for (const auto &item : items) {
        const QString name = QLatin1String(item.name);
        QAction *action = bar->addAction(TextData::text(texts, QStringLiteral("menu.") + name));
        action->setObjectName(name);
        // The captions stay as they are; the command's key is told in its tip.
        const QString key = TextData::optional(texts, QStringLiteral("key.") + name);
        action->setToolTip(key.isEmpty() ? action->text() : TextData::text(texts, QStringLiteral("menu.tip")).arg(action->text(), key));
        action->setStatusTip(action->toolTip());
        const auto operation = item.operation;
        connect(action, &QAction::triggered, this, [this, operation] { (m_navigator.*operation)(); });
    }
}

void TForm2::buildClientArea()
{
    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    // At the first size the content fits the width; a smaller window scrolls sideways too.
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_scrollArea->setWidgetResizable(false);

    m_client = new QWidget;
    m_client->setObjectName(QStringLiteral("ClientArea"));
    m_client->setProperty("hidesDecorative", true);
    Skin::paintAsFrame(m_client);

    m_pageControl = new QStackedWidget(m_client);
    m_pageControl->setObjectName(QStringLiteral("PageControl1"));
    m_pageControl->setFont(sansFont(13));
    m_pageControl->setProperty(Skin::kFollowsZoom, true);

    // Created after the container so they are drawn above it.
    m_rightStrip = new QFrame(m_client);
    m_rightStrip->setObjectName(QStringLiteral("Panel7"));
    m_leftStrip = new QFrame(m_client);
    m_leftStrip->setObjectName(QStringLiteral("Panel26"));
    for (QFrame *strip : {m_rightStrip, m_leftStrip}) {
        strip->setFrameShape(QFrame::NoFrame);
        strip->setProperty("decorative", true);
        Skin::paintAsFrame(strip);
    }

    m_scrollArea->setWidget(m_client);
    setCentralWidget(m_scrollArea);
    // What scrolls into view of a page built as far as its first view must be there.
    connect(m_scrollArea->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { m_schedule.finishCurrent(); });
}

// The zoom's menu after the book's own commands and the records: the levels, fitting the window's
// width, and the steps in and out with their keys. The level shows in the status bar, where a
// click opens the same menu.
void TForm2::buildViewMenu()
{
    const QString texts = QStringLiteral(":/data/window.txt");
    const auto text = [&texts](const char *key) { return TextData::text(texts, QString::fromLatin1(key)); };
    QMenu *menu = menuBar()->addMenu(text("menu.view"));
    menu->setObjectName(QStringLiteral("ViewMenu"));
    const struct {
        const char *name, *caption;
        QList<QKeySequence> keys;
        qreal (*next)(qreal factor);
    } steps[] = {
        {"ZoomIn", "view.in", {QKeySequence(Qt::CTRL | Qt::Key_Equal), QKeySequence(Qt::CTRL | Qt::Key_Plus)},
         &Zoom::stepIn},
        {"ZoomOut", "view.out", {QKeySequence(Qt::CTRL | Qt::Key_Minus)}, &Zoom::stepOut},
        {"ZoomActual", "view.actual", {QKeySequence(Qt::CTRL | Qt::Key_0)}, [](qreal) { return 1.0; }},
    };
    for (const auto &step : steps) {
        QAction *action = menu->addAction(text(step.caption));
        action->setObjectName(QString::fromLatin1(step.name));
        action->setShortcuts(step.keys);
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
        connect(action, &QAction::triggered, this, [this, next = step.next] { setZoom(next(Zoom::factor())); });
    }
    menu->addSeparator();
    m_fitAction = menu->addAction(text("view.fit"));
    m_fitAction->setObjectName(QStringLiteral("ZoomFitWidth"));
    m_fitAction->setCheckable(true);
    connect(m_fitAction, &QAction::triggered, this, [this] { setFitWidth(true); });
    menu->addSeparator();
    m_zoomLevels = new QActionGroup(this);
    for (int level : Zoom::levels()) {
        QAction *action = menu->addAction(text("view.level").arg(level));
        action->setObjectName(QStringLiteral("Zoom%1").arg(level));
        action->setCheckable(true);
        action->setData(level);
        m_zoomLevels->addAction(action);
        connect(action, &QAction::triggered, this, [this, level] { setZoom(level / 100.0); });
    }
    m_zoomLevels->addAction(m_fitAction);

    m_zoomButton = new QToolButton(statusBar());
    m_zoomButton->setObjectName(QStringLiteral("ZoomLevel"));
    m_zoomButton->setAutoRaise(true);
    m_zoomButton->setMenu(menu);
    m_zoomButton->setPopupMode(QToolButton::InstantPopup);
    m_zoomButton->setFocusPolicy(Qt::NoFocus);
    statusBar()->addPermanentWidget(m_zoomButton);
    showZoom();
}

void TForm2::showZoom()
{
    const QString texts = QStringLiteral(":/data/window.txt");
    const int percent = Zoom::percent(Zoom::factor());
    m_fitAction->setChecked(m_fitWidth);
    for (QAction *action : m_zoomLevels->actions())
        if (action != m_fitAction)
            action->setChecked(!m_fitWidth && action->data().toInt() == percent);
    const QString level = TextData::text(texts, QStringLiteral("view.level")).arg(percent);
    m_zoomButton->setText(m_fitWidth ? TextData::text(texts, QStringLiteral("view.status.fit")).arg(level) : level);
    m_zoomButton->setToolTip(TextData::text(texts, QStringLiteral("view.status.tip")));
    m_zoomButton->setAccessibleName(TextData::text(texts, QStringLiteral("view.status.name")).arg(m_zoomButton->text()));
}

void TForm2::setZoom(qreal factor)
{
    m_fitWidth = false;
    applyZoom(factor);
    m_records->keepZoom(QString::number(Zoom::percent(Zoom::factor())));
}

void TForm2::setFitWidth(bool fit)
{
    m_fitWidth = fit;
    if (fit)
        applyZoom(Zoom::fitting(m_scrollArea->viewport()->width(), kContentRight + kLeftStripLeft));
    else
        showZoom();
    m_records->keepZoom(fit ? QStringLiteral("fit") : QString::number(Zoom::percent(Zoom::factor())));
}

// Every page built is laid out anew at the zoom: the current one at once, the others while idle.
// The view keeps what it showed: the line of text at its top stays there, or else the block at
// its top, as far into it as it was.
void TForm2::applyZoom(qreal factor)
{
    factor = Zoom::bounded(factor);
    if (factor == Zoom::factor()) {
        showZoom();
        return;
    }
    const PageId current = m_navigator.currentPage();
    QWidget *page = TPageTable::isValid(current) ? pageWidget(current) : nullptr;
    const int viewTop = scrollPosition() - Zoom::px(kPageTop);
    QWidget *anchor = nullptr;
    qreal into = 0;
    if (page) {
        for (QObject *child : page->children()) {
            auto *w = qobject_cast<QWidget *>(child);
            if (!w || w->isHidden() || w->height() <= 0 || w->y() > viewTop || w->geometry().bottom() < viewTop)
                continue;
            if (!anchor || w->height() < anchor->height())
                anchor = w;
        }
        if (anchor)
            into = qreal(viewTop - anchor->y()) / anchor->height();
    }
    // In a text box, the character at the view's top: its line is laid out anew elsewhere.
    auto *text = qobject_cast<QPlainTextEdit *>(anchor);
    const int character = text ? text->cursorForPosition(text->viewport()->mapFrom(page, QPoint(anchor->x() + 4, viewTop))).position() : -1;
    const qreal before = Zoom::factor();
    m_schedule.finishStarted();
    Zoom::setFactor(factor);
    placeFrame();
    m_schedule.relayOutAll(this);
    if (text && text->verticalScrollBar()->maximum() == 0) {
        QTextCursor at(text->document());
        at.setPosition(character);
        setScrollPosition(text->y() + text->viewport()->y() + text->cursorRect(at).top() + Zoom::px(kPageTop));
    } else if (anchor) {
        setScrollPosition(anchor->y() + qRound(into * anchor->height()) + Zoom::px(kPageTop));
    } else {
        setScrollPosition(qRound(scrollPosition() * factor / before));
    }
    showZoom();
}

// Every page exists from the start, empty; the schedule has its content built.
void TForm2::buildPages()
{
    m_questionnaires.fill(nullptr, kPageCount + 1);
    for (PageId id = 1; id <= kPageCount; ++id) {
        auto *page = new QWidget;
        page->setObjectName(TPageEntry::pageName(id));
        Skin::paintAsPage(page);
        m_pageControl->addWidget(page);
        if (TPageTable::entry(id).hasQuestionnaire)
            m_navigator.registerEntryHook(id, [this, id] {
                if (QuestionnairePage *questionnaire = m_questionnaires[id])
                    questionnaire->reset();
                m_records->pageEntered(id);
            });
    }
}

// The desktop could not open the address (no browser): the status bar offers it to copy. The
// page, its scroll position and its answers stay as they were. Made on first need, so that
// start-up does not pay for it.
void TForm2::openWebPage(const QString &address)
{
    if (OpenWebPage(address))
        return;
    QStatusBar *bar = statusBar();
    if (!m_addressNote) {
        m_addressNote = new AddressNote;
        bar->setObjectName(QStringLiteral("StatusBar"));
        bar->setSizeGripEnabled(false);
        bar->addWidget(m_addressNote, 1);
        connect(m_addressNote, &AddressNote::closed, bar, &QWidget::hide);
    }
    m_addressNote->showAddress(address);
    bar->show();
}

QWidget *TForm2::pageWidget(PageId id) const
{
    return m_pageControl->widget(TPageTable::entry(id).position());
}

// Where the first view of a page ends, in page coordinates: the view's height below the page's
// top. Before the window shows, there is no view, and a page is built whole.
int TForm2::firstViewEnd() const
{
    if (!isVisible())
        return INT_MAX;
    return scrollPosition() + m_scrollArea->viewport()->height() - Zoom::px(kPageTop);
}

void TForm2::buildFirstView(PageId id, int fold, DeferredBuild &rest)
{
    QWidget *page = pageWidget(id);
    page->setFont(Zoom::font(sansFont(13)));
    PageBuilder::build(page, ReadingPages::content(id), rest, fold);
    m_questionnaires[id] = Questionnaires::build(id, page, rest, fold);
    m_records->pageStarted(id, page, m_questionnaires[id], fold);
    wireLinks(page);
}

// Every link of the page goes through the one place that carries clicks out.
void TForm2::wireLinks(QWidget *page)
{
    static const char *const kWired = "pathoraWired";
    for (LinkLabel *link : page->findChildren<LinkLabel *>()) {
        if (link->property(kWired).toBool())
            continue;
        link->setProperty(kWired, true);
        connect(link, &LinkLabel::clicked, this, [this, link] { m_links.follow(link->link()); });
    }
}

// Widgets made while the page is shown are shown too (those a builder hid stay hidden), its
// links are wired, and the keyboard and find learn its controls.
void TForm2::pageWhole(PageId id)
{
    QWidget *page = pageWidget(id);
    m_records->pageBuilt(id, page, m_questionnaires[id]);
    for (QObject *child : page->children()) {
        auto *w = qobject_cast<QWidget *>(child);
        if (w && page->isVisible() && !w->isVisible() && !w->testAttribute(Qt::WA_WState_ExplicitShowHide))
            w->show();
    }
    wireLinks(page);
    m_keys->pageBuilt(page);
    m_find->attachPage(page);
}

bool TForm2::paintOffScreen(PageId id, int top, int height)
{
    QWidget *page = pageWidget(id);
    if (page->isVisible())
        return false;
    const int width = Zoom::px(kContainerWidth);
    if (top == 0)
        page->resize(width, Zoom::px(TPageTable::entry(id).layoutHeight));
    QPixmap scratch(width, top + height);
    page->render(&scratch, QPoint(), QRegion(0, top, width, height));
    return true;
}

void TForm2::relayOut(PageId id, DeferredBuild &rest)
{
    QWidget *page = pageWidget(id);
    rest.later([page] { page->setFont(Zoom::font(sansFont(13))); });
    PageBuilder::relayOut(page, ReadingPages::content(id), rest);
    if (QuestionnairePage *questionnaire = m_questionnaires[id])
        questionnaire->relayOut(rest);
}

void TForm2::relaidOut(PageId id)
{
    QWidget *page = pageWidget(id);
    m_records->pageRelaidOut(id, page, m_questionnaires[id]);
    m_find->pageRelaidOut(page);
}

QWidget *TForm2::page(PageId id)
{
    if (!TPageTable::isValid(id))
        return nullptr;
    m_schedule.ensureBuilt(id);
    return pageWidget(id);
}

int TForm2::scrollPosition() const
{
    return m_scrollArea->verticalScrollBar()->value();
}

int TForm2::scrollMaximum() const
{
    return m_scrollArea->verticalScrollBar()->maximum();
}

int TForm2::scrollExtent() const
{
    return m_client->height();
}

void TForm2::setScrollPosition(int y)
{
    m_scrollArea->verticalScrollBar()->setValue(y);
}

void TForm2::showPage(PageId id)
{
    m_schedule.show(id, firstViewEnd());
    m_pageControl->setCurrentIndex(TPageTable::entry(id).position());
    m_keys->pageShown(pageWidget(id));
    m_status->showPage(id, m_questionnaires[id]);
    m_records->pageShown(id);
}

void TForm2::setLayoutHeights(int height)
{
    m_layoutHeight = height;
    placeFrame();
}

int TForm2::pageOffset() const
{
    const int span = Zoom::px(kContentRight + kLeftStripLeft);
    return qMax(0, (m_scrollArea->viewport()->width() - span) / 2);
}

// The page container and the strips at the zoom, centred where the window is wider than they are.
void TForm2::placeFrame()
{
    const int x = pageOffset();
    const auto place = [x](QWidget *w, int left, int top, int width, int height) {
        const QRect r = Zoom::rect(left, top, width, height);
        w->setGeometry(r.translated(x, 0));
    };
    place(m_pageControl, kContainerLeft, kPageTop, kContainerWidth, m_layoutHeight);
    place(m_leftStrip, kLeftStripLeft, kLeftStripTop, kLeftStripWidth, m_layoutHeight);
    place(m_rightStrip, kRightStripLeft, kPageTop, kRightStripWidth, m_layoutHeight);
    // The extent is the lowest child's bottom edge; the scroll bar clamps its position to it.
    m_client->resize(m_client->width(), Zoom::px(kPageTop + m_layoutHeight));
    fitClientWidth();
}

void TForm2::showLastPageNotice()
{
    MessageBox::noticeOkCancel(this, TextData::text(QStringLiteral(":/data/window.txt"), QStringLiteral("notice.lastpage")));
}

void TForm2::CloseMainWindow()
{
    close();
}

void TForm2::closeEvent(QCloseEvent *event)
{
    m_records->closing(m_navigator.currentPage(), scrollPosition());
    QMainWindow::closeEvent(event);
}

void TForm2::fitClientWidth()
{
    m_client->resize(qMax(pageOffset() + Zoom::px(kContentRight), m_scrollArea->viewport()->width()), m_client->height());
}

void TForm2::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    fitToScreen(QSize(kOuterWidth, kOuterHeight));
}

// The outer size counts the frame. Where the screen's free area is smaller (a laptop at 150 %),
// the window takes the largest size that fits, so its frame, menu and status bar stay on screen.
QSize TForm2::frameExtent() const
{
    const QMargins m = WindowFrame::margins(*this);
    return {m.left() + m.right(), m.top() + m.bottom()};
}

void TForm2::fitToScreen(const QSize &wanted)
{
    m_fittedFrame = frameExtent();
    QRect outer(QPoint(), wanted);
    // A screen whose free area is empty or beyond any real one (an absurd scale factor) is not
    // trusted: the window then keeps its first size at the screen's corner.
    constexpr int kLargestScreen = 1 << 16;
    QScreen *s = screen();
    QRect free = s ? s->availableGeometry() : QRect();
    if (free.isValid() && free.width() <= kLargestScreen && free.height() <= kLargestScreen
        && qAbs(free.x()) <= kLargestScreen && qAbs(free.y()) <= kLargestScreen) {
        // At a fractional scale a window manager's frame, rounded to whole device pixels, can come
        // out a pixel larger than its size in our pixels: keep that pixel free.
        const qreal ratio = s->devicePixelRatio();
        const int slack = !m_refitted || qFuzzyCompare(ratio, qRound(ratio) * 1.0) ? 0 : 1;
        free.adjust(0, 0, -slack, -slack);
        outer.setSize(outer.size().boundedTo(free.size()));
        outer.moveCenter(free.center());
        outer.moveTopLeft(QPoint(qMax(free.left(), outer.left()), qMax(free.top(), outer.top())));
    }
    resize(outer.size() - m_fittedFrame);
    move(outer.topLeft() + WindowFrame::moveCorrection(*this));
}

// A window manager tells the frame's size only after the window is first shown, and may place the
// frame a moment later still; the window was fitted with the frame it had then. While the frame
// settles (a busy desktop, or a screen reader starting, frames it late), a window whose frame is
// not the one it was fitted with and that reaches off the screen is fitted again, at most a few
// times; after that the reader may place it anywhere.
void TForm2::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    refitOnceFrameKnown();
}

void TForm2::refitOnceFrameKnown()
{
    constexpr int kMostRefits = 3;
    if (!m_shownOnce || m_refits >= kMostRefits || m_frameLooks >= kFrameLooks
        || frameExtent() == m_fittedFrame)
        return;
    const QMargins m = WindowFrame::margins(*this);
    QScreen *s = screen();
    if (s && !s->availableGeometry().contains(geometry().marginsAdded(m))) {
        ++m_refits;
        m_refitted = true;
        fitToScreen(QSize(kOuterWidth, kOuterHeight));
    }
}

void TForm2::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    refitOnceFrameKnown();
    m_schedule.finishCurrent();
    // The page follows the window's width: centred in it, or fitted to it once the resizing
    // events of this pass are in (a window dragged wider sends many).
    placeFrame();
    if (m_fitWidth && !m_fitPending) {
        m_fitPending = true;
        QTimer::singleShot(0, this, [this] {
            m_fitPending = false;
            if (m_fitWidth)
                applyZoom(Zoom::fitting(m_scrollArea->viewport()->width(), kContentRight + kLeftStripLeft));
        });
    }
}

bool TForm2::eventFilter(QObject *watched, QEvent *event)
{
    // The remaining pages are built once the first frame is on screen.
    if (!m_idleBuildStarted && event->type() == QEvent::Paint && watched->isWidgetType()
        && static_cast<QWidget *>(watched)->window() == this) {
        m_idleBuildStarted = true;
        QTimer::singleShot(0, this, [this] { m_schedule.buildWhileIdle(this); });
        QTimer::singleShot(0, m_records, &ReaderRecords::start);
        // Qt tells no event when only the frame changes (the client keeps its place), and a busy
        // window manager may frame the window well after its first paint: look at the frame
        // while it settles.
        QTimer::singleShot(0, this, &TForm2::refitOnceFrameKnown);
        auto *watch = new QTimer(this);
        watch->setInterval(kFrameLookMs);
        connect(watch, &QTimer::timeout, this, [this, watch] {
            refitOnceFrameKnown();
            if (++m_frameLooks >= kFrameLooks)
                watch->deleteLater();
        });
        watch->start();
    }
    // A key (but a page-turning Alt key) or a click in the page needs the whole page: the Tab
    // chain, the controls below the view, the marks of a finish.
    if ((event->type() == QEvent::KeyPress && !(static_cast<QKeyEvent *>(event)->modifiers() & Qt::AltModifier))
        || event->type() == QEvent::MouseButtonPress) {
        if (watched->isWidgetType() && static_cast<QWidget *>(watched)->window() == this
            && (event->type() == QEvent::KeyPress || m_pageControl->isAncestorOf(static_cast<QWidget *>(watched))))
            m_schedule.finishCurrent();
    }
    if (event->type() == QEvent::Wheel && watched->isWidgetType()) {
        auto *target = static_cast<QWidget *>(watched);
        if (target->window() == this)
            return handleWheel(target, static_cast<QWheelEvent *>(event));
    }
    return QMainWindow::eventFilter(watched, event);
}

// One notch moves the client area by kWheelStep, whatever the desktop's lines-per-notch. A text
// box with its own scroll bar scrolls itself while it can; a closed combo box never takes the
// wheel, so scrolling past an answer cannot change it.
bool TForm2::handleWheel(QWidget *target, QWheelEvent *event)
{
    const int delta = event->angleDelta().y();
    if (delta == 0)
        return false;
    // Ctrl and the wheel zoom, a level a notch, wherever the pointer is.
    if (event->modifiers() & Qt::ControlModifier) {
        if ((m_zoomRemainder > 0) != (delta > 0))
            m_zoomRemainder = 0;
        m_zoomRemainder += delta;
        const int notches = m_zoomRemainder / kNotch;
        m_zoomRemainder -= notches * kNotch;
        zoomByWheel(notches);
        event->accept();
        return true;
    }
    for (QWidget *w = target; w && w != m_scrollArea; w = w->parentWidget()) {
        auto *area = qobject_cast<QAbstractScrollArea *>(w);
        if (!area)
            continue;
        const QScrollBar *bar = area->verticalScrollBar();
        const bool canMove = delta > 0 ? bar->value() > bar->minimum() : bar->value() < bar->maximum();
        if (bar->isVisible() && canMove)
            return false;
        break;
    }
    // Several events may come before the first full notch (fine-grained wheels).
    if ((m_wheelRemainder > 0) != (delta > 0))
        m_wheelRemainder = 0;
    m_wheelRemainder += delta;
    const int notches = m_wheelRemainder / kNotch;
    m_wheelRemainder -= notches * kNotch;
    if (notches != 0)
        setScrollPosition(scrollPosition() - notches * Zoom::px(kWheelStep));
    event->accept();
    return true;
}

void TForm2::zoomByWheel(int notches)
{
    qreal factor = Zoom::factor();
    for (; notches > 0; --notches)
        factor = Zoom::stepIn(factor);
    for (; notches < 0; ++notches)
        factor = Zoom::stepOut(factor);
    if (factor != Zoom::factor())
        setZoom(factor);
}
