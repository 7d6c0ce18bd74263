#include "ui/pagebuilder.h"

#include "book/linktable.h"
#include "book/texts.h"
#include "book/layout/textmeasure.h"
#include "ui/deferredbuild.h"
#include "ui/widgets/editabletextbox.h"
#include "ui/widgets/linklabel.h"
#include "ui/widgets/pagetextbox.h"
#include "ui/platform/pictures.h"
#include "ui/zoom.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <memory>
#include <optional>

namespace {

void applyColor(QWidget *w, const QColor &color)
{
    if (!color.isValid())
        return;
    QPalette palette = w->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    w->setPalette(palette);
}

// What a screen reader says for a picture: a short description from the window's texts.
QString pictureName(const QString &key)
{
    return TextData::optional(QStringLiteral(":/data/window.txt"), QStringLiteral("picture.") + key);
}

QString pictureName(const TContentBlock &b)
{
    return pictureName(b.text.section(QLatin1Char('/'), -1));
}

QWidget *makePicture(QWidget *page, const TContentBlock &b)
{
    auto *label = new QLabel(page);
    label->setAccessibleName(pictureName(b));
    // Drawn at natural size from the top-left corner; the label's own size clips the rest.
    label->setScaledContents(false);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setContentsMargins(0, 0, 0, 0);
    return label;
}

QWidget *makeLabel(QWidget *page, const TContentBlock &b)
{
    auto *label = new QLabel(b.text, page);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(b.align);
    label->setWordWrap(b.text.contains(QLatin1Char('\n')) || b.place.height() > 2 * b.font.pixelSize + 14);
    applyColor(label, b.font.color);
    if (b.kind == BlockKind::Rule)
        label->setProperty("decorative", true);
    return label;
}

QWidget *makeTextBox(QWidget *page, const TContentBlock &b)
{
    PageTextBox *box = b.editable ? new EditableTextBox(page) : new PageTextBox(page);
    box->setProperty("pageText", true);
    box->setFrameShape(QFrame::NoFrame);
    box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setVerticalScrollBarPolicy(b.scrollBar ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    box->setReadOnly(!b.editable);
    box->setBackgroundVisible(false);
    box->viewport()->setAutoFillBackground(false);
    if (b.align & Qt::AlignHCenter) {
        QTextOption option = box->document()->defaultTextOption();
        option.setAlignment(Qt::AlignHCenter);
        box->document()->setDefaultTextOption(option);
    }
    box->setPlainText(b.text);
    applyColor(box, b.font.color);
    // A box the reader writes in says what it is for.
    if (b.editable)
        box->setAccessibleName(TextData::optional(QStringLiteral(":/data/fields.txt"),
                                                  QStringLiteral("name.%1.%2").arg(page->objectName(), b.name)));
    return box;
}

// The framed ground of a related-links block; its line is drawn in the window-text colour.
void dressAsPanel(QFrame *frame)
{
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Plain);
    frame->setLineWidth(1);
    frame->setAutoFillBackground(true);
    QPalette palette = frame->palette();
    palette.setColor(QPalette::Window, QColor(0xf5, 0xec, 0xdb));
    palette.setColor(QPalette::WindowText, QColor(0xd4, 0xb8, 0x90));
    frame->setPalette(palette);
}

QWidget *makePanel(QWidget *page, const TContentBlock &)
{
    auto *panel = new QFrame(page);
    dressAsPanel(panel);
    return panel;
}

QWidget *makeField(QWidget *page, const TContentBlock &b)
{
    auto *field = new QLineEdit(page);
    field->setAccessibleName(b.text);
    field->setPlaceholderText(b.hint);
    return field;
}

QWidget *makeLink(QWidget *page, const TContentBlock &b)
{
    const TLinkEntry &entry = TLinkTable::row(b.link);
    auto *link = new LinkLabel(b.link, page);
    if (entry.isPanel()) {
        dressAsPanel(link);
        link->setAccessibleName(pictureName(QStringLiteral("panel")));
    } else if (entry.isPicture()) {
        link->setAccessibleName(pictureName(b));
        // A picture that is missing leaves an empty block that still takes clicks.
        link->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    } else {
        link->setText(b.text);
        link->setAlignment(b.align);
    }
    return link;
}

} // namespace

