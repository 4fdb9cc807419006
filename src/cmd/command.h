#pragma once
// An undoable edit of a project. Every change of an open project goes through a command; the undo
// history applies it, keeps it and moves it between its undo and redo stacks.

#include <string>

namespace qor::model {
struct Project;
}

namespace qor::cmd {

/// One edit of a project that can be reverted. After apply then revert the project is as before, and
/// a second apply gives the same result as the first. A command whose first apply found nothing to
/// change reports applied() false and left the project as it was; the history then drops it.
class Command {
public:
    virtual ~Command() = default;
    /// The caption of the step in undo and redo texts.
    virtual std::string label() const = 0;
    /// Performs the edit; called when the command is pushed and on every redo.
    virtual void apply(model::Project& project) = 0;
    /// Undoes the edit.
    virtual void revert(model::Project& project) = 0;
    /// Whether the last apply found its target and took effect.
    virtual bool applied() const { return true; }
};

}  // namespace qor::cmd
