// The sheets page over a real session: the list rows, the offer and sheet states, stepping, the
// canvas's fit, zoom and pan, and the PDF, SVG and print outputs read back by other programs.
#include <sys/resource.h>

#include <csignal>
#include <fstream>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QWheelEvent>

#include "ui/documents_folder.h"
#include "sheet/svg_writer.h"
#include "ui/kit/float_panel.h"
#include "ui/kit/value_field.h"
#include "ui/offer/offer_view.h"
#include "ui/qt_print.h"
#include "ui/views/sheets_view.h"
#include "views_fixture.h"
#include "test_data.h"

namespace qor::ui::testing {
namespace {

// Both static dialog hooks are saved when the fixture is built, so a test may replace them with
// lambdas that capture its own locals. The destructor puts them back, because being static they
// would otherwise carry over into the next test.
class SheetsViewTest : public ViewsFixture {
protected:
    std::unique_ptr<SheetsView> view;
    const SheetsView::SaveChooser savedChooser = SheetsView::askSavePath;
    const std::function<bool(QWidget*, QPrinter&)> savedPrinter = SheetsView::askPrinter;

    ~SheetsViewTest() override
    {
        // The view goes first, while the hooks the test set and the inherited workspace it points
        // to still exist.
        view.reset();
        SheetsView::askSavePath = savedChooser;
        SheetsView::askPrinter = savedPrinter;
    }
    // Call this after openRooms and useSheets, so that the view is built from the prepared
    // session. The 1400 × 900 size matters to the scroll test, which expects every offer field to
    // fit at that height. A second call replaces the earlier view.
    void make()
    {
        view = std::make_unique<SheetsView>(&ws, nullptr);
        view->resize(1400, 900);
        view->show();
        QCoreApplication::processEvents();
    }
    /// Replaces the session's sheets by `count` A3 sheets titled as given.
    void useSheets(std::vector<std::string> titles)
    {
        // The result is dropped on purpose: the call fills sheetsCache, which the last line of
        // this helper writes through.
        session.sheets();
        std::vector<sheet::Sheet> sheets;
        for (const std::string& title : titles) {
            sheet::Sheet s;
            s.title = title;
            sheet::Path line;
            // One diagonal, 20 mm inside each edge of a 420 × 297 sheet, gives the sheet something
            // to draw.
            line.rings = {{{20, 20}, {400, 277}}};
            s.paths.push_back(line);
            sheets.push_back(s);
        }
        session.sheetsCache->sheets = std::move(sheets);
    }
    std::string pdfInfo(const QString& file) { return shell("pdfinfo '" + file.toStdString() + "'"); }
    /// The value of one pdfinfo field, blanks trimmed.
    std::string pdfField(const QString& file, const std::string& field)
    {
        const std::string info = pdfInfo(file);
        // The first match of the name with its colon counts, and an absent field gives an empty
        // string. For "Pages:   5" the search for the value starts at index 6, just behind the
        // colon, skips the blanks and stops at the line's end, which leaves "5".
        const std::size_t at = info.find(field + ":");
        if (at == std::string::npos) return {};
        const std::size_t start = info.find_first_not_of(' ', at + field.size() + 1);
        return info.substr(start, info.find('\n', start) - start);
    }
    QString file(const char* name) const { return QString::fromStdString(folder.file(name)); }
};

TEST(SheetRowTextTest, NumbersAndSplitsTitles)
{
    // The row number is the zero-based index plus one, padded to two digits, and the title is cut
    // at the dash between blanks.
    EXPECT_EQ(sheetRowText(0, "План — Ванная"), QString("01  План"));
    EXPECT_EQ(sheetRowSubtitle("План — Ванная"), QString("Ванная"));
    // With nothing before the dash there is no split: the whole title stays in the row, so its own
    // leading blank follows the two separating ones, and the subtitle is empty.
    EXPECT_EQ(sheetRowText(11, " — Ванная"), QString("12   — Ванная"));
    EXPECT_EQ(sheetRowSubtitle(" — Ванная"), QString());
    EXPECT_EQ(sheetRowText(2, "План"), QString("03  План"));
    EXPECT_EQ(sheetRowSubtitle("План"), QString());
}

TEST_F(SheetsViewTest, WithoutSheetsTheOfferIsSelectedAndPrintingSaysSo)
{
    openRooms(1);
    useSheets({});
    make();
    // Three rows are there even without sheets: a heading at 0, the offer at 1 and the heading
    // with the sheet count at 2.
    ASSERT_EQ(view->list->count(), 3);
    // Without item flags the heading can be neither selected nor clicked into.
    EXPECT_EQ(view->list->item(0)->flags(), Qt::NoItemFlags);
    EXPECT_EQ(view->list->item(2)->text(), QString("Рабочие (ГОСТ) · 0"));
    EXPECT_EQ(view->list->currentRow(), 1);
    EXPECT_FALSE(view->canvas->hasPicture());
    view->printSheets();
    // Level 1 marks a notice here; the tests below expect 0 for a finished job and 2 for a failed
    // one.
    EXPECT_TRUE(posted("Нет листов для печати", 1));
}

TEST_F(SheetsViewTest, ListsSheetsAndStepsBetweenThem)
{
    openRooms(1);
    useSheets({"План — Ванная", "Развёртка", " — без имени"});
    // The warning is set before make(), so the rows are built with it.
    session.sheetsCache->sheets[1].warnings = {"якорь"};
    make();
    // Three fixed rows plus three sheets, so sheet i stands in row 3 + i. The row numbers below
    // all follow from this.
    ASSERT_EQ(view->list->count(), 6);
    EXPECT_EQ(view->list->item(2)->text(), QString("Рабочие (ГОСТ) · 3"));
    EXPECT_EQ(view->list->item(3)->text(), QString("01  План"));
    // The first extra role carries the subtitle, and the next one tells whether the sheet has
    // warnings.
    EXPECT_EQ(view->list->item(3)->data(Qt::UserRole + 1).toString(), QString("Ванная"));
    EXPECT_TRUE(view->list->item(4)->data(Qt::UserRole + 2).toBool());
    EXPECT_EQ(view->list->item(5)->toolTip(), QString(" — без имени"));
    EXPECT_EQ(view->list->currentRow(), 3);
    EXPECT_TRUE(view->canvas->hasPicture());
    EXPECT_EQ(view->canvas->pageText(), QString("1/3"));
    // An index outside the list is clamped to the nearest sheet: -1 becomes 0, and 5 becomes 2,
    // the last of three, which is row 5.
    view->selectSheet(-1);
    EXPECT_EQ(view->current, 0);
    view->selectSheet(5);
    EXPECT_EQ(view->current, 2);
    EXPECT_EQ(view->list->currentRow(), 5);
    // Here the list drives the view instead of the other way round: row 1 swaps the export bar for
    // the offer panel, and row 4 brings back sheet 1.
    view->list->setCurrentRow(1);
    EXPECT_TRUE(view->isOfferShown());
    EXPECT_FALSE(view->exportBar->isVisible());
    EXPECT_TRUE(view->offerPanel->isVisible());
    view->list->setCurrentRow(4);
    EXPECT_FALSE(view->isOfferShown());
    EXPECT_TRUE(view->exportBar->isVisible());
    EXPECT_EQ(view->current, 1);
}

TEST_F(SheetsViewTest, OnALowPageTheOfferFieldsScrollInsteadOfOverlapping)
{
    openRooms(1);
    useSheets({"A"});
    make();
    view->list->setCurrentRow(1);
    QCoreApplication::processEvents();
    OfferView* offer = view->offerView();
    // QScrollArea puts its widget inside a viewport, so the area itself is two parents up. Another
    // wrapper around the offer would make the cast give null.
    auto* scroll = qobject_cast<QScrollArea*>(offer->parentWidget()->parentWidget());
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0) << "a page of 900 px holds every field";
    const std::vector<QWidget*> fields{offer->name, offer->phone, offer->number, offer->discount, offer->note};
    std::vector<int> heights;
    // The heights on the roomy page are the reference for the low one.
    for (QWidget* field : fields) heights.push_back(field->height());
    // The window may be as low as 540 px; the page then has about 400.
    view->resize(1400, 400);
    // The new layout is settled while events are handled; read earlier, the geometry could still
    // be the old one.
    QCoreApplication::processEvents();
    std::size_t i = 0;
    // The index is advanced inside the comparison, so the failure text counts the fields from 1.
    for (QWidget* field : fields) EXPECT_EQ(field->height(), heights[i++]) << "field " << i << " squeezed";
    EXPECT_LE(offer->note->geometry().bottom(), offer->frames->geometry().top()) << "the comment lies over the frames";
    EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
    EXPECT_LE(offer->width() + scroll->verticalScrollBar()->sizeHint().width(), scroll->width())
        << "the scroll bar covers the fields";
}

TEST_F(SheetsViewTest, CanvasFitsZoomsWithinLimitsAndPans)
{
    openRooms(1);
    useSheets({"A", "B"});
    make();
    SheetCanvas* c = view->canvas;
    c->resize(1000, 700);
    // The fit leaves 64 px in each direction and takes the smaller ratio: 636 / 297 ≈ 2.141
    // against 936 / 420 ≈ 2.229, so the height decides. The sheet is then about 899 px wide and
    // starts near x = 50.
    EXPECT_DOUBLE_EQ(c->scale, std::min((700.0 - 64) / 297, (1000.0 - 64) / 420));
    EXPECT_DOUBLE_EQ(c->offsetX, (1000 - c->scale * 420) / 2);
    const double fitScale = c->scale;
    // Forty steps of 1.25 would multiply the scale by several thousand, so the upper limit of 40
    // must stop it; the eighty steps down likewise run far past 0.2.
    for (int i = 0; i < 40; ++i) c->zoomBy(1.25);
    EXPECT_DOUBLE_EQ(c->scale, 40.0);
    for (int i = 0; i < 80; ++i) c->zoomBy(0.8);
    EXPECT_DOUBLE_EQ(c->scale, 0.2);
    c->fit();
    // The point under the cursor stays put.
    const QPointF at(300, 200);
    // Inverse of the drawing transform: the sheet's millimetre under the cursor, taken before the
    // zoom to compare with the one after it.
    const double mmX = (at.x() - c->offsetX) / c->scale;
    // Qt reports 120 for one ordinary wheel notch, so 240 is two notches, and 1.2 per notch gives
    // the factor 1.44 expected below.
    QWheelEvent wheel(at, c->mapToGlobal(at), QPoint(), QPoint(0, 240), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(c, &wheel);
    EXPECT_NEAR(c->scale, fitScale * 1.44, 1e-9);
    EXPECT_NEAR((at.x() - c->offsetX) / c->scale, mmX, 1e-9);
    // Stepping between sheets of one size keeps the zoom; another size refits.
    c->zoomBy(1.25);
    const double zoomed = c->scale;
    view->selectSheet(1);
    EXPECT_DOUBLE_EQ(c->scale, zoomed);
    // No picture is needed for this check, as the fit depends on the size alone: 636 / 210 ≈ 3.029
    // is below 936 / 297 ≈ 3.152, so the height decides again.
    c->setSheet(QByteArray(), 297, 210);
    EXPECT_DOUBLE_EQ(c->scale, std::min((700.0 - 64) / 210, (1000.0 - 64) / 297));
    EXPECT_TRUE(c->statusText().endsWith("A3 297×210 мм")) << c->statusText().toStdString();
}

TEST_F(SheetsViewTest, PdfOfAllSheetsReadsBackElsewhere)
{
    openRooms(1);
    make();
    // The session's own drawn sheets are used here, not the plain ones of useSheets, so the page
    // count has to be asked for.
    const int n = static_cast<int>(session.sheets().size());
    ASSERT_GT(n, 0);
    QString error;
    const QString pdf = file("sheets.pdf");
    ASSERT_TRUE(view->writePdf(pdf, error)) << error.toStdString();
    EXPECT_EQ(pdfField(pdf, "Pages"), std::to_string(n));
    // Qt 6.4 writes the page box in whole points (1191 × 842); poppler still names it A3.
    const std::string size = pdfField(pdf, "Page size");
    EXPECT_TRUE(size == "1190.55 x 841.89 pts (A3)" || size == "1191 x 842 pts (A3)") << size;
    EXPECT_EQ(pdfField(pdf, "Title"), "Ванная");
    EXPECT_EQ(pdfField(pdf, "Creator"), "QORVANE 3D");
    EXPECT_NE(shell("qpdf --check '" + pdf.toStdString() + "'"), "<failed>");
    EXPECT_NE(shell("pdftoppm -r 20 -png -f 1 -l 1 '" + pdf.toStdString() + "' '" + folder.file("page") + "'"), "<failed>");
    // pdftoppm appends a page number whose width depends on the page count, hence the pattern. It
    // stands outside the quotes so that the shell expands it.
    EXPECT_NE(shell("pngcheck " + folder.file("page-") + "*.png"), "<failed>");
}

TEST_F(SheetsViewTest, PdfDialogNamesTheFileAndReports)
{
    openRooms(1);
    // The slash, the colon and the asterisk are each replaced by an underscore in the proposed
    // file name, while blanks and Cyrillic letters stay.
    session.project.name = "Кухня 2/3: вариант*";
    make();
    QString proposed;
    SheetsView::askSavePath = [&](QWidget*, const QString&, const QString& p, const QString&) {
        proposed = p;
        return file("out.pdf");
    };
    view->exportPdfDialog();
    EXPECT_TRUE(proposed.endsWith("/Кухня 2_3_ вариант_ — листы.pdf")) << proposed.toStdString();
    EXPECT_TRUE(posted("PDF сохранён: " + file("out.pdf"), 0));
}

// The sheets' PDF is proposed in the documents folder, in the home folder while there is none.
TEST_F(SheetsViewTest, ThePdfIsProposedInTheDocumentsOrTheHomeFolder)
{
    openRooms(1);
    make();
    QString proposed;
    SheetsView::askSavePath = [&](QWidget*, const QString&, const QString& p, const QString&) {
        proposed = p;
        return QString();
    };
    // The callback opens the dialog anew on each run, so the folder it returns is the one proposed
    // at that moment.
    expectDocumentsOrElseHome([&] {
        view->exportPdfDialog();
        return folderOf(proposed);
    });
}

TEST_F(SheetsViewTest, CancelledPdfLeavesNoFile)
{
    // Enough rooms that the PDF outlasts the scope's first 250 ms on a fast machine too.
    openRooms(8);
    make();
    // The scope reports after its first 250 ms; the cancel asked at the first report ends the PDF
    // before its next page.
    int reports = 0;
    QObject::connect(&ws, &Workspace::workProgress, [&](int, int) {
        ++reports;
        ws.cancelWork();
    });
    QString error;
    ASSERT_FALSE(view->writePdf(file("c.pdf"), error));
    // A single report shows that the work stopped at the cancel and did not go on to report later
    // pages.
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(error, QString("отменено"));
    EXPECT_FALSE(QFile::exists(file("c.pdf")));
}

TEST_F(SheetsViewTest, PdfThatCannotBeFinishedIsRemovedAndReported)
{
    openRooms(1);
    make();
    // Writes beyond 4 KiB fail as on a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    // Only the soft limit is lowered. With the hard limit untouched, the old value can be set
    // again without privileges.
    small.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &small);
    QString error;
    const QString pdf = file("full.pdf");
    const bool ok = view->writePdf(pdf, error);
    // The limit holds for the whole process, so it is lifted before the checks, whose own output
    // might go to a file.
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_FALSE(ok);
    EXPECT_EQ(error, "Файл слишком велик для этого диска — «" + pdf + "»");
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(SheetsViewTest, SvgOfTheCurrentSheetIsItsSheetText)
{
    openRooms(1);
    make();
    const QString svg = file("sheet.svg");
    QString error;
    ASSERT_TRUE(view->writeSvg(svg, error)) << error.toStdString();
    // Read in binary mode, so that the comparison is byte for byte. The current sheet is the first
    // one, as nothing was selected after make().
    std::ifstream in(svg.toStdString(), std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written, sheet::toSvg(session.sheets().front()));
    EXPECT_NE(shell("xmllint --noout '" + svg.toStdString() + "'"), "<failed>");
    const std::string png = folder.file("sheet.png");
    // At 25.4 dots per inch one millimetre is one pixel, so an A3 sheet must come out as 420 × 297
    // pixels.
    ASSERT_NE(shell("rsvg-convert --dpi-x 25.4 --dpi-y 25.4 -o '" + png + "' '" + svg.toStdString() + "'"), "<failed>");
    EXPECT_EQ(QImage(QString::fromStdString(png)).size(), QSize(420, 297));
    // The parent folder does not exist, and the writer must fail without creating the file.
    EXPECT_FALSE(view->writeSvg(file("missing/x.svg"), error));
    EXPECT_FALSE(QFile::exists(file("missing/x.svg")));
}

TEST_F(SheetsViewTest, AnSvgThatCannotBeWrittenSaysWhereAndWhy)
{
    openRooms(1);
    make();
    const QString svg = file("missing/x.svg");
    SheetsView::askSavePath = [&](QWidget*, const QString&, const QString&, const QString&) { return svg; };
    view->exportSvgDialog();
    EXPECT_TRUE(posted("SVG не сохранён: Папка не найдена — «" + svg + "»", 2)) << messages.back().first.toStdString();
    EXPECT_FALSE(QFile::exists(svg));
}

TEST_F(SheetsViewTest, PrintsTheChosenRange)
{
    openRooms(1);
    useSheets({"1", "2", "3", "4", "5"});
    make();
    // The bounds are used for PageRange only, and zero pages means that no output file may appear.
    struct Case {
        QPrinter::PrintRange range;
        int from, to;
        QString message;
        int level;
        int pages;
    };
    // A range is cut to the sheets there are: 2 to 99 of five prints sheets 2 to 5, four pages. A
    // range of 7 to 9 lies wholly behind the last sheet and ends like an empty list.
    const std::vector<Case> cases = {
        {QPrinter::PageRange, 2, 99, "Листы отправлены на печать: 4", 0, 4},
        {QPrinter::CurrentPage, 0, 0, "Листы отправлены на печать: 1", 0, 1},
        {QPrinter::AllPages, 0, 0, "Листы отправлены на печать: 5", 0, 5},
        {QPrinter::PageRange, 7, 9, "Нет листов для печати", 1, 0},
    };
    int i = 0;
    for (const Case& c : cases) {
        const QString out = file(("print" + std::to_string(i++) + ".pdf").c_str());
        // The hook is set anew in each round because it refers to that round's case and output
        // file.
        SheetsView::askPrinter = [&](QWidget*, QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(out);
            printer.setPrintRange(c.range);
            if (c.range == QPrinter::PageRange) printer.setFromTo(c.from, c.to);
            return true;
        };
        // Each round starts without messages, so the check cannot be met by one from an earlier
        // round.
        messages.clear();
        view->printSheets();
        EXPECT_TRUE(posted(c.message, c.level)) << c.message.toStdString();
        if (c.pages == 0) {
            EXPECT_FALSE(QFile::exists(out));
            continue;
        }
        EXPECT_EQ(pdfField(out, "Pages"), std::to_string(c.pages));
    }
    // The output's folder does not exist, so the printer cannot start, which is reported as a
    // failure and not as a lack of sheets.
    SheetsView::askPrinter = [&](QWidget*, QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file("nowhere/p.pdf"));
        return true;
    };
    view->printSheets();
    EXPECT_TRUE(posted("Принтер недоступен", 2));
}

TEST_F(SheetsViewTest, Screenshots)
{
    openRooms(1);
    for (const int theme : {1, 2}) {
        // The theme is applied before the view is built. The test checks nothing by itself; its
        // result is the two pictures.
        Theme::instance().apply(theme);
        make();
        view->grab().save(QString::fromStdString(shotFolder()) + QString("/sheets-%1.png").arg(theme == 1 ? "light" : "dark"));
    }
    // The theme instance is shared by the whole program, so later tests need the first theme back.
    Theme::instance().apply(1);
}

}  // namespace
}  // namespace qor::ui::testing
