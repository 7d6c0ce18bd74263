/*
 * Sets up the offscreen test screen, builds and shows a main window, drives it the way a reader
 * would (typing, wheel turns, clicks, menu commands) and reads back what it shows, from modal
 * boxes to page texts and desktop addresses. expectModal polls with a timer while the action runs,
 * because a modal's own event loop keeps the action from returning until the box closes.
 * makeWindow applies fonts and skin once per process. useTestScreen only has an effect before the
 * QApplication exists.
 */
#include "testsupport.h"

#include "ui/mainwindow.h"
#include "ui/platform/fonts.h"
#include "ui/skin/skin.h"
#include "ui/widgets/choicegroup.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QKeyEvent>
#include <QWheelEvent>

namespace TestSupport {

void useTestScreen()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    // Any other platform, or offscreen already given options, is left as the caller set it.
    if (platform.isEmpty() || platform == "offscreen")
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + PATHORA_TEST_SCREEN);
}

std::unique_ptr<TForm2> makeWindow()
{
    static bool prepared = false;
    // Fonts and skin are applied to qApp as a whole, so the flag makes every later window skip
    // them.
    if (!prepared) {
        Fonts::installSubstitutions();
        Skin::applyBuiltIn(*qApp);
        prepared = true;
    }
    auto window = std::make_unique<TForm2>();
    window->show();
    // A window that is never exposed only logs a warning; it is still returned and the test goes
    // on.
    if (!QTest::qWaitForWindowExposed(window.get()))
        qWarning("the main window was not exposed");
    return window;
}

ModalSeen expectModal(const std::function<void()> &action, const QString &buttonText)
{
    ModalSeen seen;
    QTimer poll;
    poll.setInterval(5);
    // The timer fires inside the modal's event loop, which runs within action(); without this
    // polling, action() would not return while a box stayed open.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (!box) {
            // A standard dialog (save, print) is read by its title and cancelled.
            auto *dialog = qobject_cast<QDialog *>(modal);
            if (dialog && dialog->isVisible()) {
                // Only the first modal's details are kept; every later one is only counted and
                // closed.
                if (!seen.shown) {
                    seen.shown = true;
                    seen.title = dialog->windowTitle();
                }
                ++seen.count;
                dialog->reject();
            }
            return;
        }
        if (!box->isVisible())
            return;
        QAbstractButton *press = nullptr;
        QStringList buttons;
        for (QAbstractButton *b : box->buttons()) {
            const auto role = box->standardButton(b);
            // Standard Ok and Cancel buttons are named by role, so a caller can ask for them
            // whatever their displayed text; other buttons go by their text.
            const QString name = role == QMessageBox::Ok       ? QStringLiteral("OK")
                                 : role == QMessageBox::Cancel ? QStringLiteral("Cancel")
                                                               : b->text();
            buttons << name;
            // The first button is the default. A later one replaces it on a match: with buttons
            // Save, Discard, Cancel and buttonText "Cancel", press starts at Save and ends at
            // Cancel.
            if (!press || b->text() == buttonText || name == buttonText)
                press = b;
        }
        if (!seen.shown) {
            seen.shown = true;
            seen.title = box->windowTitle();
            seen.text = box->text();
            seen.errorIcon = box->icon() == QMessageBox::Critical;
            seen.buttons = buttons;
            // Sorted, so comparisons do not depend on the order in which the box lays out its
            // buttons.
            seen.buttons.sort();
        }
        ++seen.count;
        press->click();
    });
    poll.start();
    action();
    // Stopped once the action returns; a box opened after that point is not handled here.
    poll.stop();
    return seen;
}

void typeText(QWidget *target, const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Printable ASCII is a key QTest can click; everything else goes as a text-only key event.
        if (c.unicode() >= 0x20 && c.unicode() < 0x7f) {
            QTest::keyClick(target, char(c.unicode()));
            continue;
        }
        // A surrogate pair goes as one two-unit event: an emoji at i = 3 sends text.mid(3, 2), and
        // i moves on past both units. A high surrogate at the very end is sent alone.
        const qsizetype length = c.isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString typed = text.mid(i, length);
        i += length - 1;
        // Key code 0: the target gets only the text, as with an input method.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, typed);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, typed);
        QApplication::sendEvent(target, &press);
        QApplication::sendEvent(target, &release);
    }
}

void trigger(TForm2 &window, const char *actionName)
{
    auto *action = window.findChild<QAction *>(QLatin1String(actionName));
    // Q_ASSERT is checked only in debug builds.
    Q_ASSERT(action);
    action->trigger();
}

void wheel(QWidget *target, int angleDeltaY)
{
    // The centre is in local coordinates: a 200 x 100 widget is hit at (100, 50).
    const QPointF local(target->width() / 2.0, target->height() / 2.0);
    QWheelEvent event(local, target->mapToGlobal(local), QPoint(), QPoint(0, angleDeltaY), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}

bool activate(QWidget *window)
{
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

void clickOption(ChoiceGroup *group, int index)
{
    QRadioButton *option = group->option(index);
    QTest::mouseClick(option, Qt::LeftButton, Qt::NoModifier, QPoint(8, option->height() / 2));
}

void pageRows(PageId first, PageId last)
{
    QTest::addColumn<int>("page");
    // Example: first 1 and last 3 give rows TabSheet1 to TabSheet3, with page values 1 to 3.
    for (PageId id = first; id <= last; ++id)
        QTest::addRow("TabSheet%d", id) << int(id);
}

QStringList textsOn(QWidget *page)
{
    QStringList texts;
    // findChildren searches recursively and includes hidden widgets; texts come as labels, then
    // buttons, then plain-text boxes.
    for (QLabel *l : page->findChildren<QLabel *>())
        texts << l->text();
    for (QAbstractButton *b : page->findChildren<QAbstractButton *>())
        texts << b->text();
    for (QPlainTextEdit *e : page->findChildren<QPlainTextEdit *>())
        texts << e->toPlainText();
    return texts;
}

UrlCatcher::UrlCatcher(const QStringList &schemes) : m_schemes(schemes)
{
    // The handler is found by the slot name "open", so that slot must keep this name.
    for (const QString &scheme : m_schemes)
        QDesktopServices::setUrlHandler(scheme, this, "open");
}

UrlCatcher::~UrlCatcher()
{
    // Each scheme this object registered is handed back to the desktop's default handling.
    for (const QString &scheme : m_schemes)
        QDesktopServices::unsetUrlHandler(scheme);
}

void UrlCatcher::open(const QUrl &url)
{
    // Both lists grow together, one entry for each address caught.
    urls << url;
    opened << url.toString();
}

} // namespace TestSupport
