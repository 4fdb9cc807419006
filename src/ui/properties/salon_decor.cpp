// The salon rows that add decor to a face: an apron and a belt border on a wall, single decors
// placed by clicking tiles, panels centred on the face or over a fixture, the list of decors laid,
// and the actions that reach past the face (its finish to other walls, a tile replaced everywhere).
#include <algorithm>
#include <utility>

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "cmd/api/runner.h"
#include "desktop/session/session.h"
#include "geom/polygon.h"
#include "model/room.h"
#include "model/surface_finish.h"
#include "ui/kit/form_widgets.h"
#include "ui/kit/icons.h"
#include "ui/properties/property_panel.h"
#include "ui/properties/salon_buttons.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {
namespace {

// A button that opens the tile picker under itself and hands the chosen article on.
QPushButton* pickerButton(Inspector& panel, const QString& text, const QString& tooltip, const QString& icon,
                          std::function<void(const std::string&)> onPick)
{
    QPushButton* button = iconTextButton(text, tooltip, icon);
    QObject::connect(button, &QPushButton::clicked, &panel,
                     [&panel, button, onPick = std::move(onPick)] { panel.openTilePicker(button, onPick); });
    return button;
}

// Arms the click on tiles that puts the decor in place of each tile clicked, until Esc.
void startDecorMode(Workspace* ws, const std::string& sku)
{
    ws->toolSettings.pickPrompt = trq("Щёлкните по плитке — она станет декором. Esc — готово");
    ws->toolSettings.pickHandler = [ws, sku](const std::string& roomId, const std::string& key, geom::Vec2 point) {
        const cmd::api::Call call{"inset.decorAt",
                                  {{"room", roomId}, {"surface", key}, {"point", {point.x, point.y}}, {"sku", sku}}};
        if (ws->run(call, {}, true).ok) Q_EMIT ws->message(trq("Декор поставлен. Щёлкните по следующей плитке или Esc"), 0);
        return true;
    };
    Q_EMIT ws->message(ws->toolSettings.pickPrompt, 0);
}

bool isPanelFixture(const std::string& kind) { return kind == "bath" || kind == "vanity" || kind == "basin"; }

// What a decor card shows and the decor its button removes.
struct DecorText {
    std::string id;
    QString name;
    QString size;
};

}  // namespace

void Inspector::salonDecorButtons(const model::Room& room, const desktop::Selection& face, bool wall, int wallIndex)
{
    beginSection(wall ? trq("Фартук, бордюр, декоры") : trq("Декоры и панно"));
    auto onFace = [this, face](const char* tool, nlohmann::json args) {
        run(desktop::surfaceCall(face, tool, std::move(args)), nullptr, {});
    };
    if (wall) {
        QPushButton* apron = pickerButton(
            *this, trq("Фартук"), trq("Фартук между нижними и верхними шкафами (без шкафов — 900…1500 мм). На стене без плитки остальное — покраска"),
            QStringLiteral("layout-grid"), [this, roomId = room.id, wallIndex](const std::string& sku) {
                run(cmd::api::Call{"region.apron", {{"room", roomId}, {"wall", wallIndex}, {"sku", sku}}}, nullptr, {});
            });
        QPushButton* border = pickerButton(*this, trq("Бордюр"), trq("Бордюр в поясе на высоте «Пояс: низ» — целыми плитками"),
                                           QStringLiteral("ruler-2"), [this, onFace](const std::string& sku) {
                                               onFace("region.border", {{"sku", sku}, {"y", workspace->toolSettings.beltFrom}});
                                           });
        addRow(buttonRow({apron, border}));
    }
    QPushButton* decor = pickerButton(*this, trq("Декор на плитку"), trq("Выберите декор и щёлкайте по плиткам на виде; Esc — готово"),
                                      QStringLiteral("pointer"), [this](const std::string& sku) { startDecorMode(workspace, sku); });
    QPushButton* panel = pickerButton(*this, trq("Панно"), trq("Панно по центру грани, низ — по шву ряда"), QStringLiteral("photo"),
                                      [onFace](const std::string& sku) { onFace("inset.panel", {{"sku", sku}}); });
    addRow(buttonRow({decor, panel}));
}

