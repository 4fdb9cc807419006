/*
 * Checks History, which applies commands to a project, groups them in transactions and moves them
 * between an undo and a redo stack. The fixture pushes AppendName commands, so the project's name
 * shows which edits are in force. captions records what onChange reported, and log shows the order
 * in which commands were applied and reverted.
 */
#include "cmd/history.h"

#include <gtest/gtest.h>

#include "cmd/test_commands.h"
#include "model/project.h"

namespace qor::cmd {
namespace {

using testing::AppendName;

/// A history over a project, with every change caption the callback heard.
struct HistoryFixture : ::testing::Test {
    model::Project project;
    // Keeps at most 200 undo steps; the limit test pushes one more.
    History history{200};
    std::vector<std::string> captions;
    // Commands get a pointer to this vector and add their "apply" and "revert" entries to it.
    std::vector<std::string> log;

    void SetUp() override
    {
        // Capturing this works because history is a member of the same fixture and does not
        // outlive it.
        history.onChange = [this](const model::Project&, const std::string& caption) {
            captions.push_back(caption);
        };
    }
    // Passing false for applies stands for an edit that does not take hold, of which History must
    // record nothing.
    void push(const std::string& text, bool applies = true)
    {
        history.push(project, std::make_unique<AppendName>(text, &log, applies));
    }
};

TEST_F(HistoryFixture, LimitKeepsExactlyThatManySteps)
{
    for (int i = 0; i < 201; ++i) push("x");
    EXPECT_EQ(history.undoCount(), 200u);
    int undone = 0;
    while (history.undo(project)) ++undone;
    EXPECT_EQ(undone, 200);
    // The first step fell off the stack, so its edit can no longer be undone.
    EXPECT_EQ(project.name, "x");
}

TEST_F(HistoryFixture, PushAppliesRecordsAndCallsBackWithBareLabel)
{
    push("a");
    EXPECT_EQ(project.name, "a");
    EXPECT_EQ(history.undoLabel(), "append a");
    // A push reports the plain label, while undo and redo put a word in front of it.
    EXPECT_EQ(captions, (std::vector<std::string>{"append a"}));
}

TEST_F(HistoryFixture, CommandThatDidNotApplyLeavesBothStacksAsTheyWere)
{
    push("a");
    push("b");
    // Puts b on the redo stack. A push that applied would clear that stack, so finding b there
    // afterwards shows that the refused push touched nothing.
    history.undo(project);
    captions.clear();
    push("c", false);
    EXPECT_EQ(project.name, "a");
    EXPECT_EQ(history.undoCount(), 1u);
    EXPECT_EQ(history.redoCount(), 1u);
    EXPECT_EQ(history.redoLabel(), "append b");
    EXPECT_TRUE(captions.empty());
}

TEST_F(HistoryFixture, UndoRedoMoveStepsWithTranslatedCaptions)
{
    push("a");
    push("b");
    ASSERT_TRUE(history.undo(project));
    EXPECT_EQ(project.name, "a");
    EXPECT_EQ(history.redoLabel(), "append b");
    ASSERT_TRUE(history.redo(project));
    EXPECT_EQ(project.name, "ab");
    EXPECT_EQ(captions, (std::vector<std::string>{"append a", "append b", "Отменить: append b",
                                                  "Повторить: append b"}));
}

TEST_F(HistoryFixture, PushAfterUndoDropsTheUndoneStep)
{
    push("a");
    push("b");
    history.undo(project);
    push("c");
    EXPECT_FALSE(history.canRedo());
    // The new push emptied the redo stack, so b cannot come back and the name stays "ac".
    EXPECT_FALSE(history.redo(project));
    EXPECT_EQ(project.name, "ac");
}

TEST_F(HistoryFixture, UndoAndRedoRefuseOnEmptyStacksAndInsideTransactions)
{
    EXPECT_FALSE(history.undo(project));
    EXPECT_FALSE(history.redo(project));
    EXPECT_EQ(history.undoLabel(), "");
    EXPECT_EQ(history.redoLabel(), "");
    EXPECT_TRUE(captions.empty());

    push("a");
    push("b");
    // Leaves one step on each stack, so the refusals below come from the open transaction and not
    // from empty stacks.
    history.undo(project);
    captions.clear();
    history.begin("T");
    EXPECT_FALSE(history.undo(project));
    EXPECT_FALSE(history.redo(project));
    EXPECT_EQ(project.name, "a");
    EXPECT_TRUE(captions.empty());
}

TEST_F(HistoryFixture, NestedTransactionsGiveOneStepAndOneCallback)
{
    // Only the outermost commit makes the step. The inner one just lowers the nesting, and its
    // label B is dropped in favour of A.
    history.begin("A");
    history.begin("B");
    push("x");
    push("y");
    history.commit();
    EXPECT_TRUE(history.inTransaction());
    EXPECT_TRUE(captions.empty());
    history.commit();
    EXPECT_FALSE(history.inTransaction());
    EXPECT_EQ(history.undoCount(), 1u);
    EXPECT_EQ(history.undoLabel(), "A");
    EXPECT_EQ(captions, (std::vector<std::string>{"A"}));

    // Undo reverts the step's commands last to first, redo applies them first to last.
    log.clear();
    history.undo(project);
    EXPECT_EQ(project.name, "");
    history.redo(project);
    EXPECT_EQ(project.name, "xy");
    EXPECT_EQ(log, (std::vector<std::string>{"revert y", "revert x", "apply x", "apply y"}));
}

TEST_F(HistoryFixture, CommitWithoutPushesOrWithoutTransactionRecordsNothing)
{
    // With no transaction open, commit is ignored.
    history.commit();
    history.begin("A");
    // The refused command leaves the transaction empty, so closing it gives neither a step nor a
    // callback.
    push("x", false);
    history.commit();
    EXPECT_FALSE(history.inTransaction());
    EXPECT_FALSE(history.canUndo());
    EXPECT_TRUE(captions.empty());
}

TEST_F(HistoryFixture, RollbackClosesEveryLevelAndRevertsTheTransaction)
{
    push("a");
    push("b");
    history.undo(project);
    captions.clear();
    history.begin("A");
    history.begin("B");
    push("x");
    push("y");
    // One call ends both levels, where commit ends one. It reverts x and y, which returns the name
    // to "a", and reports once under the outer label.
    history.rollback(project);
    EXPECT_FALSE(history.inTransaction());
    EXPECT_EQ(project.name, "a");
    EXPECT_EQ(captions, (std::vector<std::string>{"Откат: A"}));
    // The first push inside the transaction cleared the redo stack; rollback does not bring it back.
    EXPECT_FALSE(history.canRedo());
    EXPECT_EQ(history.undoCount(), 1u);

    // A later commit finds no transaction open.
    history.commit();
    EXPECT_EQ(history.undoCount(), 1u);
}

TEST_F(HistoryFixture, RollbackWithoutPushesCallsNoCallback)
{
    // Outside a transaction rollback reports nothing, and an empty transaction is closed just as
    // silently.
    history.rollback(project);
    history.begin("A");
    history.rollback(project);
    EXPECT_FALSE(history.inTransaction());
    EXPECT_TRUE(captions.empty());
}

}  // namespace
}  // namespace qor::cmd
