/*
 * Holds every link of the collection as one vector of TLinkEntry rows, built on the first call to
 * TLinkTable::rows(). The rows come from the constant tables below plus per-page data from
 * TPageTable: related group, looks, footer flags and reading neighbours. buildRows() runs the
 * builders in a fixed order, and a row's index in that vector is what row(), indexOf() and
 * rowsOn() deal in, so reordering builders or tables shifts every later index. Captions come from
 * links.txt by key, while colour, weight and hover are set by each builder for its kind of link.
 * Addresses are put together on demand from a site's host and the row's path.
 */
#include "book/linktable.h"

#include "book/texts.h"

#include <array>

namespace {

using C = LinkColor;
using R = LinkRole;
using S = TWebSite;

// The publisher is fictional: its hosts live under the reserved .example domain.
const struct {
    TWebSite site;
    // Looked up by site in host(); a site with no row here gives an empty host.
    const char *host;
} kHosts[] = {
    {S::MainSite, "www.norwell.example"},
    {S::ArticleSite, "article.norwell.example"},
    {S::ForumSite, "bbs.norwell.example"},
};

// ---- contents page and section pages -------------------------------------------------------

// Captions are entries of links.txt: "section.<intro page>", "topic.<target page>",
// "related.<group>.<1..5>", "advert.<key>", "footer.<slot>", "brand" and "enter".
struct SectionRow {
    // The section introduction page the heading opens; it is also the suffix of the caption key
    // "section.<intro>".
    PageId intro;
    const char *name;       // on the contents page
};

// Contents order of the four sections; addContents() lists each section's topics right after its
// heading.
const SectionRow kSections[] = {
    {39, "Label479"},
    {40, "Label480"},
    {41, "Label491"},
    {42, "Label508"},
};

// Each entry stands on the contents page and again, with the same caption and target, on its
// section's introduction page under another name.
struct TopicRow {
    // intro picks the section, and so the page that the second copy of the entry lands on.
    PageId intro;
    PageId target;
    const char *contentsName;
    const char *sectionName;
};

// Within a section, rows are in display order, not target order: section 39 lists 3, 2, 1 before
// 4. Both builders walk this table as it stands.
const TopicRow kTopics[] = {
    {39, 3, "Label467", "Label515"},
    {39, 2, "Label466", "Label516"},
    {39, 1, "Label465", "Label518"},
    {39, 4, "Label468", "Label519"},
    {39, 5, "Label469", "Label521"},
    {39, 6, "Label470", "Label522"},
    {39, 7, "Label471", "Label556"},
    {39, 8, "Label472", "Label524"},
    {39, 9, "Label473", "Label525"},
    {39, 10, "Label474", "Label526"},

    {40, 12, "Label484", "Label529"},
    {40, 13, "Label485", "Label530"},
    {40, 14, "Label486", "Label532"},
    {40, 15, "Label487", "Label533"},
    {40, 16, "Label488", "Label534"},
    {40, 17, "Label489", "Label536"},
    {40, 18, "Label490", "Label537"},

    {41, 20, "Label493", "Label540"},
    {41, 21, "Label494", "Label539"},
    {41, 22, "Label495", "Label542"},
    {41, 23, "Label496", "Label543"},
    {41, 24, "Label497", "Label544"},
    {41, 25, "Label499", "Label546"},
    {41, 26, "Label500", "Label547"},
    {41, 27, "Label501", "Label548"},
    {41, 28, "Label502", "Label549"},
    {41, 29, "Label503", "Label550"},

    {42, 31, "Label509", "Label553"},
    {42, 32, "Label510", "Label552"},
    {42, 33, "Label511", "Label554"},
    {42, 34, "Label512", "Label555"},
};

// ---- related-links panels --------------------------------------------------------------------

struct RelatedGroup {
    const char *key;                    // "related.<key>.<n>" in links.txt
    std::array<const char *, 5> paths;  // on the article site, in panel order
};

// addPanels() pairs path i with caption "related.career.<i + 1>".
const RelatedGroup kCareerPlanning = {"career", {
    "/guihua/2010/0913/439.html",
    "/guihua/2010/0911/438.html",
    "/guihua/2010/0831/275.html",
    "/guihua/2010/0828/217.html",
    "/guihua/2010/0828/216.html",
}};

const RelatedGroup kMiniTests = {"minitests", {
    "/microtest/2010/0906/398.html",
    "/microtest/2010/0906/395.html",
    "/microtest/2010/0903/368.html",
    "/microtest/2010/0902/337.html",
    "/microtest/2010/0902/338.html",
}};

const RelatedGroup kInterview = {"interview", {
    "/mianshi/jiegouhua/2010/0913/444.html",
    "/mianshi/jiegouhua/2010/0903/358.html",
    "/mianshi/wulingdao/2010/0913/443.html",
    "/mianshi/hr/2010/0903/351.html",
    "/mianshi/jiqiao/2010/0831/271.html",
}};

const RelatedGroup kResume = {"resume", {
    "/jianli/muban/2010/0913/453.html",
    "/jianli/qiuzhixin/2010/0831/266.html",
    "/jianli/qiuzhixin/2010/0831/265.html",
    "/jianli/muban/2010/0831/264.html",
    "/jianli/jiqiao/2010/0827/86.html",
}};

const RelatedGroup kWorkplace = {"workplace", {
    "/zhichang/2010/0908/423.html",
    "/zhichang/2010/0907/407.html",
    "/zhichang/2010/0906/380.html",
    "/zhichang/2010/0831/273.html",
    "/zhichang/2010/0906/379.html",
}};

// Maps a page's related group to its links. Every other group, such as AdvertBlock, BrandOnly or
// None, gives nullptr, and addPanels() asserts that no panel page has one.
const RelatedGroup *groupLinks(LinkGroup group)
{
    switch (group) {
    case LinkGroup::CareerPlanning: return &kCareerPlanning;
    case LinkGroup::MiniTests: return &kMiniTests;
    case LinkGroup::Interview: return &kInterview;
    case LinkGroup::Resume: return &kResume;
    case LinkGroup::Workplace: return &kWorkplace;
    default: return nullptr;
    }
}

// Label numbers of each panel: the five group links in order, then the brand link. The group
// itself is the page's (page table).
const struct {
    // Each page listed here must carry one of the five related groups in the page table.
    PageId page;
    // labels[0..4] name the related links and labels[5] the brand link; each number goes into
    // "Label<n>" as it stands and need not be ascending.
    int labels[6];
} kPanels[] = {
    {1, {144, 146, 148, 150, 152, 149}}, {2, {154, 155, 156, 157, 158, 161}},
    {3, {164, 165, 166, 167, 168, 171}}, {4, {174, 175, 176, 177, 178, 181}},
    {5, {184, 185, 186, 187, 188, 191}}, {6, {193, 194, 195, 196, 197, 200}},
    {7, {203, 204, 205, 206, 207, 210}}, {8, {153, 163, 173, 183, 202, 214}},
    {9, {222, 223, 224, 225, 226, 229}}, {10, {232, 233, 234, 235, 236, 239}},
    {12, {217, 218, 219, 220, 221, 248}}, {13, {251, 254, 255, 256, 257, 260}},
    {14, {263, 264, 265, 266, 267, 270}}, {15, {272, 273, 274, 275, 276, 279}},
    {16, {283, 284, 285, 286, 287, 290}}, {17, {293, 294, 295, 296, 297, 300}},
    {18, {303, 304, 305, 306, 307, 310}}, {20, {316, 317, 318, 319, 320, 570}},
    {21, {324, 325, 326, 327, 328, 330}}, {22, {334, 335, 336, 337, 338, 341}},
    {23, {344, 345, 346, 347, 348, 351}}, {24, {354, 355, 356, 357, 358, 361}},
    {25, {364, 365, 366, 367, 368, 371}}, {26, {374, 375, 376, 377, 378, 381}},
    {27, {384, 385, 386, 387, 388, 391}}, {28, {394, 395, 396, 397, 398, 401}},
    {29, {404, 405, 406, 407, 408, 411}}, {31, {417, 418, 419, 420, 421, 423}},
    {32, {434, 433, 432, 431, 430, 426}}, {33, {437, 438, 439, 440, 441, 444}},
    {34, {447, 448, 449, 450, 451, 454}},
};

// ---- advert blocks ---------------------------------------------------------------------------

const struct {
    const char *key;        // "advert.<key>"
    LinkColor color;
    bool bold;
    TWebSite site;
    const char *path;
} kAdvertLinks[] = {
    {"details", C::Fuchsia, false, S::ArticleSite, "/"},
    {"courses", C::Maroon, true, S::MainSite, "/class/kecheng/"},
    {"teachers", C::Maroon, true, S::MainSite, "/teacher/"},
    {"forum", C::Maroon, true, S::ForumSite, "/"},
    {"lectures", C::Maroon, true, S::MainSite, "/youhui/lecture/"},
};
// This is the same path as the courses label; each advert's banner row uses it on the main site.
const char *const kCourseBannerPath = "/class/kecheng/";

// The five advert labels in the order above, then the course banner.
const struct {
    PageId page;
    // names[i] for i < 5 pairs with kAdvertLinks[i]; names[5] is the course banner picture.
    const char *names[6];
} kAdverts[] = {
    {11, {"Label602", "Label244", "Label245", "Label246", "Label603", "Image1"}},
    {19, {"Label605", "Label572", "Label573", "Label574", "Label606", "Image47"}},
    {30, {"Label609", "Label576", "Label577", "Label578", "Label610", "Image6"}},
    {35, {"Label613", "Label456", "Label457", "Label458", "Label614", "Image8"}},
};

// ---- building the rows -----------------------------------------------------------------------

QString utf8(const char *s)
{
    // Table names and paths are narrow literals read as UTF-8.
    return QString::fromUtf8(s);
}

// The rows are built once, so each caption is looked up once; a key links.txt lacks stops a
// debug build and leaves an empty caption in a release build.
QString caption(const QString &key)
{
    return TextData::text(QStringLiteral(":/data/links.txt"), key);
}

// Sets only the fields every kind shares. All other fields keep TLinkEntry's defaults (no target,
// main site, empty path, window-text colour, no bold, underline or hover, no footer slot) until
// the caller changes them.
TLinkEntry entry(PageId page, const QString &name, const QString &caption, TLinkKind kind, LinkRole role)
{
    TLinkEntry e;
    e.page = page;
    e.name = name;
    e.caption = caption;
    e.kind = kind;
    e.role = role;
    return e;
}

TLinkEntry pageLink(PageId page, const QString &name, const QString &caption, PageId target, LinkRole role)
{
    TLinkEntry e = entry(page, name, caption, TLinkKind::PageLink, role);
    e.target = target;
    return e;
}

TLinkEntry webLink(PageId page, const QString &name, const QString &caption, TWebSite site, const char *path,
                   LinkRole role)
{
    TLinkEntry e = entry(page, name, caption, TLinkKind::WebLink, role);
    e.site = site;
    e.path = utf8(path);
    return e;
}

QString topicCaption(const TopicRow &t)
{
    // Keyed by target page, so the contents copy and the section copy of an entry read the same
    // caption, e.g. "topic.3" for the entry that opens page 3.
    return caption(QStringLiteral("topic.%1").arg(t.target));
}

// Contents and section entries: hover, black; the section lines bold.
void addContents(QVector<TLinkEntry> &rows)
{
    // Rows come out as a section heading, its topics, the next section heading and so on; the
    // brand link closes the list.
    for (const SectionRow &s : kSections) {
        TLinkEntry heading = pageLink(kContentsPage, utf8(s.name), caption(QStringLiteral("section.%1").arg(s.intro)), s.intro,
                                       R::SectionHeading);
        heading.color = C::Black;
        heading.bold = true;
        heading.hover = true;
        rows.append(heading);
        // Scans all of kTopics for each section, so topics keep table order and a topic whose
        // intro matches no section never appears on the contents page.
        for (const TopicRow &t : kTopics) {
            if (t.intro != s.intro)
                continue;
            TLinkEntry entry = pageLink(kContentsPage, utf8(t.contentsName), topicCaption(t), t.target, R::TopicEntry);
            entry.color = C::Black;
            entry.hover = true;
            rows.append(entry);
        }
    }
    TLinkEntry brand = webLink(kContentsPage, QStringLiteral("Label460"), caption(QStringLiteral("brand")), S::MainSite, "",
                               R::BrandLink);
    brand.color = C::Red;
    brand.hover = true;
    rows.append(brand);
}

void addSectionPages(QVector<TLinkEntry> &rows)
{
    // One row per kTopics entry, on the topic's section page under sectionName; its caption and
    // target match the contents copy.
    for (const TopicRow &t : kTopics) {
        TLinkEntry entry = pageLink(t.intro, utf8(t.sectionName), topicCaption(t), t.target, R::TopicEntry);
        entry.color = C::Black;
        entry.hover = true;
        rows.append(entry);
    }
}

void addPanels(QVector<TLinkEntry> &rows)
{
    for (const auto &panel : kPanels) {
        // The panel's group comes from the page table, not from kPanels.
        const RelatedGroup *group = groupLinks(TPageTable::entry(panel.page).related);
        Q_ASSERT(group);
        const auto name = [&panel](int i) { return QStringLiteral("Label%1").arg(panel.labels[i]); };
        for (int i = 0; i < 5; ++i) {
            // For the career group and i = 0 the key is "related.career.1".
            const QString text = caption(QStringLiteral("related.%1.%2").arg(QLatin1String(group->key)).arg(i + 1));
            TLinkEntry e = webLink(panel.page, name(i), text, S::ArticleSite, group->paths[static_cast<size_t>(i)],
                                   R::RelatedLink);
            // Maroon only on pages with the MaroonRelatedLinks look (page 2 in the page table);
            // black elsewhere.
            e.color = TPageTable::hasLook(panel.page, MaroonRelatedLinks) ? C::Maroon : C::Black;
            e.hover = true;
            rows.append(e);
        }
        // Pages with BrandOpensArticleSite (13 to 18 in the page table) send the brand link to the
        // article site's "/"; the rest send it to the main site's bare host.
        const bool article = TPageTable::hasLook(panel.page, BrandOpensArticleSite);
        TLinkEntry brand = webLink(panel.page, name(5), caption(QStringLiteral("brand")), article ? S::ArticleSite : S::MainSite,
                                   article ? "/" : "", R::BrandLink);
        brand.color = C::Red;
        brand.hover = true;
        rows.append(brand);
    }
}

void addAdverts(QVector<TLinkEntry> &rows)
{
    for (const auto &advert : kAdverts) {
        // Both tables hold the five advert links in the same order, so index i pairs a label name
        // with its link.
        for (int i = 0; i < 5; ++i) {
            const auto &link = kAdvertLinks[i];
            TLinkEntry e = webLink(advert.page, utf8(advert.names[i]), caption(QStringLiteral("advert.") + QLatin1String(link.key)),
                                   link.site, link.path,
                                   R::AdvertLink);
            e.color = link.color;
            e.bold = link.bold;
            e.hover = true;
            rows.append(e);
        }
        // The sixth row is the course banner: a captionless picture on the main site's course
        // path.
        rows.append(webLink(advert.page, utf8(advert.names[5]), QString(), S::MainSite, kCourseBannerPath, R::Picture));
    }
}

void addSingles(QVector<TLinkEntry> &rows)
{
    // The cover's two pictures: Image46 opens the preface, page 37, and Image48 opens the main
    // site.
    rows.append(pageLink(36, QStringLiteral("Image46"), QString(), 37, R::Picture));
    rows.append(webLink(36, QStringLiteral("Image48"), QString(), S::MainSite, "", R::Picture));
    // Page 37's way into the contents, fuchsia and underlined at rest.
    TLinkEntry enter = pageLink(37, QStringLiteral("Label463"), caption(QStringLiteral("enter")), kContentsPage, R::EntryLink);
    enter.color = C::Fuchsia;
    enter.underlined = true;
    rows.append(enter);
    // Page 1's panel row carries no caption and no colour of its own.
    rows.append(webLink(1, QStringLiteral("Panel6"), QString(), S::MainSite, "", R::Panel));
}

// Footer links follow the reading order.
void addFooters(QVector<TLinkEntry> &rows)
{
    const struct {
        FooterLink flag;
        FooterSlot slot;
        const char *key;    // "footer.<key>"
    } kSlots[] = {
        {FooterPrevious, FooterSlot::Previous, "previous"},
        {FooterContents, FooterSlot::Contents, "contents"},
        {FooterNext, FooterSlot::Next, "next"},
        {FooterExit, FooterSlot::Exit, "exit"},
    };
    // Pages go in id order and, within a page, slots go in kSlots order, so a page's footer rows
    // read previous, contents, next, exit as far as its flags allow; page 3, flagged with contents
    // and next only, gets two rows.
    for (PageId page = 1; page <= kPageCount; ++page) {
        const unsigned footer = TPageTable::entry(page).footer;
        for (const auto &s : kSlots) {
            if (!(footer & s.flag))
                continue;
            const QString text = caption(QStringLiteral("footer.") + QLatin1String(s.key));
            TLinkEntry link;
            switch (s.slot) {
            // Targets follow the reading order, not page ids: page 1's Next opens page 4, the page
            // at reading position 8.
            case FooterSlot::Previous: link = pageLink(page, {}, text, TPageTable::previous(page), R::Footer); break;
            case FooterSlot::Next: link = pageLink(page, {}, text, TPageTable::next(page), R::Footer); break;
            // Exit has no target; it is an ExitLink row.
            case FooterSlot::Exit: link = entry(page, {}, text, TLinkKind::ExitLink, R::Footer); break;
            // Only the Contents slot reaches here, and it always opens the contents page.
            default: link = pageLink(page, {}, text, kContentsPage, R::Footer); break;
            }
            // Footer rows have empty names, so indexOf() never finds them; rowsOn(page, Footer)
            // together with footerSlot tells them apart.
            link.footerSlot = s.slot;
            link.color = C::WindowText;
            // Bold only on pages with the BoldFooter look (page 1 in the page table).
            link.bold = TPageTable::hasLook(page, BoldFooter);
            rows.append(link);
        }
    }
}

// The call order here fixes row indexes: contents rows come first and footer rows last.
QVector<TLinkEntry> buildRows()
{
    QVector<TLinkEntry> rows;
    addContents(rows);
    addSectionPages(rows);
    addSingles(rows);
    addPanels(rows);
    addAdverts(rows);
    addFooters(rows);
    return rows;
}

} // namespace

