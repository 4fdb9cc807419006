// What leaves the sheets page: all sheets as one vector PDF (with progress and cancel), the current
// sheet as SVG, and a print job of a chosen range. Before each the outline loader is waited for,
// so that the sheets carry every object outline. A file or job that could not be finished is
// reported as a failure and leaves no partial PDF behind.
#include <algorithm>

#include <QBuffer>
#include <QPainter>
#include <QFileDialog>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>
#include <QSvgRenderer>

#include "base/user_file.h"
#include "desktop/session/session.h"
#include "room/asset_outline.h"
#include "sheet/svg_writer.h"
#include "ui/file_names.h"
#include "ui/offer/offer_view.h"
#include "ui/tr_qt.h"
#include "ui/views/sheets_view.h"
#include "ui/workspace/work_progress.h"
#include "ui/workspace/workspace.h"
#include "ui/user_file_qt.h"

namespace qor::ui {
namespace {

// Used both as the writer's resolution and to turn the page layout into pixels; the two must
// agree, or the sheet would not fill its page exactly. At 600 dpi a 420 by 297 mm sheet is about
// 9921 by 7016 pixels.
constexpr int kPdfDpi = 600;

// The SVG is stretched to fill the target without keeping its proportions, so callers must pass a
// rectangle with the sheet's own aspect ratio. The SVG text is generated and parsed anew on each
// call.
void renderSheet(QPainter& painter, const sheet::Sheet& sheet, const QRectF& target)
{
    QSvgRenderer renderer(QByteArray::fromStdString(sheet::toSvg(sheet)));
    renderer.render(&painter, target);
}

// The wait comes before sheets() is asked, since a set fetched earlier could lack outlines that
// were still loading. The result is a reference, not a copy made here.
const std::vector<sheet::Sheet>& settledSheets(desktop::Session& session)
{
    model::waitOutlinesIdle();
    return session.sheets();
}

QString documentsPath(const QString& file)
{
    return existingUserFolder(QStandardPaths::DocumentsLocation) + QLatin1Char('/') + file;
}

}  // namespace

// Qt's dialog itself confirms overwriting an existing file, so the export dialogs below do not ask
// again.
SheetsView::SaveChooser SheetsView::askSavePath = [](QWidget* parent, const QString& caption, const QString& proposed,
                                                     const QString& filter) {
    return QFileDialog::getSaveFileName(parent, caption, proposed, filter);
};

// The dialog writes the user's choices into the printer it is given; printSheets() reads the range
// back from there. The CurrentPage branch there depends on the PrintCurrentPage option set here.
std::function<bool(QWidget*, QPrinter&)> SheetsView::askPrinter = [](QWidget* parent, QPrinter& printer) {
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(trq("Печать листов"));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, true);
    return dialog.exec() == QDialog::Accepted;
};

