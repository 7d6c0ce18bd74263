#include "ui/pageschedule.h"

#include <QTimer>

#include <climits>

PageSchedule::PageSchedule(Work &work) : m_work(work), m_pages(kPageCount + 1) {}

void PageSchedule::buildFirstView(PageId id, int fold)
{
    if (!TPageTable::isValid(id) || m_pages[id].state != State::Nothing)
        return;
    Page &page = m_pages[id];
    page.state = State::FirstView;
    page.firstViewEnd = fold;
    m_work.buildFirstView(id, fold, page.rest);
    if (page.rest.empty())
        finish(id);
}

void PageSchedule::ensureBuilt(PageId id)
{
    if (!TPageTable::isValid(id))
        return;
    buildFirstView(id, INT_MAX);
    if (m_pages[id].state == State::FirstView) {
        m_pages[id].rest.run();
        finish(id);
    }
    freshen(id);
}

void PageSchedule::freshen(PageId id)
{
    Page &page = m_pages[id];
    if (!page.stale)
        return;
    page.stale = false;
    m_work.relayOut(id, page.rest);
    page.rest.run();
    m_work.relaidOut(id);
}

// A page laid out anew in idle time waits, as one built, with its parts left.
void PageSchedule::startRelayout(PageId id)
{
    Page &page = m_pages[id];
    page.stale = false;
    page.relaying = true;
    page.state = State::FirstView;
    m_work.relayOut(id, page.rest);
}

void PageSchedule::finishStarted()
{
    for (PageId id = 1; id <= kPageCount; ++id)
        if (m_pages[id].state == State::FirstView)
            ensureBuilt(id);
}

void PageSchedule::relayOutAll(QObject *context)
{
    for (PageId id = 1; id <= kPageCount; ++id) {
        Page &page = m_pages[id];
        if (page.state == State::Nothing || page.state == State::FirstView)
            continue;
        page.stale = true;
        if (page.state == State::Prepared) {
            page.state = State::Whole;
            page.preparedTo = 0;
            ++m_unprepared;
        }
    }
    const PageId current = m_work.currentPage();
    if (TPageTable::isValid(current))
        freshen(current);
    if (m_idle == Idle::Done)
        buildWhileIdle(context);
}

void PageSchedule::show(PageId id, int fold)
{
    buildFirstView(id, fold);
    if (TPageTable::isValid(id))
        freshen(id);
    // Idle time may have built the page's first view for a smaller view than the window has now,
    // or be laying it out anew.
    if (TPageTable::isValid(id) && m_pages[id].state == State::FirstView
        && (m_pages[id].relaying || m_pages[id].firstViewEnd < fold))
        ensureBuilt(id);
}

void PageSchedule::finish(PageId id)
{
    Page &page = m_pages[id];
    page.state = State::Whole;
    if (page.relaying) {
        page.relaying = false;
        m_work.relaidOut(id);
        return;
    }
    m_work.pageWhole(id);
}

void PageSchedule::finishCurrent()
{
    const PageId current = m_work.currentPage();
    if (TPageTable::isValid(current) && m_pages[current].state == State::FirstView)
        ensureBuilt(current);
}

// A strip at a time: a page whose top has been painted once off screen (polished, laid out, its
// glyphs cached) shows quickly when the reader first turns to it.
void PageSchedule::prepare(PageId id)
{
    constexpr int kPrepared = 700, kStrip = 140;
    int &done = m_pages[id].preparedTo;
    if (done < kPrepared && m_work.paintOffScreen(id, done, kStrip)) {
        done += kStrip;
        if (done < kPrepared)
            return;
    }
    m_pages[id].state = State::Prepared;
    --m_unprepared;
}

// The rest of the page shown, then the pages after it in reading order (where a reader goes
// next), round to the ones before it.
PageId PageSchedule::nextToBuild() const
{
    const PageId current = m_work.currentPage();
    if (TPageTable::isValid(current) && m_pages[current].state == State::FirstView)
        return current;
    const QVector<PageId> &order = TPageTable::readingOrder();
    const qsizetype at = order.indexOf(current);
    for (qsizetype k = 1; k <= order.size(); ++k) {
        const PageId id = order.at((at + k) % order.size());
        if (m_pages[id].state != State::Prepared)
            return id;
    }
    return kNoPage;
}

// A few milliseconds of building at a time, so that the reader's next key or click never waits
// long for it.
bool PageSchedule::buildForASlice()
{
    const IdleSlice slice;
    while (m_unprepared > 0 && !slice.over()) {
        const PageId id = nextToBuild();
        switch (m_pages[id].state) {
        case State::Nothing:
            buildFirstView(id, m_work.firstViewEnd());
            break;
        case State::FirstView:
            if (m_pages[id].rest.run(slice.left()))
                finish(id);
            break;
        case State::Whole:
            if (m_pages[id].stale)
                startRelayout(id);
            else
                prepare(id);
            break;
        case State::Prepared:
            break;
        }
    }
    return m_unprepared > 0;
}

void PageSchedule::buildWhileIdle(QObject *context)
{
    m_idle = Idle::Running;
    if (buildForASlice())
        QTimer::singleShot(0, context, [this, context] { buildWhileIdle(context); });
    else
        m_idle = Idle::Done;
}
