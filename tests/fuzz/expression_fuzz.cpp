// Typed lengths and numbers as a user or a tool call writes them.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/expression.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    qor::evalLength(text, qor::LengthUnit::cm);
    qor::evalNumber(text);
    return 0;
}
