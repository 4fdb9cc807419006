// The layout rows of a tiled face: the joint with its half-millimetre steps, the rotation buttons,
// the shift pad, the "Дополнительно" foldout, and the "Раскладка" section that gathers them with the
// pattern choice and the exact angle.
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QToolButton>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include "desktop/interact/start_targets.h"
#include "desktop/session/session.h"
#include "layout/pattern_library.h"
#include "model/catalog.h"
#include "surface/resolve_surface.h"
#include "ui/kit/form_widgets.h"
#include "ui/kit/icons.h"
#include "ui/kit/theme.h"
#include "ui/kit/value_field.h"
#include "ui/properties/field_text.h"
#include "ui/properties/panel_logic.h"
#include "ui/properties/property_panel.h"
#include "ui/thumbs/pattern_icon.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {
namespace {

QHBoxLayout* tightRow(QWidget* owner, int spacing)
{
    auto* row = new QHBoxLayout(owner);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    return row;
}

}  // namespace

namespace detail {
// One choice for the whole process: it outlives a rebuild of the panel but is not written to the
// settings. It is returned by reference so that the pad's step switch can assign to it. The ids
// are "1", "10" and "half".
QString& shiftStepChoice()
{
    static QString choice = QStringLiteral("1");
    return choice;
}
}  // namespace detail

// The field sends a joint typed in full, the two buttons send a step from the joint given here.
// fromCard changes only the caption and the tooltip.
QWidget* Inspector::jointRow(const desktop::Selection& pick, double joint, bool fromCard)
{
    // The refusal goes under the whole row: under the narrow field it would be squeezed between the
    // buttons and push them down.
    auto* row = new QWidget;
    auto* column = new QVBoxLayout(row);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto* layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    column->addLayout(layout);
    QToolButton* minus = outlinedToolButton(QString(), trq("Тоньше на 0,5 мм: шов между плитками"), QString());
    minus->setText(QStringLiteral("−"));
    // The callback is left empty because the commit is connected below, where the field itself can
    // be handed to run along with the call.
    ValueField* field = valueField(QString(), ValueField::Length, trq("мм"), mmValue(joint), QStringLiteral("joint"), {});
    field->setToolTip(fromCard ? trq("Шов из карточки плитки") : trq("Шов между плитками"));
    field->setFixedWidth(3 * Theme::instance().metrics().rowHeight);
    QToolButton* plus = outlinedToolButton(QString(), trq("Шире на 0,5 мм: шов между плитками"), QString());
    plus->setText(QStringLiteral("+"));
    connect(field, &ValueField::committed, this, [this, pick, field](const QString& text) {
        // A joint is laid to the tenth of a millimetre the field shows. One that would show as 0 while
        // it is not 0 goes as typed, for the tool to refuse with the rounding named.
        const std::optional<double> joint = parseLength(text);
        // A typed 2.04 goes out as the number 2.0, and a plain 0 goes as 0. A typed 0.04 would
        // round to 0, so its text is sent instead, and so is text that did not parse: the optional
        // is read only when it holds a value.
        const bool shown = joint && (*joint == 0.0 || detail::tenth(*joint) != 0.0);
        const nlohmann::json sent = shown ? nlohmann::json(detail::tenth(*joint)) : nlohmann::json(text.toStdString());
        run(desktop::surfaceCall(pick, "layout.setJoint", {{"joint", sent}}), field, QString());
    });
    // The step counts from the joint known when the row was built, not from text still being typed
    // in the field. The direction is copied by name because a structured binding can't be captured
    // directly in C++17.
    for (auto [button, direction] : {std::pair{minus, -1}, std::pair{plus, 1}})
        connect(button, &QToolButton::clicked, this, [this, pick, joint, direction = direction] {
            run(desktop::surfaceCall(pick, "layout.setJoint", {{"joint", detail::jointStepText(joint, direction)}}),
                nullptr, QString());
        });
    layout->addWidget(minus);
    layout->addWidget(field);
    layout->addWidget(plus);
    layout->addStretch(1);
    // The message goes to the outer column, which holds the buttons' row as its first item, so it
    // appears beneath all three controls.
    field->placeMessageIn(column);
    return captionBlock(fromCard ? trq("Шов · из карточки") : trq("Шов"), row);
}

