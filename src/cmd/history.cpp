/*
 * Owns the commands and moves them between undo_ and redo_. push applies a command first and
 * records it afterwards; between begin and the matching commit, applied commands gather in one
 * Composite, which commit records as a single step and rollback reverts. undo and redo return
 * false during a transaction. onChange is called, if set, after the stacks have been updated.
 */
#include "cmd/history.h"

#include <utility>

#include "base/translation.h"

namespace qor::cmd {

void History::Composite::apply(model::Project& project)
{
    for (auto& command : commands) command->apply(project);
}

void History::Composite::revert(model::Project& project)
{
    // Last applied, first reverted: a later command may build on what an earlier one changed.
    for (auto it = commands.rbegin(); it != commands.rend(); ++it) (*it)->revert(project);
}

void History::push(model::Project& project, std::unique_ptr<Command> command)
{
    // Runs before anything is stored, so if it throws, both stacks stay as they were.
    command->apply(project);
    // A command that found nothing to change left the project as it was: drop it unrecorded.
    if (!command->applied()) return;
    if (open_) {
        open_->commands.push_back(std::move(command));
        clearRedo();
        // commit has no project parameter, so the one to report is remembered here.
        transactionProject_ = &project;
        return;
    }
    // Read before the move below, which leaves command null.
    const std::string label = command->label();
    record(std::move(command));
    notify(project, label);
}

bool History::undo(model::Project& project)
{
    if (inTransaction() || undo_.empty()) return false;
    // Taken off the stack first, so a revert that throws destroys only this step.
    std::unique_ptr<Command> command = std::move(undo_.back());
    undo_.pop_back();
    command->revert(project);
    const std::string caption = trArgs("Отменить: %1", command->label());
    redo_.push_back(std::move(command));
    notify(project, caption);
    return true;
}

bool History::redo(model::Project& project)
{
    if (inTransaction() || redo_.empty()) return false;
    std::unique_ptr<Command> command = std::move(redo_.back());
    redo_.pop_back();
    command->apply(project);
    const std::string caption = trArgs("Повторить: %1", command->label());
    // Every redo entry came off the undo stack, so the limit cannot be exceeded here.
    undo_.push_back(std::move(command));
    notify(project, caption);
    return true;
}

void History::begin(std::string name)
{
    // Only the outermost begin opens a composite; a nested one raises the depth and its name is
    // dropped.
    if (depth_++ == 0) open_ = std::make_unique<Composite>(std::move(name));
}

void History::commit()
{
    // After two begins the first commit only lowers the depth from 2 to 1, and the second records.
    // A commit with no begin does nothing.
    if (depth_ == 0 || --depth_ > 0) return;
    std::unique_ptr<Composite> composite = std::move(open_);
    model::Project* project = std::exchange(transactionProject_, nullptr);
    // A transaction that applied nothing leaves no undo step and sends no notice.
    if (!composite || composite->commands.empty()) return;
    const std::string label = composite->name;
    record(std::move(composite));
    if (project) notify(*project, label);
}

void History::rollback(model::Project& project)
{
    if (depth_ == 0) return;
    // Ends all nested levels at once, so commits still to come from outer levels find depth 0 and
    // do nothing.
    depth_ = 0;
    std::unique_ptr<Composite> composite = std::move(open_);
    transactionProject_ = nullptr;
    if (!composite) return;
    composite->revert(project);
    if (!composite->commands.empty()) notify(project, trArgs("Откат: %1", composite->name));
}

void History::record(std::unique_ptr<Command> command)
{
    undo_.push_back(std::move(command));
    redo_.clear();
    // Drops the oldest step: with a limit of 3, recording a fourth removes the first.
    if (undo_.size() > limit_) undo_.erase(undo_.begin());
}

void History::notify(const model::Project& project, const std::string& caption) const
{
    if (onChange) onChange(project, caption);
}

}  // namespace qor::cmd
