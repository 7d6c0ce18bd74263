/*
 * Holds one constant entry per page and answers lookups by page id, by container tab name and
 * along the reading order. Entries are stored in id order, so entry(id) indexes id - 1 directly.
 * Each entry also carries its 1-based reading position; readingOrder() is built from those
 * positions once, on first use, and previous() and next() step through it. Headings and
 * subheadings are resolved from pages.txt using the keys the entries hold.
 */
#include "book/pagetable.h"

#include "book/texts.h"

#include <array>

namespace {

using K = TPageKind;
using G = LinkGroup;
// Previous, contents and next without exit; only the last page in reading order trades next for
// exit.
constexpr unsigned kFooterAll = FooterPrevious | FooterContents | FooterNext;

// In container order: TabSheet1 is at position 0.
const std::array<TPageEntry, kPageCount> kPages = {{
    {1, 7, K::Questionnaire, "heading.eq", "heading.eq.sub", 3400, true, G::CareerPlanning, kFooterAll, BoldFooter},
    {2, 6, K::Questionnaire, "heading.phil", "", 2200, true, G::MiniTests, kFooterAll, MaroonRelatedLinks},
    {3, 5, K::Questionnaire, "heading.character", "", 3000, true, G::CareerPlanning, FooterContents | FooterNext},
    {4, 8, K::Questionnaire, "heading.interpersonal", "", 2700, true, G::CareerPlanning, kFooterAll},
    {5, 9, K::Questionnaire, "heading.stressquiz", "", 1500, true, G::CareerPlanning, kFooterAll},
    {6, 10, K::Questionnaire, "heading.stresstest", "", 2200, true, G::MiniTests, kFooterAll},
    {7, 11, K::Questionnaire, "heading.pstri", "", 4100, true, G::CareerPlanning, kFooterAll},
    {8, 12, K::Questionnaire, "heading.drivers", "", 5400, true, G::CareerPlanning, kFooterAll},
    {9, 13, K::Questionnaire, "heading.orientation", "", 4900, true, G::CareerPlanning, kFooterAll},
    {10, 14, K::Questionnaire, "heading.aptitude", "", 4700, true, G::CareerPlanning, kFooterAll},
    {11, 15, K::Advert, "", "", 1800, false, G::AdvertBlock, kFooterAll},
    {12, 17, K::Article, "heading.positioning", "", 1500, false, G::CareerPlanning, kFooterAll, BrandWithoutFullStop},
    {13, 18, K::Article, "heading.tomorrow", "", 2800, false, G::CareerPlanning, kFooterAll, BrandOpensArticleSite},
    {14, 19, K::Article, "heading.selfassessment", "", 1500, false, G::CareerPlanning, kFooterAll, BrandOpensArticleSite},
    {15, 20, K::Article, "heading.shortcut", "", 3100, false, G::CareerPlanning, kFooterAll, BrandOpensArticleSite},
    {16, 21, K::Article, "heading.tengoals", "", 1800, false, G::CareerPlanning, kFooterAll, BrandOpensArticleSite},
    {17, 22, K::Article, "heading.evolution", "", 1500, false, G::CareerPlanning, kFooterAll, BrandOpensArticleSite},
    {18, 23, K::Article, "heading.goals", "", 1500, false, G::CareerPlanning, kFooterAll, BrandOpensArticleSite},
    {19, 24, K::Advert, "", "", 1800, false, G::AdvertBlock, kFooterAll},
    {20, 26, K::Article, "heading.resume", "", 1500, false, G::Interview, kFooterAll},
    {21, 27, K::Article, "heading.englishresume", "", 1800, false, G::Resume, kFooterAll},
    {22, 28, K::Article, "heading.financeresume", "", 1800, false, G::Resume, kFooterAll},
    {23, 29, K::Article, "heading.bilingualresume", "", 2500, false, G::Resume, kFooterAll},
    {24, 30, K::Article, "heading.hrresume", "", 1900, false, G::Resume, kFooterAll},
    {25, 31, K::Article, "heading.interview500", "", 1500, false, G::Resume, kFooterAll},
    {26, 32, K::Article, "heading.pg", "", 2300, false, G::Interview, kFooterAll},
    {27, 33, K::Article, "heading.cdb", "", 1500, false, G::Interview, kFooterAll},
    {28, 34, K::Article, "heading.lenovo", "", 1500, false, G::Interview, kFooterAll},
    {29, 35, K::Article, "heading.baidu", "", 1500, false, G::Interview, kFooterAll},
    {30, 36, K::Advert, "", "", 1800, false, G::AdvertBlock, kFooterAll},
    {31, 38, K::Article, "heading.rules", "", 1500, false, G::Workplace, kFooterAll},
    {32, 39, K::Article, "heading.survival", "", 1800, false, G::Workplace, kFooterAll},
    {33, 40, K::Article, "heading.crisis", "", 1800, false, G::Workplace, kFooterAll},
    {34, 41, K::Article, "heading.composure", "", 1500, false, G::Workplace, kFooterAll},
    {35, 42, K::Advert, "", "", 1800, false, G::AdvertBlock, FooterPrevious | FooterContents | FooterExit},
    {36, 1, K::Cover, "", "", 1000, false, G::None, FooterNone},
    {37, 2, K::Preface, "preface.heading", "notice.heading", 1500, false, G::None, FooterNone},
    {38, 3, K::Contents, "heading.contents", "", 1500, false, G::BrandOnly, FooterNone, BrandWithoutFullStop},
    {39, 4, K::SectionIntro, "heading.assessment", "", 1500, false, G::None, FooterNone},
    {40, 16, K::SectionIntro, "heading.planning", "", 1500, false, G::None, FooterNone},
    {41, 25, K::SectionIntro, "heading.jobhunting", "", 1500, false, G::None, FooterNone},
    {42, 37, K::SectionIntro, "heading.workplace", "", 1500, false, G::None, FooterNone},
}};

// Built from the reading positions of the table, so the two can never disagree.
QString pageText(const char *key)
{
    // An empty key returns an empty string without a lookup, so a page whose heading or subheading
    // key is "" gets no text.
    return *key ? TextData::text(QStringLiteral(":/data/pages.txt"), QLatin1String(key)) : QString();
}

QVector<PageId> buildReadingOrder()
{
    // Starts filled with kNoPage; a slot keeps that value only if no entry claims its reading
    // position.
    QVector<PageId> order(kPageCount, kNoPage);
    for (const TPageEntry &e : kPages)
        order[e.readingPosition - 1] = e.id;
    return order;
}

} // namespace

