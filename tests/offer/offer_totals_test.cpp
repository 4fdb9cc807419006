/*
 * Composes whole offers from an editable set of inputs and checks the last page, where the money
 * column, the conditions and the signatures stand. The checks find items by their place: labels at
 * x 112, amounts at x 194, conditions at x 16, and a signature line from 16 to 86. These positions
 * are compared exactly, so moving a column in the layout means changing them here too. The first
 * tests check wording and the six-line limit; the last one moves the block down the page row by
 * row to exercise the page break.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "offer_fixture.h"

using namespace offer_fixture;
using qor::offer::compose;
using qor::offer::Offer;
using qor::offer::TextItem;

namespace {

// Returns the texts in page order, so a test can compare the whole column and notice an extra,
// lost or swapped row. Anchor 0 leaves out texts at the same x that are aligned another way.
std::vector<std::string> labelsAt(const qor::offer::Page& page, double x)
{
    std::vector<std::string> out;
    for (const TextItem* t : texts(page))
        if (t->x == x && t->anchor == 0) out.push_back(t->text);
    return out;
}

// Gives the first line with exactly these ends, or null when there is none, so callers assert on
// it before reading y1.
const qor::offer::LineItem* lineFrom(const qor::offer::Page& page, double x1, double x2)
{
    for (const auto* l : itemsOf<qor::offer::LineItem>(page))
        if (l->x1 == x1 && l->x2 == x2) return l;
    return nullptr;
}

}  // namespace

TEST(OfferTotals, MoneyColumnShowsOnlyWhatIsThere)
{
    Inputs in;
    in.estimate.subtotal = 100000;
    in.estimate.total = 100000;
    // Amounts are in kopecks. VAT contained in 100000 at 20 % is 100000 × 20 / 120 = 16667,
    // printed as 166,67.
    in.estimate.vat = 16667;
    in.estimate.vatPct = 20;
    const Offer plain = compose(in.input);
    EXPECT_EQ(labelsAt(plain.pages.back(), 112),
              (std::vector<std::string>{"Сумма без скидки", "Итого к оплате", "в том числе НДС 20 %"}));
    EXPECT_NE(findText(plain.pages.back(), "166,67" + nb + "₽"), nullptr);

    // Editing the estimate between calls is enough, because in.input leads compose to the same
    // estimate. Each discount adds its own row with a minus sign (U+2212), and turning
    // pricesIncludeVat off changes the VAT label.
    in.estimate.lineDiscounts = 500;
    in.estimate.projectDiscount = 1000;
    in.estimate.pricesIncludeVat = false;
    const Offer discounted = compose(in.input);
    EXPECT_EQ(labelsAt(discounted.pages.back(), 112),
              (std::vector<std::string>{"Сумма без скидки", "Скидка по позициям", "Скидка на заказ", "Итого к оплате",
                                        "НДС 20 % (включён в итог)"}));
    EXPECT_NE(findText(discounted.pages.back(), "\u22125,00" + nb + "₽"), nullptr);
    EXPECT_NE(findText(discounted.pages.back(), "\u221210,00" + nb + "₽"), nullptr);
    // A non-zero percentage becomes part of the label, with a decimal comma.
    in.estimate.projectDiscountPct = 7.5;
    EXPECT_NE(findText(compose(in.input).pages.back(), "Скидка на заказ 7,5 %"), nullptr);

    const TextItem* total = nullptr;
    // Keeps the last bold text at x 194, so the grand total must come after any other bold amount
    // there.
    for (const TextItem* t : texts(plain.pages.back()))
        if (t->x == 194 && t->bold) total = t;
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->text, "1" + nb + "000,00" + nb + "₽");
    EXPECT_TRUE(total->bold);
    EXPECT_EQ(total->size, 13);
    EXPECT_TRUE(total->tabular);
}

TEST(OfferTotals, ConditionsAndSignatures)
{
    Inputs in;
    // Three object lines with a zero amount are counted as positions on request and reported as
    // left out of the total.
    for (int i = 0; i < 3; ++i) in.estimate.lines.push_back(line("object", "q" + std::to_string(i), 0));
    in.project.client.name = "Иванова А. П.";
    in.input.salon.signName = "Петров";
    const Offer o = compose(in.input);
    const qor::offer::Page& page = o.pages.back();
    EXPECT_NE(findText(page, "Позиций по запросу: 3 — в итог они не вошли."), nullptr);
    EXPECT_NE(findText(page, "Предложение действительно до 19 марта 2025 г."), nullptr);
    EXPECT_NE(findText(page, "Менеджер · Петров"), nullptr);
    EXPECT_NE(findText(page, "С предложением ознакомлен(а) · Иванова А. П."), nullptr);

    // With no client name the caption falls back to the word for client, and with no signing name
    // the manager recorded for the client takes that place.
    in.project.client.name.clear();
    in.project.client.manager = "Сидорова";
    in.input.salon.signName.clear();
    in.input.salon.signTitle.clear();
    const Offer anonymous = compose(in.input);
    EXPECT_NE(findText(anonymous.pages.back(), " · Сидорова"), nullptr);
    EXPECT_NE(findText(anonymous.pages.back(), "С предложением ознакомлен(а) · клиент"), nullptr);
}

TEST(OfferTotals, LongParagraphsAreCutToSixLines)
{
    Inputs in;
    std::string note;
    // Each word ends in a space, the last one too, which is why the ending looked for below is
    // "слово79 " with a space.
    for (int i = 0; i < 80; ++i) note += "слово" + std::to_string(i) + " ";
    in.project.deal.note = note;
    in.input.salon.footer = note;
    const Offer o = compose(in.input);
    const auto conditions = labelsAt(o.pages.back(), 16);
    // Counts lines, not words: a line matches once, whether a word opens it or follows a prefix.
    // Six lines for the note and six for the footer make 12.
    const auto words = std::count_if(conditions.begin(), conditions.end(),
                                     [](const std::string& t) { return t.starts_with("слово") || t.find(" слово") != std::string::npos; });
    EXPECT_EQ(words, 12);
    // The sixth line of each holds the rest of the paragraph, ending with its last word.
    EXPECT_EQ(std::count_if(conditions.begin(), conditions.end(),
                            [](const std::string& t) { return t.ends_with("слово79 "); }),
              2);
}

// The block never runs into the footer: a note and a footer of six lines each start a new page
// when the columns and the signatures would pass 280, and the signature line stays below both
// columns.
TEST(OfferTotals, BlockMovesWholeAndSignaturesStayBelowTheConditions)
{
    std::string note;
    for (int i = 0; i < 80; ++i) note += "слово" + std::to_string(i) + " ";
    // Each added row should push the block lower, so the 24 lengths try it at different heights,
    // on both sides of a page break.
    for (int rows = 0; rows < 24; ++rows) {
        Inputs in;
        for (int i = 0; i < rows; ++i) {
            auto l = line("object", "o" + std::to_string(i), 10000);
            l.bought = 1;
            in.estimate.lines.push_back(l);
        }
        in.project.deal.note = note;
        in.input.salon.footer = note;
        const Offer o = compose(in.input);
        const qor::offer::Page& page = o.pages.back();
        const auto* signature = lineFrom(page, 16, 86);
        ASSERT_NE(signature, nullptr) << rows;
        double conditionsEnd = 0;
        // Finds the lowest condition line in the left column above the signature; the size of 7.5
        // tells conditions from other texts at x 16.
        for (const TextItem* t : texts(page))
            if (t->x == 16 && t->y < 283 && t->size == 7.5 && t->y < signature->y1) conditionsEnd = std::max(conditionsEnd, t->y);
        EXPECT_GE(signature->y1, conditionsEnd + 12) << rows;
        // Four units below the line are kept for what is written under it, and 1e-9 absorbs
        // rounding in the summed heights.
        EXPECT_LE(signature->y1 + 4, 280.0 + 1e-9) << rows;
        for (const TextItem* t : texts(page)) {
            // Texts from 283 down belong to the footer and are skipped; anything between 280 and
            // 283 fails.
            if (t->y < 283) {
                EXPECT_LE(t->y, 280.0 + 1e-9) << rows << ' ' << t->text;
            }
        }
    }
}
