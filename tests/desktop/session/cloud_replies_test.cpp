// The readers of what the cloud server answers: whole records of well-formed answers, and an error
// (never a half-filled record) for malformed or deeply nested JSON and for numbers out of range or of
// the wrong type in every field.
#include "desktop/session/cloud_replies.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace qor::desktop {
namespace {

// Expected when the body as a whole cannot be used: not JSON, cut short, nested too deeply, or
// with something other than an object at the top.
const std::string kCloudReplyBroken = "Ответ сервера повреждён: это не объект JSON";

// Expected when the body is an object but one field is wrong; the message names the key, so the
// tables below also check which field was blamed.
std::string cloudReplyField(const char* key) { return std::string("Ответ сервера повреждён: поле «") + key + "»"; }

// Reads one full listing and the empty object first, then a table of bodies that must each be
// refused, and last a single item without the listing around it.
TEST(CloudReplies, ListingsAndItemsReadWholeOrNotAtAll)
{
    CloudListingReply listing;
    std::string error;
    // The value of "maxFile" is 2^63 - 1, the largest signed 64-bit number, and must pass
    // unchanged.
    ASSERT_TRUE(parseCloudListing(R"({"items": [{"id": 3, "name": "Ванная.QOR", "size": 2048, "updated": 1700000000}],
                                      "used": 1048576, "quota": 1073741824, "maxFile": 9223372036854775807})",
                                  listing, error))
        << error;
    ASSERT_EQ(listing.items.size(), 1u);
    EXPECT_EQ(listing.items[0].id, 3);
    EXPECT_EQ(listing.items[0].name, "Ванная.QOR");
    EXPECT_EQ(listing.items[0].sizeBytes, 2048);
    EXPECT_EQ(listing.items[0].updatedAt, 1700000000);
    EXPECT_EQ(listing.maxFileBytes, 9223372036854775807);
    // Absent fields are no error. The same record is reused on purpose: the item from the call
    // before must be gone.
    ASSERT_TRUE(parseCloudListing("{}", listing, error));
    EXPECT_TRUE(listing.items.empty());

    // Left without its closing brace, so that a case can append one more field and close the
    // object itself.
    const std::string item = R"({"id": 1, "name": "a.qor")";
    // An id has to be a positive whole number in the signed 64-bit range: 0, -4, 4.5, 1e300 and
    // 18446744073709551615 (2^64 - 1) are refused, as are a string and a boolean. For "updated",
    // 9223372036854775808 is 2^63, one more than fits. An entry of "items" that is no object is
    // blamed on "items", while an object with a bad member is blamed on that member.
    const struct {
        std::string body;
        std::string error;
    } cases[] = {
        {"", kCloudReplyBroken},
        {"<html><body>502 Bad Gateway</body></html>", kCloudReplyBroken},
        {R"({"items": [)", kCloudReplyBroken},
        {"[]", kCloudReplyBroken},
        {"{\"items\": " + std::string(400, '[') + std::string(400, ']') + "}", kCloudReplyBroken},
        {R"({"items": {}})", cloudReplyField("items")},
        {R"({"items": [5]})", cloudReplyField("items")},
        {R"({"items": [{"name": "a.qor"}]})", cloudReplyField("id")},
        {R"({"items": [{"id": 0, "name": "a.qor"}]})", cloudReplyField("id")},
        {R"({"items": [{"id": -4, "name": "a.qor"}]})", cloudReplyField("id")},
        {R"({"items": [{"id": "4", "name": "a.qor"}]})", cloudReplyField("id")},
        {R"({"items": [{"id": 4.5, "name": "a.qor"}]})", cloudReplyField("id")},
        {R"({"items": [{"id": true, "name": "a.qor"}]})", cloudReplyField("id")},
        {R"({"items": [{"id": 18446744073709551615, "name": "a.qor"}]})", cloudReplyField("id")},
        {R"({"items": [{"id": 1e300, "name": "a.qor"}]})", cloudReplyField("id")},
        {R"({"items": [{"id": 1}]})", cloudReplyField("name")},
        {R"({"items": [{"id": 1, "name": ""}]})", cloudReplyField("name")},
        {R"({"items": [{"id": 1, "name": ["a"]}]})", cloudReplyField("name")},
        {R"({"items": [)" + item + R"(, "size": -1}]})", cloudReplyField("size")},
        {R"({"items": [)" + item + R"(, "size": "big"}]})", cloudReplyField("size")},
        {R"({"items": [)" + item + R"(, "updated": 9223372036854775808}]})", cloudReplyField("updated")},
        {R"({"items": [)" + item + R"(, "updated": null}]})", cloudReplyField("updated")},
        {R"({"used": -1})", cloudReplyField("used")},
        {R"({"quota": false})", cloudReplyField("quota")},
        {R"({"maxFile": 1.5})", cloudReplyField("maxFile")},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh record with a marker value. The marker survives only if the
        // reader leaves its target alone until the whole body has been accepted.
        CloudListingReply kept;
        kept.usedBytes = 77;
        EXPECT_FALSE(parseCloudListing(c.body, kept, error)) << c.body;
        EXPECT_EQ(error, c.error) << c.body;
        EXPECT_EQ(kept.usedBytes, 77) << c.body;  // nothing half-read
    }
    CloudItemReply stored;
    EXPECT_TRUE(parseCloudItem(R"({"id": 9, "name": "Кухня.qor", "size": 100, "updated": 2})", stored, error));
    EXPECT_EQ(stored.id, 9);
    // 1e3 equals 1000, yet a size in exponent form is refused: the field has to be written as an
    // integer.
    EXPECT_FALSE(parseCloudItem(R"({"id": 9, "name": "Кухня.qor", "size": 1e3})", stored, error));
    EXPECT_EQ(error, cloudReplyField("size"));
}

