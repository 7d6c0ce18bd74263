/*
 * Joins the window to a Records::Keeper: it builds the records menu and status-bar widgets, and
 * the window's page hooks feed it. pageStarted and pageBuilt register questionnaires in m_rooms
 * and text boxes in m_templates and m_boxes. pageShown, pageEntered, answered and finished then
 * update the resume offer, the result history and the kept attempts and results. Nothing kept is
 * read until start(); the keeper's loaded signal then restores the continue place, typed texts and
 * zoom. showOffer, showHistory and updateContinue are called again after each change in keeping,
 * so the visible widgets follow m_keeper.isOn().
 */
#include "ui/records/readerrecords.h"

#include "book/navigator.h"
#include "book/quiz/answers.h"
#include "book/quiz/records.h"
#include "book/search.h"
#include "book/texts.h"
#include "ui/platform/filewriter.h"
#include "ui/platform/messagebox.h"
#include "ui/questionnairepage.h"
#include "ui/widgets/editabletextbox.h"
#include "ui/widgets/resultchart.h"
#include "ui/widgets/resulthistory.h"
#include "ui/zoom.h"

#include <QAction>
#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QTimer>
#include <QToolButton>

#include <climits>

namespace {

// Each wording of the records UI is looked up by key in the records texts resource.
QString text(const char *key)
{
    return TextData::text(QStringLiteral(":/data/records.txt"), QString::fromLatin1(key));
}

// Timeout in milliseconds for status-bar messages passed to QStatusBar::showMessage.
constexpr int kNoteMs = 12000;

// Setting keys in the keeper: the continue place stored as "page,scroll", and the zoom level as
// the window words it.
const QString kPlace = QStringLiteral("place");
const QString kZoom = QStringLiteral("zoom");

// Two answers to a question; true for the first.
bool ask(QWidget *parent, const QString &title, const QString &question, const QString &yes, const QString &no)
{
    QMessageBox box(QMessageBox::Question, title, question, QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    QPushButton *first = box.addButton(yes, QMessageBox::AcceptRole);
    QPushButton *second = box.addButton(no, QMessageBox::RejectRole);
    // The second answer is both default and escape, so Enter or Esc choose it; true comes back
    // only when the first button was clicked.
    box.setDefaultButton(second);
    box.setEscapeButton(second);
    box.exec();
    return box.clickedButton() == first;
}

QString dateOf(qint64 at, const char *formatKey)
{
    // The format string itself is a records text, so each caller picks its own date form by key.
    return QLocale(QLocale::Chinese, QLocale::China).toString(QDateTime::fromMSecsSinceEpoch(at), text(formatKey));
}

// The history stands at the top of the result chart's room, across its width.
void placeHistory(ResultHistory *history, const QWidget *chart)
{
    const QRect room = chart->geometry();
    history->setGeometry(room.left(), room.top(), room.width(), ResultHistory::pageHeight());
}

// One result as the history and the report list it: date, score or code, band.
QString resultLine(const Records::Result &r)
{
    // trimmed() removes a separator left at either end when the score or band is empty; an empty
    // score in the middle still leaves two separators.
    return QStringList{dateOf(r.at, "history.date"), r.score, r.band}.join(QStringLiteral("\u3000")).trimmed();
}

} // namespace

ReaderRecords::ReaderRecords(QWidget &window, QMenuBar &bar, QStatusBar &status, TNavigator &navigator,
                             const RecordsSetup &setup)
    : QObject(&window), m_window(window), m_status(status), m_navigator(navigator),
      m_keeper(setup.folder, setup.privateSession)
{
    // The menu is built first: updateContinue and start() use m_continue and m_keep, which
    // buildMenu creates.
    buildMenu(bar);
    if (m_keeper.isPrivate()) {
        auto *label = new QLabel(text("note.private"), &m_status);
        label->setObjectName(QStringLiteral("PrivateSession"));
        label->setToolTip(text("note.private.tip"));
        label->setContentsMargins(10, 0, 10, 0);
        m_status.addPermanentWidget(label);
    }
    m_resume = new QPushButton(&m_status);
    m_resume->setObjectName(QStringLiteral("ResumeAnswers"));
    m_resume->setFlat(true);
    m_resume->setCursor(Qt::PointingHandCursor);
    // Hidden until showOffer finds an answered attempt for the current page.
    m_resume->hide();
    m_status.addPermanentWidget(m_resume);
    // Both the status button and the menu action resume the page current at the moment of the
    // click.
    connect(m_resume, &QPushButton::clicked, this, [this] { resume(m_current); });

    connect(&m_keeper, &Records::Keeper::loaded, this, &ReaderRecords::loaded);
    // Told once the store's answer has been taken in, not from within it.
    connect(&m_keeper, &Records::Keeper::movedAside, this, [this](const QString &broken, const QString &fresh) {
        QTimer::singleShot(0, this, [this, broken, fresh] {
            MessageBox::warning(&m_window, text("aside.title"),
                                text("aside").arg(QDir::toNativeSeparators(broken), QDir::toNativeSeparators(fresh)));
        });
    });
    connect(&m_keeper, &Records::Keeper::saveFailed, this,
            [this](const QString &why) { m_status.showMessage(text("failed").arg(why), kNoteMs); });
    connect(&m_keeper, &Records::Keeper::saveResumed, this, [this] { m_status.showMessage(text("resumed"), kNoteMs); });
    // m_continueTold is still false here, so this first call always sets the action's text and
    // enabled state.
    updateContinue();
}

// After the window's first frame: start-up does not wait for the store.
void ReaderRecords::start()
{
    // Guarded so that closing() may call start() again without restarting the keeper.
    if (m_started)
        return;
    m_started = true;
    m_keeper.start();
    // The checkbox follows what the keeper reports, not what was asked of it.
    m_keep->setChecked(m_keeper.isOn());
}

void ReaderRecords::buildMenu(QMenuBar &bar)
{
    QMenu *menu = bar.addMenu(text("menu"));
    menu->setObjectName(QStringLiteral("RecordsMenu"));
    m_continue = menu->addAction(text("continue.none"));
    m_continue->setObjectName(QStringLiteral("ContinueReading"));
    m_continue->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    // The action is also added to the window, and its shortcut is scoped to that window.
    m_continue->setShortcutContext(Qt::WindowShortcut);
    m_window.addAction(m_continue);
    connect(m_continue, &QAction::triggered, this, &ReaderRecords::continueReading);
    m_resumeAction = menu->addAction(text("resume.menu"));
    m_resumeAction->setObjectName(QStringLiteral("ResumeAnswersAction"));
    m_resumeAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R));
    m_resumeAction->setEnabled(false);
    m_window.addAction(m_resumeAction);
    connect(m_resumeAction, &QAction::triggered, this, [this] { resume(m_current); });
    menu->addSeparator();
    m_keep = menu->addAction(text("keep"));
    m_keep->setObjectName(QStringLiteral("KeepRecords"));
    m_keep->setCheckable(true);
    connect(m_keep, &QAction::triggered, this, &ReaderRecords::readerToggledKeeping);
    m_clear = menu->addAction(text("clear"));
    m_clear->setObjectName(QStringLiteral("ClearRecords"));
    connect(m_clear, &QAction::triggered, this, &ReaderRecords::clearAll);
    // Keeping and clearing are offered only outside a private session and when a store folder is
    // given.
    const bool available = !m_keeper.isPrivate() && !m_keeper.folder().isEmpty();
    m_keep->setEnabled(available);
    m_clear->setEnabled(available);
    // The continuing place of a private session is not read.
    m_continueButton = new QToolButton(&m_status);
    m_continueButton->setObjectName(QStringLiteral("ContinueReadingButton"));
    m_continueButton->setDefaultAction(m_continue);
    m_continueButton->setAutoRaise(true);
    // Shown by updateContinue only on the start page while a kept place is known.
    m_continueButton->hide();
    m_status.addPermanentWidget(m_continueButton);
}

