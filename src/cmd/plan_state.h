#pragma once
// Internal to the commands: the parts of a project that the floor plan reaches (the plan, the rooms
// derived from it, the annotations tied to them and the finish variants), copied so that a plan edit
// or a room removal is undone and redone by copying. A plan edit copies only the rooms it changes.

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "model/annotation.h"
#include "model/floor_plan.h"
#include "model/project.h"
#include "model/room.h"
#include "model/variant.h"

namespace qor::cmd {

/// A copy of the plan-derived parts of a project. A state taken after an edit copies only the rooms
/// the edit changed and shares the others with the state taken before it.
struct PlanState {
    model::FloorPlan plan;
    std::vector<model::Room> rooms;  ///< the rooms, or after an edit only those it changed
    std::vector<int> sharedRooms;    ///< after an edit, per room: its index in the state before, or -1
    std::vector<model::Annotation> annotations;
    std::vector<model::Variant> variants;

    static PlanState of(const model::Project& project)
    {
        return {project.floorPlan, project.rooms, {}, project.annotations, project.variants};
    }
    /// The parts after an edit from `before`; a room equal to the one at its index there is shared.
    static PlanState since(const PlanState& before, const model::Project& project)
    {
        PlanState state{project.floorPlan, {}, {}, project.annotations, project.variants};
        for (std::size_t i = 0; i < project.rooms.size(); ++i) {
            const bool same = i < before.rooms.size() && project.rooms[i] == before.rooms[i];
            state.sharedRooms.push_back(same ? static_cast<int>(i) : -1);
            if (!same) state.rooms.push_back(project.rooms[i]);
        }
        return state;
    }
    void restore(model::Project& project) const
    {
        project.floorPlan = plan;
        project.rooms = rooms;
        project.annotations = annotations;
        project.variants = variants;
    }
    /// Puts back a state taken since `before`.
    void restore(model::Project& project, const PlanState& before) const
    {
        project.floorPlan = plan;
        std::vector<model::Room> restored;
        restored.reserve(sharedRooms.size());
        auto own = rooms.begin();
        for (const int shared : sharedRooms) restored.push_back(shared >= 0 ? before.rooms[shared] : *own++);
        project.rooms = std::move(restored);
        project.annotations = annotations;
        project.variants = variants;
    }
};

/// A plan after an edit told from the plan before it: a wall equal to the one at its index before is
/// taken from there, and so are the columns, openings and voids when the edit left them as they were;
/// an edit that moves one wall copies one wall.
struct PlanSince {
    model::FloorPlan own;          ///< height and tolerance, the lists that differ and the walls that differ, in order
    std::vector<int> sharedWalls;  ///< per wall: its index before, or -1 for the next own wall
    bool sameColumns = false;
    bool sameOpenings = false;
    bool sameVoids = false;

    static PlanSince of(const model::FloorPlan& before, const model::FloorPlan& after)
    {
        static_assert(sizeof(model::FloorPlan) == 4 * sizeof(std::vector<int>) + 2 * sizeof(double),
                      "a new plan field must be carried over here");
        PlanSince since;
        since.own.height = after.height;
        since.own.joinTolerance = after.joinTolerance;
        for (std::size_t i = 0; i < after.walls.size(); ++i) {
            const bool same = i < before.walls.size() && after.walls[i] == before.walls[i];
            since.sharedWalls.push_back(same ? static_cast<int>(i) : -1);
            if (!same) since.own.walls.push_back(after.walls[i]);
        }
        since.sameColumns = after.columns == before.columns;
        since.sameOpenings = after.openings == before.openings;
        since.sameVoids = after.voids == before.voids;
        if (!since.sameColumns) since.own.columns = after.columns;
        if (!since.sameOpenings) since.own.openings = after.openings;
        if (!since.sameVoids) since.own.voids = after.voids;
        return since;
    }
    /// The plan after the edit, from the plan before it.
    model::FloorPlan plan(const model::FloorPlan& before) const
    {
        model::FloorPlan plan;
        plan.height = own.height;
        plan.joinTolerance = own.joinTolerance;
        plan.walls.reserve(sharedWalls.size());
        auto next = own.walls.begin();
        for (const int k : sharedWalls)
            plan.walls.push_back(k >= 0 ? before.walls[static_cast<std::size_t>(k)] : *next++);
        plan.columns = sameColumns ? before.columns : own.columns;
        plan.openings = sameOpenings ? before.openings : own.openings;
        plan.voids = sameVoids ? before.voids : own.voids;
        return plan;
    }
};

/// The rooms of one side of a plan edit told from those of the other side: a room the edit left
/// alone is taken from the other side, the others are copies kept here.
struct RoomsAcross {
    std::vector<model::Room> own;  ///< the rooms the other side does not hold, in order
    std::vector<int> across;       ///< per room: its index on the other side, or -1 for the next own room

    /// This side's rooms, moving those it shares out of the other side's.
    std::vector<model::Room> take(std::vector<model::Room>& other) const
    {
        std::vector<model::Room> rooms;
        rooms.reserve(across.size());
        auto next = own.begin();
        for (const int k : across) rooms.push_back(k >= 0 ? std::move(other[static_cast<std::size_t>(k)]) : *next++);
        return rooms;
    }
};

/// The rooms a plan edit changes, each noted right before its first change, and the two sides of the
/// edit made from them once it is done.
class RoomChangeLog {
public:
    explicit RoomChangeLog(std::size_t count) : origin_(count), saved_(count)
    {
        for (std::size_t i = 0; i < count; ++i) origin_[i] = static_cast<int>(i);
    }

    /// Keeps the room at the index of the rooms as they are now, unless it is kept already.
    void note(const std::vector<model::Room>& rooms, std::size_t index, bool erasing)
    {
        appendNew(rooms.size());
        const int o = origin_[index];
        if (o >= 0 && !saved_[static_cast<std::size_t>(o)]) saved_[static_cast<std::size_t>(o)] = rooms[index];
        if (erasing) origin_.erase(origin_.begin() + static_cast<std::ptrdiff_t>(index));
    }

    /// The rooms before the edit and after it, each told from the other; the log is used up.
    void sides(const std::vector<model::Room>& after, RoomsAcross& beforeSide, RoomsAcross& afterSide)
    {
        appendNew(after.size());
        std::vector<int> position(saved_.size(), -1);
        afterSide = {};
        for (std::size_t j = 0; j < origin_.size(); ++j) {
            const int o = origin_[j];
            const bool left = o >= 0 && !saved_[static_cast<std::size_t>(o)];
            if (o >= 0) position[static_cast<std::size_t>(o)] = static_cast<int>(j);
            afterSide.across.push_back(left ? o : -1);
            if (!left) afterSide.own.push_back(after[j]);
        }
        beforeSide = {};
        for (std::size_t o = 0; o < saved_.size(); ++o) {
            beforeSide.across.push_back(saved_[o] ? -1 : position[o]);
            if (saved_[o]) beforeSide.own.push_back(std::move(*saved_[o]));
        }
    }

private:
    // Rooms made from new regions are appended; they were not there before.
    void appendNew(std::size_t count)
    {
        if (origin_.size() < count) origin_.resize(count, -1);
    }

    std::vector<int> origin_;                         ///< per room now: its index before, or -1
    std::vector<std::optional<model::Room>> saved_;  ///< per room before: as it was, once changed
};

}  // namespace qor::cmd
