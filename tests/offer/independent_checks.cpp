// The offer's outputs read by other programs: the workbooks by openpyxl and recalculated by headless
// LibreOffice, the page SVG by xmllint and rsvg-convert, the Base64 and the added dates against
// python's own. The checks live in checks/offer_checks.py; a missing tool fails them by name.

#include <cstdio>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "estimate/estimate.h"
#include "fixtures/reference_bathroom.h"
#include "offer/estimate_xlsx.h"
#include "offer/offer_format.h"
#include "offer/page_svg.h"
#include "offer_fixture.h"
#include "temp_folder.h"
#include "xlsx_cases.h"

namespace {

using nlohmann::json;
using qor::xlsxCellRef;

// Runs one check over the cases and returns its exit code, its output going to the test log.
int runCheck(const TempFolder& folder, const char* mode, const json& cases)
{
    // The list is named after the mode, so the svg and base64 runs of one test keep separate lists
    // in the same folder.
    const std::string list = folder.file(std::string(mode) + ".json");
    // The temporary stream closes at the end of this statement, so the list is complete on disk
    // before python opens it.
    std::ofstream(list) << cases.dump(1);
    // popen reads standard output only; 2>&1 brings the checker's error text into the test log as
    // well.
    const std::string command = std::string(QOR_PYTHON3) + " " + QOR_OFFER_CHECKS + "/offer_checks.py " + mode + " '" +
                                list + "' 2>&1";
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    // -1 can never equal the 0 the tests expect, so a shell that did not start counts as a
    // failure.
    if (!pipe) return -1;
    char buf[4096];
    while (std::fgets(buf, sizeof buf, pipe)) output += buf;
    // pclose returns a wait status, not the exit code; WEXITSTATUS extracts the code the tests
    // compare with 0.
    const int status = pclose(pipe);
    std::printf("%s", output.c_str());
    return WEXITSTATUS(status);
}

// Row and column are zero-based: ref("Смета", 8, 7) gives "Смета!H9".
std::string ref(const char* sheet, int row, int col) { return std::string(sheet) + "!" + xlsxCellRef(row, col); }

// Writes the workbook of a case and returns what openpyxl must find in it.
json workbookCase(const TempFolder& folder, const std::string& name, const qor::model::Project& project,
                  const qor::model::Catalog& catalog, const qor::model::ProjectEstimate& e,
                  const qor::EstimateXlsxInfo& info)
{
    const std::string path = folder.file(name + ".xlsx");
    std::string error;
    // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and cannot
    // be used in a function that returns json.
    EXPECT_TRUE(qor::writeEstimateXlsx(path, project, catalog, e, error, info)) << error;
    json sheets = {"Смета", "Карта резов"};
    if (!e.warnings.empty()) sheets.push_back("Предупреждения");
    json c = {{"path", path}, {"sheets", sheets}};
    // The filter covers the heading row plus one row for each cut, so three cuts give A1:I4. A
    // null stands for no filter when there are no cuts.
    c["autofilter"] = e.cuts.empty() ? json() : json("A1:I" + std::to_string(e.cuts.size() + 1));
    // Only the cut sheet has a fixed frozen cell. On the estimate sheet it depends on the height
    // of the header block, so each caller adds its own.
    c["freeze"] = {{"Карта резов", "A2"}};
    return c;
}

}  // namespace

