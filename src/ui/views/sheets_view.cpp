// The sheets page's frame: the left panel with the export buttons and the list of the offer and the
// sheets, the stack of the canvas and the offer's pages, the offer panel, and the lazy list rebuild
// and stepping between entries.
#include "ui/views/sheets_view.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QShortcut>
#include <QStackedLayout>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

#include "desktop/session/session.h"
#include "sheet/svg_writer.h"
#include "ui/kit/float_panel.h"
#include "ui/kit/icons.h"
#include "ui/kit/theme.h"
#include "ui/offer/offer_view.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {
namespace {

constexpr int kHeaderRole = Qt::UserRole;
constexpr int kSubtitleRole = Qt::UserRole + 1;
constexpr int kWarningRole = Qt::UserRole + 2;
// These rows mirror the order in which rebuildList adds items: header, offer, header, sheets.
// Sheet index 4 is thus row 7. An item added before the sheets there needs both constants checked.
constexpr int kOfferRow = 1;
constexpr int kFirstSheetRow = 3;
const QString kDash = QStringLiteral(" — ");

// The list rows: headers in muted small capitals, entries with a title, a subtitle and a warning mark.
class SheetRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const Theme& theme = Theme::instance();
        const Theme::Palette& pal = theme.palette();
        // The painter is shared by all rows, so both ways out of this method have to restore it.
        p->save();
        const QRect r = option.rect;
        const QString text = index.data(Qt::DisplayRole).toString();
        if (index.data(kHeaderRole).toBool()) {
            p->setFont(theme.font(12, 500));
            p->setPen(pal.muted);
            p->drawText(r.adjusted(10, 4, -10, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
            p->restore();
            return;
        }
        const bool selected = option.state.testFlag(QStyle::State_Selected);
        if (selected || option.state.testFlag(QStyle::State_MouseOver)) {
            p->setRenderHint(QPainter::Antialiasing);
            p->setPen(Qt::NoPen);
            p->setBrush(selected ? pal.secondary : pal.hover);
            const int radius = theme.metrics().radiusS;
            p->drawRoundedRect(QRectF(r.adjusted(2, 1, -2, -1)), radius, radius);
        }
        const bool warned = index.data(kWarningRole).toBool();
        const QString subtitle = index.data(kSubtitleRole).toString();
        const int left = r.left() + 12;
        // A warned row keeps 32 px free at the right: the 16 px mark starts 26 px from the edge,
        // which leaves 6 px between it and the text. Other rows keep 10 px.
        const int width = r.right() - (warned ? 32 : 10) - left;
        // Without a subtitle the title is centred in the full row height. With one it takes 20 px
        // from 3 px below the top, and the subtitle starts 24 px below the top, as QRect::bottom()
        // is the last row of pixels inside the box.
        const QRect titleBox = subtitle.isEmpty() ? QRect(left, r.top(), width, r.height()) : QRect(left, r.top() + 3, width, 20);
        p->setFont(theme.font(13, 400));
        p->setPen(selected ? pal.onSecondary : pal.text);
        // The metrics are those of the font set just above; eliding before setFont would measure
        // with the wrong one.
        p->drawText(titleBox, Qt::AlignLeft | Qt::AlignVCenter, p->fontMetrics().elidedText(text, Qt::ElideMiddle, width));
        if (!subtitle.isEmpty()) {
            p->setFont(theme.font(12, 400));
            p->setPen(selected ? pal.onSecondary : pal.muted);
            p->drawText(QRect(left, titleBox.bottom() + 2, width, 14), Qt::AlignLeft | Qt::AlignVCenter,
                        p->fontMetrics().elidedText(subtitle, Qt::ElideMiddle, width));
        }
        if (warned)
            p->drawPixmap(r.right() - 26, r.center().y() - 8,
                          renderIcon(QStringLiteral("alert-triangle"), 16, pal.warning, p->device()->devicePixelRatioF()));
        p->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        // Only the height matters: the width hint is 0, so a long title is elided instead of
        // widening the list. The 12 px added for a subtitle make room for the second text line.
        const int row = Theme::instance().metrics().rowHeight;
        if (index.data(kHeaderRole).toBool()) return {0, row - 4};
        return {0, index.data(kSubtitleRole).toString().isEmpty() ? row : row + 12};
    }
};

QListWidgetItem* addHeader(QListWidget* list, const QString& text)
{
    auto* item = new QListWidgetItem(text, list);
    // With no flags the header can be neither selected nor reached with the arrow keys.
    item->setFlags(Qt::NoItemFlags);
    item->setData(kHeaderRole, true);
    return item;
}

/// The offer's fields in a scroll area of the panel's width: a window lower than the fields (it may be
/// 540 px high) scrolls them instead of squeezing them over each other.
QScrollArea* offerScroller(OfferView* offer)
{
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    // Never below its preferred height: lower, the fields would shrink before the area scrolls.
    offer->setSizePolicy(offer->sizePolicy().horizontalPolicy(), QSizePolicy::Minimum);
    scroll->setWidget(offer);
    scroll->viewport()->setAutoFillBackground(false);
    // The bar's thickness is added to the width of the fields, so they are not narrowed when it
    // appears.
    scroll->setFixedWidth(offer->width() + scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    return scroll;
}

}  // namespace

// The number is the index plus one, padded to two digits, followed by the part of the title before
// its first spaced dash: index 0 with "Plan — Kitchen" gives "01  Plan". A title without such a
// dash, or starting with it, is kept whole.
QString sheetRowText(int index, const std::string& title)
{
    const QString whole = QString::fromStdString(title);
    const qsizetype dash = whole.indexOf(kDash);
    const QString name = dash > 0 ? whole.left(dash) : whole;
    return QStringLiteral("%1  %2").arg(index + 1, 2, 10, QLatin1Char('0')).arg(name);
}

// Cuts at the same first dash as sheetRowText, so the two parts complete each other: "A — B — C"
// gives "B — C". It is empty exactly when the row text keeps the whole title, and the delegate
// then draws a single line.
QString sheetRowSubtitle(const std::string& title)
{
    const QString whole = QString::fromStdString(title);
    const qsizetype dash = whole.indexOf(kDash);
    return dash > 0 ? whole.mid(dash + kDash.size()) : QString();
}

SheetsView::SheetsView(Workspace* workspace_, QWidget* parent) : QWidget(parent), workspace(workspace_)
{
    const int gap = Theme::instance().metrics().floatInset;
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // buildLeftPanel also creates the list and the export bar, so it has to run before the
    // connections below use the list.
    row->addWidget(new FloatPanel(buildLeftPanel(), QMargins(gap, gap / 2, gap / 2, gap / 2), this), 0);
    canvas = new SheetCanvas(this);
    canvas->setFocusPolicy(Qt::StrongFocus);
    offer = new OfferView(*workspace, this);
    stack = new QStackedLayout;
    stack->addWidget(canvas);
    // The offer is split over two places: its pages share the stack with the canvas, its fields go
    // into the panel on the right. Which of the two stack widgets is current is the page's only
    // record of whether the offer is shown.
    stack->addWidget(offer->pagesArea());
    row->addLayout(stack, 1);
    offerPanel = new FloatPanel(offerScroller(offer), QMargins(gap / 2, gap / 2, gap, gap / 2), this);
    // The stack starts with the canvas, so the offer's fields start hidden.
    offerPanel->hide();
    row->addWidget(offerPanel, 0);
    for (const auto& [key, step] : {std::pair{Qt::Key_PageDown, 1}, std::pair{Qt::Key_PageUp, -1}}) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        // The page keys act only while the focus is in this page or one of its children.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, s = step] { selectSheet(s); });
    }
    connect(list, &QListWidget::currentRowChanged, this, &SheetsView::onRowChanged);
    connect(workspace, &Workspace::documentChanged, this, &SheetsView::markDirty);
    connect(workspace, &Workspace::drawingsChanged, this, &SheetsView::markDirty);
    // Another project starts from its first sheet. This only marks the list as stale; the rebuild
    // comes with the next markDirty on a visible page, or with showEvent, showSheet or showOffer.
    connect(workspace, &Workspace::projectChanged, this, [this] {
        current = 0;
        dirty = true;
    });
    connect(offer, &OfferView::grab3D, this, &SheetsView::grab3D);
}