// Ties the shared rotation controls to the angle of one face; a refusal has no field to go under,
// hence the null.
QWidget* Inspector::rotateRow(const desktop::Selection& pick, double angle)
{
    return rotateControls(angle, [this, pick](double next) {
        run(desktop::surfaceCall(pick, "layout.setAngle", {{"angle", next}}), nullptr, QString());
    });
}

// apply receives the new angle itself, normalised, and not the amount of the turn. The controls
// know nothing of what is being rotated, so the caller binds the target.
QWidget* Inspector::rotateControls(double angle, std::function<void(double)> apply)
{
    const double d = detail::normalizedAngle(angle);
    const bool diagonal = detail::atDiagonal(d);
    auto* row = new QWidget;
    QHBoxLayout* layout = tightRow(row, 4);
    struct Turn {
        const char* icon;
        const char* tip;
        double next;
    };
    // The targets are worked out once, from the angle at build time. At 30° the first two buttons
    // aim at −60° and 120°, each normalised before it is sent, the third at 45° and the last at
    // 0°. Clicking again without a rebuild would send the same angle, not a further turn.
    const Turn turns[] = {
        {"rotate", "Повернуть раскладку на 90° против часовой стрелки вокруг точки начала", d - 90},
        {"rotate-clockwise", "Повернуть раскладку на 90° по часовой стрелке вокруг точки начала", d + 90},
        {"rotate-45", "Диагональ 45°: повернуть раскладку на 45° (ещё раз — вернуть 0°)", diagonal ? 0.0 : 45.0},
        {"square", "Сбросить поворот: 0°, плитка ровно по граням", 0.0},
    };
    // The four handlers share one callable instead of each holding a copy, and it lives as long as
    // the last of them.
    auto shared = std::make_shared<std::function<void(double)>>(std::move(apply));
    for (const Turn& t : turns) {
        QToolButton* button = outlinedToolButton(QString::fromLatin1(t.icon), trq(t.tip), QString());
        // The comparison goes through string_view to match the characters; comparing the bare
        // pointers would not be reliable. Only this button shows a state: it is pressed while the
        // layout is on the diagonal, and its click then leads back to 0°.
        if (std::string_view(t.icon) == "rotate-45") {
            button->setObjectName(QStringLiteral("rotate45"));
            button->setCheckable(true);
            button->setChecked(diagonal);
        }
        connect(button, &QToolButton::clicked, this,
                [shared, next = detail::normalizedAngle(t.next)] { (*shared)(next); });
        layout->addWidget(button);
    }
    layout->addSpacing(8);
    auto* value = new QLabel(trq1("%1°", numberText(d, 1)));
    value->setProperty("role", "value");
    layout->addWidget(value);
    layout->addStretch(1);
    return captionBlock(trq("Поворот"), row);
}

