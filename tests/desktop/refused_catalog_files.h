#pragma once
// The ways a factory folder's index or its signature is refused when read, each with the refusal
// the folder then keeps: a huge file, a link to a file of no size, an empty file.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace qor::desktop {

/// How a file of the folder is spoilt.
enum class SpoiltFile { huge, noSize, empty };

/// A file of the folder spoilt one way, and its refusal; %1 stands for the file's path.
struct RefusedCatalogFile {
    const char* file;
    SpoiltFile spoilt;
    const char* refusal;
};

inline constexpr RefusedCatalogFile kRefusedCatalogFiles[] = {
    {"index.json", SpoiltFile::huge, "индекс каталога «%1» больше допустимого (до 32 МБ)"},
    {"index.json", SpoiltFile::noSize, "индекс каталога «%1» больше допустимого (до 32 МБ)"},
    // An empty file is read, and an empty index or signature is one that does not verify.
    {"index.json", SpoiltFile::empty, "подпись индекса каталога неверна или ключ издателя не доверенный"},
    {"index.json.sig", SpoiltFile::huge, "Файл «%1» больше допустимого (до 64 КБ)"},
    {"index.json.sig", SpoiltFile::noSize, "Файл «%1» больше допустимого (до 64 КБ)"},
    {"index.json.sig", SpoiltFile::empty, "подпись индекса каталога неверна или ключ издателя не доверенный"},
};

/// Puts the spoilt file at `path`: a sparse file of 1 TiB, a link to a system file that reports no
/// size, or an empty file.
inline void spoilCatalogFile(const std::string& path, SpoiltFile spoilt)
{
    std::filesystem::remove(path);
    if (spoilt == SpoiltFile::noSize) {
        std::filesystem::create_symlink("/proc/self/pagemap", path);
        return;
    }
    std::ofstream(path, std::ios::binary).close();
    if (spoilt == SpoiltFile::huge) std::filesystem::resize_file(path, std::uint64_t{1} << 40);
}

/// The refusal of the case for the file at `path`.
inline std::string refusalOf(const RefusedCatalogFile& c, const std::string& path)
{
    std::string refusal = c.refusal;
    if (const std::size_t at = refusal.find("%1"); at != std::string::npos) refusal.replace(at, 2, path);
    return refusal;
}

}  // namespace qor::desktop
