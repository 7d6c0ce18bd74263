#pragma once

#include "book/quiz/chartmodel.h"
#include "book/quiz/records.h"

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

} // namespace Quiz
