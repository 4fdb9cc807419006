// The generic form of any registered tool: one editor per parameter filled from the pick, preview of
// the change as a difference report, apply as one undo step, close; and the T key's tile button.
#include <algorithm>
#include <memory>

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "cmd/api/registry.h"
#include "cmd/api/runner.h"
#include "desktop/interact/selection.h"
#include "desktop/present/command_labels.h"
#include "desktop/present/form_fields.h"
#include "desktop/present/form_labels.h"
#include "desktop/session/session.h"
#include "ui/kit/theme.h"
#include "ui/kit/value_field.h"
#include "ui/properties/panel_logic.h"
#include "ui/properties/property_panel.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {
namespace {

using desktop::FormField;
using Kind = FormField::Kind;

struct Input {
    const FormField* field;
    QWidget* editor;
};
using Fields = std::shared_ptr<std::vector<FormField>>;
using Inputs = std::shared_ptr<std::vector<Input>>;

QString jsonHint(const cmd::api::Param& param)
{
    if (param.type == cmd::api::ParamType::Point) return trq("Точка [x, y], мм");
    if (param.type == cmd::api::ParamType::Polygon) return trq("Точки [[x, y], …], мм");
    return QStringLiteral("JSON");
}

// The message line under a choice input, which shows why the form was not sent.
QLabel* choiceMessage(const Input& in) { return in.editor->findChild<QLabel*>(QStringLiteral("formMessage")); }

// Marks the drop-down over the message line and shows the reason in it; an empty reason unmarks it.
void showChoiceRefusal(QLabel* message, const QString& reason)
{
    if (auto* combo = message->parentWidget()->findChild<QComboBox*>(QStringLiteral("combo"))) {
        combo->setProperty("error", !reason.isEmpty());
        combo->update();
    }
    message->setText(reason);
    message->setVisible(!reason.isEmpty());
}

// The value of an input as its field starts with it when the form is shown again: the text as typed,
// the choice's value, the check.
nlohmann::json heldValue(const Input& in)
{
    if (auto* value = qobject_cast<ValueField*>(in.editor)) return value->text().toStdString();
    if (auto* check = qobject_cast<QCheckBox*>(in.editor)) return check->isChecked();
    if (auto* combo = in.editor->findChild<QComboBox*>(QStringLiteral("combo")))
        return combo->currentData().toString().toStdString();
    return nullptr;
}

// What the inputs hold, by argument name, for the form shown again; a flag left as it started is not
// held, so that it follows another thing, another kind or another preset.
nlohmann::json heldInputs(const std::vector<Input>& inputs)
{
    nlohmann::json held = nlohmann::json::object();
    for (const Input& each : inputs) {
        const nlohmann::json value = heldValue(each);
        if (!(value.is_boolean() && value.get<bool>() == each.field->flagStart)) held[each.field->param->name] = value;
    }
    return held;
}

// Whether a flag of the tool shows a state of the thing the call names: it follows every argument.
bool flagsFollowTheCall(const cmd::api::Tool& tool)
{
    return std::any_of(tool.params.begin(), tool.params.end(),
                       [](const cmd::api::Param& p) { return static_cast<bool>(p.state); });
}

// Whether another choice of the parameter gives the form other choices or other starting flags: a
// room has its own things, and a flag that shows a thing's state follows every choice of the call.
bool reshapesForm(const cmd::api::Tool& tool, const std::string& name)
{
    return name == "room" || flagsFollowTheCall(tool);
}

// Whether an input of a parameter the tool needs is left empty; it is then marked with a message
// that names it by its label. A check is never empty.
bool refusedEmpty(const Input& in)
{
    if (!in.field->param->required) return false;
    const QString label = QString::fromStdString(in.field->label);
    if (auto* value = qobject_cast<ValueField*>(in.editor)) {
        if (!value->text().trimmed().isEmpty()) return false;
        value->setError(trq1("Поле «%1» не заполнено", label));
        return true;
    }
    auto* combo = in.editor->findChild<QComboBox*>(QStringLiteral("combo"));
    QLabel* message = choiceMessage(in);
    if (!combo || !message || !combo->currentData().toString().isEmpty()) return false;
    // Only the empty entry: there is nothing of the kind in the project yet.
    showChoiceRefusal(message, combo->count() > 1 ? trq1("Поле «%1» не заполнено", label)
                                                  : trq1("Поле «%1» не заполнено: выбрать пока не из чего", label));
    return true;
}

// What the inputs hold now, for the collector.
nlohmann::json collect(const std::vector<Input>& inputs)
{
    std::vector<detail::FormInput> read;
    for (const Input& in : inputs) {
        detail::FormInput r;
        r.name = QString::fromStdString(in.field->param->name);
        r.type = in.field->param->type;
        r.required = in.field->param->required;
        if (auto* value = qobject_cast<ValueField*>(in.editor)) {
            r.text = value->text();
        } else if (auto* check = qobject_cast<QCheckBox*>(in.editor)) {
            r.kind = detail::FormInput::Kind::Check;
            r.checked = check->isChecked();
            r.defaultChecked = in.field->flagLeftOut;
        } else if (auto* combo = in.editor->findChild<QComboBox*>(QStringLiteral("combo"))) {
            r.kind = detail::FormInput::Kind::Combo;
            r.text = combo->currentData().toString();
        }
        read.push_back(std::move(r));
    }
    return detail::collectFormArgs(read);
}

// What the fields send, with the boxes the user changed from their start: the call the flags are
// read over again.
nlohmann::json callToReread(const std::vector<Input>& inputs)
{
    std::vector<Input> values;
    nlohmann::json changed = nlohmann::json::object();
    for (const Input& in : inputs) {
        auto* check = qobject_cast<QCheckBox*>(in.editor);
        if (!check) values.push_back(in);
        else if (check->isChecked() != in.field->flagStart) changed[in.field->param->name] = check->isChecked();
    }
    nlohmann::json args = collect(values);
    args.update(changed);
    return args;
}

// The boxes read again over what the form now sends: a box the user left as it started shows the
// state of the thing the call now names, one the user changed stays; both compare with what the
// call now leaves without them. The boxes change in place, so no field the user is in is rebuilt.
void rereadFlags(const cmd::api::Tool& tool, const desktop::Session& session, const desktop::Selection& selection,
                 std::vector<FormField>& fields, const std::vector<Input>& inputs)
{
    const std::vector<FormField> fresh =
        desktop::toolFormFields(tool, session.project, session.toolContext(false), selection, callToReread(inputs));
    for (std::size_t i = 0; i < inputs.size() && i < fresh.size(); ++i) {
        auto* check = qobject_cast<QCheckBox*>(inputs[i].editor);
        if (!check) continue;
        check->setChecked(fresh[i].value == "true");
        fields[i].flagStart = fresh[i].flagStart;
        fields[i].flagLeftOut = fresh[i].flagLeftOut;
    }
}

}  // namespace

