// Every place that prints an own line of the estimate — the estimate page, the offer's page and its
// PDF, the workbook and the sheets' materials table — prints its quantity as it is, so that the
// quantity times the price gives the sum printed beside them, in every unit and with any decimals;
// and a line of 2,5 pieces that a project already holds opens, prints and is renamed in its dialog.
#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTimer>

#include <nlohmann/json.hpp>

#include "model/deal.h"
#include "offer/estimate_xlsx.h"
#include "offer/offer_document.h"
#include "sheet/sheet_set.h"
#include "ui/offer/offer_render.h"
#include "estimate_fixture.h"

namespace qor::ui::testing {
namespace {

constexpr std::int64_t kPrintedPriceKopecks = 12000;  // 120 ₽ for every line

struct PrintedLine {
    std::string unit;
    double qty = 0;
    std::string typed;  ///< the quantity as typed, "2,45"
    std::string name;   ///< unique, so that each place's row is found by it
};

// Every unit the own-line dialog lists, a unit typed by hand, and quantities with 0, 1 and 2
// decimals, below 1 too.
std::vector<PrintedLine> printedLines()
{
    const std::vector<std::string> units = {"шт", "м²", "пог. м", "кг", "уп.", "компл.", "услуга", "рейс"};
    const std::vector<std::pair<double, std::string>> quantities = {{2, "2"}, {2.4, "2,4"}, {2.45, "2,45"}, {0.5, "0,5"}};
    std::vector<PrintedLine> lines;
    for (const std::string& unit : units)
        for (const auto& [qty, text] : quantities) lines.push_back({unit, qty, text, "Строка " + unit + " " + text});
    return lines;
}

// A number as printed: digits grouped by blanks or no-break spaces, a comma or a point.
std::optional<double> printedNumber(std::string text)
{
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "\u00A0") == 0 || text.compare(i, 3, "\u202F") == 0) {
            i += text.compare(i, 2, "\u00A0") == 0 ? 1 : 2;
            continue;
        }
        const char c = text[i];
        if (c == ' ') continue;
        if (c == ',') plain += '.';
        else if ((c >= '0' && c <= '9') || c == '.') plain += c;
        else break;
    }
    double value = 0;
    // from_chars, not stod: the C locale of a Russian run reads a comma, not the point.
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (plain.empty() || error != std::errc() || end != plain.data() + plain.size()) return std::nullopt;
    return value;
}

// Kopecks of a printed amount ("294,00 ₽", "1 294,00 руб.").
std::optional<std::int64_t> printedKopecks(const std::string& text)
{
    const std::optional<double> roubles = printedNumber(text);
    if (!roubles) return std::nullopt;
    return std::llround(*roubles * 100);
}

// The quantity of "2,45 пог. м" when the text ends in the unit.
std::optional<double> printedQuantity(const std::string& text, const std::string& unit)
{
    const std::string tail = " " + unit;
    if (text.size() <= tail.size() || text.compare(text.size() - tail.size(), tail.size(), tail) != 0) return std::nullopt;
    return printedNumber(text.substr(0, text.size() - tail.size()));
}

// What one place prints for a line: quantity, price and sum.
void expectAddsUp(const std::string& place, const PrintedLine& line, std::optional<double> qty,
                  std::optional<std::int64_t> price, std::optional<std::int64_t> sum)
{
    SCOPED_TRACE(place + ": " + line.name);
    ASSERT_TRUE(qty && price && sum);
    EXPECT_NEAR(*qty, line.qty, 1e-9) << "the quantity printed is the line's";
    EXPECT_EQ(std::llround(*qty * static_cast<double>(*price)), *sum) << "quantity × price is the sum printed";
}

class PrintedQuantities : public EstimateViewFixture {
protected:
    std::map<std::string, std::string> keys;  ///< line name → estimate key

    /// The lines as the project holds them, whichever way they came (the dialog, a script, an older file).
    void addLines(const std::vector<PrintedLine>& lines)
    {
        make();
        for (const PrintedLine& line : lines) {
            const std::string id = "c" + std::to_string(session.project.deal.custom.size() + 1);
            session.project.deal.custom.push_back({id, line.name, line.unit, "", line.qty, kPrintedPriceKopecks});
            keys[line.name] = "custom:" + id;
        }
        ++session.documentVersion;
        ws.reset();
        view->rebuild();
    }

