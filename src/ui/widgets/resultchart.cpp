/*
 * Draws a questionnaire's result as one of five chart kinds chosen by the model's kind, inside a
 * rounded card with a caption, an optional note of an earlier result, a summary line and a
 * word-wrapped guide, and with save and print buttons in its top right corner. Every length is
 * written at 100 % and turned into pixels through a Scaled value, so paintChart can draw the same
 * chart at the screen's zoom or at any zoom its caller gives. setModel and setPrevious only store
 * their data and repaint; placeButtons runs again on each resize and zoom change. A column chart
 * also takes clicks and the left and right keys, keeps the picked column in m_picked for its focus
 * mark, and emits letterClicked with an item's label.
 */
#include "ui/widgets/resultchart.h"

#include "book/quiz/records.h"
#include "book/texts.h"
#include "ui/widgets/focusmark.h"
#include "ui/zoom.h"
#include "ui/skin/skin.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QPainter>
#include <QPainterPath>

namespace {

const QColor kInk(0x33, 0x2a, 0x22);
const QColor kAccent(0x2e, 0x6d, 0xa4);
const QColor kRight(0x2e, 0x7d, 0x32);
const QColor kWrong(0xc6, 0x28, 0x28);
const QColor kTrack(0xe6, 0xdf, 0xd3);
const QColor kEarlier(0x6b, 0x5d, 0x50);   // an earlier result, beside the current one
// Band fills from calm to warm.
const QColor kBandColours[] = {QColor(0xd6, 0xe9, 0xd2), QColor(0xe8, 0xef, 0xc8), QColor(0xf6, 0xec, 0xbf),
                               QColor(0xf7, 0xd9, 0xb4), QColor(0xf2, 0xc4, 0xae), QColor(0xe9, 0xb3, 0xb0)};

// Room under the drawing for the summary at 100 %, taken only while the model has a summary.
constexpr int kSummaryHeight = 26;
constexpr int kButtonsHeight = 34;   // the row of the save and print buttons

// A kind's whole height at 100 %, which drawingArea shares out between the buttons' row, the
// drawing and the summary, and below which the guide starts.
int drawingHeightAt100(Quiz::ChartModel::Kind kind)
{
    switch (kind) {
    case Quiz::ChartModel::Kind::Scale:
        return 180;
    case Quiz::ChartModel::Kind::Marks:
        return 170;
    case Quiz::ChartModel::Kind::Bars:
        return 250;
    case Quiz::ChartModel::Kind::Columns:
        return 224;
    case Quiz::ChartModel::Kind::Balances:
        return 224;
    }
    // Reached only for a kind value outside those listed.
    return 200;
}

} // namespace

// Every length of the 100 % drawing goes through px or pxF, so that the chart is drawn anew at
// the zoom and its text shaped at the zoomed size, never scaled as a picture.
struct ResultChart::Scaled {
    qreal zoom;
    QFont text;
    int captionPixels;

    // px gives whole pixels for rectangles and text boxes; pxF an unrounded length for pens, radii
    // and paths.
    int px(int length) const { return Zoom::pxAt(length, zoom); }
    qreal pxF(qreal length) const { return length * zoom; }
};

// The caption is two pixels above the base font at 100 %, so a 13-px base font gives 15 pixels
// before the zoom.
ResultChart::Scaled ResultChart::scaled(qreal zoom) const
{
    // The window's chart draws with its own font, the one its room was measured with.
    return {zoom, zoom == Zoom::factor() ? font() : Zoom::scaledFont(m_baseFont, zoom), Zoom::pxAt(m_baseFont.pixelSize() + 2, zoom)};
}

ResultChart::ResultChart(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ResultChart"));
    setFocusPolicy(Qt::StrongFocus);   // a screen reader reads its summary; a column chart takes keys
    // Taken before any zoom; changeEvent keeps it in step with fonts set from outside.
    m_baseFont = font();
    // Both buttons come from one table of object name, text key and signal; placeButtons finds
    // them again by the name.
    for (const auto &[name, key, signal] : {std::tuple{"PrintResult", "report.print", &ResultChart::printRequested},
                                           std::tuple{"SaveResult", "report.save", &ResultChart::saveRequested}}) {
        auto *button = new QPushButton(Quiz::commonText(QString::fromLatin1(key)), this);
        button->setObjectName(QString::fromLatin1(name));
        // The click is passed straight on as the chart's own signal.
        connect(button, &QPushButton::clicked, this, signal);
        // Once the skin has styled them the buttons no longer follow the chart's font: the one
        // they have now is theirs at 100 %.
        button->ensurePolished();
        // Each pass overwrites m_buttonFont, so it holds the font of the last button polished, and
        // placeButtons gives that font to both.
        m_buttonFont = button->font();
        // The size at 100 % is zoomed, not worked out again at the zoom, since the skin's padding
        // and least height (above the 28 asked for) stay as they are at every zoom.
        button->setProperty("unzoomedSize", QSize(qMax(90, button->sizeHint().width()), qMax(28, button->minimumHeight())));
    }
    // Placed now so the buttons sit right before the first resize event.
    placeButtons();
}