void ReaderRecords::readerToggledKeeping(bool on)
{
    if (on) {
        // turnOn may not succeed; the checkbox is set from isOn() again and nothing else changes
        // if keeping stayed off.
        m_keeper.turnOn();
        m_keep->setChecked(m_keeper.isOn());
        if (!m_keeper.isOn())
            return;
        // Histories are refilled now that results are shown, and the current place is stored at
        // once.
        for (auto it = m_rooms.cbegin(); it != m_rooms.cend(); ++it)
            showHistory(it.key());
        keepPlace();
        MessageBox::notice(&m_window, text("on").arg(QDir::toNativeSeparators(m_keeper.storePath())));
        return;
    }
    // Turning off asks whether to delete what is kept; the default answer keeps it.
    const bool remove = ask(&m_window, text("off.title"), text("off"), text("off.delete"), text("off.keep"));
    m_keeper.turnOff(remove);
    m_keep->setChecked(m_keeper.isOn());
    for (auto it = m_rooms.cbegin(); it != m_rooms.cend(); ++it)
        showHistory(it.key());
    // With keeping off, showsRecords() is false, so the offer hides and the histories empty.
    showOffer(m_current);
    updateContinue();
}

void ReaderRecords::clearAll()
{
    if (!ask(&m_window, text("clear.title"), text("clear.ask"), text("clear.yes"), text("cancel")))
        return;
    // After forgetting, keeping is shown as off and the remembered place is dropped, so Continue
    // becomes disabled.
    m_keeper.forget();
    m_keep->setChecked(false);
    m_lastPlace = {kNoPage, 0};
    for (auto it = m_rooms.cbegin(); it != m_rooms.cend(); ++it)
        showHistory(it.key());
    showOffer(m_current);
    updateContinue();
}