QFont PageBuilder::fontOf(const FontSpec &look)
{
    return Zoom::font(baseFontOf(look));
}

QFont PageBuilder::baseFontOf(const FontSpec &look)
{
    QFont font(QString::fromUtf8(look.face));
    font.setPixelSize(look.pixelSize);
    font.setBold(look.bold);
    font.setUnderline(look.underline);
    return font;
}


namespace {

// Every text box of a page is one: the builders make no other.
PageTextBox *pageBox(QPlainTextEdit *box)
{
    auto *pageBox = qobject_cast<PageTextBox *>(box);
    Q_ASSERT_X(pageBox, "PageBuilder", "a text box not made by the page builder");
    return pageBox;
}

} // namespace

int PageBuilder::fittedHeight(QPlainTextEdit *box)
{
    PageTextBox *b = pageBox(box);
    return b->heightFor(b->measure());
}

QVector<int> PageBuilder::lineTops(QPlainTextEdit *box, const QVector<int> &lines, int limit)
{
    const TextMeasure measured = pageBox(box)->measure(limit);
    QVector<int> tops;
    tops.reserve(lines.size());
    for (int line : lines) {
        if (line >= measured.lineCount() && !measured.complete())
            break;
        tops << box->y() + box->frameWidth() + qRound(measured.lineTop(line));
    }
    return tops;
}

void PageBuilder::fitTextInSteps(QPlainTextEdit *box, DeferredBuild &rest, const std::function<void()> &then)
{
    constexpr int kStep = 600;
    if (!pageBox(box)->fitToText(box->height() + kStep)) {
        rest.next([box, &rest, then] { fitTextInSteps(box, rest, then); });
        return;
    }
    if (then)
        then();
}

bool PageBuilder::measuredWhole(const QPlainTextEdit *box)
{
    return pageBox(const_cast<QPlainTextEdit *>(box))->measuredWhole();
}