void ResultChart::setBaseFont(const QFont &font)
{
    m_baseFont = font;
    // m_baseFont is set before setFont, so the FontChange that follows finds the zoomed base and
    // leaves it alone.
    setFont(Zoom::scaledFont(font, Zoom::factor()));
}

void ResultChart::changeEvent(QEvent *event)
{
    // A font the chart has not been given through its base is at the zoom of the moment: its
    // 100 % size is the nearest that zooms to it (the very size at 100 %).
    if (event->type() == QEvent::FontChange && !(Zoom::scaledFont(m_baseFont, Zoom::factor()) == font())) {
        // Only a font set directly on the widget reaches here.
        m_baseFont = Zoom::unzoomedFont(font());
    }
    QWidget::changeEvent(event);
}

void ResultChart::zoomChanged()
{
    placeButtons();
    update();
}

void ResultChart::placeButtons()
{
    // The buttons sit in the chart's top right corner, in the row kept free for them.
    const qreal zoom = Zoom::factor();
    // Gap from the right edge; grows after each button so the next sits to its left.
    int right = Zoom::pxAt(12, zoom);
    for (const char *name : {"PrintResult", "SaveResult"}) {
        auto *button = findChild<QPushButton *>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
        // Does nothing while no skin is applied.
        Skin::followZoom(button);
        button->setFont(Zoom::scaledFont(m_buttonFont, zoom));
        const QSize unzoomed = button->property("unzoomedSize").toSize();
        // Narrower than the skin's padding and the zoomed text would cut the text.
        const int wide = qMax(Zoom::pxAt(unzoomed.width(), zoom), button->sizeHint().width());
        // A least height so the style cannot make the button shorter than its zoomed size.
        button->setMinimumHeight(Zoom::pxAt(unzoomed.height(), zoom));
        button->resize(wide, Zoom::pxAt(unzoomed.height(), zoom));
        // At 100 % on a 600-px-wide chart, the 90-px print button starts at x = 498 and the save
        // button ends 8 px to its left.
        button->move(width() - right - button->width(), Zoom::pxAt(8, zoom));
        right += button->width() + Zoom::pxAt(8, zoom);
    }
}

void ResultChart::resizeEvent(QResizeEvent *)
{
    placeButtons();
}

int ResultChart::drawingHeight(Quiz::ChartModel::Kind kind)
{
    // At the current zoom, for callers that have no chart.
    return Zoom::px(drawingHeightAt100(kind));
}

int ResultChart::unzoomedHeight(int width) const
{
    // As a page lays the chart out: the drawing, the guide in the width inside the margins, and the margins.
    return drawingHeightAt100(m_model.kind) + guideHeight(m_model.guide, m_baseFont, width - 32) + 16;
}

QRect ResultChart::drawingArea(const QRect &area, const Scaled &s) const
{
    // Below the buttons' row, and short by the card's 20 px of top and bottom margin: a scale with
    // no summary at 100 % gets 180 - 20 - 34 = 126 px.
    const QRect inner = area.adjusted(s.px(16), s.px(10), -s.px(16), -s.px(10));
    return QRect(inner.left(), inner.top() + s.px(kButtonsHeight), inner.width(),
                 s.px(drawingHeightAt100(m_model.kind)) - s.px(20) - s.px(kButtonsHeight)
                     - (m_model.summary.isEmpty() ? 0 : s.px(kSummaryHeight)));
}

