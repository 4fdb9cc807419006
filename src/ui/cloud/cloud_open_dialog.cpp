/*
 * Shows the cloud projects for choosing one, and turns their names, sizes and change times into
 * the texts of the rows. The constructor builds the widgets, connects to the client's signals and
 * only then asks for the listing; the answer comes back through `fill`, a failure through
 * `showNote`. The list and the note take turns in the same space. Rows are added in the order of
 * `items_`, so `selected` can use the current row as its index.
 */
#include "ui/cloud/cloud_open_dialog.h"

#include <cmath>

#include <QDateTime>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>

#include "ui/kit/icons.h"
#include "ui/kit/form_widgets.h"
#include "ui/kit/theme.h"
#include "ui/tr_qt.h"

namespace qor::ui {

namespace {

// The details line travels in this role beside the display text, so the delegate gets both texts
// from the item and formats nothing itself.
constexpr int kDetailsRole = Qt::UserRole + 1;

/// Paints a cloud project row: the file tile, the name elided in the middle and the details line.
class CloudDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The constructor multiplies the same metric by the number of visible rows, so the list's
    // height matches whole rows.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        return {option.rect.width(), Theme::instance().metrics().cloudRowHeight};
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// The base class is not called, so the selection and hover backgrounds have to be drawn here too.
// The save and restore pair keeps this row's pen, brush and font out of the next one.
void CloudDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const Theme& theme = Theme::instance();
    const Theme::Palette& c = theme.palette();
    const Theme::Metrics& m = theme.metrics();
    const QRect r = option.rect;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const bool selected = option.state & QStyle::State_Selected;
    if (selected || (option.state & QStyle::State_MouseOver)) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(selected ? c.secondary : c.hover);
        // One pixel is left free above and below, which keeps the highlights of neighbouring rows
        // apart.
        painter->drawRoundedRect(r.adjusted(0, 1, 0, -1), m.radiusS, m.radiusS);
    }
    const int tile = m.rowIconSize;
    const QRect box(r.left() + m.spaceS, r.center().y() - tile / 2, tile, tile);
    painter->setPen(Qt::NoPen);
    painter->setBrush(c.container);
    painter->drawRoundedRect(box, m.radiusXs, m.radiusXs);
    const double ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    painter->drawPixmap(box.center() - QPoint(m.iconSize / 2, m.iconSize / 2),
                        renderIcon(QStringLiteral("file-text"), m.iconSize, c.muted, ratio));
    const int x = box.right() + m.spaceM, width = r.right() - x - m.spaceS;
    const QFont titleFont = theme.font(13, 500), detailsFont = theme.numberFont(12, 400);
    const int h1 = QFontMetrics(titleFont).height(), h2 = QFontMetrics(detailsFont).height();
    // Both lines are centred as one block with a gap of 2: with heights 18 and 16 the block is 36
    // high and starts 18 above the row's centre.
    const int top = r.center().y() - (h1 + 2 + h2) / 2;
    painter->setFont(titleFont);
    painter->setPen(c.text);
    painter->drawText(QRect(x, top, width, h1), Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(titleFont).elidedText(index.data().toString(), Qt::ElideMiddle, width));
    painter->setFont(detailsFont);
    painter->setPen(c.muted);
    painter->drawText(QRect(x, top + h1 + 2, width, h2), Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(detailsFont).elidedText(index.data(kDetailsRole).toString(), Qt::ElideRight, width));
    painter->restore();
}

QString oneDecimal(double v)
{
    const bool whole = std::abs(v - std::round(v)) < 1e-9;
    return QLocale().toString(v, 'f', v < 10.0 && !whole ? 1 : 0);
}

}  // namespace

// Only one extension is removed: "a.qor.qor" becomes "a.qor".
QString cloudDisplayName(const QString& name)
{
    return name.endsWith(QStringLiteral(".qor"), Qt::CaseInsensitive) ? name.chopped(4) : name;
}

