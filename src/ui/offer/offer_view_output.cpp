// What leaves the offer panel: frames kept in the session, the PDF file, the printed pages and the
// salon settings. A PDF or a print shows the prices frozen today when they are not frozen yet, and
// the freeze itself is made only once the file is written whole or the pages printed: a cancelled
// dialog or a failed write leaves the project, its undo and its redo as they were.
#include <QBuffer>
#include <QFileDialog>
#include <QListWidget>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>

#include "desktop/session/session.h"
#include "ui/file_names.h"
#include "ui/kit/typed_text.h"
#include "ui/offer/frozen_prices.h"
#include "ui/offer/offer_render.h"
#include "ui/offer/offer_view.h"
#include "ui/panels/salon_settings_dialog.h"
#include "ui/tr_qt.h"
#include "ui/user_file_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

namespace {
// Upper bound only: addFrame shrinks wider pictures to it and keeps narrower ones at their own
// size.
constexpr int kFrameWidth = 1920;

/// The picture encoded in the format at the quality (-1: the format's default).
std::string encodedFrame(const QImage& image, const char* format, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes.toStdString();
}

}  // namespace

// exportPdfDialog takes an empty path as a cancelled dialog, which is what getSaveFileName returns
// then; a replacement has to keep to that.
std::function<QString(QWidget*, const QString&, const QString&, const QString&)> OfferView::askPdfPath =
    [](QWidget* parent, const QString& caption, const QString& proposed, const QString& filter) {
        return QFileDialog::getSaveFileName(parent, caption, proposed, filter);
    };

// The dialog edits the caller's printer in place, so after true the same object carries the user's
// choices.
std::function<bool(QWidget*, QPrinter&)> OfferView::askPrinter = [](QWidget* parent, QPrinter& printer) {
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(trq("Печать коммерческого предложения"));
    return dialog.exec() == QDialog::Accepted;
};

