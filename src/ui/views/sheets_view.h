#pragma once
// The sheets page: the list of the commercial offer and the working drawing sheets, a sheet shown on
// a zoomable and pannable canvas or the offer's pages with its panel, and the output of the sheets:
// one vector PDF of all sheets, the current sheet as SVG, or a print job of a chosen range. Every
// sheet is drawn the same way on screen, in the PDF and on paper: its SVG text rendered into a
// target rectangle. The view never changes the project.

#include <functional>
#include <memory>

#include <string>

#include <QByteArray>
#include <QPageLayout>
#include <QPointF>
#include <QString>
#include <QWidget>

class QListWidget;
class QPrinter;
class QStackedLayout;
class QSvgRenderer;

namespace qor::sheet {
struct Sheet;
}

namespace qor::ui {

class FloatPanel;
class OfferView;
class Workspace;

/// The page layout a sheet is printed or written with: its own size, no margins.
QPageLayout sheetPageLayout(const sheet::Sheet& sheet, QPageLayout::Unit units);
/// The list text of sheet i: "01  name" of its title before " — ".
QString sheetRowText(int index, const std::string& title);
/// The list subtitle of a sheet: its title after " — ", empty when there is none.
QString sheetRowSubtitle(const std::string& title);

/// The picture of one sheet, fitted, zoomed about a point and panned with any mouse button.
class SheetCanvas : public QWidget {
    Q_OBJECT
public:
    explicit SheetCanvas(QWidget* parent);
    ~SheetCanvas() override;
    /// Replaces the picture; refits when none was fitted yet or the page size changed.
    void setSheet(const QByteArray& svg, double widthMm, double heightMm);
    void setPageNumber(int index, int count);
    /// Fits the page with at least 32 px of canvas on its limiting sides, centred.
    void fit();
    /// Zooms about the centre; the scale stays within 0.2 … 40 px per mm.
    void zoomBy(double factor);
    /// "index/count"; empty below two sheets.
    QString pageText() const;
    /// The status line: the zoom against the page's physical size and its size in mm.
    QString statusText() const;
    bool hasPicture() const;

    double pageWidth = 420.0;
    double pageHeight = 297.0;
    double scale = 1.0;  ///< screen pixels per mm
    double offsetX = 0.0;
    double offsetY = 0.0;
    bool fitted = false;
    bool dragging = false;
    QPointF lastPos;
    int pageIndex = 0;
    int pageCount = 0;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void zoomAbout(QPointF point, double factor);

    std::unique_ptr<QSvgRenderer> renderer;
};

/// The sheets page over a workspace.
class SheetsView : public QWidget {
    Q_OBJECT
public:
    /// The save chooser (parent, caption, proposed path, filter) → path, empty when cancelled.
    using SaveChooser = std::function<QString(QWidget*, const QString&, const QString&, const QString&)>;
    /// The PDF and SVG choosers; Qt's save dialog by default. Tests replace them.
    static SaveChooser askSavePath;
    /// Asks for a printer and a page range; false when cancelled. The Qt print dialog by default.
    static std::function<bool(QWidget*, QPrinter&)> askPrinter;

    SheetsView(Workspace* workspace, QWidget* parent);

    void rebuildList();
    void showOffer();
    void showSheet(int index);
    /// The next or previous sheet, or offer page while the offer is shown.
    void selectSheet(int step);
    bool isOfferShown() const;
    /// Fits the offer's current page while the offer is shown, else the sheet.
    void fit();
    bool writePdf(const QString& path, QString& error);
    bool writeSvg(const QString& path, QString& error);
    SheetCanvas* sheetCanvas() const { return canvas; }
    OfferView* offerView() const { return offer; }

    Workspace* workspace;
    QListWidget* list = nullptr;
    SheetCanvas* canvas = nullptr;
    int current = 0;
    bool dirty = true;
    QStackedLayout* stack = nullptr;
    QWidget* exportBar = nullptr;
    OfferView* offer = nullptr;
    FloatPanel* offerPanel = nullptr;

Q_SIGNALS:
    /// The offer asks for a picture of the 3D view.
    void grab3D();
    /// The offer page was shown.
    void offerOpened();

public Q_SLOTS:
    void exportPdfDialog();
    void exportSvgDialog();
    void printSheets();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildLeftPanel();
    void onRowChanged(int row);
    void markDirty();
};

}  // namespace qor::ui
