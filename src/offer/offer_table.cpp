// The line table: a title and column band, the lines grouped under their titles with
// group sums, broken onto continuation pages so that a group title never ends a page.

#include <algorithm>
#include <map>
#include <string_view>

#include "base/number_format.h"
#include "base/translation.h"
#include "estimate/quantity_text.h"
#include "model/catalog.h"
#include "offer/offer_document.h"
#include "offer/offer_format.h"

namespace qor::offer {
namespace {

constexpr double kRowLimit = 276;

bool isWorks(const OfferLine& line) { return isTextOfKey("Работы", line.group); }

constexpr double kDescriptionWidth = 84;
// The painter measures with the font's own metrics, which may run wider than the estimate.
constexpr double kWidthMargin = 1.2;

std::string joined(std::string head, const std::string& tail)
{
    if (head.empty() || tail.empty()) return head + tail;
    return head + " · " + tail;
}

// The article (not for works) and the detail, joined by " · ".
std::string descriptionHead(const OfferLine& line)
{
    const std::string article = !line.article.empty() && !isWorks(line) ? trArgs("арт. %1", line.article) : "";
    return joined(article, line.detail);
}

bool fitsDescription(const std::string& text, double width)
{
    return textWidth(text, 7, false) * kWidthMargin <= width;
}

// The head joined with as many whole first words of the part as fit the width, then "…"; empty when
// not even the first word does.
std::string withFirstWords(const std::string& head, const std::string& part, double width)
{
    std::string best;
    for (std::size_t end = part.find(' '); end != std::string::npos; end = part.find(' ', end + 1)) {
        if (end == 0 || part[end - 1] == ' ') continue;
        std::string candidate = joined(head, part.substr(0, end) + "…");
        if (!fitsDescription(candidate, width)) break;
        best = std::move(candidate);
    }
    return best;
}

// The article and the parts of the detail that fit the width: each whole, or the first that does not
// fit cut after a whole word and ending the head. A part that cannot keep a word is left out; the
// article is never cut.
std::string fittedHead(const OfferLine& line, double width)
{
    std::string head = !line.article.empty() && !isWorks(line) ? trArgs("арт. %1", line.article) : "";
    if (!fitsDescription(head, width)) head.clear();
    constexpr std::string_view separator = " · ";
    std::string_view rest = line.detail;
    while (!rest.empty()) {
        const std::size_t cut = rest.find(separator);
        const std::string part(rest.substr(0, cut));
        rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + separator.size());
        if (std::string whole = joined(head, part); fitsDescription(whole, width)) {
            head = std::move(whole);
            continue;
        }
        if (std::string shortened = withFirstWords(head, part, width); !shortened.empty()) return shortened;
    }
    return head;
}

// The description under the name: the article, the detail and the note joined by " · ". Where that
// is too long for the column, the note (a tile's size and laid area) stays whole and the article
// and the detail are fitted before it.
void drawDescription(Page& page, const OfferLine& line, double y)
{
    const std::string head = descriptionHead(line);
    const std::string whole = joined(head, line.note);
    if (head.empty() || line.note.empty() || fitsDescription(whole, kDescriptionWidth)) {
        addText(page, 35, y + 7.6, whole, 7, 0x6B6760, false, 0, kDescriptionWidth);
        return;
    }
    const double tailWidth = std::min(kDescriptionWidth, textWidth(" · " + line.note, 7, false) * kWidthMargin);
    const std::string fitted = fittedHead(line, kDescriptionWidth - tailWidth);
    // The fitted head and the note make one text, so the note follows the head with one separator.
    addText(page, 35, y + 7.6, joined(fitted, line.note), 7, 0x6B6760, false, 0, kDescriptionWidth);
}

void drawSwatch(const Composer& c, Page& page, const OfferLine& line, double y)
{
    addRect(page, 24, y + 0.8, 8, 8, line.swatch, true, 0xDCD7CF, true, 0.8, 0.15);
    if (line.skuId.empty() || !c.input.pictureFor) return;
    const model::Sku* sku = model::findSku(*c.input.catalog, line.skuId);
    if (!sku) return;
    if (const std::optional<Picture> picture = c.input.pictureFor(*sku))
        addImage(page, 24, y + 0.8, 8, 8, *picture, true, 0xDCD7CF, true);
}

void drawRow(const Composer& c, Page& page, const OfferLine& line, double y)
{
    addText(page, 18, y + 5, integerText(line.number), 8, 0x6B6760);
    if (!isWorks(line)) drawSwatch(c, page, line, y);
    addText(page, 35, y + 3.8, line.name, 8.5, 0x1C1B19, true, 0, 84);
    drawDescription(page, line, y);

    // A tile's area to the hundredth; every other quantity with the decimals it holds, so that an own
    // line of 2,4 пог. м reads 2,4 beside its price and sum, not 2.
    const bool tileArea = !line.skuId.empty() && isTextOfKey("м²", line.unit);
    const std::string quantity = numberText(line.quantity, tileArea ? 2 : model::heldDecimals(line.quantity));
    addText(page, 132, y + 3.8, quantity + " " + line.unit, 8.5, 0x1C1B19, false, 2, 0, true);
    if (line.packs > 0 && !isTextOfKey("уп.", line.unit))
        addText(page, 132, y + 7.6, trArgs("%1 уп.", numberText(static_cast<double>(line.packs), 0)), 7, 0x6B6760, false, 2);

    if (line.onRequest) {
        addText(page, 150, y + 3.8, "—", 8, 0x9A958C, false, 2);
    } else {
        addText(page, 150, y + 3.8, formatMoney(line.unitPrice, c.currency), 8, 0x1C1B19, false, 2, 0, true);
        addText(page, 150, y + 7.6, trArgs("за %1", line.unit), 7, 0x6B6760, false, 2);
    }

    if (line.discount < 1)
        addText(page, 169, y + 3.8, "—", 8, 0x9A958C, false, 2);
    else
        addText(page, 169, y + 3.8, "\u2212" + numberText(line.discountPct, 1) + " %", 8, 0x1C1B19, false, 2);

    if (line.onRequest)
        addText(page, 192, y + 3.8, tr("по запросу"), 8.5, 0x6B6760, false, 2);
    else
        addText(page, 192, y + 3.8, formatMoney(line.sum, c.currency), 8.5, 0x1C1B19, true, 2, 0, true);
    if (line.discount > 0)
        addText(page, 192, y + 7.6, trArgs("без скидки %1", formatMoney(line.amount, c.currency)), 6.5, 0x9A958C, false,
                2);
}

}  // namespace

