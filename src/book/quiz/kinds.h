#pragma once

#include "book/quiz/chartmodel.h"
#include "book/quiz/records.h"

#include <cstddef>
#include <memory>

// What sets each kind of questionnaire apart from the common flow, one row per kind: a new kind
// is a new row here (and one in the page builder's table of layouts).
namespace Quiz {

struct KindTraits {
    Variant variant;
    // The choice-question model before its questions and bands are added; nullptr for a kind
    // without choice questions, which makes its own model instead.
    std::unique_ptr<TQuestionnaire> (*choiceModel)(const QuizRecord &record);
    std::unique_ptr<IPageTest> (*ownModel)(const QuizRecord &record);
    ChartModel::Kind chart;
    // The chart of a finished test of the record, from the model the page runs.
    ChartModel (*makeChart)(const QuizRecord &record, const IPageTest &test);
    // The common text that tells the reader's progress: answered questions, or pairs.
    const char *progressText;
};

const KindTraits &kindOf(const QuizRecord &record);

// A table with one row per kind, each row at its kind's value, so that a look-up is an index.
template <typename Row, std::size_t N>
constexpr bool oneRowPerKindInOrder(const Row (&rows)[N])
{
    for (std::size_t i = 0; i < N; ++i)
        if (static_cast<std::size_t>(rows[i].variant) != i)
            return false;
    return true;
}

} // namespace Quiz