// The three readers differ in strictness: the token and tour readers refuse a bad body and say
// why, while the failure reader has no error to give and falls back to an empty record.
TEST(CloudReplies, TokensTourAnswersAndFailures)
{
    std::string token, error;
    EXPECT_TRUE(parseSignInToken(R"({"token": "t-123"})", token, error));
    EXPECT_EQ(token, "t-123");
    // The escapes \r\n stand inside a raw string, so they reach the JSON parser as escapes and
    // become a real line break in the decoded token. That, a space, an empty or missing token, a
    // number and a text of 5000 characters are all refused.
    for (const std::string& body : std::vector<std::string>{R"({"token": ""})", R"({"token": 5})", R"({"token": "a\r\nX-Evil: 1"})",
                                   R"({"token": "a b"})", R"({})", "{\"token\": \"" + std::string(5000, 'a') + "\"}"}) {
        EXPECT_FALSE(parseSignInToken(body, token, error)) << body;
        // The token read first must survive every refusal, so a bad answer does not wipe one
        // already held.
        EXPECT_EQ(token, "t-123") << body;
    }
    EXPECT_FALSE(parseSignInToken("not json", token, error));
    EXPECT_EQ(error, kCloudReplyBroken);

    TourReply tour;
    EXPECT_TRUE(parseTourReply(R"({"id": 77, "url": "https://tours.example/t/77"})", tour, error));
    EXPECT_EQ(tour.id, 77);
    EXPECT_EQ(tour.url, "https://tours.example/t/77");
    // The body has no "points", and the count is then 0.
    EXPECT_EQ(tour.points, 0);
    // 2147483648 is 2^31, one more than a signed 32-bit integer holds. Most of these bodies have
    // no id, and the error still names the field that is wrong and not the missing id.
    const struct {
        const char* body;
        const char* field;
    } tours[] = {{R"({"id": -1})", "id"},          {R"({"id": "77"})", "id"},         {R"({"url": 5})", "url"},
                 {R"({"title": {}})", "title"},    {R"({"points": 2147483648})", "points"},
                 {R"({"points": -3})", "points"}, {R"({"points": 2.5})", "points"}};
    for (const auto& c : tours) {
        EXPECT_FALSE(parseTourReply(c.body, tour, error)) << c.body;
        EXPECT_EQ(error, cloudReplyField(c.field)) << c.body;
    }

    const FailureReply failure = parseFailureReply(R"({"code": "no_tour", "message": "нет"})");
    EXPECT_EQ(failure.code, "no_tour");
    EXPECT_EQ(failure.message, "нет");
    // Fields of the wrong type count as absent here: a numeric code and a message given as an
    // array leave both texts empty, just like a body that is no JSON object.
    for (const char* body : {"<html>500</html>", R"({"code": 5, "message": ["x"]})", "[", "null"}) {
        const FailureReply none = parseFailureReply(body);
        EXPECT_TRUE(none.code.empty() && none.message.empty()) << body;
    }
}

}  // namespace
}  // namespace qor::desktop
