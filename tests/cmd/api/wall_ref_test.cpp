/*
 * Checks parseWallRef, which reads a wall reference from JSON into a zero-based index or refuses
 * it with a message. One test runs a table of accepted and refused values through a single loop,
 * the other feeds it very long text.
 */
#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "cmd/api/wall_ref.h"

using namespace qor::cmd::api;
using Json = nlohmann::json;

namespace {

const std::string kNotAWall = "ожидается номер стены: 2, \"wall:2\" или «стена 3»";
const std::string kNegative = "номер стены не может быть отрицательным";
const std::string kFromOne = "стены нумеруются с 1 («стена 1»)";

// The refused text is quoted unchanged, blanks included.
std::string notAReference(const std::string& text)
{
    return "«" + text + "» — не ссылка на стену; ожидается \"wall:<i>\" (с нуля) или «стена N» (с единицы)";
}

struct WallCase {
    Json value;
    int index;  // -1: refused with `message`
    // Left out by accepted rows, for which the loop does not compare it.
    std::string message = "";
};

}  // namespace

TEST(ParseWallRef, AcceptsTheThreeFormsAndNothingElse)
{
    // The colon form counts from zero and the spaced form from one: "wall:3" gives 3, "wall 3"
    // gives 2. Up to six digits are accepted, leading zeros included, and whole doubles such as
    // 3.0 pass. Integers beyond 32 bits must be refused before narrowing, since 4294967296 would
    // wrap to 0, a valid index. -2147483649 gets the general message and not the one for negative
    // numbers.
    const WallCase cases[] = {
        {"wall:0", 0},
        {0, 0},
        {"стена 1", 0},
        {"wall:3", 3},
        {"wall 3", 2},
        {"Стена3", 2},
        {"СТЕНА 12", 11},
        {"Wall 2", 1},
        {" \t wall:5 \n", 5},
        {"  стена  7  ", 6},
        {"wall:000003", 3},
        {"wall:999999", 999999},
        {"стена 000001", 0},
        {3.0, 3},
        {-0.0, 0},
        {std::uint64_t{4}, 4},
        {2147483647, 2147483647},
        {"0", -1, notAReference("0")},
        {"WALL:3", -1, notAReference("WALL:3")},
        {"стена:3", -1, notAReference("стена:3")},
        {"wall:1234567", -1, notAReference("wall:1234567")},
        {"стена 1234567", -1, notAReference("стена 1234567")},
        {"wall: 3", -1, notAReference("wall: 3")},
        {"wall:-3", -1, notAReference("wall:-3")},
        {"wall:３", -1, notAReference("wall:３")},
        {"\xC2\xA0wall:3", -1, notAReference("\xC2\xA0wall:3")},
        {"стена", -1, notAReference("стена")},
        {"wall:", -1, notAReference("wall:")},
        {"", -1, notAReference("")},
        {"стена 0", -1, kFromOne},
        {"wall 000", -1, kFromOne},
        {-1, -1, kNegative},
        {-1.0, -1, kNegative},
        {2.5, -1, kNotAWall},
        {std::numeric_limits<double>::infinity(), -1, kNotAWall},
        {true, -1, kNotAWall},
        {nullptr, -1, kNotAWall},
        {Json::array({1}), -1, kNotAWall},
        {2147483648LL, -1, kNotAWall},
        {4294967296LL, -1, kNotAWall},
        {-2147483649LL, -1, kNotAWall},
        {1e300, -1, kNotAWall},
        {std::numeric_limits<std::uint64_t>::max(), -1, kNotAWall},
    };
    for (const WallCase& c : cases) {
        // No row expects -7, so an accepted value passes only if the parser wrote the index.
        std::int32_t index = -7;
        std::string message;
        const bool ok = parseWallRef(c.value, index, message);
        if (c.index >= 0) {
            EXPECT_TRUE(ok) << c.value.dump() << ": " << message;
            EXPECT_EQ(index, c.index) << c.value.dump();
        } else {
            EXPECT_FALSE(ok) << c.value.dump();
            EXPECT_EQ(message, c.message) << c.value.dump();
        }
    }
}

TEST(ParseWallRef, LongTextIsRefusedWithoutDeepWork)
{
    std::int32_t index = 0;
    std::string message;
    // A million blanks on both sides are trimmed, while 100,000 digits are refused. A matcher that
    // recursed per character could run out of stack on either text.
    const std::string blanks(1'000'000, ' ');
    EXPECT_FALSE(parseWallRef(Json(blanks + "wall:" + std::string(100'000, '7')), index, message));
    EXPECT_TRUE(parseWallRef(Json(blanks + "стена 4" + blanks), index, message));
    EXPECT_EQ(index, 3);
}
