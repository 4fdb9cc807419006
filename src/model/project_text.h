#pragma once
// The compact JSON text of a project built from texts kept per record. Serialising a whole project
// costs what the project holds; an edit changes one room or one plan wall, so every record's text
// (rooms, plan walls, columns and openings, the storey settings, deal, lighting, lists) is kept
// while the record stays equal to the value it was written from, and only changed records are
// written again. The bytes are exactly those of compactJsonText(writeProjectJson(project)), in the
// same order; that text writes a zero as 0 whatever its sign, so a record equal to a kept one but
// for the sign of a zero has the kept one's text.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qor {
struct FnvJump;
}

namespace qor::model {

struct FloorPlan;
struct Project;
struct Room;
struct Wall;
template <typename T>
class SharedList;
using RoomList = SharedList<Room>;

/// A kept compact JSON text with the last FNV-1a run over it, so that hashing the same bytes from
/// the same state again costs nothing. A text hashed from a second start value gets its FNV jump,
/// built on a worker, after which hashing it from any start costs one multiply. Each thread keeps
/// texts of its own; a text and whatever holds it are used on the thread that made them, and only
/// `jump` is written by the worker, once.
struct KeptText {
    KeptText() = default;
    KeptText(const KeptText&) = delete;
    KeptText& operator=(const KeptText&) = delete;
    ~KeptText();

    std::string text;
    mutable bool hashed = false;
    mutable std::uint64_t hashIn = 0;
    mutable std::uint64_t hashOut = 0;
    mutable bool jumpAsked = false;
    mutable std::atomic<const FnvJump*> jump{nullptr};  ///< owned; null until the worker built it
};
using KeptTextPtr = std::shared_ptr<const KeptText>;

/// The kept text of a room, of a plan wall: compactJsonText of the element's JSON.
KeptTextPtr roomJsonText(const Room& room);
/// The kept text of the list's room i; the kept texts hold the room's record, so the room found
/// again as the same record is not compared.
KeptTextPtr roomJsonText(const RoomList& rooms, std::size_t i);
KeptTextPtr wallJsonText(const Wall& wall);

/// A text in consecutive pieces, some of them kept record texts; the pieces stay alive with it.
class TextPieces {
public:
    TextPieces() = default;
    /// Pieces that are hashed as they come, from `start`, and not kept: hash(start) of the pieces
    /// without holding them or their texts. Only `hash` of that same start may be asked of it.
    static TextPieces hashedFrom(std::uint64_t start);

    void literal(std::string_view text);
    void kept(const KeptTextPtr& text);
    /// Makes room for this many kept texts, so that a long list of records is not moved as it grows.
    void reserve(std::size_t keptTexts)
    {
        if (!hashing_) pieces_.reserve(keptTexts + 1);
    }
    /// The pieces joined.
    std::string text() const;
    /// FNV-1a 64-bit over the joined bytes, continuing from `start`.
    std::uint64_t hash(std::uint64_t start) const;

private:
    /// A kept text, when there is one, followed by the literal text after it.
    struct Piece {
        KeptTextPtr kept;
        std::string literal;
    };
    /// The hash of a kept text continuing from h, through its memo or its jump.
    static std::uint64_t keptHash(const KeptTextPtr& text, std::uint64_t h);

    std::vector<Piece> pieces_;
    bool hashing_ = false;
    std::uint64_t start_ = 0;
    std::uint64_t running_ = 0;  ///< while hashing: the hash of the pieces so far
};

/// The pieces of compactJsonText(writeProjectJson(project)).
TextPieces projectTextPieces(const Project& project);
/// FNV-1a 64-bit over compactJsonText(writeProjectJson(project)) from `start`, over kept texts.
std::uint64_t projectTextHash(const Project& project, std::uint64_t start);
/// The pieces of compactJsonText of the plan's JSON.
void appendFloorPlanText(TextPieces& out, const FloorPlan& plan);
/// The kept texts of the project's whole-record fields, as their JSON writers write them.
KeptTextPtr clientJsonText(const Project& project);
KeptTextPtr annotationsJsonText(const Project& project);
KeptTextPtr lightingJsonText(const Project& project);
KeptTextPtr dealJsonText(const Project& project);
KeptTextPtr patternsJsonText(const Project& project);
KeptTextPtr variantsJsonText(const Project& project);

/// Waits until the worker has built every FNV jump asked for so far, so that a benchmark or a test
/// sees the hashes of kept texts as they are once the worker caught up.
void waitForTextJumps();

/// compactJsonText of a JSON text value (a name, an id), escaped as the JSON writer escapes it.
std::string jsonStringText(std::string_view value);

}  // namespace qor::model
