// The discount popup and the workbook export of the estimate page: the popup's forms and refusals
// answered through the active popup, one price freeze over two exports, the workbook read back by
// openpyxl and recalculated by LibreOffice, and a failed write that leaves the project as it was.
#include <cstdio>
#include <fstream>

#include <QFileInfo>
#include <QApplication>
#include <QLineEdit>
#include <QLabel>
#include <QMenu>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>

#include <nlohmann/json.hpp>

#include "ui/documents_folder.h"
#include "cmd/history.h"
#include "offer/offer_document.h"
#include "ui/file_names.h"
#include "ui/offer/offer_render.h"
#include "ui/qt_print.h"
#include "offer/offer_format.h"
#include "ui/views/estimate_view.h"
#include "views_fixture.h"

namespace qor::ui::testing {
namespace {

using R = EstimateView::Role;

// Two process-wide settings, the path chooser and the offer clock, are replaced for each test and
// put back afterwards, so tests can swap the chooser freely and no file dialog has to be answered.
class EstimateExportTest : public ViewsFixture {
protected:
    std::unique_ptr<EstimateView> view;
    // Copied while the fixture is built, before a test body can assign its own chooser; the
    // destructor restores this copy.
    const EstimateView::SaveChooser saved = EstimateView::askXlsxPath;

    // With the day pinned, the price date can be compared with the literal 01.09.2025 on whatever
    // day the tests run.
    EstimateExportTest() { setOfferClock([] { return QDate(2025, 9, 1); }); }
    ~EstimateExportTest() override
    {
        // The view goes first, so it no longer exists when the chooser and the clock are changed
        // under it.
        view.reset();
        EstimateView::askXlsxPath = saved;
        setOfferClock({});
    }
    void make()
    {
        openRooms(1);
        view = std::make_unique<EstimateView>(ws, nullptr);
        view->resize(1300, 800);
        view->show();
    }
    // Looks the key up in column 0 and gives -1 when no row has it. Callers ask again after an
    // edit instead of trusting an earlier row number.
    int rowOf(const char* key) const
    {
        for (int r = 0; r < view->model->rowCount(); ++r)
            if (view->model->index(r, 0).data(R::KeyRole).toString() == QString::fromUtf8(key)) return r;
        return -1;
    }
    /// Opens the popup of the row, types the texts one by one pressing Return after each, then
    /// closes it; returns the text the popup started with.
    QString discount(int row, std::vector<QString> texts)
    {
        QString initial;
        // Queued before editDiscount is called, because the popup is answered while that call is
        // still running. The lambda holds the locals by reference, so it has to run before this
        // method returns.
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) return;
            auto* edit = menu->findChild<QLineEdit*>();
            initial = edit->text();
            for (const QString& text : texts) {
                // An accepted text closes the popup, so the texts after it are not typed. A list
                // of refusals therefore ends with the one text that is taken.
                if (!menu->isVisible()) break;
                edit->setText(text);
                Q_EMIT edit->returnPressed();
                auto* reason = menu->findChild<QLabel*>("popupReason");
                // A reason counts only while the popup is still open and the label visible; the
                // label's mere existence proves no refusal. The list grows over all calls within a
                // test.
                if (menu->isVisible() && reason && reason->isVisible()) reasons << reason->text();
            }
            // With an empty list of texts this is the whole answer: the starting text is read and
            // the popup closed without committing anything.
            if (menu->isVisible()) menu->close();
        });
        view->editDiscount(static_cast<unsigned>(row), QPoint(10, 10));
        return initial;
    }
    const model::Deal& deal() const { return session.project.deal; }
    QStringList reasons;  ///< the refusals the popup showed at its field, in order
};

