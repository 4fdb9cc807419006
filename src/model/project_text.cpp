#include "model/project_text.h"

#include <cassert>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <utility>

#include <nlohmann/json.hpp>

#include "base/fnv_hash.h"
#include "base/fnv_jump.h"
#include "base/json_io.h"
#include "model/project.h"

namespace qor::model {
namespace {

using nlohmann::json;

/// How many versions of one record are kept: the open project's, a preview's after it, and the
/// one an undo returns to.
constexpr std::size_t kVersions = 3;
/// Rooms or walls of more ids than this (projects opened one after another) drop the kept texts.
constexpr std::size_t kMaxIds = 4096;

template <typename T>
std::string writeCompact(const T& value)
{
    return compactJsonText(json(value));
}

/// The last few values of one record with their texts, the most recently used first. A value equal
/// to a kept one gets its text: the JSON writers read nothing but the record's own fields.
template <typename T>
class Versions {
public:
    template <typename Write>
    KeptTextPtr textOf(const T& value, const Write& write)
    {
        return textOf(
            value, [](const T& kept, const T& probe) { return kept == probe; }, [](const T& v) { return v; },
            write);
    }

    /// textOf for a value that `make` forms from `probe`, compared by `same` without forming it.
    template <typename Probe, typename Same, typename Make, typename Write>
    KeptTextPtr textOf(const Probe& probe, const Same& same, const Make& make, const Write& write)
    {
        for (std::size_t i = 0; i < kept_.size(); ++i) {
            if (!same(kept_[i].first, probe)) continue;
            if (i != 0) std::swap(kept_[0], kept_[i]);
            return kept_[0].second;
        }
        T value = make(probe);
        auto text = std::make_shared<KeptText>();
        text->text = write(value);
        if (kept_.size() == kVersions) kept_.pop_back();
        kept_.insert(kept_.begin(), {std::move(value), text});
        return text;
    }

private:
    std::vector<std::pair<T, KeptTextPtr>> kept_;
};

/// The last few records of one room with their texts, the most recently used first. A room that is
/// one of the kept records is known without comparing: a kept record is shared, so no change through
/// a room list reaches it. Any other room is compared in full, so a copy or a room changed elsewhere
/// is still seen; an equal room from a list then becomes the kept record, so that next time its
/// record is known at once.
class RoomVersions {
public:
    KeptTextPtr textOf(const Room& room, const RoomList::Record& record)
    {
        for (std::size_t i = 0; i < kept_.size(); ++i) {
            if (kept_[i].first.get() != &room) continue;
            return take(i);
        }
        for (std::size_t i = 0; i < kept_.size(); ++i) {
            if (!(*kept_[i].first == room)) continue;
            if (record) kept_[i].first = record;
            return take(i);
        }
        auto text = std::make_shared<KeptText>();
        text->text = writeCompact(room);
        if (kept_.size() == kVersions) kept_.pop_back();
        kept_.insert(kept_.begin(), {record ? record : std::make_shared<const Room>(room), text});
        return text;
    }

private:
    KeptTextPtr take(std::size_t i)
    {
        if (i != 0) std::swap(kept_[0], kept_[i]);
        return kept_[0].second;
    }

    std::vector<std::pair<RoomList::Record, KeptTextPtr>> kept_;
};

/// Versions of the records of one kind, by record id.
template <typename T, typename V = Versions<T>>
class VersionsById {
public:
    template <typename... Args>
    KeptTextPtr textOf(const T& value, const Args&... args)
    {
        if (byId_.size() >= kMaxIds && !byId_.contains(value.id)) byId_.clear();
        return byId_[value.id].textOf(value, args...);
    }

private:
    std::unordered_map<std::string, V> byId_;
};

/// Texts shorter than this are hashed byte by byte: a pass over them costs about what looking up
/// their jump does, and the jump's 2 KB would outweigh the text.
constexpr std::size_t kJumpMinBytes = 64;

/// The worker that builds the FNV jumps of kept texts, one at a time in the order asked. It holds
/// the texts weakly: one dropped before its turn is skipped. The queue is guarded by `mutex_`; the
/// texts' bytes are not changed after they are kept, so the worker reads them without a lock.
class JumpBuilder {
public:
    ~JumpBuilder()
    {
        {
            const std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable()) thread_.join();
    }

    void ask(const KeptTextPtr& text)
    {
        {
            const std::lock_guard lock(mutex_);
            if (noThread_) return;
            if (!thread_.joinable()) {
                // Without a worker every hash is a pass over the bytes, as it was before jumps.
                try {
                    thread_ = std::thread([this] { run(); });
                } catch (const std::system_error&) {
                    noThread_ = true;
                    return;
                }
            }
            queue_.push_back(text);
        }
        wake_.notify_one();
    }

