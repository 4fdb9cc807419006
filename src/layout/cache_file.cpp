// "layout-cache.bin": the search caches and the room layout cache entries as one little-endian byte
// string, tied to the build that wrote it. Every read is checked against the bytes left, and the
// file size and counts are capped, so a damaged or hostile file is refused without harm.

#include <bit>
#include <cstdint>
#include <filesystem>

#include "base/content_files.h"
#include "layout/search_cache.h"
#include "platform/atomic_file.h"
#include "surface/room_layout_cache.h"

namespace qor::layout {
namespace {

constexpr std::string_view kMagic = "QORAUTO1";
constexpr std::uint32_t kMaxCandidates = 64;
// Limits of what the reader accepts. The writer stays within them, so a file beyond them is damaged
// or hostile, and no count or size read from it can make the reader allocate more than the file.
constexpr std::uint32_t kMaxRoomEntries = 4096;
constexpr std::uint32_t kMaxRoomOrigins = 65536;
constexpr std::size_t kMaxFileBytes = std::size_t{256} << 20;

void putU32(std::string& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFFu));
}

void putF64(std::string& out, double v)
{
    const auto bits = std::bit_cast<std::uint64_t>(v);
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((bits >> (8 * i)) & 0xFFu));
}

void putText(std::string& out, const std::string& text)
{
    putU32(out, static_cast<std::uint32_t>(text.size()));
    out += text;
}

void putPick(std::string& out, const std::string& key, const AutoPick& pick)
{
    putText(out, key);
    putF64(out, pick.origin.x);
    putF64(out, pick.origin.y);
    putF64(out, pick.score.cost);
    putU32(out, static_cast<std::uint32_t>(pick.score.narrowVisible));
    putU32(out, static_cast<std::uint32_t>(pick.score.narrowHidden));
    putU32(out, static_cast<std::uint32_t>(pick.score.cuts));
    for (const double v : {pick.score.minVisibleCut, pick.score.axisOffset, pick.score.edgeCrossing,
                           pick.score.baseLineDepth, pick.score.waste})
        putF64(out, v);
    out.push_back(pick.valid ? 1 : 0);
}

void putStarts(std::string& out, const std::string& key, const std::vector<AutoStartCandidate>& candidates)
{
    putText(out, key);
    putU32(out, static_cast<std::uint32_t>(candidates.size()));
    for (const auto& c : candidates) {
        putF64(out, c.origin.x);
        putF64(out, c.origin.y);
        putF64(out, c.cost);
        putU32(out, static_cast<std::uint32_t>(c.narrow));
        for (const double v : {c.balanceX, c.balanceY, c.bottomCut, c.anchorDistance}) putF64(out, v);
        putU32(out, static_cast<std::uint32_t>(c.pieces));
    }
}

void putRoom(std::string& out, const RoomCacheEntry& room)
{
    putText(out, room.key);
    putU32(out, static_cast<std::uint32_t>(room.origins.size()));
    for (const auto& [face, origin] : room.origins) {
        putText(out, face);
        putF64(out, origin.x);
        putF64(out, origin.y);
    }
}

// Writes a count and the entries, hottest first, while the file stays within the size the reader
// accepts (eight bytes are kept for the counts of later sections); entries that do not fit are left
// out, which only costs a search after the next start.
template <typename Entry, typename Put>
void putSection(std::string& out, const std::vector<Entry>& entries, std::size_t maxCount, Put put)
{
    const std::size_t countAt = out.size();
    putU32(out, 0);
    std::uint32_t written = 0;
    std::string one;
    for (const auto& entry : entries) {
        if (written >= maxCount) break;
        one.clear();
        put(one, entry);
        if (out.size() + one.size() + 8 > kMaxFileBytes) continue;
        out += one;
        ++written;
    }
    for (int i = 0; i < 4; ++i) out[countAt + i] = static_cast<char>((written >> (8 * i)) & 0xFFu);
}

// Reads little-endian fields from the front of the remaining bytes; every read fails once too few
// bytes are left.
struct Reader {
    std::string_view rest;

    bool take(std::size_t n, std::string_view& bytes)
    {
        if (rest.size() < n) return false;
        bytes = rest.substr(0, n);
        rest.remove_prefix(n);
        return true;
    }
    bool u32(std::uint32_t& v)
    {
        std::string_view b;
        if (!take(4, b)) return false;
        v = 0;
        for (int i = 0; i < 4; ++i) v |= std::uint32_t{static_cast<unsigned char>(b[i])} << (8 * i);
        return true;
    }
    bool i32(std::int32_t& v)
    {
        std::uint32_t u = 0;
        if (!u32(u)) return false;
        v = static_cast<std::int32_t>(u);
        return true;
    }
    bool f64(double& v)
    {
        std::string_view b;
        if (!take(8, b)) return false;
        std::uint64_t bits = 0;
        for (int i = 0; i < 8; ++i) bits |= std::uint64_t{static_cast<unsigned char>(b[i])} << (8 * i);
        v = std::bit_cast<double>(bits);
        return true;
    }
    bool text(std::string& v)
    {
        std::uint32_t n = 0;
        std::string_view b;
        if (!u32(n) || !take(n, b)) return false;
        v.assign(b);
        return true;
    }
};