QWidget* SheetsView::buildLeftPanel()
{
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("Panel"));
    panel->setAttribute(Qt::WA_StyledBackground);
    // Narrower in a small window, so that the offer's pages keep their least width beside it.
    panel->setMinimumWidth(180);
    panel->setMaximumWidth(300);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(8);
    exportBar = new QWidget(panel);
    QSizePolicy policy = exportBar->sizePolicy();
    // showOffer hides this bar; keeping its space stops the list below from jumping up under the
    // pointer.
    policy.setRetainSizeWhenHidden(true);
    exportBar->setSizePolicy(policy);
    auto* bar = new QHBoxLayout(exportBar);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(2);
    auto* pdf = new QPushButton(trq("PDF всех листов"), exportBar);
    pdf->setProperty("variant", QStringLiteral("primary"));
    pdf->setToolTip(trq("Векторный PDF, A3, штамп по форме 3 ГОСТ Р 21.101; реквизиты салона: «Настройки → Салон»"));
    connect(pdf, &QPushButton::clicked, this, &SheetsView::exportPdfDialog);
    auto* more = new QToolButton(exportBar);
    setIcon(more, QStringLiteral("chevron-down"));
    more->setProperty("primary", true);
    more->setToolTip(trq("Другие виды вывода"));
    more->setPopupMode(QToolButton::InstantPopup);
    const int side = Theme::instance().metrics().rowHeight;
    more->setFixedSize(side, side);
    auto* menu = new QMenu(more);
    menu->addAction(trq("Текущий лист в SVG…"), this, &SheetsView::exportSvgDialog);
    menu->addAction(trq("Печать листов…"), this, &SheetsView::printSheets);
    more->setMenu(menu);
    bar->addWidget(pdf, 1);
    bar->addWidget(more, 0);
    list = new QListWidget(panel);
    list->setProperty("plain", true);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // setItemDelegate does not take ownership, so the delegate is given the list as its parent.
    list->setItemDelegate(new SheetRowDelegate(list));
    column->addWidget(exportBar, 0);
    column->addWidget(list, 1);
    return panel;
}