const QVector<TLinkEntry> &TLinkTable::rows()
{
    // A function-local static is initialised once, even if first calls run concurrently, and every
    // caller gets a reference to the same vector.
    static const QVector<TLinkEntry> table = buildRows();
    return table;
}

const TLinkEntry &TLinkTable::row(int index)
{
    // Returned for a bad index in release builds: a default row with page kNoPage and an empty
    // name and caption.
    static const TLinkEntry none;
    Q_ASSERT_X(index >= 0 && index < rows().size(), "TLinkTable::row", "no such link");
    return index >= 0 && index < rows().size() ? rows().at(index) : none;
}

int TLinkTable::indexOf(PageId page, const QString &name)
{
    // Every footer row has an empty name, so returning -1 here keeps an empty name from matching
    // them.
    if (name.isEmpty())
        return -1;
    const QVector<TLinkEntry> &all = rows();
    // Linear scan; if two rows on one page shared a name, the first would win.
    for (int i = 0; i < all.size(); ++i)
        if (all[i].page == page && all[i].name == name)
            return i;
    return -1;
}

QVector<int> TLinkTable::rowsOn(PageId page, LinkRole role)
{
    // Indexes come out ascending, in table order.
    QVector<int> found;
    const QVector<TLinkEntry> &all = rows();
    for (int i = 0; i < all.size(); ++i)
        if (all[i].page == page && all[i].role == role)
            found.append(i);
    return found;
}

QString TLinkTable::host(TWebSite site)
{
    for (const auto &h : kHosts)
        if (h.site == site)
            return QString::fromLatin1(h.host);
    return {};
}

QString TLinkTable::address(const TLinkEntry &link)
{
    return QStringLiteral("http://") + host(link.site) + link.path;
}

QColor TLinkTable::color(LinkColor color)
{
    switch (color) {
    case C::WindowText: return {};
    case C::Black: return QColor(0, 0, 0);
    case C::Red: return QColor(255, 0, 0);
    case C::Maroon: return QColor(128, 0, 0);
    case C::Fuchsia: return QColor(255, 0, 255);
    }
    // Reached only for a value outside the enum's named members.
    return {};
}