double tableHeader(const Composer&, Page& page, double y, bool continued)
{
    addText(page, 16, y, tr(continued ? "Спецификация (продолжение)" : "Спецификация и стоимость"), 14, 0x1C1B19, true);
    y += 7;
    addRect(page, 16, y, 178, 7, 0xF5F3EF, true, 0, false, 0, 0);
    const double base = y + 4.7;
    addText(page, 18, base, "№", 7, 0x6B6760, true);
    addText(page, 35, base, tr("Наименование"), 7, 0x6B6760, true);
    addText(page, 132, base, tr("Кол-во"), 7, 0x6B6760, true, 2);
    addText(page, 150, base, tr("Цена"), 7, 0x6B6760, true, 2);
    addText(page, 169, base, tr("Скидка"), 7, 0x6B6760, true, 2);
    addText(page, 192, base, tr("Сумма"), 7, 0x6B6760, true, 2);
    return y + 9;
}

void lineTablePages(Composer& c)
{
    std::map<std::string, std::int64_t> groupSums;
    for (const OfferLine& line : c.offer.lines) groupSums[line.group] += line.sum;

    double y = pageHeader(c, newPage(c));
    y = tableHeader(c, c.offer.pages.back(), y, false);
    std::string group;
    for (const OfferLine& line : c.offer.lines) {
        const bool opens = line.group != group;
        // The break test reserves the group title's room, so a title never ends a page alone.
        if ((opens ? 8 : 0) + 11.5 + y > kRowLimit) {
            y = pageHeader(c, newPage(c));
            y = tableHeader(c, c.offer.pages.back(), y, true);
        }
        Page& page = c.offer.pages.back();
        if (opens) {
            group = line.group;
            addText(page, 18, y + 3.5, group, 8, 0x1C1B19, true);
            addText(page, 192, y + 3.5, formatMoney(groupSums[group], c.currency), 8, 0x6B6760, true, 2, 0, true);
            y += 6;
            addLine(page, 16, y, 194, y, 0xDCD7CF, 0.2);
            y += 1.5;
        }
        drawRow(c, page, line, y);
        y += 10;
        addLine(page, 16, y, 194, y, 0xEEEAE4, 0.15);
        y += 1.5;
    }
    totalsBlock(c, y);
}

}  // namespace qor::offer
