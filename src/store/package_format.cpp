#include "store/package_format.h"

namespace qor::store {

namespace {

// Lead bytes of the two-byte UTF-8 forms of the Russian letters.
constexpr unsigned char kLeadD0 = 0xD0;
constexpr unsigned char kLeadD1 = 0xD1;

}  // namespace

std::string normalizeId(std::string_view text)
{
    std::string folded;
    folded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 'A' && byte <= 'Z') {
            folded.push_back(static_cast<char>(byte - 'A' + 'a'));
            continue;
        }
        const bool pair = i + 1 < text.size();
        const auto next = pair ? static_cast<unsigned char>(text[i + 1]) : 0;
        if (pair && byte == kLeadD0 && next >= 0x90 && next <= 0x9F) {  // А..П → а..п
            folded += {static_cast<char>(kLeadD0), static_cast<char>(next + 0x20)};
        } else if (pair && byte == kLeadD0 && next >= 0xA0 && next <= 0xAF) {  // Р..Я → р..я
            folded += {static_cast<char>(kLeadD1), static_cast<char>(next - 0x20)};
        } else if (pair && ((byte == kLeadD0 && next == 0x81) || (byte == kLeadD1 && next == 0x91))) {  // Ё, ё → е
            folded += {static_cast<char>(kLeadD0), static_cast<char>(0xB5)};
        } else {
            folded.push_back(static_cast<char>(byte));
            continue;
        }
        ++i;
    }
    return folded;
}

}  // namespace qor::store
