// The career driving-force test on TabSheet8: paired statements with coupled score boxes, and the
// nine driver totals beside their legend and explanations.
#include "ui/quizpages/questionnaires.h"

#include "book/quiz/drivingforce.h"
#include "ui/pagebuilder.h"
#include "ui/questionnairepage.h"
#include "ui/zoom.h"
#include "book/texts.h"

#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <memory>

using namespace PageGeometry;

namespace {

QComboBox *makeScoreBox(QWidget *page, const QString &name, QCompleter *standIn)
{
    auto *box = new QComboBox(page);
    box->setObjectName(name);
    box->addItems({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    // Four one-digit items need no completion. An editable box made the usual way costs several
    // times the memory of one given its own line edit, and a combo box makes a completer of its
    // own for a line edit that has none: the boxes of a page share one stand-in until it goes.
    auto *edit = new QLineEdit;
    edit->setCompleter(standIn);
    box->setLineEdit(edit);
    box->lineEdit()->setMaxLength(DrivingForceTest::kMaxTextLength);
    box->setCompleter(nullptr);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCurrentIndex(-1);
    box->setEditText(QString());
    return box;
}
} // namespace

void Questionnaires::layOutDrivingForce(QuestionnairePage &page, const Quiz::QuizRecord &r, LayoutSteps &steps)
{
    auto *test = static_cast<DrivingForceTest *>(&page.test());
    QuestionnairePage *p = &page;

    // The statements as one text; each score box sits on the empty line below its statement.
    QStringList lines;
    QVector<int> boxLines;
    for (int i = 0; i < DrivingForceTest::kBoxes; ++i) {
        const DrivingForceTest::Box &b = test->box(i);
        const QString statement = r.text(QStringLiteral("p%1.%2").arg(b.pair).arg(b.first ? 1 : 2));
        lines << (b.first ? QStringLiteral("%1．%2  %3").arg(b.pair).arg(QChar(b.driver)).arg(statement)
                          : QStringLiteral("　　%1  %2").arg(QChar(b.driver)).arg(statement));
        boxLines << static_cast<int>(lines.size());
        lines << QString();
    }
    const auto placeBoxes = [=, &r](int first, const QVector<int> &boxTops) {
        if (first >= boxTops.size())
            return;
        auto *standIn = p->relayingOut() ? nullptr : new QCompleter(p->page());
        for (int i = first; i < boxTops.size(); ++i) {
            const DrivingForceTest::Box &b = test->box(i);
            QComboBox *box = p->once<QComboBox>([&] {
                QComboBox *made = makeScoreBox(p->page(), b.name, standIn);
                // A screen reader names the box by its pair, letter and statement.
                made->setAccessibleName(r.text(QStringLiteral("box.name"))
                                            .arg(b.pair)
                                            .arg(QChar(b.driver))
                                            .arg(r.text(QStringLiteral("p%1.%2").arg(b.pair).arg(b.first ? 1 : 2))));
                p->registerField(b.name, made);
                p->registerItemWidget(b.pair, made);
                QObject::connect(made, &QComboBox::activated, p, [=](int item) {
                    test->readerChanged(i, made->itemText(item), *p);
                    p->answerChanged();
                });
                QObject::connect(made->lineEdit(), &QLineEdit::textEdited, p, [=](const QString &typed) {
                    test->readerChanged(i, typed, *p);
                    p->answerChanged();
                });
                return made;
            });
            const int left = Zoom::px(kColumnLeft + (b.first ? 44 : 52));
            box->setGeometry(left, boxTops[i] - Zoom::px(1), Zoom::px(kColumnLeft + (b.first ? 44 : 52) + 64) - left,
                             Zoom::px(24));
        }
        delete standIn;
    };
    // The boxes on the lines of the first view with their text, the others once the whole text is
    // measured.
    auto placed = std::make_shared<int>(0);
    steps.push_back([=] {
        QPlainTextEdit *memo6 = p->textBox(QStringLiteral("Memo6"), lines.join(QLatin1Char('\n')),
                                           {kFaceSans, 15, false, false, {}}, 0, kColumnLeft, kColumnWidth, p->fold());
        const QVector<int> tops = PageBuilder::lineTops(memo6, boxLines, p->fold() == INT_MAX ? INT_MAX : p->fold() - memo6->y());
        placeBoxes(0, tops);
        *placed = int(tops.size());
    });
    steps.push_back([=] { placeBoxes(*placed, PageBuilder::lineTops(p->made<QPlainTextEdit>(QStringLiteral("Memo6")), boxLines)); });

    // Totals: the legend with a field beside each line, the explanations to the right, the chart.
    steps.push_back([p] { p->gap(4); });
    steps.push_back([p, &r] { p->finishButton(QString::fromLatin1(r.button)); });
    QVector<int> legendLines;
    QStringList fields;
    for (int d = 0; d < 9; ++d) {
        legendLines << 2 * d;
        fields << DrivingForceTest::totalField(DrivingForceTest::kDrivers[d]);
    }
    // Where the legend starts and ends: the explanations stand beside it.
    auto legendTop = std::make_shared<int>(0), legendBottom = std::make_shared<int>(0);
    steps.push_back([p, &r, legendTop] {
        const QStringList names = TextData::lines(r.text(QStringLiteral("legend")));
        QStringList legend;
        for (int d = 0; d < 9; ++d)
            legend << QStringLiteral("%1 %2：").arg(QChar(DrivingForceTest::kDrivers[d]), names.value(d)) << QString();
        legend.removeLast();
        *legendTop = p->y();
        p->textBox(QStringLiteral("Memo8"), legend.join(QLatin1Char('\n')), {kFaceSans, 15, true, false, {}}, 0,
                   kColumnLeft, 120);
    });
    steps.push_back([=] {
        p->fieldsOnLines(p->made<QPlainTextEdit>(QStringLiteral("Memo8")), legendLines, fields, kColumnLeft + 120, 80, true);
    });
    steps.push_back([p, &r, legendTop, legendBottom] {
        *legendBottom = p->y();
        p->setY(*legendTop);
        p->textBox(QStringLiteral("Memo7"), r.text(QStringLiteral("explain")), QuestionnaireFonts::intro(), 0,
                   kColumnLeft + 230, kColumnWidth - 230);
    });
    steps.push_back([p, &r, legendBottom] {
        p->setY(qMax(p->y(), *legendBottom));
        p->resultChart(r);
    });
}
