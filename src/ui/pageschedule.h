#pragma once

#include "book/pagetable.h"
#include "ui/deferredbuild.h"

#include <vector>

class QObject;

// When each page is built. Every page exists from the start; its content is built from its data
// once, when the page is first needed or, before that, while the program is idle after its first
// frame. Start-up thus builds the cover alone, and no page change waits for more than one page.
// The schedule decides what is built when; the widget work it orders is done through `Work`, so
// that the order can be followed without a window.
class PageSchedule {
public:
    // How far a page is built: nothing yet, its first view (the rest waits), whole, and whole and
    // painted once off screen.
    enum class State : char { Nothing, FirstView, Whole, Prepared };

    class Work {
    public:
        virtual ~Work() = default;
        virtual PageId currentPage() const = 0;
        // Where the first view of a page shown now would end, in page coordinates.
        virtual int firstViewEnd() const = 0;
        // Builds what page `id` shows down to `fold`; the steps for the rest go to `rest`.
        virtual void buildFirstView(PageId id, int fold, DeferredBuild &rest) = 0;
        virtual void pageWhole(PageId id) = 0;
        // Paints rows `top` to `top + height` of a page off screen; false where the page is on
        // screen, which paints it anyway.
        virtual bool paintOffScreen(PageId id, int top, int height) = 0;
        // Lays a whole page out anew at the current zoom: the parts go to `rest`, in order.
        virtual void relayOut(PageId id, DeferredBuild &rest) = 0;
        // Every part of it has run.
        virtual void relaidOut(PageId id) = 0;
    };

    explicit PageSchedule(Work &work);

    State state(PageId id) const { return m_pages[id].state; }
    bool allPrepared() const { return m_unprepared == 0; }

    // A page about to be shown gets its first view down to `fold`; one whose first view was built
    // for a smaller view than the window has now is built whole.
    void show(PageId id, int fold);
    void ensureBuilt(PageId id);
    // Anything that scrolls, takes the keyboard into the page or clicks it needs the whole page.
    void finishCurrent();
    PageId nextToBuild() const;
    // Builds for one idle slice; true while something is left for the next.
    bool buildForASlice();
    // Slice after slice while the program is idle, until every page is prepared.
    void buildWhileIdle(QObject *context);

    // Before the zoom changes: every page whose first view is built is built whole, so that no
    // page is built in part at one zoom and in part at another.
    void finishStarted();
    // After it changed: every page built is laid out anew, the current one now, the others while
    // idle (a part at a time, as they were built) or when first needed, and painted off screen
    // again.
    void relayOutAll(QObject *context);
    bool isStale(PageId id) const { return m_pages[id].stale; }

private:
    struct Page {
        State state = State::Nothing;
        int firstViewEnd = 0;   // where the first view built ends, in page coordinates
        int preparedTo = 0;     // how far down it has been painted off screen
        bool stale = false;     // built whole at a zoom that is no longer the current one
        bool relaying = false;  // being laid out anew, its parts left in `rest`
        DeferredBuild rest;     // what its first view left to build
    };

    void buildFirstView(PageId id, int fold);
    void finish(PageId id);
    void prepare(PageId id);
    void freshen(PageId id);
    void startRelayout(PageId id);

    Work &m_work;
    std::vector<Page> m_pages;   // by page id; 0 is no page
    int m_unprepared = kPageCount;
    enum class Idle : char { NotStarted, Running, Done } m_idle = Idle::NotStarted;
};