TEST(IndependentChecks, WorkbooksReadAndRecalculateElsewhere)
{
    TempFolder folder("qor_xlsx_checks_");
    const qor::model::Catalog catalog = xlsx_cases::catalog();
    json cases = json::array();

    // Every kind of line, prices including VAT, a full header block: the first tile row is 8.
    qor::model::Project full;
    full.name = "Квартира";
    full.client = {.name = "Иванов", .phone = "", .email = "", .address = "Лесная, 1", .objectName = "",
                   .manager = "Петрова"};
    const qor::model::ProjectEstimate included = xlsx_cases::everyKind(catalog, true);
    json a = workbookCase(folder, "included", full, catalog, included, {"Смета", "01.02.2025", "QORVANE 3D"});
    // The index is zero-based, so the formulas below speak of sheet row 9.
    const int t = 8;
    // The totals begin 33 rows below the first tile row, index 41 or sheet row 42. The on-top case
    // further down uses the same distance, so a line added to everyKind moves both.
    const int totals = t + 33;
    a["freeze"]["Смета"] = "D9";
    // ROUND stands inside CEILING to remove floating-point noise: 100*(1+0.1) comes out slightly
    // above 110 and would otherwise be raised to 111. The inner CEILING gives whole pieces and the
    // outer one whole packs, so 110 pieces at 6 to a pack make 19.
    a["formulas"] = {
        {ref("Смета", t, 7), "=F9-G9"},
        {ref("Смета", t, 11), "=CEILING(CEILING(ROUND((E9+G9)*(1+I9),6),1)/J9,1)"},
        {ref("Смета", t, 12), "=L9*J9"},
        {ref("Смета", t, 13), "=L9*K9"},
        {ref("Смета", t, 16), "=IF(O9>0,ROUND(N9*O9,2),M9*P9)"},
        {ref("Смета", t, 18), "=Q9-ROUND(Q9*R9,2)"},
        {ref("Смета", t + 9, 11), "=IF(J18>0,CEILING(ROUND(E18/J18,6),1),0)"},
        {ref("Смета", totals + 2, 18), "=S" + std::to_string(totals + 1) + "-S" + std::to_string(totals + 2)},
    };
    a["plain"] = {{ref("Смета", t + 5, 11), 10}, {ref("Смета", t + 10, 11), 3}, {ref("Смета", t + 11, 16), nullptr}};
    a["formats"] = {{ref("Смета", totals, 18), qor::xlsxCurrencyFormat("RUB")},
                    {ref("Смета", t, 8), "0.0#%"},
                    {ref("Смета", t, 13), "0.00"},
                    {ref("Смета", t, 0), "0"}};
    // Amounts are held in hundredths, hence the division by 100.0. Expected figures come from the
    // estimate itself, so cell L9, listed above with its formula, must also agree with the packs
    // computed in C++.
    a["values"] = {
        {ref("Смета", 0, 0), "Смета — Квартира"},
        {ref("Смета", 1, 0), "Заказчик"},
        {ref("Смета", 2, 2), "Лесная, 1"},
        {ref("Смета", 3, 2), "Петрова"},
        {ref("Смета", t, 1), "ART-T1"},
        {ref("Смета", t, 3), "300×600"},
        {ref("Смета", t, 11), included.lines[0].packs},
        {ref("Смета", t, 18), (included.lines[0].sum - included.lines[0].discount) / 100.0},
        {ref("Смета", t + 9, 0), 7},
        {ref("Смета", totals, 18), (included.subtotal - included.lineDiscounts) / 100.0},
        {ref("Смета", totals + 1, 18), included.projectDiscount / 100.0},
        {ref("Смета", totals + 2, 15), "Итого к оплате"},
        {ref("Смета", totals + 2, 18), included.total / 100.0},
        {ref("Смета", totals + 3, 18), included.vat / 100.0},
        {ref("Карта резов", 1, 5), 301},
        {ref("Карта резов", 1, 6), 120},
        {ref("Карта резов", 1, 8), "целая плитка"},
        {ref("Карта резов", 2, 8), "остаток"},
        {ref("Карта резов", 3, 4), "Фартук"},
        {ref("Предупреждения", 0, 0), "Артикул X не найден в каталоге"},
    };
    cases.push_back(a);

    // VAT on top, tenge, one header pair: the tile table starts in row 5.
    qor::model::Project tenge;
    tenge.currency = "KZT";
    tenge.client.name = "Ким";
    const qor::model::ProjectEstimate onTop = xlsx_cases::everyKind(catalog, false);
    json b = workbookCase(folder, "on_top", tenge, catalog, onTop, {"Смета", "", ""});
    // This header is four rows shorter than the one before, so the first tile row has index 4 and
    // the frozen cell is D5 instead of D9.
    b["freeze"]["Смета"] = "D5";
    b["formulas"] = {{ref("Смета", 4, 11), "=CEILING(CEILING(ROUND((E5+G5)*(1+I5),6),1)/J5,1)"}};
    b["formats"] = {{ref("Смета", 4, 18), qor::xlsxCurrencyFormat("KZT")}};
    // With VAT on top the last two totals swap places: the tax comes first and the total after it,
    // whereas with VAT included the total is followed by the tax.
    b["values"] = {{ref("Смета", 0, 0), "Смета"},
                   {ref("Смета", 4 + 33 + 2, 15), "НДС"},
                   {ref("Смета", 4 + 33 + 2, 18), onTop.vat / 100.0},
                   {ref("Смета", 4 + 33 + 3, 18), onTop.total / 100.0}};
    cases.push_back(b);

    // Nothing to sell, dollars: =SUM(0), no cut filter, no warnings sheet.
    qor::model::Project dollars;
    dollars.currency = "USD";
    json c = workbookCase(folder, "empty", dollars, catalog, {}, {"Смета", "", ""});
    c["freeze"]["Смета"] = "D4";
    // SUM needs at least one argument, so a table without lines sums a literal 0.
    c["formulas"] = {{ref("Смета", 4, 18), "=SUM(0)"}};
    c["formats"] = {{ref("Смета", 4, 18), qor::xlsxCurrencyFormat("USD")}};
    cases.push_back(c);

    // The reference bathroom as the estimate computes it, mosaic sheets included, priced.
    qor::model::Catalog bathCatalog = fixtures::bathroom::bathCatalog();
    // The loop changes the catalog in place, and must run before computeEstimate reads it. The
    // mosaic gets no price per square metre, only one per piece, so both ways of pricing occur in
    // one workbook.
    for (auto& [id, sku] : bathCatalog.skus) {
        sku.pack = {.pcs = 6, .m2 = 0, .kg = 0};
        sku.price.perM2 = id == fixtures::bathroom::kMosaic ? 0 : 245050;
        sku.price.perPiece = 33333;
    }
    qor::model::Project bath;
    bath.currency = "GBP";
    bath.rooms.push_back(fixtures::bathroom::bathRoom(bathCatalog));
    const qor::model::ProjectEstimate bathEstimate = qor::model::computeEstimate(bath, bathCatalog, {});
    json d = workbookCase(folder, "bathroom", bath, bathCatalog, bathEstimate, {"Смета", "", ""});
    // GBP has no symbol of its own in xlsxCurrencyFormat, so the plain number format is expected.
    d["formats"] = {{ref("Смета", 3, 18), "#,##0.00"}};
    d["freeze"]["Смета"] = "D4";
    // LibreOffice must really recalculate: a copy with one cached total changed must come back right.
    d["control"] = ref("Смета", 3, 18);
    cases.push_back(d);

    // All four workbooks go to the checker in one list, so a single exit code covers them and the
    // log tells which one failed.
    EXPECT_EQ(runCheck(folder, "xlsx", cases), 0);
}