bool readPick(Reader& in, std::pair<std::string, AutoPick>& entry)
{
    auto& [key, pick] = entry;
    auto& s = pick.score;
    std::string_view valid;
    const bool read = in.text(key) && in.f64(pick.origin.x) && in.f64(pick.origin.y) && in.f64(s.cost) &&
                      in.i32(s.narrowVisible) && in.i32(s.narrowHidden) && in.i32(s.cuts) &&
                      in.f64(s.minVisibleCut) && in.f64(s.axisOffset) && in.f64(s.edgeCrossing) &&
                      in.f64(s.baseLineDepth) && in.f64(s.waste) && in.take(1, valid);
    if (read) pick.valid = valid[0] != 0;  // any non-zero byte reads as true
    return read;
}

bool readCandidate(Reader& in, AutoStartCandidate& c)
{
    return in.f64(c.origin.x) && in.f64(c.origin.y) && in.f64(c.cost) && in.i32(c.narrow) && in.f64(c.balanceX) &&
           in.f64(c.balanceY) && in.f64(c.bottomCut) && in.f64(c.anchorDistance) && in.i32(c.pieces);
}

bool readStarts(Reader& in, std::pair<std::string, std::vector<AutoStartCandidate>>& entry)
{
    std::uint32_t count = 0;
    if (!in.text(entry.first) || !in.u32(count) || count > kMaxCandidates) return false;
    entry.second.resize(count);
    for (auto& c : entry.second)
        if (!readCandidate(in, c)) return false;
    return true;
}

bool readRoom(Reader& in, RoomCacheEntry& room)
{
    std::uint32_t count = 0;
    if (!in.text(room.key) || !in.u32(count) || count > kMaxRoomOrigins) return false;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::string face;
        geom::Vec2 origin;
        if (!in.text(face) || !in.f64(origin.x) || !in.f64(origin.y)) return false;
        room.origins[face] = origin;  // a repeated face key keeps the last value
    }
    return true;
}

// Reads a count of at most maxCount and that many entries.
template <typename Entry, typename Read>
bool readSection(Reader& in, std::size_t maxCount, std::vector<Entry>& out, Read read)
{
    std::uint32_t count = 0;
    if (!in.u32(count) || count > maxCount) return false;
    for (std::uint32_t i = 0; i < count; ++i) {
        Entry entry;
        if (!read(in, entry)) return false;
        out.push_back(std::move(entry));
    }
    return true;
}

bool readHeader(Reader& in, const std::string& buildKey)
{
    std::string_view magic;
    std::string key;
    return in.take(kMagic.size(), magic) && magic == kMagic && in.text(key) && key == buildKey;
}

// The whole file, or nothing when it cannot be opened or is larger than any file the writer makes.
std::optional<std::string> cacheFileBytes(const std::string& path)
{
    std::vector<std::uint8_t> bytes;
    std::string ignored;  // a cache that cannot be read is only rebuilt
    if (!readWholeFile(path, kMaxFileBytes, bytes, ignored)) return std::nullopt;
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace

std::string serializeLayoutCache(const std::string& buildKey, const std::vector<RoomCacheEntry>& rooms)
{
    std::string out(kMagic);
    putText(out, buildKey);
    PickCacheSnapshot snapshot = snapshotPickCaches();
    // The reader takes at most kMaxCandidates start candidates a key. A longer list (asked for by a
    // caller wanting more) is left out rather than cut, since a cut one would answer its key with
    // fewer candidates than the search it stands for.
    std::erase_if(snapshot.starts, [](const auto& entry) { return entry.second.size() > kMaxCandidates; });
    putSection(out, snapshot.picks, kPickCacheCapacity,
               [](std::string& one, const auto& entry) { putPick(one, entry.first, entry.second); });
    putSection(out, snapshot.starts, kPickCacheCapacity,
               [](std::string& one, const auto& entry) { putStarts(one, entry.first, entry.second); });
    putSection(out, rooms, kMaxRoomEntries, putRoom);
    return out;
}

bool parseLayoutCache(const std::string& bytes, const std::string& buildKey, PickCacheSnapshot& out,
                      std::vector<RoomCacheEntry>& rooms)
{
    Reader in{bytes};
    return bytes.size() <= kMaxFileBytes && readHeader(in, buildKey) &&
           readSection(in, kPickCacheCapacity, out.picks, readPick) &&
           readSection(in, kPickCacheCapacity, out.starts, readStarts) &&
           readSection(in, kMaxRoomEntries, rooms, readRoom);
}

bool loadLayoutCache(const std::string& path, const std::string& buildKey)
{
    const auto bytes = cacheFileBytes(path);
    if (!bytes) return false;
    PickCacheSnapshot snapshot;
    std::vector<RoomCacheEntry> rooms;
    if (!parseLayoutCache(*bytes, buildKey, snapshot, rooms)) return false;
    restorePickCaches(snapshot);
    restoreRoomCache(rooms);
    return true;
}

bool saveLayoutCache(const std::string& path, const std::string& buildKey)
{
    return platform::replaceFileAtomically(path, serializeLayoutCache(buildKey, snapshotRoomCache()), nullptr);
}

}  // namespace qor::layout