TEST_F(EstimateExportTest, DiscountPopupSetsRefusesAndShowsBack)
{
    make();
    const int row = rowOf(fixtures::bathroom::kWallTile);
    ASSERT_NE(row, -1);
    const std::string key = fixtures::bathroom::kWallTile;
    struct Case {
        QString text;
        double pct;
        std::int64_t amount;
        QString shownBack;
    };
    // Amounts are in kopecks: "1 500,50 ₽" becomes 150050 and is shown back ungrouped as
    // "1500,50". The cases run on the same row, so the order matters: "10" after "10%" must leave
    // pct 0 and amount 1000, which shows that setting one form clears the other.
    const std::vector<Case> cases = {{"10 %", 10, 0, "10 %"}, {"10%", 10, 0, "10 %"}, {"10", 0, 1000, "10,00"},
                                     {"7,5 %", 7.5, 0, "7,5 %"}, {"1 500,50 ₽", 0, 150050, "1500,50"},
                                     {"500 руб.", 0, 50000, "500,00"}, {"100 %", 100, 0, "100 %"}};
    for (const Case& c : cases) {
        discount(row, {c.text});
        ASSERT_TRUE(deal().lines.count(key)) << c.text.toStdString();
        EXPECT_EQ(deal().lines.at(key).pct, c.pct) << c.text.toStdString();
        EXPECT_EQ(deal().lines.at(key).amount, c.amount) << c.text.toStdString();
        EXPECT_EQ(discount(rowOf(key.c_str()), {}), c.shownBack);
    }
    // Refused texts keep the popup open with their reason at the field; an empty text then removes
    // the discount.
    messages.clear();
    // Each refusal names the limit it keeps: the percent range, zero, and the position's own sum.
    std::int64_t sum = 0;
    // The 100 % discount of the last case still stands here, yet the sum must be above 0: the
    // limit is the position's sum before its discount.
    for (const model::EstimateLine& line : session.estimate().lines)
        if (line.key == key) sum = line.sum;
    ASSERT_GT(sum, 0);
    const QString most = QString::fromStdString(offer::formatMoney(sum, "₽"));
    // Eight texts give seven reasons, as the final empty one is accepted. Both large amounts
    // exceed the sum and get the same text, and 0,004 ₽ is 0.4 kopeck, which rounds to 0.
    discount(rowOf(key.c_str()), {"150 %", "-5", "abc", "900 000 000", "12 000 000", "0,0001", "0,004 ₽", ""});
    const QStringList refused = {
        "Скидка: не больше 100 %, а введено «150 %»",
        "Скидка: не меньше 0, а введено «-5»",
        "Скидка: например 10 % или 500",
        "Скидка: не больше " + most + " — суммы позиции",
        "Скидка: не больше " + most + " — суммы позиции",
        "Скидка: 0,0001 ₽ округляется в смете до 0 (с точностью до копейки) — введите 0 или не меньше 0,01",
        "Скидка: 0,004 ₽ округляется в смете до 0 (с точностью до копейки) — введите 0 или не меньше 0,01"};
    EXPECT_EQ(reasons, refused);
    EXPECT_TRUE(messages.empty()) << "at the popup, not in the status line behind it";
    EXPECT_FALSE(deal().lines.count(key));
    // A group row opens nothing.
    bool opened = false;
    // If a popup did open, this closes it, so the test fails on the flag and doesn't wait for an
    // answer.
    QTimer::singleShot(0, [&] {
        opened = QApplication::activePopupWidget() != nullptr;
        if (opened) QApplication::activePopupWidget()->close();
    });
    view->editDiscount(0, QPoint(10, 10));
    // No popup means nothing has run the queued check yet; it must run here, while the flag it
    // refers to still exists.
    QCoreApplication::processEvents();
    EXPECT_FALSE(opened);
}

// The workbook is proposed in the documents folder, in the home folder while there is none.
TEST_F(EstimateExportTest, TheWorkbookIsProposedInTheDocumentsOrTheHomeFolder)
{
    make();
    QString proposed;
    // The empty path stands for a cancelled dialog: the proposal is noted and no workbook is
    // written.
    EstimateView::askXlsxPath = [&](QWidget*, const QString&, const QString& p, const QString&) {
        proposed = p;
        return QString();
    };
    expectDocumentsOrElseHome([&] {
        view->exportXlsxDialog();
        return folderOf(proposed);
    });
}