QPageLayout sheetPageLayout(const sheet::Sheet& sheet, QPageLayout::Unit units)
{
    // The page size is given in portrait form and the orientation turns it. A 420 by 297 sheet
    // becomes size 297 by 420 with Landscape, which yields a 420 by 297 page; passing the wide
    // size directly would have Landscape turn it upright. A square sheet counts as Portrait.
    const QSizeF size(std::min(sheet.width, sheet.height), std::max(sheet.width, sheet.height));
    // FuzzyMatch lets a size within a small tolerance of a standard one be taken as that standard
    // size.
    const QPageSize pageSize(size, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    const auto orientation = sheet.width > sheet.height ? QPageLayout::Landscape : QPageLayout::Portrait;
    return QPageLayout(pageSize, orientation, QMarginsF(0, 0, 0, 0), units);
}

// Draws the pages one after another and returns true only when the finished data has also been
// written to the path. On each false return of its own it fills error, and the project needs at
// least one sheet.
bool SheetsView::writePdf(const QString& path, QString& error)
{
    desktop::Session& session = workspace->session;
    const std::vector<sheet::Sheet>& sheets = settledSheets(session);
    if (sheets.empty()) {
        error = trq("Нет листов");
        return false;
    }
    // The pages are written to memory and then to the file through the checked whole-file path: Qt's
    // writer does not report a write that failed on the way (a full disk).
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(kPdfDpi);
    writer.setCreator(QStringLiteral("QORVANE 3D"));
    writer.setTitle(QString::fromStdString(session.project.name));
    // The first page opens with painter.begin(), so its layout has to be set before that.
    writer.setPageLayout(sheetPageLayout(sheets.front(), QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&writer)) {
        error = trq1("Не удалось создать файл %1", path);
        return false;
    }
    const int n = static_cast<int>(sheets.size());
    WorkScope scope(workspace, trq("PDF: листы комплекта"));
    // step() returns false once the user cancels. It is asked before the first sheet and between
    // sheets: for three sheets with 0, 1 and 2. After the last sheet it is not asked again, so a
    // fully drawn set is not dropped.
    bool cancelled = !scope.step(0, n);
    for (int i = 0; i < n && !cancelled; ++i) {
        const sheet::Sheet& sheet = sheets[static_cast<std::size_t>(i)];
        if (i > 0) {
            // A new layout takes effect with the next page, so it is set before newPage(); this
            // lets sheets of different sizes share one PDF.
            writer.setPageLayout(sheetPageLayout(sheet, QPageLayout::Millimeter));
            writer.newPage();
        }
        renderSheet(painter, sheet, QRectF(writer.pageLayout().paintRectPixels(kPdfDpi)));
        if (i + 1 < n) cancelled = !scope.step(i + 1, n);
    }
    // Ending the painter completes the PDF data in the buffer, so it must come before
    // buffer.data() is read. It also runs after a cancel, to close the writer properly.
    const bool ended = painter.end();
    // A PDF that was cancelled or could not be finished is no PDF: nothing of it reaches the disk.
    if (cancelled || !ended) {
        error = cancelled ? trq("отменено") : trq1("Не удалось создать файл %1", path);
        return false;
    }
    return writeUserFileQ(path, buffer.data(), error);
}

bool SheetsView::writeSvg(const QString& path, QString& error)
{
    const std::vector<sheet::Sheet>& sheets = settledSheets(workspace->session);
    // The index is checked against the set just fetched, which also covers an empty set.
    if (current < 0 || current >= static_cast<int>(sheets.size())) {
        error = trq("Нет листа");
        return false;
    }
    const std::string text = sheet::toSvg(sheets[static_cast<std::size_t>(current)]);
    std::string failure;
    if (!writeUserFile(path.toStdString(), text, failure)) {
        error = QString::fromStdString(failure);
        return false;
    }
    return true;
}

void SheetsView::exportPdfDialog()
{
    if (!workspace->session.projectOpen) return;
    // While the offer is shown the command applies to the offer, which runs its own export.
    if (isOfferShown()) {
        offer->exportPdfDialog();
        return;
    }
    const QString name = sanitizeFileName(QString::fromStdString(workspace->session.project.name));
    const QString path = askSavePath(this, trq("Выпустить PDF"), documentsPath(trq1("%1 — листы.pdf", name)),
                                     QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty()) return;
    QString error;
    if (writePdf(path, error))
        Q_EMIT workspace->message(trq1("PDF сохранён: %1", path), 0);
    else
        workspace->tellWriteFailed(trq1("PDF не сохранён: %1", causeNamingFileQ(path, error)));
}

void SheetsView::exportSvgDialog()
{
    if (!workspace->session.projectOpen) return;
    const QString name = sanitizeFileName(QString::fromStdString(workspace->session.project.name));
    // The number is counted from one and padded to two digits: current 0 gives "01" and 11 gives
    // "12".
    const QString number = QStringLiteral("%1").arg(current + 1, 2, 10, QLatin1Char('0'));
    const QString path = askSavePath(this, trq("Лист в SVG"), documentsPath(name + trq1(" — лист %1.svg", number)),
                                     QStringLiteral("SVG (*.svg)"));
    if (path.isEmpty()) return;
    QString error;
    if (writeSvg(path, error))
        Q_EMIT workspace->message(trq1("SVG сохранён: %1", path), 0);
    else
        workspace->tellWriteFailed(trq1("SVG не сохранён: %1", causeNamingFileQ(path, error)));
}

// Sheets are fetched before the dialog opens because their count sets the proposed range. The
// choice is then turned into zero-based, inclusive bounds first and last, and each sheet in them
// gets a page of its own size.
void SheetsView::printSheets()
{
    desktop::Session& session = workspace->session;
    if (!session.projectOpen) return;
    const std::vector<sheet::Sheet>& sheets = settledSheets(session);
    const int n = static_cast<int>(sheets.size());
    if (n == 0) {
        Q_EMIT workspace->message(trq("Нет листов для печати"), 1);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QString::fromStdString(session.project.name));
    // Full page makes the page rectangle cover the whole paper instead of only the printable area,
    // matching the zero margins of the sheet layout.
    printer.setFullPage(true);
    printer.setFromTo(1, n);
    if (!askPrinter(this, printer)) return;
    int first = 0;
    int last = n - 1;
    if (printer.printRange() == QPrinter::PageRange) {
        // Printer pages count from one, and zero means none was set. With 5 sheets, pages 3 to 9
        // become indices 2 to 4, while pages 6 to 9 give first 5 and last 4, which the check below
        // rejects.
        first = printer.fromPage() < 2 ? 0 : printer.fromPage() - 1;
        last = std::min(printer.toPage() - 1, n - 1);
    } else if (printer.printRange() == QPrinter::CurrentPage) {
        // The clamp keeps a current index outside the set on an existing sheet; n is at least 1
        // here, so its bounds are valid.
        first = last = std::clamp(current, 0, n - 1);
    }
    // A range that starts past the last sheet (or ends before it starts) holds nothing to print.
    if (first > last) {
        Q_EMIT workspace->message(trq("Нет листов для печати"), 1);
        return;
    }
    // Set after the dialog, so the sheet's own size and orientation replace the paper chosen
    // there, and before begin(), which opens the first page.
    printer.setPageLayout(sheetPageLayout(sheets[static_cast<std::size_t>(first)], QPageLayout::Point));
    QPainter painter;
    bool printed = painter.begin(&printer);
    for (int i = first; printed && i <= last; ++i) {
        const sheet::Sheet& sheet = sheets[static_cast<std::size_t>(i)];
        if (i > first) {
            printer.setPageLayout(sheetPageLayout(sheet, QPageLayout::Point));
            printer.newPage();
        }
        // The page is read back from the printer, as a device need not accept the requested size.
        // The scale s is pixels per mm, the smaller of the two ratios, so the sheet fits whole:
        // 420 by 297 mm on 4200 by 3300 pixels gives s = 10, a picture 2970 high and 165 pixels
        // free above and below.
        const QRectF page = printer.pageRect(QPrinter::DevicePixel);
        const double s = std::min(page.height() / sheet.height, page.width() / sheet.width);
        const QSizeF size(s * sheet.width, s * sheet.height);
        renderSheet(painter, sheet,
                    QRectF(QPointF((page.width() - size.width()) / 2, (page.height() - size.height()) / 2), size));
    }
    // A job that could not be finished is no print.
    printed = printed && painter.end();
    if (printed)
        Q_EMIT workspace->message(trQ("Листы отправлены на печать: %1", last - first + 1), 0);
    else
        Q_EMIT workspace->message(trq("Принтер недоступен"), 2);
}

}  // namespace qor::ui