const TPageEntry &TPageTable::entry(PageId id)
{
    // A bad id stops a debug build; a release build falls back to the kStartPage entry instead of
    // reading outside the array.
    Q_ASSERT_X(isValid(id), "TPageTable::entry", "no such page");
    return kPages[static_cast<size_t>(isValid(id) ? id - 1 : kStartPage - 1)];
}

const TPageEntry *TPageTable::byName(const QString &name)
{
    // Only names of the form TabSheet<id> can match.
    if (!name.startsWith(QLatin1String("TabSheet")))
        return nullptr;
    bool ok = false;
    // Takes the digits after the 8-letter prefix: "TabSheet12" gives 12.
    const int id = name.mid(8).toInt(&ok);
    // Comparing with pageName(id) rejects any spelling that parses to a valid id yet differs from
    // the name pageName() gives for it.
    if (!ok || !isValid(id) || TPageEntry::pageName(id) != name)
        return nullptr;
    return &entry(id);
}

const QVector<PageId> &TPageTable::readingOrder()
{
    static const QVector<PageId> order = buildReadingOrder();
    return order;
}

PageId TPageTable::previous(PageId id)
{
    const int r = entry(id).readingPosition;
    // Position r sits at index r - 1, so its predecessor is at r - 2: page 1, at position 7, gets
    // position 6, which is page 2. Position 1 has no predecessor.
    return r > 1 ? readingOrder().at(r - 2) : kNoPage;
}

PageId TPageTable::next(PageId id)
{
    const int r = entry(id).readingPosition;
    // The successor of position r is at index r: page 1 gets position 8, which is page 4, and the
    // last position gets kNoPage.
    return r < kPageCount ? readingOrder().at(r) : kNoPage;
}

QString TPageTable::heading(PageId id)
{
    return pageText(entry(id).headingKey);
}

QString TPageTable::subHeading(PageId id)
{
    return pageText(entry(id).subHeadingKey);
}
