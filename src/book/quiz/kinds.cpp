/*
 * Holds one row of traits per questionnaire kind and looks up a record's row by its variant. Each
 * row gives the factory of the model, the chart kind, the chart maker and the key of the progress
 * text. kindOf indexes the table directly; the static_assert backs this by checking at compile
 * time that row i carries variant i.
 */
#include "book/quiz/kinds.h"

#include "book/quiz/drivingforce.h"
#include "book/quiz/variants.h"

#include <iterator>

namespace Quiz {

namespace {

template <typename Model, ChartModel (*make)(const QuizRecord &, const Model &)>
ChartModel chartOf(const QuizRecord &record, const IPageTest &test)
{
    // The chart maker runs only when the page's test really is the Model it expects; otherwise a
    // default chart of kind Scale comes back.
    const auto *model = dynamic_cast<const Model *>(&test);
    return model ? make(record, *model) : ChartModel{};
}

template <typename Model>
std::unique_ptr<TQuestionnaire> plain(const QuizRecord &record)
{
    return std::make_unique<Model>(record.page);
}

// These factories differ only in which data-file entries they pass to the model's constructor;
// each of them reads those entries as required ones.
std::unique_ptr<TQuestionnaire> fixedLine(const QuizRecord &r)
{
    return std::make_unique<FixedLineTest>(r.page, r.text(QStringLiteral("line")));
}

std::unique_ptr<TQuestionnaire> countLine(const QuizRecord &r)
{
    return std::make_unique<CountLineTest>(r.page, r.text(QStringLiteral("count.line")), r.text(QStringLiteral("line")));
}

template <typename Model>
std::unique_ptr<TQuestionnaire> withNotice(const QuizRecord &r)
{
    return std::make_unique<Model>(r.page, r.text(QStringLiteral("incomplete")));
}

std::unique_ptr<IPageTest> scoreBoxes(const QuizRecord &r)
{
    return std::make_unique<DrivingForceTest>(r.text(QStringLiteral("incomplete")));
}

using K = ChartModel::Kind;
// The progress key of every choice-question kind; the driving-force row counts pairs under its own
// key.
constexpr const char *kQuestions = "progress";

// Rows in Variant order; each row sets exactly one of choiceModel and ownModel, and
// makeQuestionnaire returns nullptr for the row without choiceModel.
constexpr KindTraits kKinds[] = {
    {Variant::Banded, &plain<TQuestionnaire>, nullptr, K::Scale, &chartOf<TQuestionnaire, &Charts::scale>, kQuestions},
    {Variant::FixedLine, &fixedLine, nullptr, K::Scale, &chartOf<TQuestionnaire, &Charts::scale>, kQuestions},
    {Variant::CountLine, &countLine, nullptr, K::Marks, &chartOf<TQuestionnaire, &Charts::marks>, kQuestions},
    {Variant::LetterCounts, &withNotice<LetterCountTest>, nullptr, K::Columns, &chartOf<TQuestionnaire, &Charts::letters>,
     kQuestions},
    {Variant::Tally, &withNotice<TallyTest>, nullptr, K::Balances, &chartOf<TQuestionnaire, &Charts::balances>, kQuestions},
    {Variant::DrivingForce, nullptr, &scoreBoxes, K::Bars, &chartOf<DrivingForceTest, &Charts::drivers>, "progress.pairs"},
};

static_assert(oneRowPerKindInOrder(kKinds), "one row per kind, in the order of Variant");

} // namespace

const KindTraits &kindOf(const QuizRecord &record)
{
    return kKinds[static_cast<size_t>(record.variant)];
}

} // namespace Quiz