namespace {

QWidget *makeBlock(QWidget *page, const TContentBlock &block)
{
    QWidget *w = nullptr;
    switch (block.kind) {
    case BlockKind::Picture:
        w = makePicture(page, block);
        break;
    case BlockKind::Label:
    case BlockKind::Rule:
        w = makeLabel(page, block);
        break;
    case BlockKind::TextBox:
        w = makeTextBox(page, block);
        break;
    case BlockKind::Link:
        w = makeLink(page, block);
        break;
    case BlockKind::Panel:
        w = makePanel(page, block);
        break;
    case BlockKind::Field:
        w = makeField(page, block);
        break;
    }
    if (!block.name.isEmpty())
        w->setObjectName(block.name);
    return w;
}

// What depends on the zoom: the font, the picture and the place. A block laid out anew at another
// zoom goes through here again.
void dressBlock(QWidget *w, const TContentBlock &block, QRect place)
{
    if (block.kind == BlockKind::Picture) {
        static_cast<QLabel *>(w)->setPixmap(Pictures::get(block.text));
    } else if (block.kind == BlockKind::Link) {
        const TLinkEntry &entry = TLinkTable::row(block.link);
        auto *link = static_cast<LinkLabel *>(w);
        if (entry.isPicture())
            link->setPixmap(Pictures::get(block.text));
        link->setRestingLook(PageBuilder::fontOf(block.font), block.font.color, entry.hover);
    } else if (block.kind != BlockKind::Panel) {
        w->setFont(PageBuilder::fontOf(block.font));
    }
    if (block.kind == BlockKind::TextBox)
        static_cast<PageTextBox *>(w)->document()->setDocumentMargin(Zoom::pxF(2));
    if (block.flow == Flow::FitText || block.flow == Flow::RunOn)
        place.setWidth(qMin(place.width(), w->sizeHint().width()));
    w->setGeometry(place);
}

bool fitsItsText(const TContentBlock &block)
{
    return block.kind == BlockKind::TextBox && block.place.height() <= 0;
}

// The widgets of a page's blocks, in block order: a child of the page, so that the page can be
// laid out anew at another zoom.
class BlockWidgets : public QObject {
public:
    using QObject::QObject;
    QVector<QWidget *> widgets;
};

// A block that flows after the one before it takes its place from that one's.
void flowAfter(const QWidget *before, QWidget *w, const TContentBlock &block)
{
    if (!before)
        return;
    if (block.flow == Flow::RunOn) {
        const QRect r = before->geometry();
        w->move(r.right() + 1, r.top());
    } else if (block.flow == Flow::Below) {
        w->move(w->x(), before->geometry().bottom() + 1 + Zoom::px(block.place.top()));
    }
}

// At a zoom other than 100 %, hinting can leave a long text a line or two taller than its share
// (hinted letters keep whole-pixel widths, and a line breaks a word earlier), and a block placed
// below it (the related links) would cover its end. The text is then set a little closer, which
// the eye hardly sees, and only if that is not enough a pixel smaller.
void keepAboveWhatFollows(PageTextBox *box, const QVector<TContentBlock> &blocks, qsizetype i)
{
    if (Zoom::factor() == 1.0)
        return;
    int limit = INT_MAX;
    for (qsizetype j = i + 1; j < blocks.size(); ++j) {
        const TContentBlock &next = blocks[j];
        const int top = Zoom::px(next.place.top());
        if ((next.flow == Flow::Placed || next.flow == Flow::FitText) && top > box->y())
            limit = qMin(limit, top);
    }
    const auto runsUnder = [box, limit] { return box->geometry().bottom() >= limit; };
    for (qreal spacing : {98.0, 96.0}) {
        if (!runsUnder())
            return;
        QFont closer = box->font();
        closer.setLetterSpacing(QFont::PercentageSpacing, spacing);
        box->setFont(closer);
        box->fitToText();
    }
    for (int tries = 0; tries < 3 && runsUnder() && box->font().pixelSize() > 1; ++tries) {
        QFont smaller = box->font();
        smaller.setPixelSize(smaller.pixelSize() - 1);
        box->setFont(smaller);
        box->fitToText();
    }
}

// The blocks of one page as they are built, in order, first view and rest alike.
struct Assembly {
    QWidget *page = nullptr;
    DeferredBuild *rest = nullptr;
    TPageContent content;
    BlockWidgets *made = nullptr;
    PageTextBox *measuredInPart = nullptr;   // a box measured only down to the first view's end
    qsizetype partIndex = 0;                 // its block

    // The rest of a box measured in part, a part at a time: the blocks after it wait.
    void measureRestInSteps()
    {
        if (measuredInPart) {
            PageTextBox *box = measuredInPart;
            // The steps that hold the assembly may all have run before the box is measured.
            PageBuilder::fitTextInSteps(box, *rest, [box, blocks = content.blocks, i = partIndex] {
                keepAboveWhatFollows(box, blocks, i);
            });
        }
        measuredInPart = nullptr;
    }

    void finishMeasuring()
    {
        if (measuredInPart) {
            measuredInPart->fitToText();
            keepAboveWhatFollows(measuredInPart, content.blocks, partIndex);
        }
        measuredInPart = nullptr;
    }

    // Where block i's top comes, if that is known before it is built.
    std::optional<int> topOf(int i) const
    {
        const TContentBlock &block = content.blocks[i];
        if (made->widgets.isEmpty() || block.flow == Flow::Placed || block.flow == Flow::FitText)
            return Zoom::px(block.place.top());
        const QWidget *before = made->widgets.last();
        if (block.flow == Flow::RunOn)
            return before->y();
        if (before == measuredInPart)
            return std::nullopt;
        return before->geometry().bottom() + 1 + Zoom::px(block.place.top());
    }

    // A block built after others have joined the page (a questionnaire's first view) goes back
    // to its place among the page's widgets, right after the block before it: the order decides
    // what is drawn above what, and the order in which a screen reader meets them.
    void keepPageOrder(QWidget *w) const
    {
        const QObjectList &children = page->children();
        qsizetype after = made->widgets.isEmpty() ? -1 : children.indexOf(made->widgets.last());
        for (qsizetype i = after + 1; i < children.size(); ++i) {
            auto *next = qobject_cast<QWidget *>(children.at(i));
            if (!next)
                continue;
            if (next != w)
                w->stackUnder(next);
            return;
        }
    }

