#pragma once
// What the salon's cloud server answers, read from the bytes of a reply into plain records: the
// sign-in token, the project listing and a stored project, the tour upload's answer and the failure
// answer. Every reader checks each field's type and range; a reply that is no such answer is an error
// with the user's text, never a half-filled record.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qor::desktop {

/// The largest JSON answer of the cloud API and of the update feed read into memory: 1 MiB.
inline constexpr std::int64_t kMaxJsonReplyBytes = std::int64_t{1} << 20;
/// The largest project listing read into memory: 8 MiB, tens of thousands of projects.
inline constexpr std::int64_t kMaxListingReplyBytes = std::int64_t{8} << 20;
/// The longest bearer token taken from the sign-in.
inline constexpr std::size_t kMaxTokenBytes = 4096;

/// One project in the cloud as the server names it.
struct CloudItemReply {
    std::int64_t id = 0;  ///< above 0
    std::string name;     ///< the project file's name with its extension, not empty
    std::int64_t sizeBytes = 0;
    std::int64_t updatedAt = 0;  ///< seconds since the Unix epoch
};

/// The cloud's projects and its space: {"items": [...], "used", "quota", "maxFile"}.
struct CloudListingReply {
    std::vector<CloudItemReply> items;
    std::int64_t usedBytes = 0;
    std::int64_t quotaBytes = 0;
    std::int64_t maxFileBytes = 0;  ///< 0 when the server names no limit
};

/// The answer to a tour upload: {"id", "url", "title", "points"}.
struct TourReply {
    std::int64_t id = 0;
    std::string url;
    std::string title;
    int points = 0;
};

/// A failure answer {"code", "message"}; empty fields when the body says neither.
struct FailureReply {
    std::string code;
    std::string message;
};

/// The bearer token of {"token"}: printable ASCII without blanks, at most kMaxTokenBytes.
bool parseSignInToken(std::string_view body, std::string& token, std::string& error);
/// The project listing; items without an id above 0 or without a name make the reply an error.
bool parseCloudListing(std::string_view body, CloudListingReply& listing, std::string& error);
/// A stored project, the answer of an upload.
bool parseCloudItem(std::string_view body, CloudItemReply& item, std::string& error);
/// The answer of a tour upload; every field may be left out, none may be of another type.
bool parseTourReply(std::string_view body, TourReply& tour, std::string& error);
/// The code and message of a failure answer; fields that are not texts are left empty.
FailureReply parseFailureReply(std::string_view body);

}  // namespace qor::desktop
