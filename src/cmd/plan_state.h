#pragma once
// Internal to the commands: the parts of a project that the floor plan reaches (the plan, the rooms
// derived from it, the annotations tied to them and the finish variants), copied so that a plan edit
// or a room removal is undone and redone by copying. A plan edit keeps only the rooms it changes and
// the runs of plan items it changes.

#include <algorithm>
#include <cstddef>
#include <iterator>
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
    model::RoomList rooms;         ///< the rooms, or after an edit only those it changed
    std::vector<int> sharedRooms;  ///< after an edit, per room: its index in the state before, or -1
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
            const bool same = i < before.rooms.size() && (project.rooms.sameRecord(i, before.rooms, i) ||
                                                          project.rooms[i] == before.rooms[i]);
            state.sharedRooms.push_back(same ? static_cast<int>(i) : -1);
            if (!same) state.rooms.push_back(project.rooms.shared(i));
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
        model::RoomList restored;
        restored.reserve(sharedRooms.size());
        std::size_t own = 0;
        for (const int shared : sharedRooms)
            restored.push_back(shared >= 0 ? before.rooms.shared(static_cast<std::size_t>(shared)) : rooms.shared(own++));
        project.rooms = std::move(restored);
        project.annotations = annotations;
        project.variants = variants;
    }
};

/// A stretch in which a list after a change differs from the list before it, placed in both.
struct ListRun {
    std::size_t before = 0;    ///< where it starts in the list before
    std::size_t after = 0;     ///< where it starts in the list after
    std::size_t removed = 0;   ///< its length before
    std::size_t inserted = 0;  ///< its length after
};

/// The stretches, in order and apart, outside of which `after` holds the items of `before` (equal by
/// `same`) in the same order. An edit that replaces, inserts or removes items in a few places gives
/// runs about as long as what it changed; any other reordering still gives a true, longer answer.
/// Items at one address are one shared record and equal without a look at them.
template <typename List, typename Same>
std::vector<ListRun> differingRuns(const List& before, const List& after, const Same& same)
{
    const auto equal = [&](std::size_t b, std::size_t a) {
        const auto& x = before[b];
        const auto& y = after[a];
        return &x == &y || same(x, y);
    };
    std::size_t i = 0;
    std::size_t endBefore = before.size();
    std::size_t endAfter = after.size();
    while (i < endBefore && i < endAfter && equal(i, i)) ++i;
    // The common tail first, so that items inserted or removed in one place make one run.
    while (endBefore > i && endAfter > i && equal(endBefore - 1, endAfter - 1)) {
        --endBefore;
        --endAfter;
    }
    std::vector<ListRun> runs;
    std::size_t j = i;
    const auto agree = [&] { return i < endBefore && j < endAfter && equal(i, j); };
    while (i < endBefore || j < endAfter) {
        if (agree()) {
            ++i;
            ++j;
            continue;
        }
        ListRun run{i, j, 0, 0};
        // One item inserted or removed is told by looking one item ahead; anything else is replaced.
        while ((i < endBefore || j < endAfter) && !agree()) {
            if (i < endBefore && j + 1 < endAfter && equal(i, j + 1)) {
                ++j;
            } else if (j < endAfter && i + 1 < endBefore && equal(i + 1, j)) {
                ++i;
            } else {
                if (i < endBefore) ++i;
                if (j < endAfter) ++j;
            }
        }
        run.removed = i - run.before;
        run.inserted = j - run.after;
        runs.push_back(run);
    }
    return runs;
}

