/*
 * Builds the start page as one scrolling column: recovery banner, action buttons, message line,
 * template sheet, drawing area and recent projects. Clicks that open, create or recover a project
 * leave as signals, so that work belongs to whoever is connected. Declining the recovery is
 * handled here, through the workspace's session. The recent rows come from summaries in the
 * settings, which setRecentProjects reads anew on each call. The workspace must exist before the
 * page, since the constructor already reads its session.
 */
#include "ui/welcome/welcome.h"
#include "ui/welcome/recent_info.h"

#include <QFileInfo>
#include <QHideEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "desktop/session/session.h"
#include "ui/kit/form_widgets.h"
#include "ui/kit/icons.h"
#include "ui/tr_qt.h"
#include "ui/welcome/draw_area.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {
namespace {

QPushButton* actionButton(const QString& text, const QString& iconName, const char* variant, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    setIcon(button, iconName);
    button->setProperty("variant", variant);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// Rows of the recent list as wide as the list and never wider: the list lays each row out at the
// widest row's width, so one long name would make every row run past the list and the list scroll
// sideways; asked for no width of its own, a row takes the list's, and its text is cut with «…».
class WelcomeRecentRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The height still comes from the base class, which counts the icon and the lines of text.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {0, QStyledItemDelegate::sizeHint(option, index).height()};
    }
};

}  // namespace

Welcome::Welcome(Workspace* workspace, QWidget* parent) : QWidget(parent), workspace_(workspace)
{
    setObjectName(QStringLiteral("Canvas"));
    // Without this attribute a QWidget subclass does not paint the background its style sheet
    // gives it.
    setAttribute(Qt::WA_StyledBackground);
    // Where the window is too low for the page (the new-project sheet open at the smallest window),
    // the page scrolls rather than squeezing its parts into each other.
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the page follow the viewport's size; otherwise it would keep its own size and the
    // column's stretch would have no spare room to share.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* page = new QWidget(scroll);
    scroll->setWidget(page);
    // Has to follow setWidget, which switches the page's background filling on. With both off, the
    // background of this widget shows through.
    for (QWidget* clear : {scroll->viewport(), page}) clear->setAutoFillBackground(false);
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(scroll);
    auto* outer = new QHBoxLayout(page);
    outer->setContentsMargins(48, 40, 48, 40);
    outer->addStretch(1);
    auto* column = new QVBoxLayout;
    column->setSpacing(16);
    auto* title = new QLabel(QStringLiteral("QORVANE 3D"), this);
    title->setProperty("role", "hero");
    column->addWidget(title);
    column->addWidget(mutedLabel(trq("Планировка санузлов и кухонь: раскладка плитки, смета, листы и 3D"), this));
    column->addWidget(buildBanner());
    column->addWidget(buildActions());
    message_ = new QLabel(this);
    setRole(message_, QStringLiteral("error"));
    message_->setWordWrap(true);
    message_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    message_->hide();
    column->addWidget(message_);
    column->addWidget(buildSheet());
    drawArea_ = new DrawArea([this](QPoint at) { Q_EMIT drawRequested(at); }, this);
    // The one item in the column with a stretch factor, so it takes the spare height.
    column->addWidget(drawArea_, 1);
    column->addWidget(buildRecent());
    // Stretches of 1, 8 and 1 give the column about eight tenths of the width inside the margins:
    // on a page 1096 px wide that is 800 of 1000 px.
    outer->addLayout(column, 8);
    outer->addStretch(1);
    // Comes after the column is built because it writes to the banner and its label, which
    // buildBanner creates.
    refreshRecovery();
}

QWidget* Welcome::buildActions()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto* empty = actionButton(trq("Пустой план"), QStringLiteral("wall"), "primary", row);
    auto* fromTemplate = actionButton(trq("Комната по шаблону"), QStringLiteral("layout-grid"), "soft", row);
    auto* open = actionButton(trq("Открыть проект…"), QStringLiteral("folder-open"), "soft", row);
    auto* lesson = actionButton(trq("Урок: первый проект"), QStringLiteral("bulb"), "ghost", row);
    connect(empty, &QPushButton::clicked, this, [this] { Q_EMIT emptyPlanRequested(QString()); });
    // `sheet_` is read at the click, not now: the constructor calls buildSheet after this method.
    connect(fromTemplate, &QPushButton::clicked, this, [this] { sheet_->setVisible(!sheet_->isVisible()); });
    connect(open, &QPushButton::clicked, this, [this] { Q_EMIT openRequested(QString()); });
    connect(lesson, &QPushButton::clicked, this, &Welcome::lessonRequested);
    for (QPushButton* button : {empty, fromTemplate, open}) layout->addWidget(button);
    layout->addStretch(1);
    layout->addWidget(lesson);
    return row;
}