// Once a session, without a box: what is not kept, and where keeping is switched on.
void ReaderRecords::noteOnce()
{
    // Nothing is shown when keeping is on or the session is private, and at most once in this
    // object's life.
    if (m_noted || m_keeper.isOn() || m_keeper.isPrivate())
        return;
    m_noted = true;
    m_status.showMessage(text("note.off"), kNoteMs);
}

void ReaderRecords::loaded()
{
    m_keep->setChecked(m_keeper.isOn());
    // A kept place "42,380" splits into two parts; any other number of parts is ignored.
    const QStringList place = m_keeper.setting(kPlace).split(QLatin1Char(','));
    // Only filled while no place is remembered yet; a negative scroll becomes 0, and a page that
    // fails TPageTable::isValid or is the start page is not offered.
    if (place.size() == 2 && m_lastPlace.first == kNoPage) {
        const PageId page = place[0].toInt();
        if (TPageTable::isValid(page) && page != kStartPage)
            m_lastPlace = {page, qMax(0, place[1].toInt())};
    }
    // Until the keeper is loaded, keepPlace stores nothing; now the current place may overwrite
    // the kept one, which was read just above.
    keepPlace();
    for (auto it = m_rooms.cbegin(); it != m_rooms.cend(); ++it)
        showHistory(it.key());
    // Texts typed in an earlier session go back into their boxes, unless typed into already.
    for (const QPointer<QPlainTextEdit> &box : std::as_const(m_boxes)) {
        // Boxes already destroyed, boxes without kept text and boxes the reader has typed into are
        // skipped.
        if (!box || !m_keeper.hasText(boxKey(box)) || box->document()->isModified())
            continue;
        // m_writing stops this program write from being taken as typing by the textChanged
        // handler.
        m_writing = true;
        box->setPlainText(m_keeper.text(boxKey(box)));
        m_writing = false;
    }
    showOffer(m_current);
    updateContinue();
    const QString zoom = m_keeper.setting(kZoom);
    // The kept zoom is handed back only while keeping is on and the window has set a zoomer.
    if (m_keeper.isOn() && m_zoomer && !zoom.isEmpty())
        m_zoomer(zoom);
}

void ReaderRecords::updateContinue()
{
    // A place counts as known only while keeping is on and its page is valid.
    const bool known = m_keeper.isOn() && TPageTable::isValid(m_lastPlace.first);
    // Told again only when it changes: a page change does not relay the menu out.
    const PageId offered = known ? m_lastPlace.first : kNoPage;
    // With no change, the action's text is left alone; m_continueTold forces the first call
    // through.
    if (offered != m_continueOffered || !m_continueTold) {
        m_continueTold = true;
        m_continueOffered = offered;
        m_continue->setEnabled(known);
        m_continue->setText(known ? text("continue").arg(BookIndex::pageTitle(offered).simplified()) : text("continue.none"));
    }
    // The status-bar button is shown only on the start page.
    const bool visible = known && m_current == kStartPage;
    // Set only on a change, since showing or hiding a status-bar widget lays the bar out again.
    if (m_continueButton->isVisibleTo(&m_status) != visible)
        m_continueButton->setVisible(visible);
}