/// Puts `count` items of `from` starting at `fromAt` in place of the `removed` items of the list at `at`.
template <typename T>
void replaceRun(std::vector<T>& list, std::size_t at, std::size_t removed, const std::vector<T>& from,
                std::size_t fromAt, std::size_t count)
{
    const std::size_t common = std::min(removed, count);
    const auto source = from.begin() + static_cast<std::ptrdiff_t>(fromAt);
    const auto place = list.begin() + static_cast<std::ptrdiff_t>(at);
    std::copy(source, source + static_cast<std::ptrdiff_t>(common), place);
    if (removed > common)
        list.erase(place + static_cast<std::ptrdiff_t>(common), place + static_cast<std::ptrdiff_t>(removed));
    else
        list.insert(place + static_cast<std::ptrdiff_t>(common), source + static_cast<std::ptrdiff_t>(common),
                    source + static_cast<std::ptrdiff_t>(count));
}

/// replaceRun for a list of shared records: the list takes the records of `from`, copying none.
template <typename T>
void replaceRun(model::SharedList<T>& list, std::size_t at, std::size_t removed, const model::SharedList<T>& from,
                std::size_t fromAt, std::size_t count)
{
    const std::size_t common = std::min(removed, count);
    for (std::size_t k = 0; k < common; ++k) list.put(at + k, from.shared(fromAt + k));
    const auto place = list.begin() + static_cast<std::ptrdiff_t>(at + common);
    if (removed > common) {
        list.erase(place, place + static_cast<std::ptrdiff_t>(removed - common));
        return;
    }
    for (std::size_t k = common; k < count; ++k) list.insert(at + k, from.shared(fromAt + k));
}

/// Nothing to do for a list of plain values.
template <typename T>
void adoptRecords(std::vector<T>&, const std::vector<T>&)
{
}

/// Gives a list that equals the target, item for item, the target's records, so that later
/// comparisons of the two find one record rather than compare equal values.
template <typename T>
void adoptRecords(model::SharedList<T>& list, const model::SharedList<T>& target)
{
    list.assignRecords(target);
}

/// Makes `list` equal to `target` by copying only the runs in which they differ.
template <typename T, typename Same>
void matchList(std::vector<T>& list, const std::vector<T>& target, const Same& same)
{
    const std::vector<ListRun> runs = differingRuns(list, target, same);
    for (auto run = runs.rbegin(); run != runs.rend(); ++run)
        replaceRun(list, run->before, run->removed, target, run->after, run->inserted);
}

/// matchList for a list of shared records: it takes the target's records, copying none, so no item
/// needs comparing.
template <typename T, typename Same>
void matchList(model::SharedList<T>& list, const model::SharedList<T>& target, const Same&)
{
    list.assignRecords(target);
}

/// The runs in which a list differs across a change, with the items of both sides, so that each side
/// is made from the other in place. It holds only what changed.
template <typename T, typename List = std::vector<T>>
struct ListChange {
    struct Run {
        std::size_t before = 0;  ///< where it starts in the list before
        std::size_t after = 0;   ///< where it starts in the list after
        List was;
        List now;
    };
    std::vector<Run> runs;

    /// The change from `list` to `target`: the differing items of `list` are kept here and those of
    /// the target put in their place, so that `list` then equals `target`.
    template <typename Same>
    static ListChange take(List& list, const List& target, const Same& same)
    {
        ListChange change;
        for (const ListRun& r : differingRuns(list, target, same)) {
            Run run{r.before, r.after, {}, {}};
            replaceRun(run.was, 0, 0, list, r.before, r.removed);
            replaceRun(run.now, 0, 0, target, r.after, r.inserted);
            change.runs.push_back(std::move(run));
        }
        change.forward(list);
        adoptRecords(list, target);
        return change;
    }
    /// Turns the list as it is before the change into the list after it.
    void forward(List& list) const
    {
        for (auto run = runs.rbegin(); run != runs.rend(); ++run)
            replaceRun(list, run->before, run->was.size(), run->now, 0, run->now.size());
    }
    /// Turns the list as it is after the change back into the list before it.
    void backward(List& list) const
    {
        for (auto run = runs.rbegin(); run != runs.rend(); ++run)
            replaceRun(list, run->after, run->now.size(), run->was, 0, run->was.size());
    }
};

