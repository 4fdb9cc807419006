// The settings window's frame: the navigation column and the page stack, the page helpers, the
// remembered page, and the summaries `refresh` re-reads.

#include "ui/panels/settings_window.h"

#include <algorithm>

#include <QButtonGroup>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QScrollArea>
#include <QSettings>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "desktop/session/session.h"
#include "ui/cloud/update_settings.h"
#include "ui/kit/form_widgets.h"
#include "ui/kit/icons.h"
#include "ui/kit/theme.h"
#include "ui/kit/wheel_guard.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

// The title and the hint stand in a fixed outer column, and below them a scroll area holds an
// inner widget whose layout is handed back through `content`. Controls added to `content` scroll
// while the title stays in place. The old value of `content` is overwritten, so callers may pass
// null. The page is returned without a parent and belongs to the caller until a container takes it
// over, as addNavPage() does through the page stack.
QWidget* settingsPage(const QString& title, const QString& hint, QVBoxLayout*& content)
{
    const Theme::Metrics& m = Theme::instance().metrics();
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(m.spaceL + m.spaceS, m.spaceL, m.spaceL, m.spaceL);
    column->setSpacing(m.spaceS);
    column->addWidget(roleLabel(title, QStringLiteral("title"), page));
    if (!hint.isEmpty()) column->addWidget(roleLabel(hint, QStringLiteral("hint"), page));
    column->addSpacing(m.spaceS);
    auto* scroll = new QScrollArea(page);
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the inner widget follow the width of the window, so hints wrap and rows stretch instead
    // of staying at a fixed size.
    scroll->setWidgetResizable(true);
    auto* inner = new QWidget(scroll);
    inner->setObjectName(QStringLiteral("Panel"));
    content = new QVBoxLayout(inner);
    // The right margin keeps the controls clear of the vertical scroll bar.
    content->setContentsMargins(0, 0, m.spaceS, 0);
    content->setSpacing(m.spaceM);
    // The inner widget already has its layout at this point; QScrollArea needs it that way round,
    // or the contents may not show.
    scroll->setWidget(inner);
    guardWheel(scroll);
    // The scroll area is the only stretching item, so it gets all the height left over by the
    // title and the hint.
    column->addWidget(scroll, 1);
    return page;
}

