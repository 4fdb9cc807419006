#pragma once
// The side panel of the commercial offer: the deal fields edited through "deal.set", the 3D frames
// that go into the offer, whether its prices are frozen, PDF and printing; it owns the page preview
// that the sheets view places.

#include <cstdint>
#include <functional>

#include <QImage>
#include <QPointer>
#include <QScrollArea>
#include <QWidget>

#include <nlohmann/json_fwd.hpp>

#include "offer/offer_document.h"

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPrinter;
class QPushButton;

namespace qor::model {
struct SalonProfile;
}

namespace qor::ui {

class OfferPages;
class ValueField;
class Workspace;

/// Reads a discount entry: "5 %" a percent up to 100, "3 000 руб." an amount in kopecks up to
/// 10¹³ and up to `most`, the sum it comes off (named by `sumName`, "суммы позиции"); an empty text,
/// "0" or "—" no discount. False for anything else, with `refusal` naming the limit broken.
bool parseDiscount(const QString& text, double* percent, std::int64_t* amount, QString* refusal = nullptr,
                   std::int64_t most = -1, const QString& sumName = QString());

/// The offer panel over one workspace.
class OfferView : public QWidget {
    Q_OBJECT
public:
    OfferView(Workspace& workspace, QWidget* parent);
    /// Deletes the page scroll area too while nobody placed it.
    ~OfferView() override;

    /// Adds a frame to the offer's shots; a null image reports that the 3D view is not ready.
    void addFrame(const QImage& image, const QString& title);
    /// Writes the offer as it is issued to a PDF file, leaving the project as it is; false with the error.
    bool exportPdf(const QString& path, QString* error);
    /// Recomposes the offer and refreshes everything shown.
    void rebuild();
    void updatePriceNote();
    /// Freezes the offer's prices unless they are frozen already.
    void fixPrices();
    /// Runs "deal.set" with the arguments; a failure shows under the field when one is given.
    bool applyDeal(const nlohmann::json& args, ValueField* field);
    void fillFields();
    void refreshFrames();

    QScrollArea* pagesArea() const { return pagesArea_; }
    /// "page/count" of the page in the middle of the viewport; empty without pages.
    QString pageIndicatorText() const;
    void updatePageIndicator();
    /// Scrolls by whole pages.
    void scrollPages(int delta);
    /// Sizes the pages so the current one stands whole in the preview, and centres it there; the
    /// pages keep fitting the preview's height as the window is resized.
    void fitPage();
    const offer::Offer& offer() const { return offer_; }

    /// The PDF file chooser (parent, caption, proposed path, filter) → path, empty when cancelled.
    static std::function<QString(QWidget*, const QString&, const QString&, const QString&)> askPdfPath;
    /// Asks for a printer to print on; false when cancelled. The Qt print dialog by default.
    static std::function<bool(QWidget*, QPrinter&)> askPrinter;
    /// Runs the salon dialog over the profile; true with the edited profile when accepted.
    static std::function<bool(QWidget*, model::SalonProfile&)> runSalonDialog;

    ValueField* name = nullptr;
    ValueField* phone = nullptr;
    ValueField* number = nullptr;
    ValueField* validity = nullptr;
    ValueField* discount = nullptr;
    QPlainTextEdit* note = nullptr;
    QListWidget* frames = nullptr;
    QLabel* summary = nullptr;
    QLabel* priceNote = nullptr;
    QLabel* logoNote = nullptr;  ///< why the salon's logo is left out of the offer; hidden when it is in
    QPushButton* refreshButton = nullptr;
    QLabel* pageIndicator = nullptr;

Q_SIGNALS:
    /// The user asks for a frame of the 3D view.
    void grab3D();

public Q_SLOTS:
    void exportPdfDialog();
    void print();
    void salonSettings();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildPanel();
    void buildFrames();
    void buildPreview();
    void connectFields();
    void commitDiscount(const QString& text);
    /// The comment as typed goes into the deal when it differs from the deal's.
    void takeNote();
    void removeFrame();
    void prepareOutput();
    /// The offer as it is handed out: the shown one, with its prices frozen today when they are not
    /// frozen yet, as the freeze after a whole document leaves them.
    offer::Offer issuedOffer();
    /// A document written whole or printed: its prices are frozen now.
    void issue();

    Workspace& workspace_;
    QPointer<QScrollArea> pagesArea_;
    const QObject* pagesViewport_ = nullptr;  ///< the page area's viewport, compared with in the event filter only
    OfferPages* pages_ = nullptr;
    offer::Offer offer_;
    std::uint64_t shotsRevision_ = 0;
    bool dirty_ = true;
};

}  // namespace qor::ui