    // Builds block i after the ones before it; a box that fits its text is measured down to
    // `fold` (page coordinates) where it starts above it.
    void add(int i, int fold)
    {
        const TContentBlock &block = content.blocks[i];
        // A block below a box takes its top from the box's whole height.
        if (block.flow == Flow::Below)
            finishMeasuring();
        QWidget *w = makeBlock(page, block);
        dressBlock(w, block, Zoom::rect(block.place));
        flowAfter(made->widgets.isEmpty() ? nullptr : made->widgets.last(), w, block);
        keepPageOrder(w);
        if (fitsItsText(block)) {
            auto *box = static_cast<PageTextBox *>(w);
            if (w->y() < fold && !box->fitToText(fold - w->y())) {
                measuredInPart = box;
                partIndex = i;
            } else {
                if (w->y() >= fold)
                    box->fitToText();
                keepAboveWhatFollows(box, content.blocks, i);
            }
        }
        made->widgets.append(w);
    }
};

} // namespace

QWidget *PageBuilder::buildBlock(QWidget *page, const TContentBlock &block, int fitLimit, QWidget *built)
{
    QWidget *w = built ? built : makeBlock(page, block);
    dressBlock(w, block, block.place);
    if (fitsItsText(block))
        static_cast<PageTextBox *>(w)->fitToText(fitLimit);
    return w;
}

void PageBuilder::build(QWidget *page, const TPageContent &content, DeferredBuild &rest, int fold)
{
    auto assembly = std::make_shared<Assembly>();
    assembly->page = page;
    assembly->rest = &rest;
    assembly->content = content;
    assembly->made = new BlockWidgets(page);
    const int count = int(content.blocks.size());
    // Blocks keep their page order: every block up to the last one known to start above the fold
    // is built now, wherever it lies.
    int lastInView = -1;
    for (int i = 0; i < count; ++i) {
        const TContentBlock &block = content.blocks[i];
        if ((block.flow == Flow::Placed || block.flow == Flow::FitText) && Zoom::px(block.place.top()) < fold)
            lastInView = i;
    }
    for (int i = 0; i < count; ++i) {
        const std::optional<int> top = assembly->topOf(i);
        if (i > lastInView && (!top || *top >= fold)) {
            rest.later([assembly] { assembly->measureRestInSteps(); });
            for (int j = i; j < count; ++j)
                rest.later([assembly, j] { assembly->add(j, INT_MAX); });
            return;
        }
        assembly->add(i, fold);
    }
    if (assembly->measuredInPart)
        rest.later([assembly] { assembly->measureRestInSteps(); });
}

bool PageBuilder::relayOut(QWidget *page, const TPageContent &content, DeferredBuild &rest)
{
    const auto *made = page->findChild<BlockWidgets *>(QString(), Qt::FindDirectChildrenOnly);
    if (!made)
        return content.blocks.isEmpty();
    if (made->widgets.size() != content.blocks.size())
        return false;
    // A part a block; a box as tall as its text is measured a part at a time, the blocks after
    // it waiting for its height.
    const auto blocks = std::make_shared<const QVector<TContentBlock>>(content.blocks);
    for (qsizetype i = 0; i < made->widgets.size(); ++i) {
        rest.later([made, blocks, i, &rest] {
            QWidget *w = made->widgets[i];
            const TContentBlock &block = blocks->at(i);
            dressBlock(w, block, Zoom::rect(block.place));
            flowAfter(i > 0 ? made->widgets[i - 1] : nullptr, w, block);
            if (fitsItsText(block)) {
                auto *box = static_cast<PageTextBox *>(w);
                PageBuilder::fitTextInSteps(box, rest, [box, blocks, i] { keepAboveWhatFollows(box, *blocks, i); });
            }
        });
    }
    return true;
}