// Rows 0 and 2 are headers, and -1 means no current row; these match neither branch and leave the
// page as it is.
void SheetsView::onRowChanged(int row)
{
    if (row == kOfferRow)
        showOffer();
    else if (row >= kFirstSheetRow)
        showSheet(row - kFirstSheetRow);
}

void SheetsView::markDirty()
{
    dirty = true;
    // A hidden page only remembers that it is stale, and several changes in a row then cost one
    // rebuild in showEvent.
    if (isVisible()) rebuildList();
}

bool SheetsView::isOfferShown() const { return stack->currentWidget() == offer->pagesArea(); }

void SheetsView::fit()
{
    if (isOfferShown())
        offer->fitPage();
    else
        canvas->fit();
}

// Fills the list from the session's sheets and shows the current one again, unless the offer is on
// screen. Without an open project it returns with the stale flag still set, so a later call can do
// the work.
void SheetsView::rebuildList()
{
    desktop::Session& session = workspace->session;
    if (!session.projectOpen) return;
    const std::vector<sheet::Sheet>& sheets = session.sheets();
    const bool offerShown = isOfferShown();
    const int count = static_cast<int>(sheets.size());
    {
        // Clearing and selecting would emit currentRowChanged, and onRowChanged would enter
        // showSheet or showOffer while the list is half built and still marked stale, starting
        // another rebuild.
        const QSignalBlocker blocker(list);
        list->clear();
        addHeader(list, trq("Для клиента"));
        auto* offerItem = new QListWidgetItem(trq("Коммерческое предложение"), list);
        offerItem->setData(kSubtitleRole, trq("Виды 3D, развёртки, цены"));
        offerItem->setToolTip(trq("Виды 3D, развёртки с текстурами, цены и итог: страницы A4 для клиента"));
        addHeader(list, trq1("Рабочие (ГОСТ) · %1", QString::number(count)));
        for (int i = 0; i < count; ++i) {
            const sheet::Sheet& sheet = sheets[static_cast<std::size_t>(i)];
            auto* item = new QListWidgetItem(sheetRowText(i, sheet.title), list);
            item->setData(kSubtitleRole, sheetRowSubtitle(sheet.title));
            item->setData(kWarningRole, !sheet.warnings.empty());
            item->setToolTip(QString::fromStdString(sheet.title));
        }
        // The project may now have fewer sheets: with index 5 remembered and 4 sheets left, the
        // first one is shown.
        if (current >= count) current = 0;
        list->setCurrentRow(offerShown || count == 0 ? kOfferRow : current + kFirstSheetRow);
    }
    // Has to be cleared before showSheet, which calls back here whenever the list is stale; in the
    // other order the two would call each other without end.
    dirty = false;
    if (!offerShown) showSheet(current);
}

