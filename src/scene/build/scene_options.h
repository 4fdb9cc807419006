#pragma once
// What a scene build includes and where it finds its files, and the check every file name taken
// from catalogue data passes before it is looked up.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "surface/resolve_surface.h"

namespace qor::scene {

struct ModelCache;

/// Options of one scene build; copying shares the cache and the resolved surfaces.
struct SceneOptions {
    double finishDepth = 1.5;    ///< mm the grout lies below the tile faces; thinner finishes are built flat
    bool thickFinishes = true;   ///< tiles stand proud by their finish thickness
    bool ceilings = false;       ///< ceiling faces and the ceiling slab are built
    double roomGap = 1000.0;     ///< mm between rooms laid side by side
    std::vector<std::string> contentFolders;  ///< search order for relative file names (UTF-8)
    bool structure = true;       ///< structural walls, slabs, doors and windows
    double slabThickness = 200.0;  ///< mm; 0 or less builds no slab
    bool lights = true;
    bool water = false;
    double jointDepth = 0.0;     ///< bevel of the tile edges, mm; 0 none
    double tileTilt = 0.0;       ///< largest random tilt of a tile's shading normal, degrees
    std::shared_ptr<ModelCache> modelCache;  ///< empty: the build makes its own
    /// False: the meshes are left without their content hash (Mesh::contentHash computes it when
    /// asked), for a scene that is read once and dropped.
    bool meshHashes = true;
    /// Resolved surfaces of rooms by room id, computed beforehand by the caller.
    std::map<std::string, std::shared_ptr<const std::vector<model::ResolvedSurface>>> surfaces;
};

namespace detail {

/// How lights read their photometric files and whether the lamps are lit.
struct LightContext {
    std::function<bool(const std::string& name, std::string& bytes)> readContent;
    bool lampsOn = true;
};

}  // namespace detail

/// Whether a file name may be looked up under a content folder: not empty, not absolute, no
/// backslash, no colon, no ".." segment.
bool isSafeRelativePath(const std::string& path);
/// The first content folder, in order, under which the name is a regular file, empty folders skipped;
/// false when none is (the name is not checked here: callers pass only names they have checked).
bool findContentFile(const std::vector<std::string>& folders, const std::string& name, std::filesystem::path& path);

}  // namespace qor::scene
