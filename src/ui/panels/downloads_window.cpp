// The frame of the downloads window: title, disk line, the active-downloads card with its strip,
// the tabs with the search, the list, the options row, the timers and the signals it follows.

#include "ui/panels/downloads_window.h"

#include <algorithm>

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/catalog/catalog_install.h"
#include "ui/catalog/catalog_mirror.h"
#include "ui/cloud/update_settings.h"
#include "ui/kit/form_widgets.h"
#include "ui/kit/icons.h"
#include "ui/kit/theme.h"
#include "ui/kit/typed_text.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {
namespace {

/// The progress strip of the card: a rounded track with the filled share.
class Bar : public QWidget {
public:
    explicit Bar(QWidget* parent) : QWidget(parent) {}
    void setFraction(double f)
    {
        fraction_ = f;
        update();
    }
    // Width 0 leaves the length to the layout, which stretches the strip across the card.
    QSize sizeHint() const override { return {0, Theme::instance().metrics().barThickness}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        const Theme::Palette& c = Theme::instance().palette();
        const double radius = height() / 2.0;
        p.setBrush(c.high);
        p.drawRoundedRect(QRectF(rect()), radius, radius);
        // The stored fraction is unchecked, so it is limited here: 1.3 fills the whole track, and
        // −1 becomes 0, which leaves the bare track. At 0.25 a strip 400 pixels wide gets a fill
        // of 100.
        const double f = std::clamp(fraction_, 0.0, 1.0);
        if (f <= 0) return;
        p.setBrush(c.accent);
        p.drawRoundedRect(QRectF(0, 0, width() * f, height()), radius, radius);
    }

private:
    double fraction_ = 0;
};

// True only when a mirror exists and has a source. It is asked once, while the options row is
// built, so that row's wiring stays as it was chosen then.
bool mirrorHasSource()
{
    const CatalogMirror* mirror = CatalogMirror::instance();
    return mirror && !mirror->source().isEmpty();
}

}  // namespace

// Builds the widgets from top to bottom and wires them last, because connectSignals uses the tabs,
// the search field and the delegate, which must exist by then.
DownloadsWindow::DownloadsWindow(Workspace* ws, QWidget* parent) : QWidget(parent, Qt::Tool), workspace(ws)
{
    const Theme::Metrics& m = Theme::instance().metrics();
    setWindowTitle(trq("Загрузки коллекций — QORVANE 3D"));
    setObjectName(QStringLiteral("Panel"));
    // A QWidget subclass does not paint its style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    resize(m.downloadsWidth, m.downloadsHeight);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(m.spaceL + m.spaceS, m.spaceL, m.spaceL + m.spaceS, m.spaceL);
    column->setSpacing(m.spaceM);
    auto* title = new QLabel(trq("Загрузки коллекций"), this);
    setRole(title, QStringLiteral("title"));
    column->addWidget(title);
    hint = new QLabel(this);
    setRole(hint, QStringLiteral("hint"));
    hint->setWordWrap(true);
    hint->setTextFormat(Qt::PlainText);
    column->addWidget(hint);
    column->addWidget(buildActiveCard());
    column->addLayout(buildTabsRow());
    list = new QListView(this);
    list->setFrameShape(QFrame::NoFrame);
    model = new DownloadsModel(this);
    list->setModel(model);
    delegate = new DownloadsDelegate(list, model);
    list->setItemDelegate(delegate);
    // Without tracking, the viewport gets mouse moves only while a button is held, so hovering
    // alone would go unnoticed.
    list->setMouseTracking(true);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list->setUniformItemSizes(false);
    // Installed after the delegate is set, since eventFilter writes to it when the mouse leaves.
    list->viewport()->installEventFilter(this);
    column->addWidget(list, 1);
    emptyLabel = new QLabel(this);
    setRole(emptyLabel, QStringLiteral("hint"));
    emptyLabel->setAlignment(Qt::AlignCenter);
    emptyLabel->setWordWrap(true);
    column->addWidget(emptyLabel, 1);
    column->addWidget(hline(this));
    column->addWidget(buildOptionsRow());
    connectSignals();
}