// The pad works out the distance and runs the call; makeCall decides what is shifted by it. That
// lets the same pad serve different targets.
void Inspector::shiftPad(const layout::LayoutParams& params, std::function<cmd::api::Call(double, double)> makeCall)
{
    auto* row = new QWidget;
    QHBoxLayout* layout = tightRow(row, 12);
    auto* grid = new QGridLayout;
    grid->setSpacing(2);
    struct Arrow {
        const char* icon;
        const char* text;
        int r, c, dx, dy;
    };
    auto make = std::make_shared<std::function<cmd::api::Call(double, double)>>(std::move(makeCall));
    // r and c place the arrow in a three by three grid as a cross with an empty middle. dx and dy
    // are the direction of the shift, with up as positive y.
    for (const Arrow& a : {Arrow{"chevron-up", "Сдвинуть раскладку вверх", 0, 1, 0, 1},
                           Arrow{"chevron-left", "Сдвинуть раскладку влево", 1, 0, -1, 0},
                           Arrow{"chevron-right", "Сдвинуть раскладку вправо", 1, 2, 1, 0},
                           Arrow{"chevron-down", "Сдвинуть раскладку вниз", 2, 1, 0, -1}}) {
        QToolButton* button = outlinedToolButton(
            QString::fromLatin1(a.icon), trq1("%1. На плане: Alt+стрелки — 1 мм, Alt+Shift+стрелки — 10 мм", trq(a.text)),
            QString());
        connect(button, &QToolButton::clicked, this, [this, make, params, dx = a.dx, dy = a.dy] {
            // The step is read at the click, so switching it needs no rebuild of the arrows. With
            // "10" chosen, the left arrow asks for a shift of (−10, 0). For half a tile the step
            // depends on the axis, which dy != 0 tells, and on the params copied when the pad was
            // built.
            const QString& choice = detail::shiftStepChoice();
            const double step = choice == u"10"    ? 10.0
                                : choice == u"half" ? desktop::layoutShiftStep(params, dy != 0, false, true)
                                                    : 1.0;
            // A call without a tool (its face is gone) is not run.
            const cmd::api::Call call = (*make)(step * dx, step * dy);
            if (!call.tool.empty()) run(call, nullptr, QString());
        });
        grid->addWidget(button, a.r, a.c);
    }
    layout->addLayout(grid, 0);
    auto* column = new QVBoxLayout;
    column->setSpacing(4);
    auto* caption = new QLabel(trq("Шаг сдвига, мм"));
    caption->setProperty("role", "muted");
    column->addWidget(caption);
    auto* steps = new Segmented;
    steps->setFixedHeight(30);
    steps->addSegment(QStringLiteral("1"), QStringLiteral("1"), trq("Шаг сдвига 1 мм"));
    steps->addSegment(QStringLiteral("10"), QStringLiteral("10"), trq("Шаг сдвига 10 мм"));
    steps->addSegment(QStringLiteral("half"), QStringLiteral("½"), trq("Шаг — половина плитки"));
    steps->setCurrent(detail::shiftStepChoice());
    // Nothing else has to be told of the change, as the arrows look the choice up themselves.
    connect(steps, &Segmented::changed, this, [](const QString& id) { detail::shiftStepChoice() = id; });
    column->addWidget(steps);
    column->addStretch(1);
    layout->addLayout(column, 1);
    addRow(row);
}

// Prefers the params of the resolved surface and takes those of the finish when there is none.
// They matter only for the half-tile step; the call carries just the two distances.
void Inspector::startShiftPad(const desktop::Selection& pick, const model::ResolvedSurface* resolved,
                              const model::SurfaceFinish& finish)
{
    shiftPad(resolved ? resolved->params : finish.params, [pick](double dx, double dy) {
        return desktop::surfaceCall(pick, "layout.shift", {{"dx", dx}, {"dy", dy}});
    });
}

// Returns the layout of the foldout's body for the caller to fill. The open state is kept in the
// settings under the given key, closed until first opened, so two foldouts with one key would
// share it.
QVBoxLayout* Inspector::advancedFold(const QString& key)
{
    const QString setting = QStringLiteral("inspector/advanced/") + key;
    const bool open = QSettings().value(setting, false).toBool();
    auto* toggle = new QToolButton;
    toggle->setText(trq("Дополнительно"));
    toggle->setCheckable(true);
    toggle->setChecked(open);
    toggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toggle->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
    toggle->setToolTip(trq("Точные значения и редкие настройки"));
    auto* body = new QWidget;
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    body->setVisible(open);
    // The visibility, the arrow and the saved state change together here. setChecked above ran
    // before this connection, so building the foldout does not write the setting.
    connect(toggle, &QToolButton::toggled, this, [toggle, body, setting](bool on) {
        body->setVisible(on);
        toggle->setArrowType(on ? Qt::DownArrow : Qt::RightArrow);
        QSettings().setValue(setting, on);
    });
    // These rows go where the panel is adding rows at this moment, so the caller may redirect
    // rowLayout only after the call returns.
    addRow(toggle);
    addRow(body);
    return layout;
}

