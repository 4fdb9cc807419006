/*
 * Builds undoable project changes: the factory functions at the bottom move their arguments into
 * command classes hidden in the unnamed namespace, and the project stays untouched until apply.
 * Commands that take a callback run it on the first apply and replay the stored result on later
 * ones, while those that take a value simply assign it again. Revert writes back whole saved parts
 * and merges nothing, so it must follow an apply, and commands must be undone in reverse order or
 * later changes to the same part are lost.
 */
#include "cmd/project_commands.h"

#include <map>
#include <optional>
#include <utility>

#include "model/project.h"

namespace qor::cmd {
namespace {

// Runs an edit over the whole room list once and keeps the rooms before and after it.
class EditRooms : public Command {
public:
    EditRooms(std::string label, std::function<void(model::RoomList&)> edit)
        : label_(std::move(label)), edit_(std::move(edit))
    {
    }
    std::string label() const override { return label_; }
    void apply(model::Project& project) override
    {
        // Saved on redo too, so undo returns to the list as it stood just before the latest apply.
        before_ = project.rooms;
        if (done_) {
            project.rooms = after_;
            return;
        }
        // An empty function would throw std::bad_function_call here, so callers must pass a real
        // one.
        edit_(project.rooms);
        after_ = project.rooms;
        done_ = true;
    }
    void revert(model::Project& project) override { project.rooms = before_; }

private:
    std::string label_;
    std::function<void(model::RoomList&)> edit_;
    model::RoomList before_;
    model::RoomList after_;
    bool done_ = false;
};

// The variants, the active variant and every room's finishes by room id.
struct VariantsSnapshot {
    std::vector<model::Variant> variants;
    int activeVariant = 0;
    std::map<std::string, std::map<std::string, model::SurfaceFinish>> roomFinishes;

    // Captures nothing else of the project: whatever an edit changes beyond these parts is neither
    // undone nor replayed.
    static VariantsSnapshot of(const model::Project& project)
    {
        VariantsSnapshot snapshot{project.variants, project.activeVariant, {}};
        for (const model::Room& room : project.rooms) snapshot.roomFinishes[room.id] = room.finishes;
        return snapshot;
    }
    // Rooms that were not there when the snapshot was taken keep their finishes.
    void restore(model::Project& project) const
    {
        project.variants = variants;
        project.activeVariant = activeVariant;
        for (std::size_t i = 0; i < project.rooms.size(); ++i) {
            const model::Room& room = std::as_const(project.rooms)[i];
            const auto it = roomFinishes.find(room.id);
            // Calls edit(i) just for rooms whose finishes differ: with three rooms and one
            // changed, it runs once. Saved ids that no longer have a room are skipped.
            if (it != roomFinishes.end() && !(room.finishes == it->second)) project.rooms.edit(i).finishes = it->second;
        }
    }
};

// Runs an edit over the variants and the rooms' finishes once; applied is what the edit returned.
class EditVariants : public Command {
public:
    EditVariants(std::string label, std::function<bool(model::Project&)> edit)
        : label_(std::move(label)), edit_(std::move(edit))
    {
    }
    std::string label() const override { return label_; }
    void apply(model::Project& project) override
    {
        // Unlike EditRooms, a redo keeps the first before_ snapshot, so each undo returns to the
        // state the edit originally ran on.
        if (done_) {
            after_.restore(project);
            return;
        }
        before_ = VariantsSnapshot::of(project);
        result_ = edit_(project);
        if (!result_) {
            // The history drops a command that did not apply without reverting it, so an edit that
            // failed half-way is undone here.
            before_.restore(project);
            // done_ stays false, so another apply would run the edit again instead of restoring an
            // empty after_.
            return;
        }
        after_ = VariantsSnapshot::of(project);
        done_ = true;
    }
    void revert(model::Project& project) override { before_.restore(project); }
    bool applied() const override { return result_; }

private:
    std::string label_;
    std::function<bool(model::Project&)> edit_;
    VariantsSnapshot before_;
    VariantsSnapshot after_;
    bool done_ = false;
    // True until an edit fails, so applied() also reports true before the first apply.
    bool result_ = true;
};

// Replaces the deal and, when one is given, the client block.
class SetDeal : public Command {
public:
    SetDeal(model::Deal deal, std::optional<model::ClientInfo> client, std::string label)
        : deal_(std::move(deal)), client_(std::move(client)), label_(std::move(label))
    {
    }
    std::string label() const override { return label_; }
    void apply(model::Project& project) override
    {
        oldDeal_ = project.deal;
        // Saved even when no client was given, which lets revert write both parts back without a
        // check.
        oldClient_ = project.client;
        // Copied, not moved, because redo needs deal_ again.
        project.deal = deal_;
        if (client_) project.client = *client_;
    }
    void revert(model::Project& project) override
    {
        project.deal = oldDeal_;
        project.client = oldClient_;
    }

private:
    model::Deal deal_;
    model::Deal oldDeal_;
    // Empty means the project's client is left alone on apply.
    std::optional<model::ClientInfo> client_;
    model::ClientInfo oldClient_;
    std::string label_;
};

// Replaces the project's own patterns.
class SetPatterns : public Command {
public:
    SetPatterns(std::vector<std::string> patterns, std::string label)
        : patterns_(std::move(patterns)), label_(std::move(label))
    {
    }
    std::string label() const override { return label_; }
    void apply(model::Project& project) override
    {
        // Must come before the assignment, which overwrites the list undo needs.
        oldPatterns_ = project.patterns;
        project.patterns = patterns_;
    }
    void revert(model::Project& project) override { project.patterns = oldPatterns_; }

private:
    std::vector<std::string> patterns_;
    std::vector<std::string> oldPatterns_;
    std::string label_;
};

}  // namespace

std::unique_ptr<Command> editRooms(std::string label, std::function<void(model::RoomList&)> edit)
{
    return std::make_unique<EditRooms>(std::move(label), std::move(edit));
}

std::unique_ptr<Command> editVariants(std::string label, std::function<bool(model::Project&)> edit)
{
    return std::make_unique<EditVariants>(std::move(label), std::move(edit));
}

std::unique_ptr<Command> setDeal(model::Deal deal, std::string label)
{
    return std::make_unique<SetDeal>(std::move(deal), std::nullopt, std::move(label));
}

// The client always fills the optional, so even a default-constructed one replaces the project's
// client block.
std::unique_ptr<Command> setDeal(model::Deal deal, model::ClientInfo client, std::string label)
{
    return std::make_unique<SetDeal>(std::move(deal), std::move(client), std::move(label));
}

// The given list replaces the old one whole, so an empty vector clears the patterns.
std::unique_ptr<Command> setPatterns(std::vector<std::string> patterns, std::string label)
{
    return std::make_unique<SetPatterns>(std::move(patterns), std::move(label));
}

}  // namespace qor::cmd
