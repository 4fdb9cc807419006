// What the salon's cloud server answers: the sign-in token, the project listing, a stored project,
// the tour upload's answer and a failure answer. The first byte picks the reader ("0" to "4" in that
// order), the rest is the reply's body.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "desktop/session/cloud_replies.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const std::string_view body(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string error;
    switch (static_cast<std::uint8_t>(data[0] - '0') % 5) {
    case 0: {
        std::string token;
        qor::desktop::parseSignInToken(body, token, error);
        break;
    }
    case 1: {
        qor::desktop::CloudListingReply listing;
        qor::desktop::parseCloudListing(body, listing, error);
        break;
    }
    case 2: {
        qor::desktop::CloudItemReply item;
        qor::desktop::parseCloudItem(body, item, error);
        break;
    }
    case 3: {
        qor::desktop::TourReply tour;
        qor::desktop::parseTourReply(body, tour, error);
        break;
    }
    default: qor::desktop::parseFailureReply(body); break;
    }
    return 0;
}