TEST(IndependentChecks, PageSvgParsesRendersAndEmbedsThePictures)
{
    TempFolder folder("qor_svg_checks_");
    offer_fixture::Inputs in;
    for (int i = 0; i < 12; ++i) {
        // The name mixes a control character with the characters XML must escape. The "<" also
        // ends the \x01 escape; a hex digit in that place would be read as part of it.
        auto l = offer_fixture::line(i < 5 ? "tile" : "object", "K\x01<&'\"" + std::to_string(i), 10000 * i);
        l.bought = i;
        in.estimate.lines.push_back(l);
    }
    in.project.client.name = "Иванова \x07<А>";
    // The three bytes are U+FFFE in UTF-8. XML 1.0 forbids it just as it forbids \x1b, even when
    // escaped, so such characters must be gone for the page to parse.
    in.project.deal.note = "Примечание\x1b с \xEF\xBF\xBE управляющими";
    // The length is given because the data contains zero bytes; without it the string would end at
    // the first one, after 8 of the 16 bytes.
    const std::string png1("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    const std::string jpeg("\xFF\xD8\xFF\xE0\0\x10JFIF", 10);
    in.input.logo = offer_fixture::picture(png1, 200, 100);
    // The endings "1" and "22" make the two shots differ, so a swapped picture would be noticed.
    in.input.shots = {{"Вид 1", offer_fixture::picture(jpeg + "1", 4, 3, "image/jpeg")},
                      {"Вид 2", offer_fixture::picture(jpeg + "22", 4, 3, "image/jpeg")}};
    const qor::offer::Offer offer = qor::offer::compose(in.input);
    json cases = json::array();
    // Picture bytes are not valid UTF-8 and the library refuses to dump them as a string, so they
    // travel as hex. The loop takes unsigned char because a negative char would print as ffffffXX
    // instead of two digits.
    const auto hex = [](const std::string& bytes) {
        std::string out;
        char buf[3];
        for (const unsigned char ch : bytes) {
            std::snprintf(buf, sizeof buf, "%02x", ch);
            out += buf;
        }
        return out;
    };
    for (std::size_t i = 0; i < offer.pages.size(); ++i) {
        const std::string path = folder.file("page" + std::to_string(i + 1) + ".svg");
        std::ofstream(path, std::ios::binary) << qor::offer::pageToSvg(offer.pages[i]);
        json pictures = json::array();
        for (const auto* image : offer_fixture::itemsOf<qor::offer::ImageItem>(offer.pages[i]))
            pictures.push_back({{"mime", image->picture.mime}, {"hex", hex(image->picture.data)}});
        cases.push_back({{"path", path}, {"pictures", pictures}});
    }
    // Must be an ASSERT: the next lines index the first two pages.
    ASSERT_GE(offer.pages.size(), 3u);
    // The first page carries the logo and the first shot, the second page the remaining shot.
    EXPECT_EQ(cases[0]["pictures"].size(), 2u);
    EXPECT_EQ(cases[1]["pictures"].size(), 1u);
    EXPECT_EQ(runCheck(folder, "svg", cases), 0);

    json encodings = json::array();
    std::string bytes;
    // Lengths 0 to 10 meet every remainder by three, so endings with no, two and one padding
    // characters all occur. The added byte wraps: n = 1 gives 240 + 37 = 277, stored as 21.
    for (int n = 0; n <= 10; ++n) {
        encodings.push_back({{"hex", hex(bytes)}, {"ours", qor::offer::base64(bytes)}});
        bytes += static_cast<char>(0xF0 + n * 37);
    }
    EXPECT_EQ(runCheck(folder, "base64", encodings), 0);
}

TEST(IndependentChecks, AddedDatesMatchPythonsCalendar)
{
    TempFolder folder("qor_date_checks_");
    json cases = json::array();
    // The dates sit near month ends, leap days and year ends: 31.12.1999 plus 60 days is
    // 29.02.2000. The last one plus 365 is 01.01.9999, still within python's largest year, 9999.
    // Eleven dates with 16 offsets make 176 cases.
    const char* dates[] = {"28.02.2024", "29.02.2024", "31.12.2024", "31.04.2025", "31.01.2025", "1.3.2100",
                           "31.12.1999", "15.06.2000", "30.11.1901", "31.02.2023", "01.01.9998"};
    for (const char* date : dates)
        for (const int days : {0, 1, 2, 13, 14, 27, 28, 29, 30, 31, 59, 60, 90, 180, 364, 365})
            cases.push_back({{"date", date}, {"days", days}, {"ours", qor::offer::addDays(date, days)}});
    EXPECT_EQ(runCheck(folder, "dates", cases), 0);
}
