#include "ui/skin/skin.h"
#include "ui/zoom.h"

#include "ui/skin/skinarchive.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QMenuBar>
#include <QPalette>
#include <QPushButton>
#include <QScrollBar>
#include <QProxyStyle>
#include <QRegularExpression>
#include <QStyleFactory>

namespace {

struct State {
    bool applied = false;
    QBrush frame;
    QString styleSheet;
};

State &state()
{
    static State s;
    return s;
}

// "Role = #rrggbb" lines; '#' at the start of a line begins a comment.
bool parsePalette(const QByteArray &text, QPalette &palette)
{
    static const QHash<QString, QPalette::ColorRole> roles{
        {"Window", QPalette::Window},       {"WindowText", QPalette::WindowText}, {"Base", QPalette::Base},
        {"AlternateBase", QPalette::AlternateBase}, {"Text", QPalette::Text}, {"Button", QPalette::Button},
        {"ButtonText", QPalette::ButtonText}, {"Highlight", QPalette::Highlight},
        {"HighlightedText", QPalette::HighlightedText}, {"Mid", QPalette::Mid}, {"Dark", QPalette::Dark},
        {"Light", QPalette::Light},         {"Midlight", QPalette::Midlight}, {"Shadow", QPalette::Shadow},
        {"ToolTipBase", QPalette::ToolTipBase}, {"ToolTipText", QPalette::ToolTipText}};
    int set = 0;
    for (const QByteArray &raw : text.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList parts = line.split(QLatin1Char('='));
        const QColor colour(parts.value(1).trimmed());
        if (parts.size() != 2 || !roles.contains(parts[0].trimmed()) || !colour.isValid())
            return false;
        palette.setColor(roles.value(parts[0].trimmed()), colour);
        ++set;
    }
    return set > 0;
}

// Only the frame's few controls take the style sheet: a sheet costs every widget it reaches
// memory and time, and the book has well over a thousand labels, options and fields. Those
// are drawn by the base style in the skin's palette.
bool takesStyleSheet(const QWidget *w)
{
    if (qobject_cast<const QPushButton *>(w) || qobject_cast<const QMenuBar *>(w))
        return true;
    if (!qobject_cast<const QScrollBar *>(w))
        return false;
    // Scroll bars of lists (a drop-down's popup) keep the base look.
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView *>(p))
            return false;
    return true;
}

// Each widget given the sheet parses and keeps a copy of it. Every text box has two scroll bars
// that most never show, so a scroll bar takes the sheet when it is first shown (before its first
// paint); the sheet keeps the base style's extent, so nothing moves when it does.
class Styler : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if ((type == QEvent::Polish || type == QEvent::Show) && watched->isWidgetType()) {
            auto *w = static_cast<QWidget *>(watched);
            const bool scrollBar = qobject_cast<QScrollBar *>(w) != nullptr;
            if ((type == QEvent::Show) == scrollBar && w->styleSheet().isEmpty() && takesStyleSheet(w))
                w->setStyleSheet(state().styleSheet);
        }
        return false;
    }
};

// Options and check marks on a page grow with the reading zoom, as their text does.
class PageStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        const int base = QProxyStyle::pixelMetric(metric, option, widget);
        switch (metric) {
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight:
        case PM_IndicatorWidth:
        case PM_IndicatorHeight:
        case PM_RadioButtonLabelSpacing:
        case PM_CheckBoxLabelSpacing:
            return Zoom::factor() != 1.0 && onPage(widget) ? Zoom::px(base) : base;
        default:
            return base;
        }
    }

    // A radio button's or check box's padding around its text.
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &contents,
                           const QWidget *widget) const override
    {
        const QSize base = QProxyStyle::sizeFromContents(type, option, contents, widget);
        if ((type != CT_RadioButton && type != CT_CheckBox) || Zoom::factor() == 1.0 || !onPage(widget))
            return base;
        return QSize(base.width(), qMax(contents.height() + Zoom::pxDown(base.height() - contents.height()),
                                        pixelMetric(PM_ExclusiveIndicatorHeight, option, widget)));
    }

private:
    static bool onPage(const QWidget *w)
    {
        for (; w; w = w->parentWidget())
            if (w->property(Skin::kFollowsZoom).toBool())
                return true;
        return false;
    }
};

} // namespace

bool Skin::apply(QApplication &app, const QByteArray &archive)
{
    const auto files = SkinArchive::unpack(archive);
    if (!files)
        return false;
    QImage texture = QImage::fromData(files->value(QStringLiteral("frame.png")), "PNG");
    // On a scaled screen the double-size grain, drawn at the same logical size.
    const QImage sharp = QImage::fromData(files->value(QStringLiteral("frame@2x.png")), "PNG");
    if (app.devicePixelRatio() > 1.0 && !sharp.isNull()) {
        texture = sharp;
        texture.setDevicePixelRatio(2.0);
    }
    QPalette palette = app.palette();
    const QByteArray sheet = files->value(QStringLiteral("wood.qss"));
    if (texture.isNull() || sheet.isEmpty() || !parsePalette(files->value(QStringLiteral("wood.palette")), palette))
        return false;

    State &s = state();
    s.frame = QBrush(texture);
    s.styleSheet = QString::fromUtf8(sheet);
    if (!s.applied) {
        app.setStyle(new PageStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
        app.installEventFilter(new Styler(&app));
    }
    app.setPalette(palette);
    s.applied = true;
    return true;
}

bool Skin::applyBuiltIn(QApplication &app)
{
    QFile file(QStringLiteral(":/skin/wood.skin"));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return apply(app, file.readAll());
}

void Skin::paintAsFrame(QWidget *widget)
{
    if (!state().applied)
        return;
    QPalette palette = widget->palette();
    palette.setBrush(QPalette::Window, state().frame);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void Skin::paintAsPage(QWidget *widget)
{
    QPalette palette = widget->palette();
    palette.setBrush(QPalette::Window, QApplication::palette().window());
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// The sheet with its lengths at the zoom: a button on a page keeps its proportions.
void Skin::followZoom(QWidget *widget)
{
    State &s = state();
    if (!s.applied)
        return;
    static QString sheet;
    static qreal sheetFor = 0;
    const qreal zoom = Zoom::factor();
    if (zoom != sheetFor) {
        sheetFor = zoom;
        static const QRegularExpression length(QStringLiteral("(\\d+)px"));
        QString scaled;
        qsizetype from = 0;
        for (auto it = length.globalMatch(s.styleSheet); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const int pixels = m.captured(1).toInt();
            scaled += s.styleSheet.mid(from, m.capturedStart() - from)
                      + QString::number(pixels > 0 ? qMax(1, Zoom::px(pixels)) : 0) + QLatin1String("px");
            from = m.capturedEnd();
        }
        sheet = zoom == 1.0 ? s.styleSheet : scaled + s.styleSheet.mid(from);
    }
    if (widget->styleSheet() != sheet)
        widget->setStyleSheet(sheet);
}

bool Skin::isApplied()
{
    return state().applied;
}