/// What a plan edit changed in the plan: the runs of walls, columns, openings and voids that differ,
/// bit for bit, and both sides of the storey settings.
struct PlanChange {
    ListChange<model::Wall, model::WallList> walls;
    ListChange<model::Column, model::ColumnList> columns;
    ListChange<model::PlanOpening, model::PlanOpeningList> openings;
    ListChange<geom::Polygon> voids;
    double heightBefore = 0.0;
    double heightAfter = 0.0;
    double toleranceBefore = 0.0;
    double toleranceAfter = 0.0;

    /// The change from `known` to `plan`, after which `known` is identical to `plan`.
    static PlanChange take(model::FloorPlan& known, const model::FloorPlan& plan);
    /// Turns the plan as it stands before the change into the plan after it.
    void forward(model::FloorPlan& plan) const;
    /// Turns the plan as it stands after the change back into the plan before it.
    void backward(model::FloorPlan& plan) const;
};

/// Makes `plan` identical to `target`, bit for bit, copying only the items that differ.
void matchPlan(model::FloorPlan& plan, const model::FloorPlan& target);

/// This thread's copy of the plan as the last plan edit on it left the plan. A plan edit brings it up
/// to the project's plan, which costs a comparison and a copy of what differs, and so knows the plan
/// before the edit without copying all of it.
model::FloorPlan& lastEditedPlan();

/// The rooms of one side of a plan edit told from those of the other side: a room the edit left
/// alone is taken from the other side, the others are records kept here.
struct RoomsAcross {
    model::RoomList own;     ///< the rooms the other side does not hold, in order
    std::vector<int> across;  ///< per room: its index on the other side, or -1 for the next own room

    /// This side's rooms, sharing those it has in common with the other side's.
    model::RoomList take(const model::RoomList& other) const
    {
        model::RoomList rooms;
        rooms.reserve(across.size());
        std::size_t next = 0;
        for (const int k : across) rooms.push_back(k >= 0 ? other.shared(static_cast<std::size_t>(k)) : own.shared(next++));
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

    /// Keeps the room at the index of the rooms as they are now, unless it is kept already. The log
    /// holds the room's record, so the change that follows works on a copy of it.
    void note(const model::RoomList& rooms, std::size_t index, bool erasing)
    {
        appendNew(rooms.size());
        const int o = origin_[index];
        if (o >= 0 && !saved_[static_cast<std::size_t>(o)]) saved_[static_cast<std::size_t>(o)] = rooms.shared(index);
        if (erasing) origin_.erase(origin_.begin() + static_cast<std::ptrdiff_t>(index));
    }

    /// The rooms before the edit and after it, each told from the other; the log is used up.
    void sides(const model::RoomList& after, RoomsAcross& beforeSide, RoomsAcross& afterSide)
    {
        appendNew(after.size());
        std::vector<int> position(saved_.size(), -1);
        afterSide = {};
        for (std::size_t j = 0; j < origin_.size(); ++j) {
            const int o = origin_[j];
            const bool left = o >= 0 && !saved_[static_cast<std::size_t>(o)];
            if (o >= 0) position[static_cast<std::size_t>(o)] = static_cast<int>(j);
            afterSide.across.push_back(left ? o : -1);
            if (!left) afterSide.own.push_back(after.shared(j));
        }
        beforeSide = {};
        for (std::size_t o = 0; o < saved_.size(); ++o) {
            beforeSide.across.push_back(saved_[o] ? -1 : position[o]);
            if (saved_[o]) beforeSide.own.push_back(std::move(saved_[o]));
        }
    }

private:
    // Rooms made from new regions are appended; they were not there before.
    void appendNew(std::size_t count)
    {
        if (origin_.size() < count) origin_.resize(count, -1);
    }

    std::vector<int> origin_;                 ///< per room now: its index before, or -1
    std::vector<model::RoomList::Record> saved_;  ///< per room before: its record, once changed
};

}  // namespace qor::cmd