    /// The works rows of the session's workbook by line name, read back by openpyxl: the quantity
    /// cell's value and number format, the unit, the price and the sum's cached value.
    nlohmann::json workbookCells()
    {
        const std::string book = folder.file("smeta.xlsx");
        std::string written;
        if (!writeEstimateXlsx(book, session.project, session.catalog, session.estimate(), written, {"Смета", "", ""})) {
            ADD_FAILURE() << written;
            return nullptr;
        }
        const std::string script = folder.file("cells.py");
        std::ofstream(script) << "import json, openpyxl, sys\n"
                                 "ws = openpyxl.load_workbook(sys.argv[1], data_only=True)['Смета']\n"
                                 "out = {}\n"
                                 "for r in ws.iter_rows():\n"
                                 "    if len(r) > 16 and isinstance(r[2].value, str) and r[2].value.startswith('Строка '):\n"
                                 "        out[r[2].value] = [r[12].value, r[12].number_format, r[13].value, r[15].value, r[16].value]\n"
                                 "print(json.dumps(out))\n";
        const std::optional<std::string> read =
            desktop::shellOutput(std::string(QOR_PYTHON3) + " '" + script + "' '" + book + "'", folder);
        if (!read) {
            ADD_FAILURE() << TempFolder::read(folder.file("shell.out"));
            return nullptr;
        }
        return nlohmann::json::parse(*read);
    }

    // The texts of the offer's row of a line: quantity, price and sum by their columns.
    std::map<int, std::string> offerRow(const offer::Offer& offer, const std::string& name)
    {
        std::map<int, std::string> cells;
        for (const offer::Page& page : offer.pages) {
            std::optional<double> y;
            for (const offer::Item& item : page.items)
                if (const auto* t = std::get_if<offer::TextItem>(&item); t && t->text == name) y = t->y;
            if (!y) continue;
            for (const offer::Item& item : page.items)
                if (const auto* t = std::get_if<offer::TextItem>(&item); t && std::fabs(t->y - *y) < 1e-6)
                    cells[static_cast<int>(std::lround(t->x))] = t->text;
        }
        return cells;
    }

    // The cells of the materials table's row of a line by column: each column's lines joined.
    static std::map<std::string, std::string> sheetRow(const std::vector<sheet::Sheet>& sheets, const std::string& name)
    {
        // Column edges from the table's left at 25 mm: ... "Упак." to 239, "Шт" to 255, "м²" to 273, "Сумма" to 313.
        const std::vector<std::pair<std::string, std::pair<double, double>>> columns = {
            {"Шт", {239, 255}}, {"м²", {255, 273}}, {"Сумма", {273, 313}}};
        std::map<std::string, std::string> cells;
        for (const sheet::Sheet& s : sheets) {
            std::optional<double> y;
            for (const sheet::Text& t : s.texts)
                if (t.text == name) y = t.position.y;
            if (!y) continue;
            for (const sheet::Text& t : s.texts) {
                // A single line stands 4,2 mm under the row's top, the first of two 4 mm and the second
                // a line pitch under it; the next row's lines start at least 5,8 mm under the name.
                if (t.position.y > *y + 0.5 || t.position.y < *y - 4.5) continue;
                for (const auto& [column, edges] : columns)
                    if (t.position.x > edges.first && t.position.x <= edges.second)
                        cells[column] += (cells[column].empty() ? "" : " ") + t.text;
            }
        }
        return cells;
    }
};