void ResultChart::setModel(const Quiz::ChartModel &model)
{
    m_model = model;
    // Named by what it shows on screen: its caption and the questionnaire it belongs to.
    setAccessibleName(Quiz::commonText(QStringLiteral("chart.name")).arg(Quiz::commonText(QStringLiteral("chart.caption")), m_model.name));
    setAccessibleDescription(m_model.description());
    // Only a column chart answers clicks, so only it shows the pointing hand.
    setCursor(m_model.kind == Quiz::ChartModel::Kind::Columns ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // The old pick could lie past the new model's items.
    m_picked = 0;
    update();
}

void ResultChart::setPrevious(const QVector<int> &figures, const QString &when, const QString &inWords)
{
    m_previous = figures;
    // An empty caption tells paintChart to draw no note of the earlier result.
    m_previousCaption = figures.isEmpty() ? QString()
                                          : TextData::text(QStringLiteral(":/data/records.txt"), QStringLiteral("chart.previous.heard"))
                                                .arg(when, inWords);
    update();
}

int ResultChart::guideHeight(const QString &guide, const QFont &font, int width)
{
    // A tall enough rectangle so the height is that of all the wrapped lines.
    return QFontMetrics(font).boundingRect(QRect(0, 0, width, 10000), Qt::TextWordWrap, guide).height();
}

void ResultChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintChart(painter, rect(), Zoom::factor());
    // The window's focus ring marks the chart; the picked letter of a column chart has its own mark.
    if (hasFocus() && m_model.kind == Quiz::ChartModel::Kind::Columns && m_picked < m_model.items.size()) {
        const Scaled s = scaled(Zoom::factor());
        // The mark is narrowed by 4 px on each side of the letter's slot.
        drawFocusMark(painter, *this, columnLetterRect(drawingArea(rect(), s), m_picked, s).adjusted(s.px(4), 0, -s.px(4), -1));
    }
}

void ResultChart::paintChart(QPainter &p, const QRect &area, qreal zoom) const
{
    const Scaled s = scaled(zoom);
    // Saved and restored so the painter's pen, brush and font are as they were after the call.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(s.text);
    p.setPen(QColor(0xc9, 0xbd, 0xaa));
    p.setBrush(QColor(0xfd, 0xfb, 0xf6));
    p.drawRoundedRect(QRectF(area).adjusted(0.5, 0.5, -0.5, -0.5), s.pxF(6), s.pxF(6));
    const QRect inner = area.adjusted(s.px(16), s.px(10), -s.px(16), -s.px(10));
    const QRect drawing = drawingArea(area, s);
    QFont captionFont = s.text;
    captionFont.setBold(true);
    captionFont.setPixelSize(s.captionPixels);
    p.setFont(captionFont);
    p.setPen(kInk);
    const QString caption = Quiz::commonText(QStringLiteral("chart.caption"));
    // The caption takes the left half of a 28-px row beside the buttons.
    p.drawText(QRect(inner.left(), inner.top(), inner.width() / 2, s.px(28)), Qt::AlignLeft | Qt::AlignVCenter, caption);
    // Measured so the earlier result's note can start 16 px after the caption.
    const int captionWidth = QFontMetrics(captionFont).horizontalAdvance(caption);
    p.setFont(s.text);
    if (!m_previousCaption.isEmpty()) {
        p.setPen(kEarlier);
        // Elided to half the width so the note cannot run under the buttons.
        p.drawText(QRect(inner.left() + captionWidth + s.px(16), inner.top(), inner.width() / 2, s.px(28)), Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetrics(s.text).elidedText(m_previousCaption, Qt::ElideRight, inner.width() / 2));
        p.setPen(kInk);
    }
    switch (m_model.kind) {
    case Quiz::ChartModel::Kind::Scale:
        paintScale(p, drawing, s);
        break;
    case Quiz::ChartModel::Kind::Marks:
        paintMarks(p, drawing, s);
        break;
    case Quiz::ChartModel::Kind::Bars:
        paintBars(p, drawing, s);
        break;
    case Quiz::ChartModel::Kind::Columns:
        paintColumns(p, drawing, s);
        break;
    case Quiz::ChartModel::Kind::Balances:
        paintBalances(p, drawing, s);
        break;
    }
    p.setPen(kInk);
    if (!m_model.summary.isEmpty()) {
        QFont bold = s.text;
        bold.setBold(true);
        p.setFont(bold);
        // Just below the drawing, in the row drawingArea kept for it.
        p.drawText(QRect(inner.left(), drawing.bottom() + s.px(2), inner.width(), s.px(kSummaryHeight)), Qt::AlignLeft | Qt::AlignVCenter,
                   m_model.summary);
        p.setFont(s.text);
    }
    const int drawingHeight = s.px(drawingHeightAt100(m_model.kind));
    // Starts 12 px above the kind's whole height and runs to the inner bottom: for a scale at 100
    // %, 168 px below the inner top.
    const QRect guide(inner.left(), inner.top() + drawingHeight - s.px(12), inner.width(), inner.bottom() - inner.top() - drawingHeight + s.px(12));
    p.setPen(QColor(0x5a, 0x4e, 0x42));
    p.drawText(guide, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, m_model.guide);
    p.restore();
}