void ReaderRecords::continueReading()
{
    // Also guards the shortcut path: nothing happens while no place is offered.
    if (!m_continue->isEnabled())
        return;
    const auto [page, scroll] = m_lastPlace;
    // The page is changed before scrolling, so the scroll position applies to the new page.
    m_navigator.GoToPage(page);
    if (m_scroll)
        m_scroll(scroll);
}

// Not before the place kept last time has been read: it is where ContinueReading goes.
void ReaderRecords::keepPlace(bool closing)
{
    // Without a place source nothing is stored; when closing, the place is stored even if the
    // keeper has not loaded.
    if (!m_placeSource || (!m_keeper.isLoaded() && !closing))
        return;
    const auto [page, scroll] = m_placeSource();
    // Stored as "page,scroll", e.g. page 42 scrolled to 380 gives "42,380", the form loaded()
    // parses.
    if (TPageTable::isValid(page))
        m_keeper.putSetting(kPlace, QStringLiteral("%1,%2").arg(page).arg(scroll));
}

void ReaderRecords::pageShown(PageId id)
{
    // m_current decides whether showOffer shows anything and whether the continue button appears.
    m_current = id;
    // Kept once the page has settled (its scroll position set).
    QTimer::singleShot(0, this, [this] { keepPlace(); });
    showOffer(id);
    updateContinue();
}

void ReaderRecords::closing(PageId, int)
{
    // start() first, so a window closed before its first frame still has a started keeper to write
    // into.
    start();
    // The place comes from m_placeSource, not from the arguments; flushNow then writes the store
    // at once.
    keepPlace(true);
    m_keeper.flushNow();
}

// ---- questionnaires ------------------------------------------------------------------------

void ReaderRecords::pageBuilt(PageId id, QWidget *page, QuestionnairePage *questionnaire)
{
    // All boxes now; boxes already watched from the first view are skipped by watchTextBox.
    for (EditableTextBox *box : page->findChildren<EditableTextBox *>())
        watchTextBox(id, box);
    // INT_MAX as the first view's end admits every box and creates the room if pageStarted has
    // not.
    pageStarted(id, page, questionnaire, INT_MAX);
    QuestionnaireRoom &room = m_rooms[id];
    // The history is made once, and only for a questionnaire that has a result chart.
    if (!questionnaire || !questionnaire->chart() || room.history)
        return;
    // The history stands where the result chart will: the chart's room is empty until a finish.
    room.history = new ResultHistory(page);
    placeHistory(room.history, questionnaire->chart());
    // Removing one result or all of them refreshes this page's history straight away.
    connect(room.history, &ResultHistory::removeRequested, this, [this, id](const QString &uid) {
        m_keeper.removeResult(uid);
        showHistory(id);
    });
    connect(room.history, &ResultHistory::removeAllRequested, this, [this, id] {
        const Quiz::QuizRecord *record = Quiz::recordFor(id);
        const int count = int(m_keeper.results(id).size());
        // With no quiz record there is no name for the question, so nothing is removed.
        if (!record || !ask(&m_window, text("history.title"),
                            text("history.removeall.ask").arg(record->text(QStringLiteral("name"))).arg(count),
                            text("clear.yes"), text("cancel")))
            return;
        m_keeper.removeResults(id);
        showHistory(id);
    });
    showHistory(id);
}