    void wait()
    {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
    }

private:
    void run()
    {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
            if (stop_) return;
            const std::weak_ptr<const KeptText> next = std::move(queue_.front());
            queue_.pop_front();
            busy_ = true;
            lock.unlock();
            if (const KeptTextPtr text = next.lock())
                text->jump.store(new FnvJump(fnvJump(text->text)), std::memory_order_release);
            lock.lock();
            busy_ = false;
            if (queue_.empty()) idle_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::weak_ptr<const KeptText>> queue_;
    bool busy_ = false;
    bool stop_ = false;
    bool noThread_ = false;
    std::thread thread_;
};

JumpBuilder& jumpBuilder()
{
    static JumpBuilder builder;
    return builder;
}

/// The texts of a list's elements in the order they were last asked for, so that the elements of
/// a list that changed in a few places find their texts by position, without a lookup by id: the
/// element at the cursor, or the one after it (an element removed before it). Each entry keeps what
/// tells that the element is still the same, with the text that was found for it.
template <typename Entry>
class ListByPosition {
public:
    /// The texts of the list's `count` elements in order, to `use`. `same(entry, i)` tells whether
    /// element i is that of the entry; `fresh(i)` gives the entry of an element found neither way.
    template <typename Same, typename Fresh, typename Use>
    void texts(std::size_t count, const Same& same, const Fresh& fresh, const Use& use)
    {
        // The common case first: as many elements as before, each changed one in its place.
        if (count == last_.size()) {
            for (std::size_t i = 0; i < count; ++i) {
                if (!same(last_[i], i)) last_[i] = fresh(i);
                use(last_[i].second);
            }
            return;
        }
        std::size_t i = 0;
        while (i < count && i < last_.size() && same(last_[i], i)) use(last_[i++].second);
        now_.clear();
        now_.reserve(count);
        for (std::size_t k = 0; k < i; ++k) now_.push_back(std::move(last_[k]));
        std::size_t j = i;
        for (; i < count; ++i) {
            if (j < last_.size() && same(last_[j], i)) {
                now_.push_back(std::move(last_[j++]));
            } else if (j + 1 < last_.size() && same(last_[j + 1], i)) {
                now_.push_back(std::move(last_[j + 1]));
                j += 2;
            } else {
                now_.push_back(fresh(i));
            }
            use(now_.back().second);
        }
        std::swap(last_, now_);
        now_.clear();
    }

private:
    std::vector<Entry> last_;
    std::vector<Entry> now_;  ///< the next list while it is built, kept for its storage
};

/// The storey settings of a plan, which its JSON writes between the columns and the openings.
using PlanSettings = std::pair<double, double>;

/// The kept texts of this thread: the texts and their hash memos are read and written by the
/// thread that made them only, so no lock is needed.
struct Kept {
    /// The rooms of the last project text, by record, which no change reaches while it is kept.
    ListByPosition<std::pair<RoomList::Record, KeptTextPtr>> roomsInOrder;
    /// The walls, columns and openings of the last plan text, by their records.
    ListByPosition<std::pair<WallList::Record, KeptTextPtr>> wallsInOrder;
    ListByPosition<std::pair<ColumnList::Record, KeptTextPtr>> columnsInOrder;
    ListByPosition<std::pair<PlanOpeningList::Record, KeptTextPtr>> openingsInOrder;
    VersionsById<Column> columns;
    VersionsById<PlanOpening> openings;
    Versions<PlanSettings> planSettings;
    Versions<std::vector<geom::Polygon>> planVoids;
    VersionsById<Room, RoomVersions> rooms;
    VersionsById<Wall> walls;
    Versions<ClientInfo> clients;
    Versions<std::vector<Annotation>> annotations;
    Versions<SceneLighting> lightings;
    Versions<Deal> deals;
    Versions<std::vector<std::string>> patterns;
    Versions<std::vector<Variant>> variants;
    /// The texts of the project's own text members, each with versions of its own.
    Versions<std::string> currencies;
    Versions<std::string> ids;
    Versions<std::string> names;
    Versions<std::string> schemaVersions;
};

Kept& kept()
{
    thread_local Kept k;
    return k;
}

/// Starts the next member of an object: "{" or ",", then the quoted key and ":".
void member(TextPieces& out, bool& first, const char* key)
{
    out.literal(first ? "{\"" : ",\"");
    out.literal(key);
    out.literal("\":");
    first = false;
}

/// Appends the pieces of the project's text.
void appendProjectText(TextPieces& out, const Project& p);

}  // namespace

KeptText::~KeptText() { delete jump.load(std::memory_order_acquire); }

void waitForTextJumps() { jumpBuilder().wait(); }

KeptTextPtr roomJsonText(const Room& room) { return kept().rooms.textOf(room, RoomList::Record()); }

KeptTextPtr roomJsonText(const RoomList& rooms, std::size_t i) { return kept().rooms.textOf(rooms[i], rooms.shared(i)); }

KeptTextPtr wallJsonText(const Wall& wall) { return kept().walls.textOf(wall, writeCompact<Wall>); }

TextPieces TextPieces::hashedFrom(std::uint64_t start)
{
    TextPieces out;
    out.hashing_ = true;
    out.start_ = start;
    out.running_ = start;
    return out;
}

void TextPieces::literal(std::string_view text)
{
    if (hashing_) {
        running_ = fnv1a(running_, text);
        return;
    }
    // A separator after a kept text goes with it, so that a list of records takes one entry per record.
    if (!pieces_.empty()) {
        pieces_.back().literal += text;
        return;
    }
    pieces_.push_back({nullptr, std::string(text)});
}

void TextPieces::kept(const KeptTextPtr& text)
{
    if (hashing_) {
        running_ = keptHash(text, running_);
        return;
    }
    pieces_.push_back({text, {}});
}

std::string TextPieces::text() const
{
    assert(!hashing_);
    std::size_t size = 0;
    for (const Piece& p : pieces_) size += (p.kept ? p.kept->text.size() : 0) + p.literal.size();
    std::string out;
    out.reserve(size);
    for (const Piece& p : pieces_) {
        if (p.kept) out += p.kept->text;
        out += p.literal;
    }
    return out;
}

std::uint64_t TextPieces::hash(std::uint64_t start) const
{
    if (hashing_) {
        assert(start == start_);
        return running_;
    }
    std::uint64_t h = start;
    for (const Piece& p : pieces_) {
        if (p.kept) h = keptHash(p.kept, h);
        if (!p.literal.empty()) h = fnv1a(h, p.literal);
    }
    return h;
}

std::uint64_t TextPieces::keptHash(const KeptTextPtr& text, std::uint64_t h)
{
    const KeptText& k = *text;
    if (const FnvJump* jump = k.jump.load(std::memory_order_acquire)) return jump->from(h);
    if (!k.hashed || k.hashIn != h) {
        // A text hashed again from another start stays while what precedes it changes: the
        // records after an edited one. Its jump makes every later hash of it independent of
        // its length; until the worker has built it, the bytes are hashed here.
        if (k.hashed && !k.jumpAsked && k.text.size() >= kJumpMinBytes) {
            k.jumpAsked = true;
            jumpBuilder().ask(text);
        }
        k.hashIn = h;
        k.hashOut = fnv1a(h, k.text);
        k.hashed = true;
    }
    return k.hashOut;
}

std::string jsonStringText(std::string_view value) { return compactJsonText(json(std::string(value))); }

void appendFloorPlanText(TextPieces& out, const FloorPlan& plan)
{
    static_assert(sizeof(FloorPlan) == 4 * sizeof(std::vector<int>) + 2 * sizeof(double),
                  "a new plan field must be written here");
    Kept& k = kept();
    // The members in the JSON writer's key order: columns, the storey settings (height, the join
    // tolerance), openings, voids, walls; "height" is always there.
    out.literal("{");
    const auto list = [&out](const char* opening, std::size_t count, auto& inOrder, const auto& same,
                             const auto& fresh) {
        out.literal(opening);
        std::size_t i = 0;
        inOrder.texts(count, same, fresh, [&](const KeptTextPtr& text) {
            if (i++ != 0) out.literal(",");
            out.kept(text);
        });
        out.literal("]");
    };
    // An element is that of the entry when it is the entry's record, or has its bits: the entry then
    // takes the element's record, so that the next text finds the record at once.
    const auto sameItem = [](const auto& items) {
        return [&items](auto& entry, std::size_t i) {
            if (items.isRecord(i, entry.first)) return true;
            if (!sameBits(*entry.first, items[i])) return false;
            entry.first = items.shared(i);
            return true;
        };
    };
    if (!plan.columns.empty()) {
        list("\"columns\":[", plan.columns.size(), k.columnsInOrder, sameItem(plan.columns), [&](std::size_t i) {
            return std::pair(plan.columns.shared(i), k.columns.textOf(plan.columns[i], writeCompact<Column>));
        });
        out.literal(",");
    }
    out.kept(k.planSettings.textOf({plan.height, plan.joinTolerance}, [](const PlanSettings& settings) {
        FloorPlan only;
        only.height = settings.first;
        only.joinTolerance = settings.second;
        const std::string text = writeCompact(only);
        return text.substr(1, text.size() - 2);
    }));
    if (!plan.openings.empty()) {
        list(",\"openings\":[", plan.openings.size(), k.openingsInOrder, sameItem(plan.openings), [&](std::size_t i) {
            return std::pair(plan.openings.shared(i), k.openings.textOf(plan.openings[i], writeCompact<PlanOpening>));
        });
    }
    if (!plan.voids.empty()) {
        out.literal(",\"voids\":");
        out.kept(k.planVoids.textOf(plan.voids, writeCompact<std::vector<geom::Polygon>>));
    }
    if (!plan.walls.empty()) {
        list(",\"walls\":[", plan.walls.size(), k.wallsInOrder, sameItem(plan.walls),
             [&](std::size_t i) { return std::pair(plan.walls.shared(i), wallJsonText(plan.walls[i])); });
    }
    out.literal("}");
}

KeptTextPtr clientJsonText(const Project& p) { return kept().clients.textOf(p.client, writeCompact<ClientInfo>); }

KeptTextPtr annotationsJsonText(const Project& p)
{
    return kept().annotations.textOf(p.annotations, writeCompact<std::vector<Annotation>>);
}

KeptTextPtr lightingJsonText(const Project& p)
{
    return kept().lightings.textOf(p.lighting, writeCompact<SceneLighting>);
}

KeptTextPtr dealJsonText(const Project& p) { return kept().deals.textOf(p.deal, writeCompact<Deal>); }

KeptTextPtr patternsJsonText(const Project& p)
{
    return kept().patterns.textOf(p.patterns, [](const std::vector<std::string>& patterns) {
        return compactJsonText(writeCustomPatterns(patterns));
    });
}

KeptTextPtr variantsJsonText(const Project& p)
{
    return kept().variants.textOf(p.variants, writeCompact<std::vector<Variant>>);
}

TextPieces projectTextPieces(const Project& p)
{
    TextPieces out;
    appendProjectText(out, p);
    return out;
}

std::uint64_t projectTextHash(const Project& p, std::uint64_t start)
{
    // Hashed as the pieces come: no list of them, no hold on their texts.
    TextPieces out = TextPieces::hashedFrom(start);
    appendProjectText(out, p);
    return out.hash(start);
}

namespace {

void appendProjectText(TextPieces& out, const Project& p)
{
    // The members of writeProjectJson in the JSON writer's key order.
    // Each room, wall, column and opening is a kept text with its separator; the other members are
    // a few more.
    const model::FloorPlan& plan = p.floorPlan;
    out.reserve(p.rooms.size() + plan.walls.size() + plan.columns.size() + plan.openings.size() + 24);
    bool first = true;
    if (!p.variants.empty()) {
        member(out, first, "activeVariant");
        out.literal(std::to_string(p.activeVariant));
    }
    if (!p.annotations.empty()) {
        member(out, first, "annotations");
        out.kept(annotationsJsonText(p));
    }
    member(out, first, "client");
    out.kept(clientJsonText(p));
    member(out, first, "currency");
    out.kept(kept().currencies.textOf(p.currency, jsonStringText));
    if (!(p.deal == Deal{})) {
        member(out, first, "deal");
        out.kept(dealJsonText(p));
    }
    if (p.floorPlan.isNonDefault()) {
        member(out, first, "floorPlan");
        appendFloorPlanText(out, p.floorPlan);
    }
    member(out, first, "id");
    out.kept(kept().ids.textOf(p.id, jsonStringText));
    if (!(p.lighting == SceneLighting{})) {
        member(out, first, "lighting");
        out.kept(lightingJsonText(p));
    }
    member(out, first, "name");
    out.kept(kept().names.textOf(p.name, jsonStringText));
    if (!p.patterns.empty()) {
        member(out, first, "patterns");
        out.kept(patternsJsonText(p));
    }
    member(out, first, "rooms");
    out.literal("[");
    std::size_t i = 0;
    kept().roomsInOrder.texts(
        p.rooms.size(), [&](const auto& entry, std::size_t k) { return p.rooms.isRecord(k, entry.first); },
        [&](std::size_t k) { return std::pair(p.rooms.shared(k), roomJsonText(p.rooms, k)); },
        [&](const KeptTextPtr& text) {
            if (i++ != 0) out.literal(",");
            out.kept(text);
        });
    out.literal("]");
    member(out, first, "schemaVersion");
    out.kept(kept().schemaVersions.textOf(p.schemaVersion, jsonStringText));
    if (!p.variants.empty()) {
        member(out, first, "variants");
        out.kept(variantsJsonText(p));
    }
    out.literal("}");
}

}  // namespace

}  // namespace qor::model