void ResultChart::paintScale(QPainter &p, const QRect &area, const Scaled &s) const
{
    // At least 1, so a scale whose low and high are equal divides by 1.
    const int span = qMax(1, m_model.high - m_model.low);
    // 56 px below the drawing's top leaves room for the score and its marker above the bar.
    const QRect bar(area.left() + s.px(10), area.top() + s.px(56), area.width() - s.px(20), s.px(30));
    const QFontMetrics metrics(p.font());
    // Bands share the bar by their ranges, but each keeps room for its name and range: a narrow
    // band widens and the others give up the room, the marker placed within its own band.
    QVector<double> edges{double(bar.left())};
    if (!m_model.bands.isEmpty()) {
        const double minimum = s.pxF(76);
        QVector<double> widths;
        double spare = 0, stretchable = 0;
        for (int i = 0; i < m_model.bands.size(); ++i) {
            const Quiz::ChartBand &band = m_model.bands[i];
            // Ranges are whole and inclusive, so each band but the last counts one unit more:
            // bands 0–9 and 10–19 on a scale of 0 to 19 take 10 and 9 of its 19 units.
            const int units = band.high - band.low + (i + 1 < m_model.bands.size() ? 1 : 0);
            widths << double(units) * bar.width() / span;
        }
        for (double w : widths)
            (w < minimum ? spare : stretchable) += w < minimum ? minimum - w : w;
        for (double &w : widths)
            w = w < minimum ? minimum : w - spare * w / qMax(1.0, stretchable);
        for (double w : widths)
            edges << edges.last() + w;
    }
    // A score is placed in the first band whose high reaches it, in proportion within that band's
    // edges; a score above every band falls in the last.
    const auto xOf = [&](double score) {
        for (int i = 0; i < m_model.bands.size(); ++i) {
            const Quiz::ChartBand &band = m_model.bands[i];
            const int units = qMax(1, band.high - band.low + (i + 1 < m_model.bands.size() ? 1 : 0));
            if (score <= band.high || i + 1 == m_model.bands.size())
                return edges[i] + (score - band.low) * (edges[i + 1] - edges[i]) / units;
        }
        // Reached only when the model has no bands.
        return bar.left() + (score - m_model.low) * bar.width() / span;
    };
    if (m_model.bands.isEmpty()) {
        p.setPen(Qt::NoPen);
        QLinearGradient fill(bar.topLeft(), bar.topRight());
        fill.setColorAt(0, kBandColours[0]);
        fill.setColorAt(1, kBandColours[3]);
        p.setBrush(fill);
        p.drawRoundedRect(bar, s.pxF(4), s.pxF(4));
        p.setPen(kInk);
        // With no bands the bar is a plain gradient ticked every 15 from the low end.
        for (int tick = m_model.low; tick <= m_model.high; tick += 15) {
            const int x = int(xOf(tick));
            p.drawLine(x, bar.bottom(), x, bar.bottom() + s.px(5));
            p.drawText(QRect(x - s.px(30), bar.bottom() + s.px(6), s.px(60), s.px(20)), Qt::AlignHCenter | Qt::AlignTop, QString::number(tick));
        }
    }
    for (int i = 0; i < m_model.bands.size(); ++i) {
        const Quiz::ChartBand &band = m_model.bands[i];
        // Each band holds its whole scores: it runs from its low edge to the next band's.
        const QRectF cell(edges[i], bar.top(), edges[i + 1] - edges[i], bar.height());
        p.setPen(QPen(Qt::white, s.pxF(1.5)));
        // The six fills repeat from the seventh band on.
        p.setBrush(kBandColours[i % 6]);
        p.drawRect(cell);
        p.setPen(kInk);
        // The name is elided to the cell less 4 px, so it never spills into the next band.
        const QString name = metrics.elidedText(band.name, Qt::ElideRight, int(cell.width()) - s.px(4));
        p.drawText(cell, Qt::AlignCenter, name);
        p.drawText(QRectF(cell.left(), bar.bottom() + s.px(4), cell.width(), s.px(20)), Qt::AlignHCenter | Qt::AlignTop,
                   metrics.elidedText(QStringLiteral("%1–%2").arg(band.low).arg(band.high), Qt::ElideRight, int(cell.width())));
    }
    // The marker: a triangle above the bar pointing at the score, the score above it.
    const double x = xOf(qBound(m_model.low, m_model.score, m_model.high));
    QPainterPath marker;
    // The triangle's tip is 2 px above the bar and its base 16 px above.
    marker.moveTo(x, bar.top() - s.pxF(2));
    marker.lineTo(x - s.pxF(8), bar.top() - s.pxF(16));
    marker.lineTo(x + s.pxF(8), bar.top() - s.pxF(16));
    marker.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(kAccent);
    p.drawPath(marker);
    p.setPen(QPen(kAccent, s.pxF(2)));
    p.drawLine(QPointF(x, bar.top()), QPointF(x, bar.bottom()));
    QFont bold = p.font();
    bold.setBold(true);
    p.setFont(bold);
    const QString score = QString::number(m_model.score);
    // The score's box ends 18 px above the bar, over the triangle.
    p.drawText(QRectF(x - s.pxF(40), bar.top() - s.pxF(40), s.pxF(80), s.pxF(22)), Qt::AlignHCenter | Qt::AlignBottom, score);
    p.setFont(s.text);
    // A scale shows only the first earlier figure.
    if (!m_previous.isEmpty()) {
        // The earlier score: a dashed line through the bar and an open marker below it.
        const double before = xOf(qBound(m_model.low, m_previous.first(), m_model.high));
        p.setPen(QPen(kEarlier, s.pxF(2), Qt::DashLine));
        p.drawLine(QPointF(before, bar.top()), QPointF(before, bar.bottom()));
        QPainterPath open;
        open.moveTo(before, bar.bottom() + s.pxF(2));
        open.lineTo(before - s.pxF(6), bar.bottom() + s.pxF(12));
        open.lineTo(before + s.pxF(6), bar.bottom() + s.pxF(12));
        open.closeSubpath();
        p.setPen(QPen(kEarlier, s.pxF(1.5)));
        p.setBrush(Qt::white);
        p.drawPath(open);
    }
}