QWidget* Welcome::buildRecent()
{
    auto* box = new QWidget(this);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    // The caption stays in both states; setRecentProjects swaps the list and the "none yet" label
    // below it.
    layout->addWidget(captionLabel(trq("Недавние проекты"), box));
    recentEmpty_ = mutedLabel(trq("Недавних проектов пока нет"), box);
    layout->addWidget(recentEmpty_);
    recent_ = new QListWidget(box);
    recent_->setMaximumHeight(220);
    recent_->setIconSize(QSize(64, 48));
    recent_->setCursor(Qt::PointingHandCursor);
    // A long name is cut with "…" at the row's end, as in the other lists, never scrolled sideways;
    // the row's tooltip holds it whole.
    recent_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    recent_->setTextElideMode(Qt::ElideRight);
    // The list does not take ownership of a delegate, so parenting it to the list is what gets it
    // deleted.
    recent_->setItemDelegate(new WelcomeRecentRowDelegate(recent_));
    // The path travels in the item's user data, since the visible text may hold just the project's
    // name and facts.
    connect(recent_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { Q_EMIT openRequested(item->data(Qt::UserRole).toString()); });
    layout->addWidget(recent_);
    return box;
}

void Welcome::setRecentProjects(const QStringList& paths)
{
    recent_->clear();
    for (const QString& path : paths) {
        // Reads the stored summary alone and does not look at the file, so a project that was
        // moved or deleted still gets its row.
        const std::optional<RecentInfo> info = readRecentInfo(path);
        const QString text = recentRowText(path, info);
        // Giving the list as parent appends the item and hands over ownership, so rows keep the
        // order of `paths` and clear() deletes them.
        auto* item = new QListWidgetItem(text, recent_);
        // The size matches the list's icon size, and the ratio keeps the picture sharp on scaled
        // screens. A stored project without rooms gets a transparent picture, which keeps its text
        // in line with the others.
        if (info) item->setIcon(recentThumbnail(info->rooms, 64, 48, devicePixelRatioF()));
        item->setData(Qt::UserRole, path);
        // Without a summary the row text already contains the path, so it is not added twice.
        item->setToolTip(info ? text + QLatin1Char('\n') + path : text);
    }
    recent_->setVisible(!paths.isEmpty());
    recentEmpty_->setVisible(paths.isEmpty());
}

QFrame* Welcome::buildBanner()
{
    banner_ = new QFrame(this);
    banner_->setProperty("banner", "warning");
    auto* layout = new QHBoxLayout(banner_);
    layout->setContentsMargins(12, 8, 8, 8);
    bannerText_ = new QLabel(banner_);
    bannerText_->setWordWrap(true);
    layout->addWidget(bannerText_, 1);
    auto* restore = actionButton(trq("Восстановить"), QStringLiteral("refresh"), "primary", banner_);
    auto* decline = actionButton(trq("Не нужно"), QString(), "ghost", banner_);
    connect(restore, &QPushButton::clicked, this, &Welcome::recoverRequested);
    connect(decline, &QPushButton::clicked, this, &Welcome::declineRecovery);
    layout->addWidget(restore);
    layout->addWidget(decline);
    return banner_;
}

void Welcome::refreshRecovery()
{
    const desktop::RecoveryInfo info = workspace_->session.readRecoveryInfo();
    // When there is nothing to recover the old text stays in the hidden label; it is rewritten
    // before the banner shows again.
    banner_->setVisible(info.available);
    if (!info.available) return;
    // `changedTime` is preferred and `changedAt` is the fallback. The reference points into
    // `info`, which lives to the end of the method.
    const std::string& when = info.changedTime.empty() ? info.changedAt : info.changedTime;
    bannerText_->setText(trq3("Прошлый сеанс не закрылся: черновик «%1» от %2, правок после снимка: %3",
                              QString::fromStdString(info.name), QString::fromStdString(when),
                              QString::number(info.journalEntries)));
}

// An empty text hides the line, which is how a message is cleared.
void Welcome::showMessage(const QString& text, const QString& role)
{
    setRole(message_, role);
    message_->setText(text);
    message_->setVisible(!text.isEmpty());
}

QString Welcome::messageRole() const
{
    // The label keeps its role after the text is cleared, and has one from construction on, so the
    // text decides whether there is a message at all.
    return message_->text().isEmpty() ? QString() : message_->property("role").toString();
}

// spontaneous() is true when the window system hides the widget and false when the program does,
// for example by switching pages.
void Welcome::hideEvent(QHideEvent* event)
{
    // A failure said on the page belongs to the visit it happened in; minimising the window is
    // no new visit.
    if (!event->spontaneous()) showMessage(QString());
    QWidget::hideEvent(event);
}

void Welcome::declineRecovery()
{
    // Discarding comes first, because refreshRecovery asks the session again and the banner goes
    // away just when nothing is left to recover.
    workspace_->session.discardRecovery();
    refreshRecovery();
}

}  // namespace qor::ui