// The profile is overwritten only on acceptance; after a cancel the caller's copy is still what it
// passed in.
std::function<bool(QWidget*, model::SalonProfile&)> OfferView::runSalonDialog = [](QWidget* parent,
                                                                                   model::SalonProfile& profile) {
    SalonSettingsDialog dialog(profile, parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    profile = dialog.result();
    return true;
};

// Rebuilds the list from scratch in the order of offerShots. removeFrame relies on that order,
// since it uses the list row as the index of the shot.
void OfferView::refreshFrames()
{
    const desktop::Session& session = workspace_.session;
    frames->clear();
    for (const desktop::OfferShot& shot : session.offerShots) {
        // The JPEG is preferred and the PNG is decoded only when a shot has no JPEG.
        const QImage image = QImage::fromData(QByteArray::fromStdString(shot.jpeg.empty() ? shot.png : shot.jpeg));
        auto* item = new QListWidgetItem(QString::fromStdString(shot.caption), frames);
        // The aspect ratio is kept inside the 96 by 54 box: a 1920x1080 frame fills it, a square
        // one becomes 54x54.
        item->setIcon(QPixmap::fromImage(image.scaled(96, 54, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        item->setToolTip(item->text());
    }
    if (session.offerShots.empty()) {
        auto* hint = new QListWidgetItem(trq("Кадров нет — на первой странице будет развёртка"), frames);
        // Without flags the hint can be neither selected nor used as a frame.
        hint->setFlags(Qt::NoItemFlags);
    }
    shotsRevision_ = session.offerShotsVersion;
}

void OfferView::addFrame(const QImage& image, const QString& title)
{
    if (image.isNull()) {
        Q_EMIT workspace_.message(trq("3D-вид не готов — откройте вкладку «3D» и повторите"), 1);
        return;
    }
    // A 3840x2160 picture is stored as 1920x1080, while a 1280 pixel wide one is not enlarged.
    const QImage stored =
        image.width() > kFrameWidth ? image.scaledToWidth(kFrameWidth, Qt::SmoothTransformation) : image;
    // Both encodings come from the reduced picture, and so do the width and height, so the four
    // always agree.
    workspace_.session.addOfferShot(
        {title.toStdString(), encodedFrame(stored, "JPG", 90), stored.width(), stored.height(), encodedFrame(stored, "PNG", -1)});
    // A hidden panel is only marked; the rebuild then waits until an output or another caller
    // needs the pages.
    dirty_ = true;
    if (isVisible()) rebuild();
    Q_EMIT workspace_.message(trq("Кадр добавлен в коммерческое предложение"), 0);
}

void OfferView::removeFrame()
{
    const int row = frames->currentRow();
    // The row is -1 when nothing is current. With no shots the hint occupies row 0, and the
    // comparison with the size, 0 >= 0, rejects it.
    if (row < 0 || row >= static_cast<int>(workspace_.session.offerShots.size())) return;
    workspace_.session.removeOfferShot(static_cast<std::size_t>(row));
    dirty_ = true;
    rebuild();
}

// Writes the file but does not freeze the prices in the project; exportPdfDialog does that through
// issue() after a success.
bool OfferView::exportPdf(const QString& path, QString* error)
{
    // This has to come before issuedOffer, which may hand back offer_ as it stands.
    if (dirty_ || offer_.pages.empty()) rebuild();
    const offer::Offer issued = issuedOffer();
    QString text;
    const bool ok = writeOfferPdf(issued, path, trq1("Коммерческое предложение %1", QString::fromStdString(issued.number)), text);
    if (error) *error = text;
    return ok;
}

// With prices already in the deal the offer on screen is the one to issue. Otherwise a separate
// one is made from a frozen project and estimate dated today, and offer_ is not replaced.
offer::Offer OfferView::issuedOffer()
{
    desktop::Session& session = workspace_.session;
    if (!session.project.deal.prices.empty()) return offer_;
    const FrozenPrices frozen = frozenPrices(session, offerToday().toString(QStringLiteral("dd.MM.yyyy")).toStdString());
    return makeOffer(session, frozen.project, frozen.estimate);
}

void OfferView::prepareOutput()
{
    // A button without the focus leaves the comment or a field being typed in unfinished.
    finishTypedText();
    // Checked after the typing is finished, so that an edit which marks the offer dirty still
    // reaches the pages.
    if (dirty_) rebuild();
}

// Called only after a successful output. The prices are fixed first, so that the rebuild shows the
// panel with them.
void OfferView::issue()
{
    fixPrices();
    if (dirty_) rebuild();
}

void OfferView::exportPdfDialog()
{
    const desktop::Session& session = workspace_.session;
    if (!session.projectOpen) return;
    prepareOutput();
    // The number is read from offer_, hence after prepareOutput. Only the number and project name
    // go through sanitizeFileName; the folder and its slash are added outside it.
    const QString proposed = existingUserFolder(QStandardPaths::DocumentsLocation) + QLatin1Char('/') +
                             sanitizeFileName(QString::fromStdString(offer_.number) + QStringLiteral(" — ") +
                                              QString::fromStdString(session.project.name)) +
                             QStringLiteral(".pdf");
    const QString path = askPdfPath(this, trq("Коммерческое предложение в PDF"), proposed, QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty()) return;
    QString error;
    if (!exportPdf(path, &error)) {
        workspace_.tellWriteFailed(trq1("PDF не сохранён: %1", causeNamingFileQ(path, error)));
        return;
    }
    issue();
    Q_EMIT workspace_.message(trq1("PDF сохранён: %1", path), 0);
}

void OfferView::print()
{
    if (!workspace_.session.projectOpen) return;
    prepareOutput();
    // The page setup precedes the dialog, which therefore opens with A4 portrait already chosen.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    // Puts the painter's origin at the paper's corner, not at the margins, to match the full page
    // rectangle used for painting below.
    printer.setFullPage(true);
    printer.setDocName(trq1("КП %1", QString::fromStdString(offer_.number)));
    if (!askPrinter(this, printer)) return;
    const offer::Offer issued = issuedOffer();
    QPainter painter;
    // When the painter cannot begin, the loop is skipped and the failure branch below is taken.
    bool printed = painter.begin(&printer);
    const QRect page = printer.pageLayout().fullRectPixels(printer.resolution());
    for (std::size_t i = 0; printed && i < issued.pages.size(); ++i) {
        // The first page is open once painting begins, so three pages need two breaks.
        if (i > 0) printer.newPage();
        paintOfferPage(painter, issued.pages[i], QRectF(0, 0, page.width(), page.height()));
    }
    // A job that could not be finished is no print.
    printed = printed && painter.end();
    // Returning here keeps issue() from freezing prices for a failed job.
    if (!printed) {
        Q_EMIT workspace_.message(trq("Принтер недоступен"), 2);
        return;
    }
    issue();
    Q_EMIT workspace_.message(trq("Предложение отправлено на печать"), 0);
}

void OfferView::salonSettings()
{
    desktop::Session& session = workspace_.session;
    // The dialog works on a copy; the session gets it only through saveSalonProfile.
    model::SalonProfile profile = session.salonProfile;
    if (!runSalonDialog(this, profile)) return;
    std::string error;
    if (!session.saveSalonProfile(profile, error)) {
        workspace_.tellWriteFailed(QString::fromStdString(error));
        return;
    }
    Q_EMIT workspace_.documentChanged();
    Q_EMIT workspace_.message(trq("Настройки салона сохранены"), 0);
}

}  // namespace qor::ui
