// The regions block of a face: the draw button, the ready belt, carpet and border, and one card per
// region with its name, tile, pattern and angle.
#include <charconv>

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "cmd/api/size_limits.h"
#include "desktop/present/grouped_number.h"
#include "desktop/session/session.h"
#include "geom/polygon.h"
#include "layout/pattern_library.h"
#include "model/catalog.h"
#include "ui/kit/icons.h"
#include "ui/kit/value_field.h"
#include "ui/properties/field_text.h"
#include "ui/properties/panel_logic.h"
#include "ui/properties/property_panel.h"
#include "ui/thumbs/tile_swatch.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {
namespace {

// An angle with up to six significant digits in its shortest form: 45, 22.5.
QString shortAngle(double angle)
{
    // The format needs at most 13 characters (-1.23457e-308), so 32 bytes cannot run out and the
    // error code goes unchecked. The text ends at res.ptr with no terminating zero, so the length
    // has to be passed on. An angle of 33.3333333 comes out as 33.3333, with a dot in every
    // locale.
    std::array<char, 32> buf{};
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), angle, std::chars_format::general, 6);
    return QString::fromLatin1(buf.data(), int(res.ptr - buf.data()));
}

// The button is made without a parent. It gets its owner when the layout it is added to becomes
// part of a widget, so each caller must put it in a layout.
QToolButton* iconButton(const char* icon, const QString& tip)
{
    auto* button = new QToolButton;
    setIcon(button, QString::fromLatin1(icon));
    button->setToolTip(tip);
    return button;
}

}  // namespace

// Pairs of pattern id and shown name. The id is what the combo matches against the region's
// patternId and hands back as the new choice.
std::vector<Inspector::Choice> Inspector::patternChoices()
{
    std::vector<Choice> choices;
    for (const layout::Pattern* p : layout::allPatterns())
        choices.emplace_back(QString::fromStdString(p->id), QString::fromStdString(p->name));
    return choices;
}

// Builds the block from the top down: the draw button, the row of ready shapes, then either a hint
// or the cards. With asSection the draw button sits in the heading of a new section; without it
// the button gets its own row, a longer text and an icon.
void Inspector::regionsHeader(const model::Room& room, const std::string& key, const model::SurfaceFinish& finish,
                              const model::Surface& face, bool asSection)
{
    // The face is pinned by room id and key, and every handler below copies this selection. A
    // click therefore acts on the face the block was built for, whatever is selected by then.
    const desktop::Selection pick = makeSurfaceSelection(room.id, key);
    auto* draw = new QPushButton(trq("Нарисовать"));
    draw->setProperty("variant", "ghost");
    draw->setToolTip(trq("Прямоугольник области мышью на плане или развёртке (R)"));
    connect(draw, &QPushButton::clicked, this, [this] {
        // The mode is set before the signal, so that a slot called directly by startTool already
        // finds it. The belt button of regionAddRow starts the same tool 8 with the mode "belt",
        // so neither button may rely on the mode left by the other.
        workspace->toolSettings.regionMode = QStringLiteral("rect");
        Q_EMIT startTool(8);
    });
    if (asSection) {
        beginSection(trq("Области"), draw);
    } else {
        draw->setText(trq("Ещё область"));
        setIcon(draw, QStringLiteral("grid-pattern"));
        addRow(draw);
    }
    // This comes before the check for no regions, because the ready shapes are also the way to get
    // the first one.
    regionAddRow(pick, key, finish, face);
    if (finish.regions.empty()) {
        hintLine(trq("Области делят грань: пояс, ковёр, зона душа — каждая со своей плиткой, схемой и стартом."), "hint");
        return;
    }
    // Built once and passed by reference to each card, so the library is not walked again for each
    // region.
    const std::vector<Choice> patterns = patternChoices();
    for (const model::Region& region : finish.regions) regionCard(pick, region, patterns);
}

// Makes the name field of one card. It also takes the keyboard focus if this region is the one the
// workspace has marked as new.
ValueField* Inspector::regionNameField(const desktop::Selection& pick, const model::Region& region)
{
    ValueField* name = valueField(QString(), ValueField::Text, QString(), QString::fromStdString(region.name),
                                  QStringLiteral("name"), {});
    name->editor()->setPlaceholderText(trq("Имя для чертежей: «Ковёр у ванны»"));
    name->setToolTip(trq("Имя области — подпись на плане, развёртке и листах"));
    // The id is copied because region refers into the finish, which may be gone when the text is
    // committed. Spaces at both ends are cut, so a text of spaces alone is sent as an empty name.
    connect(name, &ValueField::committed, this, [this, pick, name, id = region.id](const QString& text) {
        run(desktop::surfaceCall(pick, "region.edit", {{"region", id}, {"name", text.trimmed().toStdString()}}), name,
            QString());
    });
    // The mark works once: it is cleared here, so the next rebuild of the panel does not take the
    // focus again.
    if (workspace->newRegionId == region.id) {
        workspace->newRegionId.clear();
        // The field is not yet in the page at this point, so focusing waits for the next turn of
        // the event loop. The editor is also the timer's context object: if it is destroyed first,
        // the lambda does not run and its pointer is not used.
        QTimer::singleShot(0, name->editor(), [editor = name->editor()] {
            editor->setFocus(Qt::OtherFocusReason);
            editor->selectAll();
        });
    }
    return name;
}

