#pragma once
// The editors of the program that hold typed text the project takes only once the edit ends, and
// the one call that ends their edits before anything reads the project: a save, an export, a photo,
// a command of the window, the window closing.

#include <functional>

class QWidget;

namespace qor::ui {

/// Joins an editor to the editors whose typed text is finished before the project is read: `finish`
/// ends its edit as Enter would (takes the text, or refuses it where the editor shows refusals). An
/// editor whose text is in force as it is typed (a search, a filter) joins with no `finish`. A spin
/// box needs no joining: its edit ends by reading its text.
void joinTypedText(QWidget* editor, std::function<void()> finish);
/// Whether the editor, or the spin box it belongs to, is one of them.
bool joinsTypedText(const QWidget* editor);
/// Ends the edit of each window's editor being typed in: the one with the focus of the active window,
/// and the one another window of the program or another program took the focus from, whose typed
/// text is still open. False when an editor refused its text: it then shows the refusal (an editor
/// that refuses marks itself with the dynamic property "error"), and whatever was to read the project
/// (the window closing, another project opened) waits for the user to mend or leave it.
bool finishTypedText();

}  // namespace qor::ui