void ReaderRecords::pageStarted(PageId id, QWidget *page, QuestionnairePage *questionnaire, int firstViewEnd)
{
    // A box of the first view has its buttons in the first view; one that reaches below it may
    // still be measured in part, and waits for the whole page.
    for (EditableTextBox *box : page->findChildren<EditableTextBox *>())
        if (box->geometry().bottom() < firstViewEnd)
            watchTextBox(id, box);
    // A room is made once per page id, and only for a questionnaire page.
    if (!questionnaire || m_rooms.contains(id))
        return;
    QuestionnaireRoom &room = m_rooms[id];
    room.page = questionnaire;
    room.offerOpen = true;   // made on its first entry
    // The page id is captured, so the signals reach finished and answered for that room.
    connect(questionnaire, &QuestionnairePage::finished, this, [this, id] { finished(id); });
    connect(questionnaire, &QuestionnairePage::readerAnswered, this, [this, id] { answered(id); });
    // A page built while already shown gets its offer now; otherwise showOffer runs when it is
    // shown.
    if (id == m_current)
        showOffer(id);
}

void ReaderRecords::pageEntered(PageId id)
{
    // Re-entering reopens the offer, so an unfinished attempt can be resumed again.
    if (m_rooms.contains(id)) {
        m_rooms[id].offerOpen = true;
        showHistory(id);
    }
    showOffer(id);
}

void ReaderRecords::showHistory(PageId id)
{
    // value() yields an empty room for an unknown id, so pages without a history return here.
    const QuestionnaireRoom &room = m_rooms.value(id);
    if (!room.history)
        return;
    QVector<ResultHistory::Row> rows;
    // With keeping off the rows stay empty, which empties the list on screen.
    if (showsRecords())
        for (const Records::Result &r : m_keeper.results(id))
            rows.append({r.uid, resultLine(r)});
    room.history->setRows(rows);
    // Under the chart once it shows a result.
    if (room.page->chart()->isVisible())
        room.history->hide();
}

void ReaderRecords::showOffer(PageId id)
{
    // Read by value: a page without a room gives an empty room and no offer.
    const QuestionnaireRoom room = m_rooms.value(id);
    const Records::Attempt *a = showsRecords() && room.page && room.offerOpen ? m_keeper.attempt(id) : nullptr;
    // Offered only for the current page with at least one answer kept; e.g. 3 of 10 answered fills
    // the text with 3, 10 and the attempt's date.
    const bool offered = a && a->answered > 0 && id == m_current;
    if (offered) {
        m_resume->setText(text("resume").arg(a->answered).arg(a->total).arg(dateOf(a->at, "resume.date")));
        m_resume->setAccessibleName(m_resume->text());
    }
    // Visibility is changed only on a change, to spare a status-bar relayout.
    if (m_resume->isVisibleTo(&m_status) != offered)
        m_resume->setVisible(offered);
    m_resumeAction->setEnabled(offered);
}

void ReaderRecords::resume(PageId id)
{
    // operator[] adds an empty room for an unknown id; its null page then makes this return.
    QuestionnaireRoom &room = m_rooms[id];
    const Records::Attempt *a = m_keeper.attempt(id);
    if (!room.page || !a)
        return;
    // The kept answers are decoded and put back into the page's test before the offer closes.
    Quiz::putBack(room.page->test(), Quiz::decodeAnswers(a->answers), *room.page);
    room.offerOpen = false;
    // Emitted by hand, so ReadingStatus and other listeners recount the answered items.
    emit room.page->progressChanged();
    showOffer(id);
}

void ReaderRecords::answered(PageId id)
{
    QuestionnaireRoom &room = m_rooms[id];
    // Answering closes the offer, since the kept attempt now is this one.
    room.offerOpen = false;
    showOffer(id);
    const IPageTest &test = room.page->test();
    Records::Attempt attempt;
    attempt.page = id;
    // A snapshot of all answers so far, e.g. 4 of 12 answered, replaces the kept attempt for this
    // page.
    attempt.answers = Quiz::encodeAnswers(Quiz::answersOf(test));
    attempt.answered = test.answeredCount();
    attempt.total = test.itemCount();
    m_keeper.putAttempt(attempt);
}