void SheetsView::showOffer()
{
    // Switched before any rebuild, because rebuildList asks isOfferShown to decide which row to
    // select and whether to draw a sheet.
    stack->setCurrentWidget(offer->pagesArea());
    exportBar->hide();
    offerPanel->show();
    if (list->currentRow() != kOfferRow) {
        // Moves the selection when the offer was opened by something other than a click in the
        // list; unblocked, the change would call showOffer a second time.
        const QSignalBlocker blocker(list);
        list->setCurrentRow(kOfferRow);
    }
    if (dirty) rebuildList();
    Q_EMIT offerOpened();
}

void SheetsView::showSheet(int index)
{
    desktop::Session& session = workspace->session;
    if (!session.projectOpen) return;
    stack->setCurrentWidget(canvas);
    offerPanel->hide();
    exportBar->show();
    // The index is stored and the list rebuilt first. rebuildList resets an index past the end and
    // calls this method again with the flag cleared, and that inner call draws the sheet.
    if (dirty) {
        current = index;
        rebuildList();
        return;
    }
    const std::vector<sheet::Sheet>& sheets = session.sheets();
    const int count = static_cast<int>(sheets.size());
    // With no such sheet the canvas gets an empty picture, which makes it show its hint, and a
    // count of 0, which gives an empty badge text. The remembered index stays unchanged.
    if (index < 0 || index >= count) {
        canvas->setSheet({}, 420, 297);
        canvas->setPageNumber(0, 0);
        return;
    }
    current = index;
    if (list->currentRow() != index + kFirstSheetRow) {
        // selectSheet and rebuildList also lead here, so the list has to follow silently rather
        // than report a new row and show the same sheet twice.
        const QSignalBlocker blocker(list);
        list->setCurrentRow(index + kFirstSheetRow);
    }
    canvas->setPageNumber(index + 1, count);
    const sheet::Sheet& sheet = sheets[static_cast<std::size_t>(index)];
    // The SVG is written anew each time a sheet is shown. The size goes along with it, as the
    // canvas keeps its zoom only between pages of equal size.
    canvas->setSheet(QByteArray::fromStdString(sheet::toSvg(sheet)), sheet.width, sheet.height);
}

// While the offer is open the page keys scroll its pages and leave the sheet index alone.
// Otherwise the step stops at both ends: with 5 sheets, index 4 plus 1 stays 4, and 0 minus 1
// stays 0.
void SheetsView::selectSheet(int step)
{
    if (isOfferShown()) {
        offer->scrollPages(step);
        return;
    }
    const int n = workspace->session.projectOpen ? static_cast<int>(workspace->session.sheets().size()) : 0;
    // Also guards the clamp below, whose upper bound would be -1, under its lower bound.
    if (n == 0) return;
    showSheet(std::clamp(current + step, 0, n - 1));
}

void SheetsView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Catches up with the changes that markDirty only noted while the page was hidden.
    if (dirty) rebuildList();
}

}  // namespace qor::ui