void ResultChart::paintMarks(QPainter &p, const QRect &area, const Scaled &s) const
{
    // Cells are at most 56 px wide and shrink to fit, the row centred in the area.
    const int count = qMax(1, int(m_model.items.size()));
    const int cell = qMin(s.px(56), (area.width() - s.px(20)) / count);
    const int left = area.left() + (area.width() - cell * count) / 2;
    const int top = area.top() + s.px(40);
    for (int i = 0; i < m_model.items.size(); ++i) {
        const Quiz::ChartItem &item = m_model.items[i];
        // Square boxes with 6 px between neighbours on each side.
        const QRectF box(left + i * cell + s.px(6), top, cell - s.px(12), cell - s.px(12));
        const QColor colour = item.value ? kRight : kWrong;
        p.setPen(QPen(colour, s.pxF(2)));
        p.setBrush(item.value ? QColor(0xe3, 0xf1, 0xe3) : QColor(0xf8, 0xe1, 0xe0));
        p.drawRoundedRect(box, s.pxF(5), s.pxF(5));
        p.setPen(QPen(colour, s.pxF(3), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // The tick or cross fills the middle half of its box.
        const QRectF g = box.adjusted(box.width() * 0.25, box.height() * 0.25, -box.width() * 0.25, -box.height() * 0.25);
        if (item.value) {
            p.drawPolyline(QPolygonF({QPointF(g.left(), g.center().y()), QPointF(g.center().x() - s.pxF(2), g.bottom()),
                                      QPointF(g.right(), g.top())}));
        } else {
            p.drawLine(g.topLeft(), g.bottomRight());
            p.drawLine(g.topRight(), g.bottomLeft());
        }
        p.setPen(kInk);
        p.drawText(QRectF(box.left() - s.pxF(6), box.bottom() + s.pxF(4), box.width() + s.pxF(12), s.pxF(20)), Qt::AlignHCenter | Qt::AlignTop, item.label);
    }
}

void ResultChart::paintBars(QPainter &p, const QRect &area, const Scaled &s) const
{
    const int rows = qMax(1, int(m_model.items.size()));
    // The rows share the area's height evenly.
    const int rowHeight = area.height() / rows;
    // Label on the left, "value / maximum" on the right, the track between them.
    const int labelWidth = s.px(110), valueWidth = s.px(90);
    for (int i = 0; i < m_model.items.size(); ++i) {
        const Quiz::ChartItem &item = m_model.items[i];
        const QRect row(area.left(), area.top() + i * rowHeight, area.width(), rowHeight);
        p.setPen(kInk);
        p.drawText(QRect(row.left(), row.top(), labelWidth, row.height()), Qt::AlignLeft | Qt::AlignVCenter, item.label);
        const QRectF track(row.left() + labelWidth, row.top() + s.px(3), row.width() - labelWidth - valueWidth, row.height() - s.px(6));
        p.setPen(Qt::NoPen);
        p.setBrush(kTrack);
        p.drawRoundedRect(track, s.pxF(3), s.pxF(3));
        p.setBrush(kAccent);
        // A zero maximum draws an empty bar rather than dividing by zero.
        const double share = item.maximum > 0 ? double(item.value) / item.maximum : 0;
        p.drawRoundedRect(QRectF(track.left(), track.top(), track.width() * share, track.height()), s.pxF(3), s.pxF(3));
        p.setPen(kInk);
        p.drawText(QRectF(track.right() + s.px(8), row.top(), valueWidth - s.px(8), row.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("%1 / %2").arg(item.value).arg(item.maximum));
        // Earlier figures pair with items by index; clamped so the mark stays on the track.
        if (i < m_previous.size() && item.maximum > 0) {
            const double at = track.left() + track.width() * qBound(0, m_previous[i], item.maximum) / item.maximum;
            p.setPen(QPen(kEarlier, s.pxF(2)));
            p.drawLine(QPointF(at, track.top() - s.pxF(2)), QPointF(at, track.bottom() + s.pxF(2)));
        }
    }
}

// One rectangle for the drawn letter, the focus mark and the click test, so the three always
// agree.
QRect ResultChart::columnLetterRect(const QRect &area, int index, const Scaled &s) const
{
    const int count = qMax(1, int(m_model.items.size()));
    // Integer slots: any leftover pixels stay at the right.
    const int slot = area.width() / count;
    return QRect(area.left() + index * slot, area.bottom() - s.px(22), slot, s.px(22));
}

void ResultChart::paintColumns(QPainter &p, const QRect &area, const Scaled &s) const
{
    const int count = qMax(1, int(m_model.items.size()));
    const int slot = area.width() / count;
    // 26 px under the baseline for the letters in their 22-px rows.
    const int top = area.top() + s.px(20), bottom = area.bottom() - s.px(26);
    p.setPen(QPen(kTrack, 1));
    p.drawLine(area.left(), bottom, area.right(), bottom);
    QFont bold = s.text;
    bold.setBold(true);
    for (int i = 0; i < m_model.items.size(); ++i) {
        const Quiz::ChartItem &item = m_model.items[i];
        const double share = item.maximum > 0 ? double(item.value) / item.maximum : 0;
        // 44 px wide, centred in its slot, rising from the baseline by its share.
        const QRectF column(area.left() + i * slot + slot / 2 - s.px(22), bottom - (bottom - top) * share, s.px(44), (bottom - top) * share);
        p.setPen(Qt::NoPen);
        p.setBrush(kTrack);
        // The full-height track behind shows the room left to the maximum.
        p.drawRect(QRectF(column.left(), top, column.width(), bottom - top));
        p.setBrush(kAccent);
        p.drawRect(column);
        if (i < m_previous.size() && item.maximum > 0) {
            const double at = bottom - (bottom - top) * double(qBound(0, m_previous[i], item.maximum)) / item.maximum;
            p.setPen(QPen(kEarlier, s.pxF(2), Qt::DashLine));
            p.drawLine(QPointF(column.left() - s.pxF(6), at), QPointF(column.right() + s.pxF(6), at));
            p.setPen(Qt::NoPen);
        }
        p.setPen(kInk);
        // The value sits just above the column's top.
        p.drawText(QRectF(column.left() - s.pxF(10), column.top() - s.pxF(20), column.width() + s.pxF(20), s.pxF(18)), Qt::AlignHCenter | Qt::AlignBottom,
                   QString::number(item.value));
        p.setFont(bold);
        p.setPen(kAccent);
        p.drawText(columnLetterRect(area, i, s), Qt::AlignCenter, item.label);
        p.setFont(s.text);
    }
}

void ResultChart::paintBalances(QPainter &p, const QRect &area, const Scaled &s) const
{
    const int rows = qMax(1, int(m_model.items.size()));
    // Rows are at most 40 px high, however few the items.
    const int rowHeight = qMin(s.px(40), area.height() / rows);
    const int labelWidth = s.px(90);
    for (int i = 0; i < m_model.items.size(); ++i) {
        const Quiz::ChartItem &item = m_model.items[i];
        const QRect row(area.left(), area.top() + s.px(10) + i * rowHeight, area.width(), rowHeight);
        p.setPen(kInk);
        // Each side shows its label with its count: the value on the left, the other on the right.
        p.drawText(QRect(row.left(), row.top(), labelWidth, row.height()), Qt::AlignRight | Qt::AlignVCenter,
                   QStringLiteral("%1 %2").arg(item.label).arg(item.value));
        p.drawText(QRect(row.right() - labelWidth, row.top(), labelWidth, row.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("%1 %2").arg(item.otherLabel).arg(item.other));
        const QRectF track(row.left() + labelWidth + s.px(10), row.top() + s.px(8), row.width() - 2 * labelWidth - s.px(20), row.height() - s.px(16));
        p.setPen(Qt::NoPen);
        p.setBrush(kTrack);
        p.drawRoundedRect(track, s.pxF(3), s.pxF(3));
        // At least 1, so a row with no counts on either side divides by 1.
        const int total = qMax(1, item.value + item.other);
        const double lean = double(item.value - item.other) / total;   // -1 right .. 1 left
        const double centre = track.center().x();
        // A value of 7 against 3 gives a lean of 0.4, so the bar runs 0.4 of the track's
        // half-width left of centre.
        const double end = centre - lean * track.width() / 2;
        p.setBrush(kAccent);
        p.drawRect(QRectF(qMin(centre, end), track.top(), qAbs(end - centre), track.height()));
        p.setPen(QPen(kInk, s.pxF(1.5)));
        p.drawLine(QPointF(centre, track.top() - s.pxF(4)), QPointF(centre, track.bottom() + s.pxF(4)));
        if (i < m_previous.size()) {
            // The earlier figure counts for the value side out of the current total: 2 of 10 leans
            // -0.6, right of centre.
            const int before = qBound(0, m_previous[i], total);
            const double leanBefore = double(before - (total - before)) / total;
            const double at = centre - leanBefore * track.width() / 2;
            p.setPen(QPen(kEarlier, s.pxF(2), Qt::DashLine));
            p.drawLine(QPointF(at, track.top() - s.pxF(3)), QPointF(at, track.bottom() + s.pxF(3)));
        }
    }
}

void ResultChart::mousePressEvent(QMouseEvent *event)
{
    // Other kinds leave the click to QWidget.
    if (m_model.kind != Quiz::ChartModel::Kind::Columns)
        return QWidget::mousePressEvent(event);
    const Scaled s = scaled(Zoom::factor());
    const QRect drawing = drawingArea(rect(), s);
    for (int i = 0; i < m_model.items.size(); ++i)
        if (columnLetterRect(drawing, i, s).adjusted(0, -s.px(120), 0, 0).contains(event->position().toPoint()))
            emit letterClicked(m_model.items[i].label);
}

void ResultChart::keyPressEvent(QKeyEvent *event)
{
    const int count = int(m_model.items.size());
    // Any modifier but the keypad's passes the key on.
    if (m_model.kind != Quiz::ChartModel::Kind::Columns || count == 0 || event->modifiers() & ~Qt::KeypadModifier)
        return QWidget::keyPressEvent(event);
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
        // Adding count - 1 steps back round: at 0 of 4 items Left picks 3.
        m_picked = (m_picked + (event->key() == Qt::Key_Right ? 1 : count - 1)) % count;
        update();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // qMin keeps the index within the items.
        emit letterClicked(m_model.items[qMin(m_picked, count - 1)].label);
        break;
    default:
        return QWidget::keyPressEvent(event);
    }
}

void ResultChart::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    // Repaints so the letter's focus mark shows or goes.
    update();
}

void ResultChart::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}