void Inspector::salonPanelsAndDecors(const model::Room& room, const desktop::Selection& face,
                                     const model::SurfaceFinish* finish, bool wall, int wallIndex)
{
    for (const model::Object& object : room.objects) {
        if (!wall) break;
        const model::Asset* asset = workspace->session.catalog.findAsset(object.asset);
        if (!asset || object.wall != wallIndex || !isPanelFixture(asset->kind)) continue;
        addRow(pickerButton(*this, trq1("Панно над «%1»", QString::fromStdString(asset->name)),
                            trq("По оси изделия, на 150 мм выше его верха, низ — по шву"), QStringLiteral("photo"),
                            [this, face, objectId = object.id](const std::string& sku) {
                                run(desktop::surfaceCall(face, "inset.panel", {{"sku", sku}, {"anchor", "above"}, {"object", objectId}}),
                                    nullptr, {});
                            }));
        break;
    }
    if (!finish) return;
    // The texts every card shares are translated once, not once per card.
    const QString unnamed = trq("Декор");
    const QString sizeText = trq("%1×%2 · низ %3");
    auto rows = std::make_shared<std::vector<DecorText>>();
    for (const model::Inset& inset : finish->insets) {
        if (inset.kind != model::InsetKind::Decor) continue;
        const geom::Box box = geom::bounds(inset.polygon);
        rows->push_back({inset.id, inset.name.empty() ? unnamed : QString::fromStdString(inset.name),
                         fillArgs(sizeText, {roundMm(box.maxX - box.minX), roundMm(box.maxY - box.minY), roundMm(box.minY)})});
    }
    auto cards = std::make_shared<DecorCards>();
    if (decorCards) cards->spare = std::move(decorCards->built);
    decorCards = cards;
    // Cards past the first screens are built as the page is scrolled to them.
    auto make = [this, face, rows, cards](int index, QWidget* parent) -> QWidget* {
        const DecorText& text = (*rows)[std::size_t(index)];
        std::vector<DecorCard>& spare = cards->spare;
        while (cards->nextSpare < spare.size() && !spare[cards->nextSpare].card) ++cards->nextSpare;
        const DecorCard row = cards->nextSpare < spare.size()
                                  ? reuseDecorCard(spare[cards->nextSpare++], parent, text.name, text.size)
                                  : newDecorCard(parent, text.name, text.size);
        connect(row.remove, &QPushButton::clicked, this,
                [this, face, id = text.id] { run(desktop::surfaceCall(face, "inset.remove", {{"inset", id}}), nullptr, {}); });
        cards->built.push_back(row);
        return row.card;
    };
    clickRows(int(rows->size()), make);
}

Inspector::DecorCard Inspector::newDecorCard(QWidget* parent, const QString& name, const QString& size)
{
    DecorCard row;
    row.card = clickRowIn(parent, QStringLiteral("photo"), name, size, [] {});
    // The click row lays out its icon, title and subtitle in this order.
    row.title = static_cast<QLabel*>(row.card->layout()->itemAt(1)->widget());
    row.detail = static_cast<QLabel*>(row.card->layout()->itemAt(2)->widget());
    row.remove = new QPushButton(row.card);
    setIcon(row.remove, QStringLiteral("trash"));
    row.remove->setToolTip(trq("Убрать декор — на его месте снова раскладка"));
    row.remove->setProperty("variant", "ghost");
    row.remove->setFixedWidth(32);
    static_cast<QHBoxLayout*>(row.card->layout())->addWidget(row.remove, 0);
    return row;
}

Inspector::DecorCard Inspector::reuseDecorCard(const DecorCard& row, QWidget* parent, const QString& name, const QString& size)
{
    // Moving the card into the page under construction takes it out of the old page's layout, near
    // whose front it sits as the cards before it have gone. It is then in no layout, and clearing
    // the mark of having been in one spares the new layout a search through all its rows for it.
    row.card->setParent(parent);
    row.card->setAttribute(Qt::WA_LaidOut, false);
    row.title->setText(name);
    row.title->setToolTip(name);
    row.detail->setText(size);
    disconnect(row.remove, &QPushButton::clicked, this, nullptr);
    return row;
}

void Inspector::salonEverywhere(const model::Room& room, const model::SurfaceFinish* finish, bool wall, int wallIndex)
{
    beginSection(trq("Везде"));
    QPushButton* replace = pickerButton(
        *this, trq("Заменить артикул…"), trq("Заменить эту плитку на другую во всём проекте — схемы и точки начала сохраняются"),
        QStringLiteral("refresh"), [this, from = finish->skuSlots.at(0)](const std::string& sku) {
            const cmd::api::ScriptResult result =
                workspace->run(cmd::api::Call{"sku.replace", {{"from", from}, {"to", sku}, {"scope", "project"}}}, {}, true);
            if (!result.ok || result.calls.empty()) return;
            const nlohmann::json& out = result.calls.front().result;
            const auto it = out.is_object() ? out.find("replaced") : out.end();
            const qint64 count = it != out.end() && it->is_number_integer() ? std::max<qint64>(0, it->get<qint64>()) : 0;
            Q_EMIT workspace->message(trQ("Заменено мест: %1", count), 0);
        });
    if (!wall) {
        addRow(replace);
        return;
    }
    QPushButton* walls = iconTextButton(trq("На стены…"), trq("Применить эту отделку к другим стенам с продолжением швов"),
                                        QStringLiteral("stack-2"));
    // The room is looked up when clicked: a copy in the button would copy every decor of its faces.
    connect(walls, &QPushButton::clicked, this, [this, walls, roomId = room.id, wallIndex] {
        const model::Room* current = std::as_const(workspace->session.project).findRoom(roomId);
        if (current && applyToWallsDialog) runPageModal([&] { applyToWallsDialog(walls, *current, wallIndex); });
    });
    addRow(buttonRow({walls, replace}));
}

}  // namespace qor::ui