void Inspector::surfaceLayoutSection(const model::SurfaceFinish& finish, const model::ResolvedSurface* resolved,
                                     const desktop::Selection& pick)
{
    beginSection(trq("Раскладка"));
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto* caption = new QLabel(trq("Схема"));
    caption->setProperty("role", "muted");
    column->addWidget(caption);
    auto* combo = new QComboBox;
    combo->setIconSize(QSize(20, 20));
    // The item data carries the pattern's id; the lookup of the current entry and the handler both
    // work by it, so the names may be translated or repeated freely.
    for (const layout::Pattern* pattern : layout::allPatterns())
        combo->addItem(patternIcon(pattern->id), QString::fromStdString(pattern->name), QString::fromStdString(pattern->id));
    combo->insertSeparator(combo->count());
    // This id is a command, not a pattern: the handler must catch it before it reaches
    // layout.setPattern.
    combo->addItem(trq("Собрать свою раскладку…"), QStringLiteral("own:editor"));
    const QString current = QString::fromStdString(finish.params.patternId);
    // When the id is not in the list, findData gives −1 and the box shows no choice.
    combo->setCurrentIndex(combo->findData(current));
    // activated comes only from the user's pick, so setting the index in code, here or in the
    // handler, does not send a call. Picking the entry already shown does send one.
    connect(combo, &QComboBox::activated, this, [this, combo, pick, current](int index) {
        const QString chosen = combo->itemData(index).toString();
        if (chosen == u"own:editor") {
            // The box has already moved to the editor entry; it is put back because opening the
            // editor does not change the pattern of the face.
            combo->setCurrentIndex(combo->findData(current));
            Q_EMIT openPatternEditor(current.toStdString());
            return;
        }
        run(desktop::surfaceCall(pick, "layout.setPattern", {{"pattern", chosen.toStdString()}}), nullptr, QString());
    });
    auto* patternRow = new QHBoxLayout;
    patternRow->setSpacing(Theme::instance().metrics().spaceXs);
    patternRow->addWidget(combo, 1);
    const layout::Pattern* pattern = layout::findPattern(finish.params.patternId);
    // The brush is offered only for custom patterns; an id that is not found gets none.
    if (pattern && pattern->custom) {
        auto* brush = new QToolButton;
        setIcon(brush, QStringLiteral("brush"));
        brush->setToolTip(trq("Класть эту схему кистью на другие стены, пол и области (Alt+щелчок по грани — то же)"));
        connect(brush, &QToolButton::clicked, this, [this, id = finish.params.patternId] { workspace->startBrush(id); });
        patternRow->addWidget(brush);
    }
    column->addLayout(patternRow);
    auto* own = new QPushButton(trq("Собрать свою раскладку"));
    own->setProperty("variant", "ghost");
    setIcon(own, QStringLiteral("grid-pattern"));
    own->setToolTip(trq("Своя раскладка: собрать фрагмент из нескольких плиток вручную (Ctrl+Shift+L)"));
    connect(own, &QPushButton::clicked, this, [this, current] { Q_EMIT openPatternEditor(current.toStdString()); });
    column->addWidget(own);
    addRow(box);

    // Stays null when the finish has no tile slots, and the check below also covers a tile that is
    // not found. The joint is captioned as the card's only if the finish takes it from there and
    // the first tile recommends one above zero.
    const model::Sku* first =
        finish.skuSlots.empty() ? nullptr : model::findSku(workspace->session.catalog, finish.skuSlots.front());
    const bool fromCard = finish.jointFromSku && first && first->recommendedJoint > 0;
    // The joint shown is the one in force on the resolved surface when there is one, while the
    // angle below is taken from the finish as stored.
    addRow(jointRow(pick, resolved ? resolved->params.joint : finish.params.joint, fromCard));
    addRow(groutRow(finish, pick));
    addRow(rotateRow(pick, finish.params.angle));

    // Rows added from here on go into the foldout, so the old target is kept and must be put back
    // at the end; otherwise later sections would land inside it.
    QVBoxLayout* section = rowLayout;
    rowLayout = advancedFold(QStringLiteral("layout"));
    ValueField* angle = valueField(trq("Угол"), ValueField::Number, QStringLiteral("°"), numberText(finish.params.angle, 1),
                                   QStringLiteral("angle"), {});
    // The text goes as typed, without the normalising the buttons do, and a refusal is shown at
    // this field.
    connect(angle, &ValueField::committed, this, [this, pick, angle](const QString& text) {
        run(desktop::surfaceCall(pick, "layout.setAngle", {{"angle", text.toStdString()}}), angle, QString());
    });
    addRow(angle);
    rowLayout = section;
}

}  // namespace qor::ui