void ReaderRecords::finished(PageId id)
{
    QuestionnaireRoom &room = m_rooms[id];
    noteOnce();
    // Read before the new result is added, so it holds only the results from before this one.
    const QVector<Records::Result> earlier = m_keeper.results(id);
    Records::Result r = room.page->keptResult();
    r.page = id;
    r.answers = Quiz::encodeAnswers(Quiz::answersOf(room.page->test()));
    // addResult's returned result replaces r.
    r = m_keeper.addResult(r);
    // A finished questionnaire has no unfinished attempt left to offer.
    m_keeper.dropAttempt(id);
    room.offerOpen = false;
    showOffer(id);
    // The first of the earlier results is marked on the page with its date and its score and band.
    if (showsRecords() && !earlier.isEmpty())
        room.page->markPrevious(earlier.first().figures, dateOf(earlier.first().at, "resume.date"),
                                QStringList{earlier.first().score, earlier.first().band}.join(QStringLiteral(" ")).trimmed());
    QVector<Records::Result> recent = showsRecords() ? m_keeper.results(id) : QVector<Records::Result>{};
    QStringList lines;
    // At most five result lines go into the report; with none, the heading is empty.
    for (int i = 0; i < recent.size() && i < 5; ++i)
        lines << resultLine(recent[i]);
    room.page->setReportHistory(lines.isEmpty() ? QString() : text("report.history").arg(lines.size()), lines);
    showHistory(id);
}

// ---- typed texts ---------------------------------------------------------------------------

QString ReaderRecords::boxKey(const QPlainTextEdit *box)
{
    // Keyed by the parent's object name and the box's, e.g. "P/Notes", so boxes of the same name
    // on different pages stay apart.
    return box->parentWidget()->objectName() + QLatin1Char('/') + box->objectName();
}

void ReaderRecords::watchTextBox(PageId, QPlainTextEdit *box)
{
    const QString key = boxKey(box);
    // The key makes watching idempotent: a box seen from the first view is not watched again when
    // the page is whole.
    if (m_templates.contains(key))
        return;
    // The template is the text the box held when first watched; restoreTemplate puts it back.
    m_templates.insert(key, box->toPlainText());
    m_boxes << box;
    QPointer<QPlainTextEdit> guarded(box);
    // A box that is gone yields a null string and a live empty box an empty non-null one, so the
    // two differ.
    m_keeper.setTextSource(key, [guarded] {
        if (!guarded)
            return QString();
        const QString text = guarded->toPlainText();
        return text.isNull() ? QString(QLatin1String("")) : text;
    });
    // Kept text replaces the template at once if the records are already loaded; otherwise
    // loaded() does it.
    if (m_keeper.isOn() && m_keeper.hasText(key)) {
        m_writing = true;
        box->setPlainText(m_keeper.text(key));
        m_writing = false;
    }
    // A keystroke costs a set insertion: the text is read when it is handed over.
    connect(box, &QPlainTextEdit::textChanged, this, [this, key] {
        if (m_writing)
            return;
        m_keeper.touchText(key);
        noteOnce();
    });
    QVector<QPushButton *> buttons;
    QWidget *page = box->parentWidget();
    // Two buttons per box, export and restore, whose names are looked up as texts.
    for (const auto &[name, key2] : {std::pair{"ExportText", "export"}, std::pair{"RestoreTemplate", "restore"}}) {
        auto *button = new QPushButton(text(key2), page);
        button->setObjectName(QString::fromLatin1(name));
        button->setAccessibleDescription(box->accessibleName());
        if (QLatin1String(name) == QLatin1String("ExportText"))
            connect(button, &QPushButton::clicked, this, [this, guarded] { if (guarded) exportText(guarded); });
        else
            connect(button, &QPushButton::clicked, this, [this, guarded] { if (guarded) restoreTemplate(guarded); });
        buttons << button;
    }
    // Stored as export first, restore second; placeBoxButtons relies on this order.
    m_boxButtons.insert(box, {buttons[0], buttons[1]});
    placeBoxButtons(box);
    // Children added to a page already shown stay hidden until shown.
    for (QPushButton *b : buttons)
        b->show();
}