// Units are powers of 1024. Kilobytes are rounded down by the shift, so 2047 bytes show as 1, and
// the lower bound makes an empty file show as 1 as well.
QString formatCloudSize(qint64 bytes)
{
    if (bytes < (qint64{1} << 20)) return trq1("%1 КБ", QString::number(std::max<qint64>(1, bytes >> 10)));
    if (bytes < (qint64{1} << 30)) return trq1("%1 МБ", oneDecimal(static_cast<double>(bytes) / (1 << 20)));
    return trq1("%1 ГБ", oneDecimal(static_cast<double>(bytes) / (1 << 30)));
}

QString formatCloudDate(const CloudProject& project)
{
    const QDateTime t = QDateTime::fromSecsSinceEpoch(project.updatedAt).toLocalTime();
    return trq2("%1 в %2", t.toString(QStringLiteral("dd.MM.yyyy")), t.toString(QStringLiteral("HH:mm")));
}

QString formatCloudDetails(const CloudProject& project)
{
    return trq2("Изменён %1 · %2", formatCloudDate(project), formatCloudSize(project.sizeBytes));
}

CloudOpenDialog::CloudOpenDialog(QWidget* parent, CloudProjects* client) : ChromeDialog(parent), client_(client)
{
    const Theme::Metrics& m = Theme::instance().metrics();
    setTitle(trq("Открыть из облака"));
    setText(trq("Проекты салона — те же, что в личном кабинете на сайте"));
    setCardWidth(m.cloudDialogWidth);
    const int height = m.cloudRowHeight * m.cloudVisibleRows;
    list = new QListWidget(this);
    list->setItemDelegate(new CloudDelegate(list));
    list->setAttribute(Qt::WA_MouseTracking);
    list->setFixedHeight(height);
    list->setUniformItemSizes(true);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    note = new QLabel(this);
    setRole(note, QStringLiteral("muted"));
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignCenter);
    // The same height as the list, so swapping the two does not resize the card.
    note->setFixedHeight(height);
    quota = new QLabel(this);
    setRole(quota, QStringLiteral("muted"));
    quota->setFont(Theme::instance().numberFont(12, 400));
    for (QWidget* w : std::initializer_list<QWidget*>{quota, note, list}) addContent(w);
    list->hide();
    addButton(trq("Отмена"), 0);
    openButton = addButton(trq("Открыть"), 1, QStringLiteral("primary"), true);
    openButton->setEnabled(false);
    connect(list, &QListWidget::currentRowChanged, this, [this](int row) { openButton->setEnabled(row >= 0); });
    // Going through the button gives a double click the same path as a press, and a disabled
    // button ignores it.
    connect(list, &QListWidget::itemDoubleClicked, this, [this] { openButton->click(); });
    connect(client, &CloudProjects::listed, this, &CloudOpenDialog::fill);
    connect(client, &CloudProjects::failed, this, [this](const QString&, const QString& message) { showNote(message); });
    // This text has to be set before the request: without authorization `list` emits `failed`
    // before it returns, and that message must replace the loading text.
    showNote(trq("Загружаю список проектов…"));
    client->list();
}

// A row outside `items_` gives a default project, whose id is 0.
CloudProject CloudOpenDialog::selected() const
{
    const int row = list->currentRow();
    return row >= 0 && row < items_.size() ? items_[row] : CloudProject{};
}

void CloudOpenDialog::fill(const CloudListing& listing)
{
    items_ = listing.items;
    list->clear();
    for (const CloudProject& p : items_) {
        // Constructing the item with the list as its parent appends it and gives the list its
        // ownership.
        auto* item = new QListWidgetItem(cloudDisplayName(p.name), list);
        item->setData(kDetailsRole, formatCloudDetails(p));
        item->setToolTip(p.name);
    }
    // Without a positive quota the line keeps its earlier text.
    if (listing.quotaBytes > 0)
        quota->setText(trq2("Занято %1 из %2", formatCloudSize(listing.usedBytes), formatCloudSize(listing.quotaBytes)));
    if (items_.isEmpty()) {
        showNote(trq("В облаке пока нет проектов. Откройте проект и выберите «Сохранить в облако»"));
        return;
    }
    note->hide();
    list->show();
    // Making the first row current also enables the open button, through the `currentRowChanged`
    // connection.
    list->setCurrentRow(0);
    list->setFocus();
}

void CloudOpenDialog::showNote(const QString& text)
{
    list->hide();
    note->setText(text);
    note->show();
}

}  // namespace qor::ui
