// The new-project sheet of the start page: a room template, a project name, or an empty plan.

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "desktop/session/session.h"
#include "room/room_templates.h"
#include "ui/kit/form_widgets.h"
#include "ui/tr_qt.h"
#include "ui/welcome/welcome.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {
namespace {

// The template names wrap into rows as wide as the sheet; the list is always as high as its rows, so
// no row is cut at its bottom and it never scrolls.
class TemplateRows : public QListWidget {
public:
    // Adjust lays the items out again when the width changes, and that leads back to
    // updateGeometries(). With both scroll bars off, a row below the list's edge could not be
    // reached, so the height must come from the contents and not from the layout.
    explicit TemplateRows(QWidget* parent) : QListWidget(parent)
    {
        setViewMode(QListView::ListMode);
        setFlow(QListView::LeftToRight);
        setWrapping(true);
        setResizeMode(QListView::Adjust);
        setSpacing(4);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }

protected:
    // Called once the items are laid out at the list's width.
    void updateGeometries() override
    {
        QListWidget::updateGeometries();
        // The contents size is current only after the base call. The frame is added for top and
        // bottom: contents 60 high with a frame of 1 give 62. An empty list keeps its height.
        if (count() > 0) setFixedHeight(contentsSize().height() + 2 * frameWidth());
    }
};

}  // namespace

// Must run before sheetOpen(), closeSheet() or createFromTemplate(), which use sheet_ and
// sheetError_ without a null check.
QFrame* Welcome::buildSheet()
{
    sheet_ = new QFrame(this);
    sheet_->setProperty("card", "true");
    sheet_->hide();
    auto* layout = new QVBoxLayout(sheet_);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->addWidget(captionLabel(trq("Новый проект"), sheet_));
    templates_ = new TemplateRows(sheet_);
    // Rows follow the order of roomTemplates(), so a row number is also the index
    // createFromTemplate() takes; sorting or filtering the list would create the wrong room.
    for (const model::RoomTemplate& room : model::roomTemplates())
        new QListWidgetItem(QString::fromStdString(room.title), templates_);
    // Lets "Создать" work without a choice first; an empty list stays at row -1, which
    // createFromTemplate() turns away.
    templates_->setCurrentRow(0);
    layout->addWidget(templates_);
    auto* row = new QHBoxLayout;
    sheetName_ = new QLineEdit(sheet_);
    sheetName_->setPlaceholderText(trq("Название проекта"));
    row->addWidget(sheetName_, 1);
    auto* create = new QPushButton(trq("Создать"), sheet_);
    create->setProperty("variant", "primary");
    auto* empty = new QPushButton(trq("Пустой план"), sheet_);
    empty->setProperty("variant", "soft");
    auto* cancel = new QPushButton(trq("Отмена"), sheet_);
    cancel->setProperty("variant", "ghost");
    for (QPushButton* button : {create, empty, cancel}) row->addWidget(button);
    layout->addLayout(row);
    sheetError_ = new QLabel(sheet_);
    sheetError_->setProperty("role", "error");
    sheetError_->hide();
    layout->addWidget(sheetError_);
    connect(create, &QPushButton::clicked, this,
            [this] { createFromTemplate(templates_->currentRow(), sheetName_->text().trimmed()); });
    connect(templates_, &QListWidget::itemDoubleClicked, this,
            [this] { createFromTemplate(templates_->currentRow(), sheetName_->text().trimmed()); });
    connect(empty, &QPushButton::clicked, this, [this] { Q_EMIT emptyPlanRequested(sheetName_->text().trimmed()); });
    connect(cancel, &QPushButton::clicked, this, &Welcome::closeSheet);
    return sheet_;
}

// Also false while the page itself is hidden, even if the sheet was not closed.
bool Welcome::sheetOpen() const { return sheet_->isVisible(); }

// The typed name and the chosen row stay for the next opening; the old error does not.
void Welcome::closeSheet()
{
    sheet_->hide();
    sheetError_->hide();
}

bool Welcome::createFromTemplate(int templateIndex, const QString& name)
{
    const auto& templates = model::roomTemplates();
    if (templateIndex < 0 || templateIndex >= static_cast<int>(templates.size())) return false;
    std::string error;
    if (!workspace_->session.newProjectFromTemplate(templates[static_cast<std::size_t>(templateIndex)].id, {},
                                                    name.toStdString(), error, nullptr)) {
        sheetError_->setText(QString::fromStdString(error));
        sheetError_->show();
        return false;
    }
    // Closed before the signal, so its listeners already find sheetOpen() false.
    closeSheet();
    Q_EMIT created();
    return true;
}

}  // namespace qor::ui