// Lays out one card: the name on top, then the swatch, caption and buttons, then pattern and
// angle. The handlers hold copies of the selection and the region id, never the region itself, and
// each edit sends just the key that changed.
void Inspector::regionCard(const desktop::Selection& pick, const model::Region& region, const std::vector<Choice>& patterns)
{
    desktop::Session& session = workspace->session;
    auto* card = new QFrame;
    card->setProperty("card", "true");
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(10, 8, 8, 8);
    column->setSpacing(6);
    // The first slot stands for the whole region. The empty check must come first, since front()
    // on an empty vector is undefined; tile may also be null after the lookup, and both uses below
    // allow for that.
    const model::Sku* tile = region.skuSlots.empty() ? nullptr : model::findSku(session.catalog, region.skuSlots.front());
    auto* swatch = new QLabel;
    swatch->setFixedSize(28, 28);
    if (tile) swatch->setPixmap(tileSwatch(&session, *tile, 28, devicePixelRatioF(), true));
    const layout::Pattern* pattern = layout::findPattern(region.params.patternId);
    // A custom pattern wins over the tile's name, as it says more about the region. With an
    // ordinary pattern the tile's name is shown, and with no tile found the caption says that the
    // face's own tile is used.
    const QString captionText = pattern && pattern->custom ? trq1("схема «%1»", QString::fromStdString(pattern->name))
                                : tile                     ? QString::fromStdString(tile->name)
                                                           : trq("плитка грани");
    auto* caption = new QLabel(captionText);
    caption->setProperty("role", "muted");
    // The text's width is ignored, so a long tile name cannot widen the panel; the stretch of 1
    // below gives the caption whatever the swatch and buttons leave.
    caption->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* head = new QHBoxLayout;
    head->addWidget(swatch);
    head->addWidget(caption, 1);
    const desktop::Selection& current = workspace->selection;
    // The button is left out when the current selection has kind 2 and already names an item.
    if (!(current.kind == 2 && !current.itemId.empty())) {
        QToolButton* zone = iconButton("focus-2", trq("Выбрать зону: поворот и сдвиг её плитки, ручки на чертеже"));
        connect(zone, &QToolButton::clicked, this, [this, pick, id = region.id] {
            // The captured selection is const inside the lambda, so the item id goes into a copy.
            desktop::Selection z = pick;
            z.itemId = id;
            workspace->select(z);
        });
        head->addWidget(zone);
    }
    QToolButton* tileButton = iconButton("palette", trq("Плитка области"));
    // The inner lambda takes its own copies of the selection and the id, because a tile may be
    // chosen after this click handler has returned.
    connect(tileButton, &QToolButton::clicked, this, [this, tileButton, pick, id = region.id] {
        openTilePicker(tileButton, [this, pick, id](const std::string& sku) {
            run(desktop::surfaceCall(pick, "region.edit", {{"region", id}, {"sku", sku}}), nullptr, QString());
        });
    });
    head->addWidget(tileButton);
    QToolButton* remove = iconButton("trash", trq("Удалить область"));
    connect(remove, &QToolButton::clicked, this, [this, pick, id = region.id] {
        run(desktop::surfaceCall(pick, "region.remove", {{"region", id}}), nullptr, QString());
    });
    head->addWidget(remove);
    column->addWidget(regionNameField(pick, region));
    column->addLayout(head);
    auto* choices = new QWidget;
    auto* row = new QHBoxLayout(choices);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    // The stretches 3 and 1 give the pattern list about three quarters of the row and the angle
    // the rest. Both are aligned to the top, so they stay level if one grows taller.
    row->addWidget(comboRow(QString(), patterns, QString::fromStdString(region.params.patternId),
                            [this, pick, id = region.id](const QString& chosen) {
                                run(desktop::surfaceCall(pick, "region.edit",
                                                         {{"region", id}, {"pattern", chosen.toStdString()}}),
                                    nullptr, QString());
                            }),
                   3, Qt::AlignTop);
    ValueField* angle = valueField(QString(), ValueField::Number, QStringLiteral("°"), shortAngle(region.params.angle),
                                   QStringLiteral("angle"), {});
    // The angle goes out as typed, without being parsed here, and the field is handed to run with
    // the call.
    connect(angle, &ValueField::committed, this, [this, pick, angle, id = region.id](const QString& text) {
        run(desktop::surfaceCall(pick, "region.edit", {{"region", id}, {"angle", text.toStdString()}}), angle, QString());
    });
    row->addWidget(angle, 1, Qt::AlignTop);
    column->addWidget(choices);
    addRow(card);
}