void Inspector::openToolForm(const QString& tool)
{
    // The form takes the place of a special page left open (the model import, the own tile).
    specialPage.clear();
    toolForm = tool;
    toolFormKept.reset();
    rebuild();
}

void Inspector::holdToolFormOverPick()
{
    const cmd::api::Tool* tool = workspace->session.registry.find(toolForm.toStdString());
    if (!tool || !toolFormHeld) return;
    auto held = std::make_shared<nlohmann::json>(toolFormHeld());
    const nlohmann::json picked = desktop::toolArgsFromSelection(*tool, workspace->selection);
    for (const auto& given : picked.items()) held->erase(given.key());
    toolFormKept = std::move(held);
}

void Inspector::pageTool()
{
    desktop::Session& session = workspace->session;
    const cmd::api::Tool* tool = session.registry.find(toolForm.toStdString());
    if (!tool) {
        toolForm.clear();
        return pageEmpty();
    }
    const QString label = QString::fromStdString(desktop::commandLabel(*tool));
    header(trq("Команда"), label, QString());
    hintLine(QString::fromStdString(tool->description), "hint");
    auto formFields = std::make_shared<std::vector<FormField>>(desktop::toolFormFields(
        *tool, session.project, session.toolContext(false), workspace->selection, toolFormKept ? *toolFormKept : nlohmann::json()));
    auto inputs = std::make_shared<std::vector<Input>>();
    beginSection(trq("Параметры"));
    QWidget* advanced = nullptr;
    for (const FormField& field : *formFields) {
        QWidget* editor = toolFormInput(field);
        if (field.advanced) {
            if (!advanced) {
                advanced = new QWidget;
                auto* layout = new QVBoxLayout(advanced);
                layout->setContentsMargins(0, 0, 0, 0);
                layout->setSpacing(8);
            }
            advanced->layout()->addWidget(editor);
        } else {
            addRow(editor);
        }
        inputs->push_back({&field, editor});
    }
    if (advanced) {
        auto* toggle = new QToolButton;
        toggle->setObjectName(QStringLiteral("formAdvanced"));
        toggle->setText(trq("Дополнительно"));
        toggle->setCheckable(true);
        toggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        toggle->setArrowType(Qt::RightArrow);
        toggle->setToolTip(trq("Технические параметры: код, данные в формате JSON"));
        advanced->hide();
        connect(toggle, &QToolButton::toggled, this, [toggle, advanced](bool on) {
            advanced->setVisible(on);
            toggle->setArrowType(on ? Qt::DownArrow : Qt::RightArrow);
        });
        addRow(toggle);
        addRow(advanced);
    }
    QPointer<QWidget> owner = building;
    toolFormHeld = [owner, inputs] { return owner ? heldInputs(*inputs) : nlohmann::json::object(); };
    // Another room offers its own things in the fields that pick them, and another thing, kind or
    // preset its own flags: the form is shown again for it, with what the inputs hold.
    for (const Input& in : *inputs) {
        auto* combo = in.editor->findChild<QComboBox*>(QStringLiteral("combo"));
        if (!combo || !reshapesForm(*tool, in.field->param->name)) continue;
        connect(combo, &QComboBox::activated, this, [this, inputs] {
            toolFormKept = std::make_shared<nlohmann::json>(heldInputs(*inputs));
            scheduleRebuild();
        });
    }
    // A target typed as text (an estimate line's key, a region's start point) is another thing or
    // another state of it: once its field takes the text, the boxes are read again.
    for (const Input& in : *inputs) {
        auto* value = qobject_cast<ValueField*>(in.editor);
        if (!value || !flagsFollowTheCall(*tool)) continue;
        connect(value, &ValueField::committed, value, [this, tool, formFields, inputs] {
            rereadFlags(*tool, workspace->session, workspace->selection, *formFields, *inputs);
        });
    }
    // An input the tool needs left empty, or a count or a number the fields refuse, is shown under
    // its field and nothing is sent.
    auto collector = [formFields, inputs]() -> nlohmann::json {
        bool refused = false;
        for (const Input& in : *inputs) {
            if (QLabel* message = choiceMessage(in)) showChoiceRefusal(message, QString());
            if (refusedEmpty(in)) refused = true;
        }
        for (const Input& in : *inputs) {
            auto* value = qobject_cast<ValueField*>(in.editor);
            if (!value || in.field->kind != Kind::Number || value->text().trimmed().isEmpty()) continue;
            const TypedNumber read = in.field->param->type == cmd::api::ParamType::Integer ? readTypedCount(value->text())
                                                                                            : readTypedNumber(value->text());
            if (read.value) continue;
            value->setError(read.refusal);
            refused = true;
        }
        if (refused) return nullptr;
        return collect(*inputs);
    };
    formActions(*tool, collector);
}

