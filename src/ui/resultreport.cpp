/*
 * Lays a questionnaire result out as one page, 800 logical units wide, and sends it to a PDF file
 * or a printer. paint draws text blocks top to bottom, from the title down to the history, with
 * the chart at the 100 % page size, and puts the closing line near the page's foot. savePdf
 * renders into memory and writes through FileWriter. save asks for a file name through a
 * replaceable chooser that setFileChooser swaps.
 */
#include "ui/resultreport.h"

#include "book/quiz/records.h"
#include "ui/platform/filewriter.h"
#include "ui/platform/messagebox.h"
#include "ui/widgets/resultchart.h"

#include <QBuffer>
#include <QDir>
#include <QFileDialog>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>

namespace ResultReport {

namespace {

constexpr int kWidth = 800;   // the page in logical units, whatever the device's resolution

QString text(const char *key)
{
    return Quiz::commonText(QString::fromLatin1(key));
}

QString askForFile(QWidget *parent, const QString &proposed)
{
    return QFileDialog::getSaveFileName(parent, text("report.dialog"), proposed, text("report.filter"));
}

FileChooser &chooser()
{
    // Function-local static, so the chooser is first set on first use and every later call sees
    // replacements.
    static FileChooser current = &askForFile;
    return current;
}

QFont fontOf(const QFont &base, int pixelSize, bool bold)
{
    QFont font(base);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

} // namespace

void paint(QPagedPaintDevice &device, const Content &content)
{
    QPainter p(&device);
    const QRect page(0, 0, device.width(), device.height());   // the printable area
    // For a printable width of 4000 device units the scale is 5, and a height of 5600 becomes 1120
    // logical units.
    const double scale = double(page.width()) / kWidth;
    p.scale(scale, scale);
    const int height = int(page.height() / scale);
    const QFont base = content.chart ? content.chart->baseFont() : QFont();
    int y = 0;
    const auto block = [&](const QString &s, int pixelSize, bool bold, int after) {
        p.setFont(fontOf(base, pixelSize, bold));
        // The bounding box is measured against a tall rectangle, so a wrapped block takes exactly
        // its text's height and y moves down by that plus the gap after it.
        const QRect r = p.boundingRect(QRect(0, y, kWidth, 10000), Qt::TextWordWrap, s);
        p.drawText(QRect(0, y, kWidth, r.height()), Qt::TextWordWrap, s);
        y += r.height() + after;
    };
    p.setPen(Qt::black);
    block(content.title, 30, true, 6);
    block(text("report.when").arg(QLocale(QLocale::Chinese, QLocale::China).toString(content.when, text("report.when.format"))),
          15, false, 18);
    for (const QString &line : content.lines)
        block(line, 18, true, 4);
    y += 10;
    if (!content.verdict.isEmpty())
        block(content.verdict, 16, false, 18);
    if (content.chart) {
        // A report looks the same at every reading zoom: its chart is the one of the 100 % page.
        const int chartHeight = content.chart->unzoomedHeight(kWidth);
        content.chart->paintChart(p, QRect(0, y, kWidth, chartHeight), 1.0);
        y += chartHeight + 18;
    }
    if (!content.answers.isEmpty()) {
        block(text("report.answers"), 14, true, 4);
        block(content.answers, 12, false, 18);
    }
    if (!content.history.isEmpty()) {
        block(content.historyHeading, 14, true, 4);
        block(content.history.join(QLatin1Char('\n')), 13, false, 18);
    }
    // The closing line goes 60 units above the page's foot, or straight after the content when
    // that already reaches lower.
    y = qMax(y, height - 60);
    p.setPen(QColor(0x55, 0x55, 0x55));
    block(text("report.closing"), 13, false, 0);
}

bool savePdf(const QString &file, const Content &content, QString *error)
{
    // The page is made in memory first, so that a file that cannot be written is left as it was.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        // The writer's scope closes before pdf.data() is read, so the buffer holds the whole
        // document by then.
        QPdfWriter writer(&pdf);
        writer.setTitle(content.title);
        writer.setCreator(QStringLiteral("Pathora"));
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(18, 18, 18, 18), QPageLayout::Millimeter);
        paint(writer, content);
    }
    return FileWriter::write(file, pdf.data(), error);
}

void save(QWidget *parent, const Content &content)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The stem, a space and the result's day as yyyy-MM-dd, with a .pdf suffix, in the documents
    // folder.
    const QString name = content.fileStem + QLatin1Char(' ') + content.when.date().toString(QStringLiteral("yyyy-MM-dd"))
                         + QStringLiteral(".pdf");
    const QString file = chooser()(parent, QDir(folder).filePath(name));
    // An empty name means the dialog was cancelled, and nothing is written.
    if (file.isEmpty())
        return;
    QString error;
    if (!savePdf(file, content, &error))
        MessageBox::warning(parent, text("report.failed.title"), text("report.failed").arg(QDir::toNativeSeparators(file), error));
}

void print(QWidget *parent, const Content &content)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(content.title);
    QPrintDialog dialog(&printer, parent);
    // Nothing is printed unless the dialog is accepted.
    if (dialog.exec() == QDialog::Accepted)
        paint(printer, content);
}

void setFileChooser(FileChooser next)
{
    // An empty chooser puts the save dialog back.
    chooser() = next ? std::move(next) : FileChooser(&askForFile);
}

} // namespace ResultReport