QWidget* DownloadsWindow::buildActiveCard()
{
    const Theme::Metrics& m = Theme::instance().metrics();
    card = new QFrame(this);
    card->setProperty("card", QStringLiteral("true"));
    auto* box = new QVBoxLayout(card);
    box->setContentsMargins(m.spaceM, m.spaceM, m.spaceM, m.spaceM);
    box->setSpacing(m.spaceS);
    auto* top = new QHBoxLayout;
    top->setSpacing(m.spaceS);
    statusLabel = new QLabel(card);
    setRole(statusLabel, QStringLiteral("value"));
    // Plain text keeps a title with characters such as "<b>" literal; by default QLabel guesses
    // the format and could read it as markup.
    statusLabel->setTextFormat(Qt::PlainText);
    top->addWidget(statusLabel, 1);
    pauseButton = new QPushButton(card);
    top->addWidget(pauseButton);
    cancelAllButton = new QPushButton(trq("Отменить всё"), card);
    setIcon(cancelAllButton, QStringLiteral("x"));
    top->addWidget(cancelAllButton);
    box->addLayout(top);
    bar = new Bar(card);
    bar->setFixedHeight(m.barThickness);
    box->addWidget(bar);
    auto* bottom = new QHBoxLayout;
    detailLabel = new QLabel(card);
    detailLabel->setFont(Theme::instance().numberFont(12, 400));
    bottom->addWidget(detailLabel, 1);
    remainingLabel = new QLabel(card);
    setRole(remainingLabel, QStringLiteral("hint"));
    remainingLabel->setFont(Theme::instance().numberFont(12, 400));
    bottom->addWidget(remainingLabel);
    box->addLayout(bottom);
    // The click flips the mirror's own paused state instead of one kept in the window, so a pause
    // set elsewhere is respected.
    connect(pauseButton, &QPushButton::clicked, this, [] {
        if (CatalogMirror* mirror = CatalogMirror::instance()) mirror->setPaused(!mirror->paused());
    });
    connect(cancelAllButton, &QPushButton::clicked, this, [this] {
        // The ids are read at the click, so the cancel covers what is queued at that moment.
        if (CatalogMirror* mirror = CatalogMirror::instance()) cancel(mirror->queuedIds());
    });
    return card;
}

QLayout* DownloadsWindow::buildTabsRow()
{
    const Theme::Metrics& m = Theme::instance().metrics();
    auto* row = new QHBoxLayout;
    row->setSpacing(m.spaceM);
    tabs = new Segmented(this);
    // The first of each pair is the key that showTab takes and tabButtons is indexed by; the
    // second is the visible text. A key changed here must change in showTab too.
    const std::pair<const char*, const char*> segments[] = {
        {"queue", "Загрузки"}, {"disk", "На диске"}, {"updates", "Обновления"}, {"all", "Все коллекции"}};
    for (const auto& [id, text] : segments)
        tabButtons.insert(QString::fromLatin1(id), tabs->addSegment(QString::fromLatin1(id), trq(text), QString()));
    row->addWidget(tabs);
    row->addStretch(1);
    search = new QLineEdit(this);
    search->setPlaceholderText(trq("Фабрика или коллекция"));
    QAction* lens = search->addAction(icon(QStringLiteral("search")), QLineEdit::LeadingPosition);
    // The action is the connection's context object, so the connection ends with it and the lambda
    // cannot run on a deleted action.
    connect(&Theme::instance(), &Theme::changed, lens, [lens] { lens->setIcon(icon(QStringLiteral("search"))); });
    search->setClearButtonEnabled(true);
    joinTypedText(search, {});  // the filter follows every key
    // Three quarters of the metric, multiplied before the integer division: 250 gives 187, whereas
    // dividing first would give 186.
    search->setFixedWidth(m.downloadsSearchWidth * 3 / 4);
    row->addWidget(search);
    return row;
}

QWidget* DownloadsWindow::buildOptionsRow()
{
    auto* options = new QWidget(this);
    auto* row = new QHBoxLayout(options);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(Theme::instance().metrics().spaceM);
    downloadAll = new QCheckBox(trq("Скачивать весь каталог сразу"), options);
    downloadAll->setToolTip(trq("Иначе коллекция скачивается, когда её выбирают в каталоге или здесь"));
    row->addWidget(downloadAll);
    row->addStretch(1);
    checkUpdates = new QPushButton(trq("Проверить обновления"), options);
    setIcon(checkUpdates, QStringLiteral("refresh"));
    checkUpdates->setToolTip(trq("Новая версия программы и обновления коллекций"));
    row->addWidget(checkUpdates);
    if (mirrorHasSource()) {
        // Both lambdas use the instance without a null test, relying on the check above and on the
        // mirror living as long as the window.
        connect(downloadAll, &QCheckBox::toggled, this, [](bool on) { CatalogMirror::instance()->setWantAll(on); });
        connect(checkUpdates, &QPushButton::clicked, this, [] { CatalogMirror::instance()->syncNow(); });
    } else {
        downloadAll->hide();
    }
    // Connected with or without a source. With one, a click runs both handlers in the order of
    // connection: first the mirror's sync, then this update check.
    connect(checkUpdates, &QPushButton::clicked, this,
            [this] { requestUpdateCheck(parentWidget() ? static_cast<QObject*>(parentWidget()) : this); });
    return options;
}

