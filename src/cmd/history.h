#pragma once
// The undo history of a project: pushed commands are applied at once and kept on an undo stack
// bounded by a step limit; undo and redo move them between the stacks; a transaction gathers several
// pushes into one step. After every change the owner's callback hears of it with a caption.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cmd/command.h"

namespace qor::cmd {

/// Undo and redo stacks of commands with a step limit and nestable transactions.
class History {
public:
    /// Several commands recorded as one step; its label is its name.
    class Composite : public Command {
    public:
        explicit Composite(std::string name) : name(std::move(name)) {}
        std::string label() const override { return name; }
        /// Applies the commands in the order they were pushed.
        void apply(model::Project& project) override;
        /// Reverts the commands last to first.
        void revert(model::Project& project) override;

        std::string name;
        std::vector<std::unique_ptr<Command>> commands;
    };

    /// Called after every change of the project with the project and a caption.
    using ChangeCallback = std::function<void(const model::Project&, const std::string&)>;

    explicit History(std::size_t limit) : limit_(limit) {}

    /// Applies the command and keeps it when it took effect: in the open transaction, or as a step.
    void push(model::Project& project, std::unique_ptr<Command> command);
    /// Reverts the newest step; false when there is none or a transaction is open.
    bool undo(model::Project& project);
    /// Applies the newest undone step again; false when there is none or a transaction is open.
    bool redo(model::Project& project);

    /// Opens a transaction named `name`, or deepens the open one (whose name then stays).
    void begin(std::string name);
    /// Closes one level; closing the last records the gathered commands as one step.
    void commit();
    /// Closes every level and reverts what the transaction applied; records nothing.
    void rollback(model::Project& project);

    /// Destroys every undone step.
    void clearRedo() { redo_.clear(); }
    /// The label of the newest step, empty when there is none.
    std::string undoLabel() const { return undo_.empty() ? std::string() : undo_.back()->label(); }
    /// The label of the newest undone step, empty when there is none.
    std::string redoLabel() const { return redo_.empty() ? std::string() : redo_.back()->label(); }
    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    bool inTransaction() const { return depth_ > 0; }
    /// The number of steps on the undo stack.
    std::size_t undoCount() const { return undo_.size(); }
    /// The number of steps on the redo stack.
    std::size_t redoCount() const { return redo_.size(); }
    std::size_t limit() const { return limit_; }

    ChangeCallback onChange;

private:
    void record(std::unique_ptr<Command> command);
    void notify(const model::Project& project, const std::string& caption) const;

    std::size_t limit_;
    std::vector<std::unique_ptr<Command>> undo_;
    std::vector<std::unique_ptr<Command>> redo_;
    std::unique_ptr<Composite> open_;
    int depth_ = 0;
    model::Project* transactionProject_ = nullptr;
};

}  // namespace qor::cmd
