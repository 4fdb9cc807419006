// The own-tile editor: a tile card of the user's own library made anew, changed, copied from any
// tile or removed; the page works on the panel's draft and stores it only when saved.
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "desktop/interact/selection.h"
#include "desktop/present/tile_draft.h"
#include "desktop/session/session.h"
#include "desktop/session/sku_usages.h"
#include "model/catalog.h"
#include "ui/kit/chrome_dialog.h"
#include "ui/kit/icons.h"
#include "ui/kit/value_field.h"
#include "ui/properties/property_panel.h"
#include "ui/properties/tile_preview.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {
namespace {

QPushButton* variantButton(const QString& text, const char* variant)
{
    auto* button = new QPushButton(text);
    button->setProperty("variant", variant);
    return button;
}

// A warning banner holding a word-wrapped text and, when given, a row below it.
QFrame* banner(const QString& text, QWidget* below)
{
    auto* frame = new QFrame;
    frame->setProperty("banner", "warning");
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(10, 8, 10, 8);
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    layout->addWidget(label);
    if (below) layout->addWidget(below);
    return frame;
}

QWidget* spreadRow(QWidget* left, QWidget* right)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(left);
    layout->addStretch(1);
    layout->addWidget(right);
    return row;
}

// The tile's name in the catalogue, else the id.
QString tileTitle(desktop::Session& session, const std::string& id)
{
    const model::Sku* sku = model::findSku(session.catalog, id);
    return QString::fromStdString(sku ? sku->name : id);
}

std::vector<desktop::SkuUsage> usages(desktop::Session& session, const std::string& id)
{
    return session.projectOpen ? desktop::skuUsages(session.project, id) : std::vector<desktop::SkuUsage>{};
}

}  // namespace

void Inspector::openTileEditor(const std::string& tileId, bool copy)
{
    desktop::Session& session = workspace->session;
    const model::Sku* sku = model::findSku(session.catalog, tileId);
    if (!sku) return;
    replaceTileDraft(desktop::copyTileDraft(*sku, copy || !session.isOwnTile(tileId)));
    tileDeleteConfirm = false;
    toolForm.clear();
    specialPage = QStringLiteral("newTile");
    rebuild();
}

bool Inspector::leaveTileDraft()
{
    if (!tileDraft.changed) return true;
    const std::string name = desktop::trimWhite(tileDraft.name);
    const QString title = name.empty() ? trq("без названия") : QString::fromStdString(name);
    ChromeDialog dialog(window());
    dialog.setTitle(trq("Плитка не сохранена"));
    dialog.setText(trq1("Своя плитка «%1» не сохранена в библиотеке. Закрыть программу без неё?", title).toHtmlEscaped());
    dialog.addButton(trq("Не сохранять"), 2, QStringLiteral("danger"));
    dialog.addButton(trq("Отмена"), ChromeDialog::cancelRole);
    dialog.addButton(trq("Сохранить"), 1, QStringLiteral("primary"), true);
    const int answer = dialog.run();
    // A tile left is still the draft: the close may yet stop at a later question, and the user then
    // stays with it. The window drops it once the close is certain.
    if (answer == 2) return true;
    // The user stays with the draft or saves it: the editor shows it, its save at hand, and a save
    // at the question shows a refusal where the page's save shows it.
    specialPage = QStringLiteral("newTile");
    toolForm.clear();
    rebuild();
    if (answer != 1) return false;
    // The save at the question stores the tile only: the close is no moment to lay it on the
    // selected face, as the page's own save does.
    auto* errorLine = page->findChild<QLabel*>(QStringLiteral("tileSaveError"));
    const QList<ValueField*> fields = page->findChildren<ValueField*>();
    return errorLine && saveTile(errorLine, {fields.begin(), fields.end()}, false);
}