// Two small buttons at the box's right, just above it or else just below it, where nothing else
// of the page stands.
void ReaderRecords::placeBoxButtons(QPlainTextEdit *box)
{
    const auto found = m_boxButtons.constFind(box);
    if (found == m_boxButtons.constEnd())
        return;
    const QVector<QPushButton *> buttons{found->first, found->second};
    QWidget *page = box->parentWidget();
    for (QPushButton *button : buttons) {
        QFont small = button->font();
        // A 12-pixel font passed through Zoom::font, so the buttons scale with the reading zoom.
        small.setPixelSize(12);
        button->setFont(Zoom::font(small));
        // Small enough for the strip between the heading and the box: the skin's buttons are taller.
        button->setStyleSheet(QStringLiteral("QPushButton { min-height: 0px; padding: %1px %2px; }").arg(Zoom::px(1)).arg(Zoom::px(8)));
        // Width from the size hint, height fixed to the zoomed 22 pixels.
        button->resize(button->sizeHint().width(), Zoom::pxDown(22));
    }
    const int gap = Zoom::px(6);
    const int width = buttons[0]->width() + gap + buttons[1]->width();
    const QRect box3 = box->geometry();
    const int height = qMax(buttons[0]->height(), buttons[1]->height());
    // Right-aligned with the box and just above it: with widths 60 and 50 and a gap of 6, the row
    // is 116 wide and ends at the box's right edge.
    QRect row(box3.right() - width, box3.top() - height - Zoom::px(2), width, height);
    // A rectangle is free when no other child widget of the page, apart from the box and its own
    // buttons, overlaps it.
    const auto clear = [&](const QRect &r) {
        for (QObject *o : page->children()) {
            auto *w = qobject_cast<QWidget *>(o);
            if (w && w != box && !buttons.contains(w) && w->geometry().intersects(r))
                return false;
        }
        return true;
    };
    // If something stands above the box, the row moves to just below it.
    if (!clear(row))
        row.moveTop(box3.bottom() + Zoom::pxDown(3));
    // Restore goes on the left and export to its right.
    buttons[1]->move(row.left(), row.top());
    buttons[0]->move(row.left() + buttons[1]->width() + gap, row.top());
}

void ReaderRecords::pageRelaidOut(PageId id, QWidget *page, QuestionnairePage *questionnaire)
{
    // Called after a zoom change: buttons get new fonts and sizes, and the history follows the
    // chart's new place.
    for (EditableTextBox *box : page->findChildren<EditableTextBox *>())
        placeBoxButtons(box);
    const QuestionnaireRoom room = m_rooms.value(id);
    if (room.history && questionnaire && questionnaire->chart()) {
        placeHistory(room.history, questionnaire->chart());
        room.history->zoomChanged();
    }
}

// A level chosen before the records are read stays: the session's setting wins over the kept one.
void ReaderRecords::keepZoom(const QString &level)
{
    // Written even before the keeper has loaded.
    m_keeper.putSetting(kZoom, level);
}

void ReaderRecords::restoreTemplate(QPlainTextEdit *box)
{
    if (!ask(&m_window, text("restore"), text("restore.ask"), text("restore"), text("cancel")))
        return;
    box->setPlainText(m_templates.value(boxKey(box)));
    // Left unmodified, so a later loaded() may again replace the box's text with the kept one.
    box->document()->setModified(false);
}

void ReaderRecords::exportText(QPlainTextEdit *box)
{
    // The file proposed is in the documents folder with a .txt name, but the name chosen decides
    // the format.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QString selected;
    const QString file = QFileDialog::getSaveFileName(&m_window, text("export.dialog"),
                                                      QDir(folder).filePath(text("export.name") + QStringLiteral(".txt")),
                                                      text("export.filter"), &selected);
    if (file.isEmpty())
        return;
    QByteArray bytes;
    // A name ending in .odt is written as an ODF text document built in memory; any other is the
    // plain text as UTF-8.
    if (file.endsWith(QStringLiteral(".odt"), Qt::CaseInsensitive)) {
        QTextDocument document;
        document.setPlainText(box->toPlainText());
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QTextDocumentWriter writer(&buffer, "odf");
        writer.write(&document);
    } else {
        bytes = box->toPlainText().toUtf8();
    }
    QString error;
    // Only a failed write is reported, with the file's native path and the error FileWriter gave.
    if (!FileWriter::write(file, bytes, &error))
        MessageBox::warning(&m_window, text("export.failed.title"),
                            text("export.failed").arg(QDir::toNativeSeparators(file), error));
}