// Offers the ready shapes that suit the face: belt fields with two belt buttons on a wall, a
// carpet on any other face, and a border on both.
void Inspector::regionAddRow(const desktop::Selection& pick, const std::string& key, const model::SurfaceFinish& finish,
                             const model::Surface& face)
{
    // Searching backwards from position 0 can match nowhere but at the start, so this is a prefix
    // test.
    const bool wall = key.rfind("wall:", 0) == 0;
    const geom::Box box = geom::bounds(face.outline);
    auto* buttons = new QWidget;
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    // Ignoring the text's width lets the buttons share the row instead of widening the panel. The
    // lambda copies the row pointer and returns the button, so the caller can connect it.
    auto addButton = [row](const QString& text, const QString& tip) {
        auto* b = new QPushButton(text);
        b->setToolTip(tip);
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        row->addWidget(b);
        return b;
    };
    if (!wall) {
        QPushButton* carpet =
            addButton(trq("Ковёр"), trq("Поле в центре, вокруг — бордюр, снаружи — основная раскладка (отступ 300 мм от стен)"));
        // The finish and the face are copied into the handler, and the new finish is worked out
        // from these copies at the click. The call carries a complete finish, not a single region.
        connect(carpet, &QPushButton::clicked, this, [this, pick, finish, face] {
            run(desktop::surfaceCall(pick, "surface.setFinish", {{"finish", nlohmann::json(detail::carpetFinish(finish, face))}}),
                nullptr, trq("Ковёр с бордюром"));
        });
    } else {
        // The size list holds pointers to the workspace's own settings, not copies, and both
        // fields receive the whole list, since the limit of one depends on the value of the other.
        ToolSettings& settings = workspace->toolSettings;
        // The belt stands under the room's ceiling: its bottom and its height each leave the other room.
        const std::vector<ToolSize> sizes = {{"from", &settings.beltFrom}, {"height", &settings.beltHeight}};
        ValueField* from = underCeilingField(this, trq("Пояс: низ"), cmd::api::kBeltNoun, cmd::api::beltParam("from"),
                                             QStringLiteral("beltFrom"), sizes);
        ValueField* height = underCeilingField(this, trq("Высота пояса"), cmd::api::kBeltNoun,
                                               cmd::api::beltParam("height"), QStringLiteral("beltHeight"), sizes);
        addRow(pairRow(from, height));
        QPushButton* belt = addButton(trq("Пояс"), trq("Добавить пояс на заданной высоте"));
        connect(belt, &QPushButton::clicked, this, [this, pick, box, from] {
            // The settings in force: a text refused under its field is not laid.
            const double b = workspace->toolSettings.beltFrom;
            const double h = workspace->toolSettings.beltHeight;
            // The belt runs 50 past the outline at each end, so its short sides do not lie on the
            // wall's edges. For a wall from 0 to 3000 with b = 900 and h = 300 the corners are
            // (-50, 900), (3050, 900), (3050, 1200) and (-50, 1200).
            const nlohmann::json polygon = {{box.minX - 50, b}, {box.maxX + 50, b}, {box.maxX + 50, b + h}, {box.minX - 50, b + h}};
            run(desktop::surfaceCall(pick, "region.add", {{"polygon", polygon}, {"name", trq("Пояс").toStdString()}}), from,
                trq1("Пояс на высоте %1", QString::fromStdString(desktop::groupedNumber(b))));
        });
        QPushButton* byMouse = addButton(trq("Мышью"), trq("Щёлкните на развёртке на высоте низа пояса"));
        connect(byMouse, &QPushButton::clicked, this, [this] {
            workspace->toolSettings.regionMode = QStringLiteral("belt");
            Q_EMIT startTool(8);
        });
    }
    QPushButton* border = addButton(trq("Бордюр"), trq("Бордюр по контуру грани, углы под 45°"));
    connect(border, &QPushButton::clicked, this, [this, pick, finish, face] {
        run(desktop::surfaceCall(pick, "surface.setFinish", {{"finish", nlohmann::json(detail::borderFinish(finish, face))}}),
            nullptr, trq("Бордюр по контуру"));
    });
    // Added last, so on a wall the buttons stand under the pair of belt fields they depend on.
    addRow(buttons);
}

}  // namespace qor::ui
