#pragma once

#include "book/linkactions.h"
#include "book/navigator.h"
#include "ui/pageschedule.h"
#include "ui/records/readerrecords.h"

#include <QMainWindow>
#include <QVector>

class FindInBook;
class ReadingStatus;
class QAction;
class QFrame;
class QScrollArea;
class QStackedWidget;

// The one main window: menu, a client area that scrolls vertically over the current page, the
// page container and the two side strips. It wires the parts together and holds no page logic.
class TForm2 : public QMainWindow, private INavigationSurface, private PageSchedule::Work {
    Q_OBJECT
public:
    static constexpr int kOuterWidth = 1058;
    static constexpr int kOuterHeight = 598;
    static constexpr int kWheelStep = 10;
    static constexpr int kPageTop = 56;

    // `records` says where the reader's records live; by default the window keeps none beyond
    // the session (the program passes the user's data folder).
    explicit TForm2(QWidget *parent = nullptr, const RecordsSetup &records = {});
    ~TForm2() override;

    TNavigator &navigator() { return m_navigator; }
    ReaderRecords &records() { return *m_records; }
    // The page with all of its content; what is not built yet is built now.
    QWidget *page(PageId id);
    // Every page is built whole and has been painted once off screen.
    bool allPagesBuilt() const { return m_schedule.allPrepared(); }
    int scrollPosition() const;
    int scrollMaximum() const;
    int scrollExtent() const;   // the client area's content height
    // The reading zoom: a factor, or the page fitted to the window's width.
    void setZoom(qreal factor);
    void setFitWidth(bool fit);
    bool fitsWidth() const { return m_fitWidth; }
    // How far the page and its strips stand from the client area's left, to be centred.
    int pageOffset() const;

public slots:
    void CloseMainWindow();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // INavigationSurface
    void setScrollPosition(int y) override;
    void showPage(PageId id) override;
    void setLayoutHeights(int height) override;
    void showLastPageNotice() override;

    void buildMenu();
    void buildClientArea();
    void buildPages();
    void openWebPage(const QString &address);
    // PageSchedule::Work
    PageId currentPage() const override { return m_navigator.currentPage(); }
    int firstViewEnd() const override;
    void buildFirstView(PageId id, int fold, DeferredBuild &rest) override;
    void pageWhole(PageId id) override;
    bool paintOffScreen(PageId id, int top, int height) override;
    void relayOut(PageId id, DeferredBuild &rest) override;
    void relaidOut(PageId id) override;

    void buildViewMenu();
    void applyZoom(qreal factor);
    void showZoom();
    void placeFrame();
    void zoomByWheel(int notches);

    QWidget *pageWidget(PageId id) const;
    void wireLinks(QWidget *page);
    void fitClientWidth();
    void fitToScreen(const QSize &wanted);
    QSize frameExtent() const;   // what the window manager's frame adds to the window's size
    void refitOnceFrameKnown();
    bool handleWheel(QWidget *target, class QWheelEvent *event);

    TNavigator m_navigator;
    class KeyboardAccess *m_keys = nullptr;
    LinkActions m_links;
    QScrollArea *m_scrollArea = nullptr;
    QWidget *m_client = nullptr;
    QStackedWidget *m_pageControl = nullptr;
    QFrame *m_leftStrip = nullptr;
    QFrame *m_rightStrip = nullptr;
    PageSchedule m_schedule;
    QVector<class QuestionnairePage *> m_questionnaires;
    FindInBook *m_find = nullptr;
    class AddressNote *m_addressNote = nullptr;
    ReadingStatus *m_status = nullptr;
    ReaderRecords *m_records = nullptr;
    int m_wheelRemainder = 0;
    bool m_shownOnce = false;
    bool m_refitted = false;   // fitted with the window manager's frame
    int m_refits = 0;
    int m_frameLooks = 0;   // looks at the frame taken since the first paint
    QSize m_fittedFrame;   // the frame's size when the window was fitted to the screen
    bool m_idleBuildStarted = false;
    int m_layoutHeight = 0;   // the current page's height at 100 %
    bool m_fitWidth = false;
    bool m_fitPending = false;   // fitting to a width the window was resized to
    int m_zoomRemainder = 0;   // a fine wheel's part notches with Ctrl held
    class QActionGroup *m_zoomLevels = nullptr;
    QAction *m_fitAction = nullptr;
    class QToolButton *m_zoomButton = nullptr;
};
