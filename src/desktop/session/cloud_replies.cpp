/*
 * Turns reply bodies from the server into records. Each parser first gets the JSON object, then
 * reads its fields through shared readers that pass over an absent key and refuse a wrong type.
 * The parsers that report an error fill a local value and move it to the caller as their last
 * step, so on failure the caller's record is unchanged.
 */
#include "desktop/session/cloud_replies.h"

#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

#include "base/json_io.h"
#include "base/translation.h"

namespace qor::desktop {
namespace {

using nlohmann::json;

// The answer's JSON object; false with the user's text when the body is none.
bool objectOf(std::string_view body, json& j, std::string& error)
{
    // The parser's own reason is dropped here; the user gets one general text.
    std::string detail;
    if (!model::parseJsonText(body, j, detail) || !j.is_object()) {
        error = tr("Ответ сервера повреждён: это не объект JSON");
        return false;
    }
    return true;
}

std::string badField(const char* key) { return trArgs("Ответ сервера повреждён: поле «%1»", std::string(key)); }

// A whole number of the key between `least` and `most` (left as it is when absent); false with the
// user's text when it is of another type or out of range. JSON booleans and fractions are no numbers here.
bool readInteger(const json& j, const char* key, std::int64_t least, std::int64_t most, std::int64_t& out,
                 std::string& error)
{
    const auto found = j.find(key);
    if (found == j.end()) return true;
    std::int64_t value = 0;
    bool fits = false;
    // Unsigned must be tested first, because is_number_integer is true for unsigned values too,
    // and reading 9223372036854775808 as signed would turn it negative. Here it exceeds the upper
    // bound and is refused. The cast of that bound needs it to be 0 or above.
    if (found->is_number_unsigned()) {
        fits = found->get<std::uint64_t>() <= static_cast<std::uint64_t>(most);
        if (fits) value = static_cast<std::int64_t>(found->get<std::uint64_t>());
    } else if (found->is_number_integer()) {
        value = found->get<std::int64_t>();
        fits = true;
    }
    // With a lower bound of 0, -5 arrives from the signed branch and fails here; 1.0 took neither
    // branch, so fits is still false.
    if (!fits || value < least || value > most) {
        error = badField(key);
        return false;
    }
    out = value;
    return true;
}

// A text of the key (left as it is when absent); false when it is of another type.
bool readText(const json& j, const char* key, std::string& out, std::string& error)
{
    const auto found = j.find(key);
    if (found == j.end()) return true;
    // A JSON null is present but no string, so it is refused, unlike a missing key.
    if (!found->is_string()) {
        error = badField(key);
        return false;
    }
    out = found->get<std::string>();
    return true;
}

constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();

bool readItem(const json& j, CloudItemReply& item, std::string& error)
{
    item = {};
    if (!j.is_object()) {
        error = badField("items");
        return false;
    }
    // The chain stops at the first bad field, so the error names that one.
    if (!readInteger(j, "id", 1, kMost, item.id, error) || !readText(j, "name", item.name, error) ||
        !readInteger(j, "size", 0, kMost, item.sizeBytes, error) ||
        !readInteger(j, "updated", 0, kMost, item.updatedAt, error))
        return false;
    // A missing id passes readInteger and keeps the 0 set above, so presence is checked here; the
    // empty name below is the same case.
    if (item.id <= 0) {
        error = badField("id");
        return false;
    }
    if (item.name.empty()) {
        error = badField("name");
        return false;
    }
    return true;
}

}  // namespace

bool parseSignInToken(std::string_view body, std::string& token, std::string& error)
{
    json j;
    if (!objectOf(body, j, error)) return false;
    std::string text;
    // A missing token leaves the text empty, which the check below refuses.
    if (!readText(j, "token", text, error)) return false;
    // The token goes into a request header: a blank or a control character would end it early.
    bool plain = !text.empty() && text.size() <= kMaxTokenBytes;
    // The bytes are taken as unsigned, so those of non-ASCII text are 0x80 or above and fail the
    // upper bound.
    for (const unsigned char c : text) plain = plain && c > 0x20 && c < 0x7f;
    if (!plain) {
        error = badField("token");
        return false;
    }
    token = std::move(text);
    return true;
}

bool parseCloudListing(std::string_view body, CloudListingReply& listing, std::string& error)
{
    json j;
    if (!objectOf(body, j, error)) return false;
    CloudListingReply read;
    // A missing list reads as no projects, while one bad entry refuses the whole listing.
    if (const auto items = j.find("items"); items != j.end()) {
        if (!items->is_array()) {
            error = badField("items");
            return false;
        }
        read.items.reserve(items->size());
        for (const json& entry : *items) {
            CloudItemReply item;
            if (!readItem(entry, item, error)) return false;
            read.items.push_back(std::move(item));
        }
    }
    if (!readInteger(j, "used", 0, kMost, read.usedBytes, error) ||
        !readInteger(j, "quota", 0, kMost, read.quotaBytes, error) ||
        !readInteger(j, "maxFile", 0, kMost, read.maxFileBytes, error))
        return false;
    listing = std::move(read);
    return true;
}

bool parseCloudItem(std::string_view body, CloudItemReply& item, std::string& error)
{
    json j;
    if (!objectOf(body, j, error)) return false;
    CloudItemReply read;
    if (!readItem(j, read, error)) return false;
    item = std::move(read);
    return true;
}

bool parseTourReply(std::string_view body, TourReply& tour, std::string& error)
{
    json j;
    if (!objectOf(body, j, error)) return false;
    TourReply read;
    // Read as 64 bits with the int maximum as the bound, so 3000000000 is refused and the cast
    // below loses nothing.
    std::int64_t points = 0;
    if (!readInteger(j, "id", 0, kMost, read.id, error) || !readText(j, "url", read.url, error) ||
        !readText(j, "title", read.title, error) ||
        !readInteger(j, "points", 0, std::numeric_limits<int>::max(), points, error))
        return false;
    read.points = static_cast<int>(points);
    tour = std::move(read);
    return true;
}

FailureReply parseFailureReply(std::string_view body)
{
    FailureReply failure;
    json j;
    std::string ignored;
    if (!objectOf(body, j, ignored)) return failure;
    // Each field is read on its own, so a code of the wrong type does not cost the message.
    if (!readText(j, "code", failure.code, ignored)) failure.code.clear();
    if (!readText(j, "message", failure.message, ignored)) failure.message.clear();
    return failure;
}

}  // namespace qor::desktop