TEST_F(PrintedQuantities, EveryPlaceShowsTheQuantityThatGivesTheSum)
{
    const std::vector<PrintedLine> lines = printedLines();
    addLines(lines);

    // The estimate page: quantity, price per unit and sum of the line's row.
    for (const PrintedLine& line : lines) {
        const int row = rowOf(keys[line.name]);
        ASSERT_GE(row, 0) << line.name;
        const std::string qty = view->model->index(row, 2).data().toString().toStdString();
        const std::string price = view->model->index(row, 3).data().toString().toStdString();
        const std::string sum = view->model->index(row, 4).data().toString().toStdString();
        expectAddsUp("смета «" + qty + " · " + price + " · " + sum + "»", line, printedQuantity(qty, line.unit),
                     printedKopecks(price), printedKopecks(sum));
    }

    // The offer's page, and its PDF.
    const offer::Offer offer = makeOffer(session);
    for (const PrintedLine& line : lines) {
        std::map<int, std::string> cells = offerRow(offer, line.name);
        expectAddsUp("КП «" + cells[132] + " · " + cells[150] + " · " + cells[192] + "»", line,
                     printedQuantity(cells[132], line.unit), printedKopecks(cells[150]), printedKopecks(cells[192]));
    }
    const std::string pdf = folder.file("offer.pdf");
    QString error;
    ASSERT_TRUE(writeOfferPdf(offer, QString::fromStdString(pdf), "x", error)) << error.toStdString();
    const std::optional<std::string> text = desktop::shellOutput("pdftotext -raw '" + pdf + "' -", folder);
    ASSERT_TRUE(text.has_value()) << "pdftotext failed";
    for (const PrintedLine& line : lines) {
        // The row's texts follow its name up to the next line's name; the quantity among them as typed.
        const std::size_t at = text->find(line.name);
        ASSERT_NE(at, std::string::npos) << line.name << " not in:\n" << *text;
        const std::size_t from = at + line.name.size();
        const std::string row = text->substr(from, text->find("Строка ", from) - from);
        EXPECT_NE(row.find(line.typed + " " + line.unit), std::string::npos) << "PDF: " << line.name << " reads" << row;
    }

    // The workbook's works section: the quantity cell as its number format shows it, the price and the
    // sum's cached value, read back by openpyxl; the format whole for a whole quantity, else the two
    // decimals of the sheet's other numbers.
    const nlohmann::json cells = workbookCells();
    ASSERT_TRUE(cells.is_object());
    for (const PrintedLine& line : lines) {
        ASSERT_TRUE(cells.contains(line.name)) << line.name;
        const nlohmann::json& c = cells[line.name];
        const std::string format = c[1].get<std::string>();
        const std::size_t point = format.find('.');
        const int decimals = point == std::string::npos ? 0 : static_cast<int>(format.size() - point - 1);
        const double shown = std::round(c[0].get<double>() * std::pow(10, decimals)) / std::pow(10, decimals);
        EXPECT_EQ(c[2].get<std::string>(), line.unit) << line.name;
        EXPECT_EQ(format, line.typed == "2" ? "0" : "0.00") << line.name;
        expectAddsUp("XLSX «" + c.dump() + "»", line, shown, std::llround(c[3].get<double>() * 100),
                     std::llround(c[4].get<double>() * 100));
    }

    // The sheets' materials table: the quantity in its column and the sum; the price is the line's.
    const std::vector<sheet::Sheet> sheets =
        sheet::materialsTable(session.estimate(), session.catalog, "руб.", sheet::SheetOptions{});
    for (const PrintedLine& line : lines) {
        std::map<std::string, std::string> cells = sheetRow(sheets, line.name);
        std::optional<double> qty;
        if (line.unit == "м²") qty = printedNumber(cells["м²"]);
        else if (line.unit == "шт") qty = printedNumber(cells["Шт"]);
        else qty = printedQuantity(cells["Шт"], line.unit);
        expectAddsUp("лист «" + cells["Шт"] + cells["м²"] + " · " + cells["Сумма"] + "»", line, qty,
                     kPrintedPriceKopecks, printedKopecks(cells["Сумма"]));
    }
}