// The row holds the icon first and the column of texts second; the texts take the spare width, so
// buttons appended by callers line up on the right. buildUpdatesPage() reaches the texts by their
// position, so the order is part of what this function promises.
QFrame* settingsCard(const QString& iconName, const QString& title, const QString& subtitle, QWidget* parent)
{
    const Theme::Metrics& m = Theme::instance().metrics();
    auto* card = new QFrame(parent);
    card->setProperty("card", QStringLiteral("true"));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(m.spaceM, m.spaceS, m.spaceS, m.spaceS);
    row->setSpacing(m.spaceM);
    auto* glyph = new QLabel(card);
    // The window stays open while its theme page switches the theme.
    setIconPicture(glyph, iconName, Theme::instance().metrics().iconSize, [] { return Theme::instance().palette().muted; });
    row->addWidget(glyph, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* name = new ElidedLabel(card);
    // Titles and subtitles are shown literally: a "<" or "&" in a name is not taken for markup.
    name->setTextFormat(Qt::PlainText);
    name->setFullText(title);
    name->setProperty("role", QStringLiteral("strong"));
    texts->addWidget(name);
    if (!subtitle.isEmpty()) {
        QLabel* line = roleLabel(subtitle, QStringLiteral("hint"), card);
        line->setTextFormat(Qt::PlainText);
        texts->addWidget(line);
    }
    row->addLayout(texts, 1);
    return card;
}

QToolButton* iconButton(const QString& iconName, const QString& toolTip, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    setIcon(button, iconName);
    button->setToolTip(toolTip);
    return button;
}

SettingsWindow::SettingsWindow(Workspace* ws, QWidget* parent) : QDialog(parent), workspace(ws)
{
    chooseFolder = [](QWidget* owner, const QString& caption) {
        return QFileDialog::getExistingDirectory(owner, caption, QString(), QFileDialog::ShowDirsOnly);
    };
    const Theme::Metrics& m = Theme::instance().metrics();
    setWindowTitle(trq("Настройки — QORVANE 3D"));
    setObjectName(QStringLiteral("Panel"));
    setAttribute(Qt::WA_StyledBackground);
    // Sizes are counted in row heights, here 30 by 21, so the window grows with the theme's
    // metrics.
    resize(30 * m.rowHeight, 21 * m.rowHeight);
    auto* frame = new QHBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->setSpacing(0);
    auto* nav = new QWidget(this);
    nav->setObjectName(QStringLiteral("settingsNav"));
    nav->setAttribute(Qt::WA_StyledBackground);
    nav->setFixedWidth(7 * m.rowHeight);
    // This column, the button group and the page stack all have to exist before the first
    // addNavPage(), which uses the three without testing them.
    navColumn_ = new QVBoxLayout(nav);
    navColumn_->setContentsMargins(m.spaceM, m.spaceL, m.spaceS, m.spaceL);
    navColumn_->setSpacing(m.spaceXs);
    navColumn_->addWidget(roleLabel(trq("Настройки"), QStringLiteral("caption"), nav));
    navColumn_->addSpacing(m.spaceS);
    navGroup = new QButtonGroup(this);
    pages = new QStackedWidget(this);
    // The order of these calls numbers the pages from 0 to 4. The number is what showPage() takes
    // and what "settings/page" stores, so moving a page or inserting one in the middle makes a
    // remembered number open a different page.
    addNavPage(QStringLiteral("palette"), trq("Вид"), buildViewPage());
    addNavPage(QStringLiteral("layout-dashboard"), trq("Каталог фабрик"), buildCatalogPage());
    addNavPage(QStringLiteral("receipt"), trq("Свои цены"), buildPricesPage());
    addNavPage(QStringLiteral("building-store"), trq("Салон"), buildSalonPage());
    addNavPage(QStringLiteral("download"), trq("Обновления"), buildUpdatesPage());
    navColumn_->addStretch(1);
    frame->addWidget(nav);
    frame->addWidget(vline(this));
    frame->addWidget(pages, 1);
    // Works without a table because addNavPage() gives each button the index of its page as id.
    connect(navGroup, &QButtonGroup::idClicked, pages, &QStackedWidget::setCurrentIndex);
    // The remembered page is shown before `currentChanged` is connected, so neither adding the
    // first page nor restoring the last one writes the setting. A missing or unreadable value
    // becomes 0, the first page.
    showPage(QSettings().value(QStringLiteral("settings/page"), 0).toInt());
    connect(pages, &QStackedWidget::currentChanged, this,
            [](int index) { QSettings().setValue(QStringLiteral("settings/page"), index); });
    connect(workspace, &Workspace::catalogChanged, this, &SettingsWindow::refresh);
    // Comes last because it writes into labels that the page builders above create.
    refresh();
}

void SettingsWindow::addNavPage(const QString& iconName, const QString& title, QWidget* page)
{
    auto* button = new QToolButton(navColumn_->parentWidget());
    button->setText(title);
    setIcon(button, iconName);
    button->setCheckable(true);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setProperty("nav", true);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setMinimumHeight(Theme::instance().metrics().rowHeight);
    // The id is taken before the page is added, when count() is still the index the page is about
    // to get: 0 for the first, 1 for the second. After addWidget() each id would be one too high.
    // addWidget() also makes the stack the owner of the page.
    navGroup->addButton(button, pages->count());
    pages->addWidget(page);
    navColumn_->addWidget(button);
}

void SettingsWindow::showPage(int index)
{
    // With five pages, -1 becomes 0 and 9 becomes 4, so an outdated stored number still opens a
    // page. The clamp needs at least one page, otherwise its upper bound would be below the lower
    // one.
    const int page = std::clamp(index, 0, pages->count() - 1);
    pages->setCurrentIndex(page);
    // Switching the stack does not touch the navigation, so the button is checked here.
    // setChecked() does not emit `idClicked`, so this does not call back into the stack.
    if (QAbstractButton* button = navGroup->button(page)) button->setChecked(true);
}

void SettingsWindow::refresh()
{
    const QDateTime last = lastUpdateCheck();
    // An invalid date means no check is on record, and the words "ещё не было" take the place of
    // the time.
    const QString when = last.isValid() ? QLocale().toString(last, QLocale::ShortFormat) : trq("ещё не было");
    lastCheck->setFullText(trq1("Последняя проверка: %1", when));
    rebuildFolders();
    rebuildPackages();
    const desktop::Session& session = workspace->session;
    // A price list or profile the start could not read is said in place of its summary, which would
    // otherwise tell of no prices and no details while the user's file holds them.
    const int own = session.ownPriceCount();
    const QString pricesRefused = qs(session.startRefusalOf(session.ownPricesPath()));
    // A refused file comes first, then the number of own prices, then the text for none. The role
    // below follows the same test, so a refusal is also styled as a warning and returns to normal
    // once it is gone.
    pricesSummary->setText(!pricesRefused.isEmpty() ? pricesRefused
                           : own > 0 ? trQ("Своя цена задана у %1 поз. Она главнее цены пакета и действует во всех "
                                           "проектах, в смете и в КП.",
                                           own)
                                     : trq("Своих цен пока нет: в смете цены из пакетов фабрик."));
    setRole(pricesSummary, pricesRefused.isEmpty() ? QStringLiteral("value") : QStringLiteral("warning"));
    const model::SalonProfile& salon = session.salonProfile;
    const QString salonRefused = qs(session.startRefusalOf(session.salonProfilePath()));
    // The label shows rich text, so the name and the ИНН are escaped before they are joined with
    // the bold tags. A name such as "A<B" would otherwise be read as the start of a tag.
    QString summary = QStringLiteral("<b>") + QString::fromStdString(salon.name).toHtmlEscaped() + QStringLiteral("</b>");
    summary += salon.inn.empty() ? trq(" · реквизиты не заполнены")
                                 : trq1(" · ИНН %1", QString::fromStdString(salon.inn).toHtmlEscaped());
    // The refusal text is escaped for the same reason, while the price summary above sets its own
    // without escaping.
    salonSummary->setText(salonRefused.isEmpty() ? summary : salonRefused.toHtmlEscaped());
    setRole(salonSummary, salonRefused.isEmpty() ? QStringLiteral("value") : QStringLiteral("warning"));
}

void SettingsWindow::notifyCatalogChanged(const QString& text)
{
    // The signals are emitted on the workspace's behalf. `catalogChanged` is connected to
    // refresh() directly, so this window's summaries and lists are already rebuilt when the
    // message is posted.
    Q_EMIT workspace->documentChanged();
    Q_EMIT workspace->catalogChanged();
    Q_EMIT workspace->message(text, 0);
}

}  // namespace qor::ui
