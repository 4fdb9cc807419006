/*
 * Small helpers shared by tool handlers: a common room parameter, the finish a face has or would
 * get, the surface key behind a user's wording, and whole-number text. They keep no state and
 * change nothing in the room; a handler edits the returned finish and stores it through a command,
 * as the clipboard paste does.
 */
#include "cmd/tools/deal_tools.h"

#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

#include "base/ids.h"
#include "base/translation.h"
#include "cmd/api/wall_ref.h"
#include "model/room.h"
#include "model/sku.h"

namespace qor::cmd::api::detail {

Param toolRoomParam()
{
    return Param("room", ParamType::String, tr("Помещение: id или название (можно не указывать, если оно одно)."), false);
}

// Returns a copy. A finish already stored for the key wins, and the article is then ignored; it
// only sets tile size and joint on a new finish, and may be null.
model::SurfaceFinish finishOf(const model::Room& room, const std::string& key, const model::Sku* sku)
{
    if (auto found = room.finishes.find(key); found != room.finishes.end()) return found->second;
    // A face that was never finished counts as painted.
    model::SurfaceFinish finish;
    finish.base = model::FinishBase::Paint;
    finish.autoStart = false;
    if (sku) {
        finish.params.tileL = sku->size[0];
        finish.params.tileW = sku->size[1];
        // An article with no positive recommended joint leaves the default joint in place.
        if (sku->recommendedJoint > 0) finish.params.joint = sku->recommendedJoint;
    }
    return finish;
}

// Text that names neither the floor nor a wall comes back unchanged, so a ready key passes through
// and an unknown name is left for the caller to check.
std::string surfaceKeyText(const std::string& text)
{
    if (text == "floor" || text == "пол" || text == "Пол") return model::floorKey();
    std::int32_t index = 0;
    std::string ignored;
    // The parser's message is dropped because not being a wall reference is no error here.
    if (parseWallRef(nlohmann::json(text), index, ignored)) return model::wallKey(index);
    return text;
}

std::string formatWhole(double value)
{
    // Rounded first so the digits never depend on how a tie would be broken.
    char buffer[400];
    // The largest double has 309 digits before the point, so 400 characters always suffice. For
    // -2.5, rounding gives -3, the digits are "3", and the sign is put back below.
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, std::abs(std::round(value)),
                                       std::chars_format::fixed, 0);
    const std::string digits(buffer, written.ptr);
    return std::signbit(value) ? "-" + digits : digits;
}

}  // namespace qor::cmd::api::detail
