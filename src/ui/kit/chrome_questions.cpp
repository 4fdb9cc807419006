// The ready-made questions of ChromeDialog: each builds a dialog on the stack, runs it and returns.
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "ui/kit/chrome_dialog.h"
#include "ui/kit/theme.h"
#include "ui/tr_qt.h"

namespace qor::ui {
namespace {

// A number of a message: up to six decimals, trailing zeros dropped, the interface's separator.
QString shortNumber(double value) { return shortDecimalQ(value, 6); }

}  // namespace

// On cancel `value` stays untouched. The edit belongs to the dialog on this stack frame, so its
// text can still be read after run() returns.
bool ChromeDialog::askText(QWidget* parent, const QString& title, const QString& label, QString& value,
                           const QString& okText)
{
    const Theme::Metrics& m = Theme::instance().metrics();
    ChromeDialog dialog(parent);
    dialog.setTitle(title);
    // The main text label starts out visible, and setting an empty text is what hides it.
    dialog.setText({});

    auto* content = new QWidget(&dialog);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(m.spaceXs);
    QLabel* caption = mutedCaption(label, content);
    auto* edit = new QLineEdit(value, content);
    edit->setMinimumHeight(m.rowHeight);
    column->addWidget(caption);
    column->addWidget(edit);
    dialog.addContent(content);
    dialog.initialFocus = edit;
    // A text of blanks only counts as empty: "  " puts the focus back in the field and keeps the
    // dialog open, with no reason shown.
    dialog.acceptCheck = [edit] {
        if (!edit->text().trimmed().isEmpty()) return true;
        edit->setFocus(Qt::OtherFocusReason);
        return false;
    };

    dialog.addButton(trq("Отмена"), 0);
    dialog.addButton(okText, 1, QStringLiteral("primary"), true);
    if (dialog.run() != 1) return false;
    value = edit->text().trimmed();
    return true;
}

// `text` reaches the rich text label unescaped, unlike in confirm() and inform(), so a caller must
// escape outside parts itself.
bool ChromeDialog::askNumber(QWidget* parent, const QString& title, const QString& text, double& value,
                             double minimum, double maximum, int decimals)
{
    ChromeDialog dialog(parent);
    dialog.setTitle(title);
    dialog.setText(text);
    dialog.addNumberInput(fillArgs(trq("От %1 до %2"), {shortNumber(minimum), shortNumber(maximum)}), value, minimum,
                          maximum, decimals);
    dialog.addButton(trq("Отмена"), 0);
    dialog.addButton(trq("Применить"), 1, QStringLiteral("primary"), true);
    if (dialog.run() != 1) return false;
    // The number finish() parsed and checked against the range. `decimals` shapes only the initial
    // text, so a longer typed fraction is not rounded here.
    value = dialog.numberValue_;
    return true;
}

bool ChromeDialog::confirm(QWidget* parent, const QString& title, const QString& text, const QString& okText,
                           bool danger)
{
    ChromeDialog dialog(parent);
    dialog.setTitle(title);
    // Escaping has to come first, or the inserted line breaks would be escaped too. "a<b", a line
    // feed and "c" become "a&lt;b<br>c".
    dialog.setText(text.toHtmlEscaped().replace('\n', QStringLiteral("<br>")));
    // In the danger form Cancel is the default and takes the initial focus, so a hasty Enter
    // doesn't confirm. The confirming button then moves to the left group by its variant.
    dialog.addButton(trq("Отмена"), 0, {}, danger);
    dialog.addButton(okText, 1, danger ? QStringLiteral("danger") : QStringLiteral("primary"), !danger);
    return dialog.run() == 1;
}

void ChromeDialog::inform(QWidget* parent, const QString& title, const QString& text)
{
    ChromeDialog dialog(parent);
    dialog.setTitle(title);
    // Shown as plain text: callers pass outside text (paths, error messages) as it is.
    dialog.setText(text.toHtmlEscaped().replace('\n', QStringLiteral("<br>")));
    // The button shares role 0 with Escape; there is no answer to tell apart.
    dialog.addButton(trq("Закрыть"), 0, QStringLiteral("primary"), true);
    dialog.run();
}

int ChromeDialog::askSaveChanges(QWidget* parent, const QString& projectName, const QString& action, bool hasFile)
{
    ChromeDialog dialog(parent);
    dialog.setTitle(trq("Сохранить изменения?"));
    // The project name is escaped because this label renders markup. The detail line below is
    // plain text, so `action` goes in as it is.
    dialog.setText(fillArgs(trq("Сохранить изменения в проекте «%1»?"), {projectName.toHtmlEscaped()}));
    const QString detail = hasFile ? trq("%1: последние правки ещё не записаны в файл.")
                                   : trq("%1: у проекта ещё нет файла — без сохранения работа пропадёт.");
    dialog.setDetail(fillArgs(detail, {action}));
    dialog.addButton(trq("Не сохранять"), 2, QStringLiteral("danger"));
    dialog.addButton(trq("Отмена"), 0);
    dialog.addButton(trq("Сохранить"), 1, QStringLiteral("primary"), true);
    // Escape gives 0 like the cancel button, so a caller must treat 0 as "do not go on", not as
    // "discard".
    return dialog.run();
}

}  // namespace qor::ui