void DownloadsWindow::connectSignals()
{
    // Each start() restarts this single shot, so a burst becomes one rebuild: keys typed at 0, 100
    // and 200 ms rebuild the list at about 500 ms.
    rebuildTimer.setSingleShot(true);
    rebuildTimer.setInterval(300);
    tickTimer.setInterval(1000);
    refreshTimer.setSingleShot(true);
    refreshTimer.setInterval(250);
    connect(&rebuildTimer, &QTimer::timeout, this, &DownloadsWindow::rebuildList);
    connect(&tickTimer, &QTimer::timeout, this, &DownloadsWindow::tick);
    connect(&refreshTimer, &QTimer::timeout, this, &DownloadsWindow::refreshActive);
    connect(tabs, &Segmented::changed, this, &DownloadsWindow::rebuildList);
    connect(search, &QLineEdit::textChanged, this, [this] { rebuildTimer.start(); });
    connect(delegate, &DownloadsDelegate::triggered, this, &DownloadsWindow::onRowAction);
    // Thumbnails are kept as finished pixmaps, so a repaint alone would show those made for the
    // old theme; they are dropped first.
    connect(&Theme::instance(), &Theme::changed, this, [this] {
        delegate->clearThumbnails();
        list->viewport()->update();
    });
    // Every change of the data behind the rows forgets the kept index rows, shown or not.
    const auto rebuildSoon = [this] {
        forgetMirrorRows();
        // A hidden window needs no timer, because showEvent rebuilds the list anyway and finds the
        // kept rows already forgotten.
        if (isVisible()) rebuildTimer.start();
    };
    if (CatalogMirror* mirror = CatalogMirror::instance()) {
        connect(mirror, &CatalogMirror::packagesChanged, this, rebuildSoon);
        connect(mirror, &CatalogMirror::stateChanged, this, rebuildSoon);
        connect(mirror, &CatalogMirror::catalogChanged, this, [this] {
            forgetMirrorRows();
            // Skipped while hidden, as showEvent starts a scan of its own.
            if (isVisible()) scanDiskUsage();
        });
        connect(mirror, &CatalogMirror::progress, this, [this] {
            // Unlike rebuildTimer, a running timer is left alone. Progress every 50 ms thus still
            // refreshes the card about every 250 ms, while restarting would put the refresh off
            // until the signals paused.
            if (isVisible() && !refreshTimer.isActive()) refreshTimer.start();
        });
    }
    if (CatalogInstall* installer = CatalogInstall::instance())
        connect(installer, &CatalogInstall::progress, this, rebuildSoon);
    connect(workspace, &Workspace::catalogChanged, this, rebuildSoon);
}

// The cast holds because buildActiveCard assigns bar nothing but a Bar. The field is a plain
// QWidget pointer since Bar is local to this source file.
void DownloadsWindow::setBarFraction(double fraction) { static_cast<Bar*>(bar)->setFraction(fraction); }

void DownloadsWindow::showTab(const QString& key)
{
    QString tab = key;
    if (tab.isEmpty()) {
        const CatalogMirror* mirror = CatalogMirror::instance();
        const CatalogInstall* installer = CatalogInstall::instance();
        // A missing mirror or installer counts as idle, so with neither present an empty key opens
        // "all".
        const bool busy = (mirror && !mirror->queuedIds().isEmpty()) || (installer && installer->isActive());
        tab = busy ? QStringLiteral("queue") : QStringLiteral("all");
    }
    tabs->setCurrent(tab);
    // Needed for a window that is already open: show() then brings no showEvent, which would
    // otherwise do the rebuild.
    rebuildList();
    show();
    raise();
    activateWindow();
}

// Brings everything up to date that was skipped while hidden: the checkbox, the rows and the disk
// sizes.
void DownloadsWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (const CatalogMirror* mirror = CatalogMirror::instance()) {
        // Without the blocker, a changed check mark would emit toggled and send the mirror's own
        // value back to it through setWantAll. It lasts to the end of this block.
        const QSignalBlocker block(downloadAll);
        downloadAll->setChecked(mirror->wantAll());
    }
    // Back to the initial value, which no real byte count can have, so a count from an earlier
    // showing is not carried over.
    lastBytes = -1;
    tickTimer.start();
    rebuildList();
    scanDiskUsage();
}

void DownloadsWindow::keyPressEvent(QKeyEvent* event)
{
    // A focused child gets the key first, so Escape closes the window only if that child leaves it
    // unhandled. Other keys go on to QWidget.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool DownloadsWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == list->viewport() && event->type() == QEvent::Leave) {
        // (−1, −1) is the delegate's initial value and lies outside the viewport. Without this
        // reset and the repaint, the position last seen would outlive the mouse's visit. The event
        // is only observed and still reaches the viewport.
        delegate->hoverPos = QPoint(-1, -1);
        list->viewport()->update();
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace qor::ui