// A quantity that a script gave three decimals keeps them on the offer, the sheets and in the
// workbook's cell, in square metres too: only a tile's bought area is printed to the hundredth.
TEST_F(PrintedQuantities, ThreeDecimalsArePrintedOnTheOfferAndTheSheets)
{
    std::vector<PrintedLine> lines;
    for (const char* unit : {"м²", "пог. м", "шт"}) lines.push_back({unit, 2.455, "2,455", std::string("Строка ") + unit});
    addLines(lines);
    const offer::Offer offer = makeOffer(session);
    const std::vector<sheet::Sheet> sheets =
        sheet::materialsTable(session.estimate(), session.catalog, "руб.", sheet::SheetOptions{});
    for (const PrintedLine& line : lines) {
        std::map<int, std::string> cells = offerRow(offer, line.name);
        EXPECT_EQ(cells[132], "2,455 " + line.unit);
        expectAddsUp("КП «" + cells[132] + " · " + cells[150] + " · " + cells[192] + "»", line,
                     printedQuantity(cells[132], line.unit), printedKopecks(cells[150]), printedKopecks(cells[192]));
        std::map<std::string, std::string> sheetCells = sheetRow(sheets, line.name);
        const std::string shown = line.unit == "м²" ? sheetCells["м²"] : sheetCells["Шт"];
        EXPECT_EQ(shown, line.unit == "пог. м" ? "2.455 пог. м" : "2.455") << line.name;
    }
    // The workbook's cell shows the three decimals as well.
    const nlohmann::json cells = workbookCells();
    ASSERT_TRUE(cells.is_object());
    for (const PrintedLine& line : lines) {
        ASSERT_TRUE(cells.contains(line.name)) << line.name;
        EXPECT_DOUBLE_EQ(cells[line.name][0].get<double>(), 2.455) << line.name;
        EXPECT_EQ(cells[line.name][1].get<std::string>(), "0.000") << line.name;
    }
}

// A project that holds an own line of 2,5 pieces, as the dialog wrote it before pieces had to be
// whole and as a script may write it still: it opens, the page and the offer print 2,5, and its
// dialog renames it, keeping the quantity.
TEST_F(PrintedQuantities, AnOlderLineOfTwoAndAHalfPiecesOpensPrintsAndIsRenamed)
{
    make();
    session.project.deal.custom.push_back({"c1", "Доставка", "шт", "", 2.5, kPrintedPriceKopecks});
    ++session.documentVersion;
    const std::string file = folder.file("older.qor");
    std::string error;
    ASSERT_TRUE(session.save(file, error)) << error;
    std::vector<std::string> notices;
    ASSERT_TRUE(session.openFile(file, notices, error)) << error;
    ws.reset();
    view->rebuild();
    ASSERT_EQ(session.project.deal.custom.size(), 1u);

    const int row = rowOf("custom:c1");
    ASSERT_GE(row, 0);
    EXPECT_EQ(view->model->index(row, 2).data().toString(), QString("2,50 шт"));
    EXPECT_EQ(view->model->index(row, 4).data().toString().toStdString(), session.formatMoney(30000));
    const std::map<int, std::string> offerCells = offerRow(makeOffer(session), "Доставка");
    EXPECT_EQ(offerCells.count(132) ? offerCells.at(132) : "", "2,5 шт");

    QTimer::singleShot(0, [] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_TRUE(dialog);
        auto* name = dialog->findChild<QLineEdit*>();
        name->setText("Доставка до подъезда");
        QMetaObject::invokeMethod(dialog, [dialog] {
            for (QPushButton* b : dialog->findChildren<QPushButton*>())
                if (b->text() == QString("Сохранить")) b->click();
            // A refused form stays open; closed here so that the test goes on to say why.
            if (dialog->isVisible()) dialog->close();
        }, Qt::QueuedConnection);
    });
    const desktop::EstimateRow* shown = view->rowAt(row);
    ASSERT_TRUE(shown);
    view->addLineDialog(shown);
    ASSERT_EQ(session.project.deal.custom.size(), 1u);
    EXPECT_EQ(session.project.deal.custom[0].name, "Доставка до подъезда");
    EXPECT_DOUBLE_EQ(session.project.deal.custom[0].qty, 2.5);
    for (const auto& [text, level] : messages) EXPECT_NE(level, 2) << text.toStdString();
}

}  // namespace
}  // namespace qor::ui::testing