void Inspector::pageNewTile()
{
    desktop::Session& session = workspace->session;
    // An edited tile that has left the own library meanwhile: the page falls back to a new tile.
    if (tileDraft.mode == 1 && !session.isOwnTile(tileDraft.sourceId)) replaceTileDraft(desktop::TileDraft());
    const QString source = QString::fromStdString(tileDraft.sourceId);
    if (tileDraft.mode == 1)
        header(trq("Каталог · своя плитка"), trq("Изменить плитку"),
               trq1("%1 · изменения попадут во все грани проекта с этой плиткой.", source));
    else if (tileDraft.mode == 2)
        header(trq("Каталог · копия"), trq("Дублировать как свою"),
               trq1("Исходная плитка «%1» не меняется — правьте копию.", tileTitle(session, tileDraft.sourceId)));
    else
        header(trq("Каталог · своя плитка"), trq("Новая плитка"),
               trq("Карточка сохраняется в вашей библиотеке и доступна во всех проектах."));
    auto* preview = new TilePreview(session, tileDraft, nullptr);
    addRow(preview);
    const std::function<void()> refresh = [preview = QPointer<TilePreview>(preview)] {
        if (preview) preview->update();
    };
    std::vector<ValueField*> errorFields = tileCardSection(refresh);
    for (ValueField* f : tilePriceSection(refresh)) errorFields.push_back(f);
    tileFacesSection();
    tileReliefSection();
    errorFields.push_back(tileColorSection(refresh));
    const bool edit = tileDraft.mode == 1;
    if (edit) tileMoreSection();
    // The usage note and the save bar stand below the sections, on the page itself, so they show
    // whichever section is open.
    rowLayout = pageLayout;
    if (edit && session.projectOpen) tileUsageBanner();
    tileSaveBar(errorFields);
}

void Inspector::tileUsageBanner()
{
    const std::vector<desktop::SkuUsage> places = usages(workspace->session, tileDraft.sourceId);
    if (places.empty()) return;
    QStringList items;
    for (std::size_t i = 0; i < places.size() && i < 4; ++i) items << QString::fromStdString(places[i].text);
    if (places.size() >= 5) items << trQ("ещё %1", int(places.size() - 4));
    rowLayout->addSpacing(8);
    addRow(banner(trq1("Лежит в проекте: %1. После сохранения раскладка и смета пересчитаются (Ctrl+Z — отменить).",
                       items.join(QStringLiteral(", "))),
                  nullptr));
}

void Inspector::tileSaveBar(const std::vector<ValueField*>& errorFields)
{
    auto* error = new QLabel;
    error->setObjectName(QStringLiteral("tileSaveError"));
    error->setProperty("role", "error");
    error->setWordWrap(true);
    error->hide();
    addRow(error);
    rowLayout->addSpacing(8);
    const QString text = tileDraft.mode == 1   ? trq("Сохранить изменения")
                         : tileDraft.mode == 2 ? trq("Сохранить копию")
                                               : trq("Сохранить плитку");
    QPushButton* save = variantButton(text, "primary");
    QPushButton* cancel = variantButton(trq("Отмена"), "ghost");
    connect(save, &QPushButton::clicked, this, [this, error, errorFields] { saveTile(error, errorFields, true); });
    connect(cancel, &QPushButton::clicked, this, [this] {
        replaceTileDraft(desktop::TileDraft());
        specialPage.clear();
        rebuild();
    });
    addRow(spreadRow(save, cancel));
}

