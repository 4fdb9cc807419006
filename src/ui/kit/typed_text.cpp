#include "ui/kit/typed_text.h"

#include <utility>
#include <vector>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace qor::ui {
namespace {

// What an editor joined with: a child of the editor, so that it goes with it.
class TypedTextFinish : public QObject {
public:
    TypedTextFinish(QWidget* editor, std::function<void()> finish) : QObject(editor), finish(std::move(finish)) {}
    std::function<void()> finish;
};

TypedTextFinish* finishOf(const QWidget* editor)
{
    // A class without a meta-object of its own: qobject_cast would take any child for it.
    if (!editor) return nullptr;
    for (QObject* child : editor->children())
        if (auto* finish = dynamic_cast<TypedTextFinish*>(child)) return finish;
    return nullptr;
}

// A spin box's own line edit has the focus for it.
QAbstractSpinBox* spinBoxOf(QWidget* editor)
{
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(editor)) return spin;
    return editor ? qobject_cast<QAbstractSpinBox*>(editor->parentWidget()) : nullptr;
}

// Ends the edit the editor holds, if it is one that holds typed text.
void finishEditor(QWidget* editor)
{
    if (TypedTextFinish* joined = finishOf(editor)) {
        if (joined->finish) joined->finish();
    } else if (QAbstractSpinBox* spin = spinBoxOf(editor)) {
        spin->interpretText();
    }
}

}  // namespace

void joinTypedText(QWidget* editor, std::function<void()> finish)
{
    delete finishOf(editor);
    new TypedTextFinish(editor, std::move(finish));
}

bool joinsTypedText(const QWidget* editor)
{
    return finishOf(editor) != nullptr || spinBoxOf(const_cast<QWidget*>(editor)) != nullptr;
}

bool finishTypedText()
{
    // Each window keeps the widget that had its focus while another window or program has it: the
    // editor the user typed in there and has not left in that window. Gathered first, since a finish
    // may rebuild a page and with it the editors of other windows.
    std::vector<QPointer<QWidget>> editors;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->focusWidget()) editors.emplace_back(window->focusWidget());
    bool taken = true;
    for (const QPointer<QWidget>& editor : editors) {
        if (!editor) continue;
        finishEditor(editor);
        // An editor that went away or was hidden with its finish took the text with it.
        if (editor && editor->isVisible() && editor->property("error").toBool()) taken = false;
    }
    return taken;
}

}  // namespace qor::ui