TEST_F(EstimateExportTest, ExportFreezesPricesOnceAndWritesTheWorkbook)
{
    make();
    session.project.name = "Кухня 2/3: вариант*";
    QString proposed;
    const QString path = QString::fromStdString(folder.file("smeta.xlsx"));
    EstimateView::askXlsxPath = [&](QWidget*, const QString&, const QString& p, const QString& filter) {
        proposed = p;
        EXPECT_EQ(filter, QString("Excel (*.xlsx)"));
        return path;
    };
    // Taken before the first export, so that steps + 1 further down shows the repeated exports
    // added a single undo step.
    const std::size_t steps = session.history->undoCount();
    view->exportXlsxDialog();
    // The slash, colon and asterisk become underscores in the file name only; the workbook's title
    // is checked below with the name as entered.
    EXPECT_TRUE(proposed.endsWith("/Кухня 2_3_ вариант_ — смета.xlsx")) << proposed.toStdString();
    // A long project name is cut as the project file's proposed name is, so the name fits a file system.
    session.project.name = std::string(500, 'x');
    view->exportXlsxDialog();
    const QString fileName = QFileInfo(proposed).fileName();
    // The limit is in UTF-8 bytes, not characters: the ending " — смета.xlsx" has 13 characters
    // but takes 20 bytes.
    EXPECT_LE(fileName.toUtf8().size(), 255) << fileName.toStdString();
    EXPECT_EQ(fileName, QString(kProposedNameBytes, 'x') + " — смета.xlsx");
    // The long name went into the same file, so the name is put back and the export at the end of
    // this block rewrites the workbook that the script reads.
    session.project.name = "Кухня 2/3: вариант*";
    EXPECT_TRUE(posted("Смета сохранена: " + path, 0));
    EXPECT_EQ(deal().pricesDate, "01.09.2025");
    view->exportXlsxDialog();
    EXPECT_EQ(session.history->undoCount(), steps + 1) << "one freeze for two exports";
    // Cancelling changes nothing.
    EstimateView::askXlsxPath = [](QWidget*, const QString&, const QString&, const QString&) { return QString(); };
    messages.clear();
    view->exportXlsxDialog();
    EXPECT_TRUE(messages.empty());

    const std::string check = folder.file("check.py");
    // Maps column A to column C over the first 12 rows, skipping rows with an empty A, so the
    // labels are found wherever they stand in the heading.
    std::ofstream(check) << "import openpyxl, sys\n"
                            "ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
                            "rows = {r[0].value: r[2].value for r in ws.iter_rows(max_row=12) if r[0].value}\n"
                            "print(ws['A1'].value)\nprint(rows.get('Дата'))\nprint(rows.get('Салон'))\n";
    EXPECT_EQ(shell(std::string(QOR_PYTHON3) + " '" + check + "' '" + path.toStdString() + "'"),
              "Смета — Кухня 2/3: вариант*\n01.09.2025\nСалон плитки\n");
    const model::ProjectEstimate& estimate = session.estimate();
    // The expectations follow the estimate: the warnings sheet is listed only when there are
    // warnings, and the filter spans the header plus one row per cut, so 10 cuts give A1:I11 and
    // no cuts give null.
    const nlohmann::json cases = nlohmann::json::array(
        {{{"path", path.toStdString()},
          {"sheets", estimate.warnings.empty() ? nlohmann::json{"Смета", "Карта резов"}
                                               : nlohmann::json{"Смета", "Карта резов", "Предупреждения"}},
          {"autofilter", estimate.cuts.empty() ? nlohmann::json() : nlohmann::json("A1:I" + std::to_string(estimate.cuts.size() + 1))}}});
    const std::string list = folder.file("cases.json");
    std::ofstream(list) << cases.dump();
    EXPECT_NE(shell(std::string(QOR_PYTHON3) + " " + QOR_OFFER_CHECKS + "/offer_checks.py xlsx '" + list + "'"), "<failed>")
        << TempFolder::read(folder.file("shell.out"));
}

/// Whether any page of the offer carries exactly this text.
bool offerShowsText(const offer::Offer& offer, const std::string& text)
{
    // The whole text must match: a name inside a longer line isn't found. Items of other kinds
    // yield null from get_if and are passed over.
    for (const offer::Page& page : offer.pages)
        for (const offer::Item& item : page.items)
            if (const auto* t = std::get_if<offer::TextItem>(&item); t && t->text == text) return true;
    return false;
}

TEST_F(EstimateExportTest, TheWorkbookTheSheetsAndTheOfferNameTheSalonAlike)
{
    make();
    struct Case {
        std::string profile;
        std::string shown;
    };
    const std::string check = folder.file("salon.py");
    std::ofstream(check) << "import openpyxl, sys\n"
                            "ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
                            "rows = {r[0].value: r[2].value for r in ws.iter_rows(max_row=12) if r[0].value}\n"
                            "print(rows.get('Салон'))\n";
    // A name of spaces only must count as empty, and all three outputs have to fall back to the
    // same default.
    for (const Case& c : {Case{"Плитка у дома", "Плитка у дома"}, Case{"", "QORVANE 3D"}, Case{"  ", "QORVANE 3D"}}) {
        SCOPED_TRACE(c.profile);
        session.salonProfile.name = c.profile;
        // The profile is assigned directly, so the version is raised by hand to mark the document
        // as changed.
        ++session.documentVersion;
        const QString path = QString::fromStdString(folder.file("salon.xlsx"));
        QString error;
        ASSERT_TRUE(view->writeXlsx(path, error)) << error.toStdString();
        EXPECT_EQ(shell(std::string(QOR_PYTHON3) + " '" + check + "' '" + path.toStdString() + "'"), c.shown + "\n");
        EXPECT_EQ(session.sheetOptions().title.salon, c.shown);
        EXPECT_TRUE(offerShowsText(makeOffer(session), c.shown));
    }
}

TEST_F(EstimateExportTest, AFailedWriteUndoesTheFreezeItMade)
{
    make();
    const std::size_t steps = session.history->undoCount();
    QString error;
    // The folder "missing" is never created here, so the file can't be opened for writing.
    EXPECT_FALSE(view->writeXlsx(QString::fromStdString(folder.file("missing/smeta.xlsx")), error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(deal().prices.empty()) << "the failed export leaves no frozen prices";
    // An equal count means the freeze was taken back without leaving a step of its own.
    EXPECT_EQ(session.history->undoCount(), steps);
    EstimateView::askXlsxPath = [&](QWidget*, const QString&, const QString&, const QString&) {
        return QString::fromStdString(folder.file("missing/smeta.xlsx"));
    };
    view->exportXlsxDialog();
    // The dialog must report the same reason the direct call returned for this path, at level 2,
    // where a successful save is posted at 0.
    EXPECT_TRUE(posted("Смета не сохранена: " + error, 2));
}

}  // namespace
}  // namespace qor::ui::testing