bool Inspector::saveTile(QLabel* errorLine, const std::vector<ValueField*>& errorFields, bool lay)
{
    desktop::Session& session = workspace->session;
    const desktop::TileDraft draft = tileDraft;
    const bool edit = draft.mode == 1;
    const std::size_t places = edit ? usages(session, draft.sourceId).size() : 0;
    std::string id, error, field;
    std::vector<std::string> warnings;
    bool writeFailed = false;
    if (!session.saveTileDraft(draft, id, warnings, error, &field, &writeFailed)) {
        // The library's file not written is told where every failed write is, and stays here too.
        if (writeFailed) workspace->tellWriteFailed(QString::fromStdString(error));
        ValueField* marked = nullptr;
        for (ValueField* f : errorFields)
            if (f->argName == QString::fromStdString(field) && !field.empty()) {
                f->setError(QString::fromStdString(error));
                marked = f;
            }
        if (marked) goToSection(sectionOf(marked));
        errorLine->setText(marked ? trq("Проверьте поле, отмеченное красным") : QString::fromStdString(error));
        errorLine->show();
        return false;
    }
    const QString title = tileTitle(session, id);
    replaceTileDraft(desktop::TileDraft());
    specialPage.clear();
    QString text;
    if (edit) {
        Q_EMIT workspace->documentChanged();
        text = trq2("Плитка «%1» изменена%2", title,
                    places > 0 ? trQ(" · пересчитано мест в проекте: %1 · Ctrl+Z — отменить", int(places)) : QString());
    } else {
        text = trq2("Плитка «%1» добавлена в каталог%2", title,
                    warnings.empty() ? QString() : QStringLiteral(" · ") + QString::fromStdString(warnings.front()));
    }
    Q_EMIT workspace->message(text, warnings.empty() ? 0 : 1);
    Q_EMIT workspace->catalogChanged();
    std::string room, key;
    if (lay && draft.mode == 0 && workspace->selection.surfaceKey(room, key))
        workspace->run(desktop::surfaceCall(workspace->selection, "surface.setTile", {{"sku", id}}), {}, true);
    rebuild();
    return true;
}

void Inspector::tileMoreSection()
{
    beginSection(trq("Ещё"));
    auto* duplicate = new QPushButton(trq("Дублировать"));
    setIcon(duplicate, QStringLiteral("stack-2"));
    duplicate->setToolTip(trq("Копия этой плитки — например, другой формат той же серии"));
    QPushButton* remove = variantButton(trq("Удалить из библиотеки"), "danger");
    setIcon(remove, QStringLiteral("trash"));
    const std::string id = tileDraft.sourceId;
    connect(duplicate, &QPushButton::clicked, this, [this, id] { openTileEditor(id, true); });
    connect(remove, &QPushButton::clicked, this, [this] {
        tileDeleteConfirm = true;
        rebuild();
    });
    addRow(spreadRow(duplicate, remove));
    if (!tileDeleteConfirm) return;
    const std::vector<desktop::SkuUsage> places = usages(workspace->session, id);
    const QString where = places.size() == 1 ? QString::fromStdString(places.front().text) : trQ("мест: %1", int(places.size()));
    QPushButton* confirm = variantButton(trq("Удалить"), "danger");
    QPushButton* cancel = variantButton(trq("Отмена"), "ghost");
    connect(confirm, &QPushButton::clicked, this, [this, id] { deleteOwnTile(id); });
    connect(cancel, &QPushButton::clicked, this, [this] {
        tileDeleteConfirm = false;
        rebuild();
    });
    addRow(banner(places.empty() ? trq("Удалить плитку из вашей библиотеки? В проекте она не используется.")
                                 : trq1("Плитка лежит в проекте (%1). Из библиотеки она удалится, а в этом проекте останется — "
                                        "замените её на гранях, если нужно.",
                                        where),
                  spreadRow(confirm, cancel)));
}

void Inspector::deleteOwnTile(const std::string& tileId)
{
    desktop::Session& session = workspace->session;
    const QString title = tileTitle(session, tileId);
    tileDeleteConfirm = false;
    // Only with a project open is the removal a step of its history that Ctrl+Z brings back.
    const bool undoable = session.projectOpen;
    std::string error;
    bool writeFailed = false;
    if (!session.removeUserTile(tileId, error, &writeFailed)) {
        if (writeFailed)
            workspace->tellWriteFailed(QString::fromStdString(error));
        else
            Q_EMIT workspace->message(QString::fromStdString(error), 2);
        rebuild();
        return;
    }
    replaceTileDraft(desktop::TileDraft());
    specialPage.clear();
    Q_EMIT workspace->documentChanged();
    Q_EMIT workspace->catalogChanged();
    Q_EMIT workspace->message(undoable ? trq1("Плитка «%1» удалена из библиотеки · Ctrl+Z — вернуть", title)
                                       : trq1("Плитка «%1» удалена из библиотеки", title),
                              0);
}

}  // namespace qor::ui