void Inspector::showFirstRefusedField()
{
    for (const QPointer<ValueField>& f : fields) {
        if (!f || !f->editor()->property("error").toBool()) continue;
        // A refused field behind "Дополнительно" is brought out.
        if (auto* toggle = findChild<QToolButton*>(QStringLiteral("formAdvanced")); toggle && page && !f->isVisibleTo(page))
            toggle->setChecked(true);
        f->editor()->setFocus(Qt::OtherFocusReason);
        bringIntoView(f);
        return;
    }
}

void Inspector::formActions(const cmd::api::Tool& tool, const std::function<nlohmann::json()>& collector)
{
    rowLayout->addSpacing(8);
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* apply = new QPushButton(trq("Применить"));
    apply->setProperty("variant", "primary");
    auto* preview = new QPushButton(trq("Предпросмотр"));
    auto* close = new QPushButton(trq("Закрыть"));
    close->setProperty("variant", "ghost");
    layout->addWidget(apply);
    layout->addWidget(preview);
    layout->addStretch(1);
    layout->addWidget(close);
    addRow(row);
    auto* status = new QLabel;
    status->setWordWrap(true);
    status->setProperty("role", "value");
    status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    status->hide();
    formStatus = status;
    addRow(status);

    // Enter in a field of the form applies it, as the button does; queued, for the apply rebuilds the
    // page under the field's own key handling.
    for (const QPointer<ValueField>& f : fields)
        if (f)
            connect(f->editor(), &QLineEdit::returnPressed, apply,
                    [apply] { QMetaObject::invokeMethod(apply, &QPushButton::click, Qt::QueuedConnection); });

    const std::string name = tool.name;
    const QString label = QString::fromStdString(desktop::commandLabel(tool));
    const cmd::api::Tool* form = &tool;  // the registry's, which outlives every page
    connect(preview, &QPushButton::clicked, this, [this, name, form, collector] {
        nlohmann::json args = collector();
        if (args.is_null()) return showFirstRefusedField();
        cmd::api::Script script{"", 0, {cmd::api::Call{name, std::move(args)}}};
        const cmd::api::ScriptResult result = workspace->session.preview(script);
        if (!result.ok) return formError(*form, result.error);
        if (!formStatus) return;
        formStatus->setText(detail::previewText(result.diff));
        formStatus->show();
    });
    connect(apply, &QPushButton::clicked, this, [this, name, label, form, collector] {
        nlohmann::json args = collector();
        if (args.is_null()) return showFirstRefusedField();
        cmd::api::Script script{"", 0, {cmd::api::Call{name, std::move(args)}}};
        const cmd::api::ScriptResult result = workspace->execute(script, false);
        if (!result.ok) return formError(*form, result.error);
        Q_EMIT workspace->message(trq1("Применено: %1", label), 0);
        toolForm.clear();
        toolFormKept.reset();
        rebuild();
    });
    connect(close, &QPushButton::clicked, this, [this] {
        toolForm.clear();
        toolFormKept.reset();
        rebuild();
    });
}

