// The build's SPIR-V of the ray-query shader with the digest of its source, and the digest of a
// text computed the same way, so a render uses the words only when they match the current source.

#include <QByteArray>
#include <QCryptographicHash>

#include <algorithm>
#include <cstring>

#include "pathtrace/ray_query_source.h"

namespace qor::pathtrace {

namespace detail {
// Written by the build (ray_query_spirv_data.cpp): the compiled module and the digest of its text.
extern const unsigned char kRayQuerySpirvBytes[];
extern const std::size_t kRayQuerySpirvSize;
extern const char kRayQuerySourceDigest[];
}  // namespace detail

std::string sourceDigest(const std::string& text)
{
    std::string copy = text;
    std::erase(copy, '\r');
    const QByteArray digest =
        QCryptographicHash::hash(QByteArrayView(copy.data(), static_cast<qsizetype>(copy.size())), QCryptographicHash::Sha256);
    return digest.toHex().toStdString();
}

std::vector<std::uint32_t> rayQuerySpirv()
{
    std::vector<std::uint32_t> words(detail::kRayQuerySpirvSize / 4);
    std::memcpy(words.data(), detail::kRayQuerySpirvBytes, 4 * words.size());
    return words;
}

std::string rayQuerySourceDigest() { return detail::kRayQuerySourceDigest; }

}  // namespace qor::pathtrace
