#include "cmd/room_commands.h"

#include <cstddef>
#include <utility>
#include <vector>

#include "base/ids.h"
#include "base/translation.h"
#include "cmd/plan_state.h"
#include "model/project.h"
#include "room/mount/host_moves.h"
#include "room/plan_sync.h"
#include "room/surface_kinds.h"
#include "room/wall_carry.h"

namespace qor::cmd {
namespace {

// Appends one room. Undo takes away the room this command appended, which is the last one with its
// id: another room that already had the id stays.
class AddRoom : public Command {
public:
    explicit AddRoom(model::Room room) : room_(std::move(room)) {}
    std::string label() const override
    {
        return model::titledText(room_.name, tr("помещение"), "Добавить помещение", "Добавить помещение «%1»");
    }
    void apply(model::Project& project) override { project.rooms.push_back(room_); }
    void revert(model::Project& project) override
    {
        auto& rooms = project.rooms;
        for (std::size_t i = rooms.size(); i-- > 0;) {
            if (std::as_const(rooms)[i].id != room_.id) continue;
            rooms.erase(rooms.cbegin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }

private:
    model::Room room_;
};

// Runs an edit on one room once and keeps the room before and after it; an edit that carries what
// the project keeps on the room too (a new contour moves the annotations pinned to the room's walls
// and the finishes the stored variants keep for them) keeps those lists as well.
class EditRoom : public Command {
public:
    using Edit = std::function<void(model::Room&, std::vector<model::Annotation>&, std::vector<model::Variant>&)>;
    EditRoom(std::string roomId, std::string label, Edit edit, bool carries)
        : roomId_(std::move(roomId)), label_(std::move(label)), edit_(std::move(edit)), carries_(carries)
    {
    }
    std::string label() const override { return label_; }
    void apply(model::Project& project) override
    {
        model::Room* room = project.findRoom(roomId_);
        found_ = room != nullptr;
        if (!room) return;
        if (done_) {
            *room = after_;
            if (carries_) {
                project.annotations = annotationsAfter_;
                project.variants = variantsAfter_;
            }
            return;
        }
        before_ = *room;
        if (carries_) {
            annotationsBefore_ = project.annotations;
            variantsBefore_ = project.variants;
        }
        edit_(*room, project.annotations, project.variants);
        after_ = *room;
        if (carries_) {
            annotationsAfter_ = project.annotations;
            variantsAfter_ = project.variants;
        }
        done_ = true;
    }
    void revert(model::Project& project) override
    {
        if (model::Room* room = project.findRoom(roomId_)) *room = before_;
        if (!carries_) return;
        project.annotations = annotationsBefore_;
        project.variants = variantsBefore_;
    }
    bool applied() const override { return found_; }

private:
    std::string roomId_;
    std::string label_;
    Edit edit_;
    bool carries_ = false;
    model::Room before_;
    model::Room after_;
    std::vector<model::Annotation> annotationsBefore_;
    std::vector<model::Annotation> annotationsAfter_;
    std::vector<model::Variant> variantsBefore_;
    std::vector<model::Variant> variantsAfter_;
    bool done_ = false;
    bool found_ = false;
};

// Removes a room with what hangs on it, keeping snapshots of the parts that removal touches.
class RemoveRoom : public Command {
public:
    RemoveRoom(std::string roomId, std::string name) : roomId_(std::move(roomId)), name_(std::move(name)) {}
    std::string label() const override
    {
        return model::titledText(name_, tr("помещение"), "Удалить помещение", "Удалить помещение «%1»");
    }
    void apply(model::Project& project) override
    {
        if (done_) {
            after_.restore(project, before_);
            return;
        }
        const model::Room* room = std::as_const(project).findRoom(roomId_);
        removed_ = room != nullptr;
        if (!room) return;
        name_ = room->name;
        before_ = PlanState::of(project);
        removed_ = model::removeRoomAndWalls(project, roomId_).empty();
        if (!removed_) {
            // A refused removal leaves the project exactly as it was: the history drops the command.
            before_.restore(project);
            return;
        }
        after_ = PlanState::since(before_, project);
        done_ = true;
    }
    void revert(model::Project& project) override { before_.restore(project); }
    bool applied() const override { return removed_; }

private:
    std::string roomId_;
    std::string name_;
    PlanState before_;
    PlanState after_;
    bool done_ = false;
    bool removed_ = false;
};

}  // namespace

std::unique_ptr<Command> addRoom(model::Room room)
{
    if (room.id.empty()) room.id = model::newId();
    return std::make_unique<AddRoom>(std::move(room));
}

std::unique_ptr<Command> editRoom(const std::string& roomId, std::string label, std::function<void(model::Room&)> edit,
                                  const model::Catalog* catalog)
{
    // What hangs on a block or an object the edit moved goes with its host.
    auto roomOnly = [edit = std::move(edit), catalog](model::Room& room, std::vector<model::Annotation>&,
                                                      std::vector<model::Variant>&) {
        const model::Room before = room;
        edit(room);
        model::followMovedHosts(room, before, catalog);
    };
    return std::make_unique<EditRoom>(roomId, std::move(label), std::move(roomOnly), false);
}

std::unique_ptr<Command> reshapeRoom(const std::string& roomId, std::string label, std::vector<geom::Vec2> contour,
                                     const model::Catalog* catalog)
{
    // Gives the room its new contour with everything it holds carried through the walls' map. The
    // carry's messages are the tool's to tell: it runs the same carry on the same room beforehand.
    auto reshape = [contour = std::move(contour), catalog](model::Room& room, std::vector<model::Annotation>& notes,
                                                           std::vector<model::Variant>& variants) {
        std::vector<std::string> messages;
        model::takeContour(room, notes, variants, contour, messages, catalog);
    };
    return std::make_unique<EditRoom>(roomId, std::move(label), std::move(reshape), true);
}

std::unique_ptr<Command> removeRoom(const std::string& roomId, std::string name)
{
    return std::make_unique<RemoveRoom>(roomId, std::move(name));
}

}  // namespace qor::cmd