void Inspector::formError(const cmd::api::Tool& tool, const cmd::api::Error& error)
{
    const std::string argument = desktop::stripParamsPrefix(error.where);
    const QString arg = QString::fromStdString(argument);
    const std::string words = desktop::inFormWords(error.message, tool);
    const QString message = QString::fromStdString(words);
    bool shown = false;
    for (const QPointer<ValueField>& f : fields) {
        if (!f || arg.isEmpty() || f->argName != arg) continue;
        f->setError(quotedAsTyped(message, f->text()));
        shown = true;
    }
    if (page && !arg.isEmpty())
        for (QLabel* line : page->findChildren<QLabel*>(QStringLiteral("formMessage"))) {
            if (line->property("argName").toString() != arg) continue;
            showChoiceRefusal(line, message);
            shown = true;
        }
    if (shown) showFirstRefusedField();
    if (!formStatus) return;
    formStatus->setVisible(!shown);
    if (shown) return;
    // A refusal of an argument the form has no place for (a check, a point of a list) names the
    // argument by the label of its field, not by the call's path, unless its words name it already.
    const std::string name = argument.substr(0, argument.find_first_of("[."));
    const auto param = std::find_if(tool.params.begin(), tool.params.end(),
                                    [&name](const cmd::api::Param& p) { return !name.empty() && p.name == name; });
    const std::string where = param == tool.params.end() ? error.where
                              : param->label.empty()     ? param->name
                                                         : param->label;
    const std::string blamed = param == tool.params.end() ? std::string() : desktop::inFormWords(param->name, tool);
    const bool named = !blamed.empty() && blamed != param->name && words.find(blamed) != std::string::npos;
    const std::string full = where.empty() || named ? words : where + ": " + words;
    formStatus->setText(trq1("Ошибка: %1", QString::fromStdString(full)));
}

QWidget* Inspector::toolFormInput(const FormField& field)
{
    const QString caption = QString::fromStdString(field.label) + (field.param->required ? QStringLiteral(" *") : QString());
    const QString tip = QString::fromStdString(field.hint);
    const QString value = QString::fromStdString(field.value);
    const QString arg = QString::fromStdString(field.param->name);
    QWidget* editor = nullptr;
    if (field.kind == Kind::Choice) {
        editor = new QWidget;
        auto* layout = new QVBoxLayout(editor);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(4);
        auto* label = new QLabel(caption);
        label->setProperty("role", "muted");
        auto* combo = new QComboBox;
        combo->setObjectName(QStringLiteral("combo"));
        for (const auto& [v, text] : field.choices)
            combo->addItem(QString::fromStdString(text), QString::fromStdString(v));
        combo->setCurrentIndex(std::max(0, combo->findData(value)));
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        combo->setMinimumContentsLength(8);
        combo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // Why the form was not sent, when it is this input's fault; a new choice takes it away.
        auto* message = new QLabel;
        message->setObjectName(QStringLiteral("formMessage"));
        message->setProperty("argName", arg);
        message->setProperty("role", "error");
        message->setWordWrap(true);
        message->hide();
        connect(combo, &QComboBox::activated, message, [message] { showChoiceRefusal(message, QString()); });
        layout->addWidget(label);
        layout->addWidget(combo);
        layout->addWidget(message);
    } else if (field.kind == Kind::Flag) {
        auto* check = new QCheckBox(QString::fromStdString(field.label));
        check->setChecked(field.value == "true");
        editor = check;
    } else {
        const bool length = field.kind == Kind::Length;
        const bool angle = field.kind == Kind::Angle;
        // A count or a number is typed as in every other field of the panel.
        const int number = field.param->type == cmd::api::ParamType::Integer ? ValueField::Count : ValueField::Decimal;
        const int kind = length ? ValueField::Length : angle ? ValueField::Number
                         : field.kind == Kind::Number ? number : ValueField::Text;
        const QString unit = length ? trq("мм") : angle ? QStringLiteral("°") : QString();
        ValueField* input = valueField(caption, kind, unit, value, arg, [](const QString&) {});
        input->keepsRefusedText = true;
        if (field.kind == Kind::Json) input->setHint(jsonHint(*field.param));
        editor = input;
    }
    editor->setToolTip(tip);
    return editor;
}

bool Inspector::clickReplaceTile()
{
    auto* button = findChild<QPushButton*>(QStringLiteral("replaceTile"));
    if (!button || !button->isVisible()) return false;
    button->click();
    return true;
}

}  // namespace qor::ui
