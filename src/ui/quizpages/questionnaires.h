#pragma once

#include "book/pagetable.h"
#include "ui/questionnairepage.h"

class DeferredBuild;
class QWidget;

namespace Questionnaires {

// Builds the questionnaire of a page on it from its record; nullptr for pages without one. The
// page's entry step runs its reset. What would start below `fold` (page coordinates) is left to
// `rest`, in order.
QuestionnairePage *build(PageId page, QWidget *widget, DeferredBuild &rest, int fold);

// The steps of the parts of the three career tests that no other questionnaire has, below the
// head texts the common builder places.
void layOutDrivingForce(QuestionnairePage &page, const Quiz::QuizRecord &record, LayoutSteps &steps);
void layOutOrientation(QuestionnairePage &page, const Quiz::QuizRecord &record, LayoutSteps &steps);
void layOutAptitude(QuestionnairePage &page, const Quiz::QuizRecord &record, LayoutSteps &steps);

} // namespace Questionnaires
