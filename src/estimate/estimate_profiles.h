#pragma once
// Profiles and trims sold in pieces of a fixed length: the trim runs of a room (outer edges of
// solids, niche and reveal edges, door thresholds, skirting), the kinds of profile articles, the
// automatic choice of articles, the drawable pieces of runs with an article, and the estimate's
// profile lines with the cutting plan of the pieces.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "geom/vec3.h"

namespace qor::model {

struct Catalog;
struct EstimateLine;
struct Project;
struct ProjectEstimate;
struct Room;
struct Sku;

/// Profile kinds of articles and runs; runs are only of the corner, threshold and skirting kinds.
inline constexpr std::int32_t kProfileCorner = 0;
inline constexpr std::int32_t kProfileEnd = 1;
inline constexpr std::int32_t kProfileThreshold = 2;
inline constexpr std::int32_t kProfileSkirting = 3;

/// One straight stretch of a trim run, in room coordinates (mm, z up).
struct ProfileSegment {
    geom::Vec3 a;
    geom::Vec3 b;
    geom::Vec3 depthDir;  ///< unit: the way the profile stands off the surface it is fixed to
    geom::Vec3 widthDir;  ///< unit: across the profile's visible width

    friend bool operator==(const ProfileSegment&, const ProfileSegment&) = default;
};

/// A trim run of a room that one profile article may be set on.
struct ProfileRun {
    std::string key;   ///< "solid:", "niche:", "reveal:", "threshold:" + id, or "skirting:" + wall index
    std::string name;  ///< translated display name
    std::int32_t kind = kProfileCorner;
    std::vector<ProfileSegment> segments;  ///< never empty in a returned run

    friend bool operator==(const ProfileRun&, const ProfileRun&) = default;
};

/// One drawable piece of a run that has an article.
struct ProfilePiece {
    std::string runKey;
    std::string sku;
    geom::Vec3 a;
    geom::Vec3 b;
    geom::Vec3 depth;  ///< depthDir × the profile's thickness
    geom::Vec3 width;  ///< widthDir × the profile's width

    friend bool operator==(const ProfilePiece&, const ProfilePiece&) = default;
};

/// The articles the automatic placement sets; an empty id sets nothing.
struct ProfileChoice {
    std::string edge;  ///< corner or end profile
    std::string threshold;
    std::string skirting;
    std::string roomId;  ///< empty: every room

    friend bool operator==(const ProfileChoice&, const ProfileChoice&) = default;
};

/// How many pieces the runs take when cut from pieces of one length.
struct CutPlan {
    std::int32_t pieces = 0;
    double length = 0.0;  ///< mm of all runs cut
    double waste = 0.0;   ///< mm bought beyond the runs

    friend bool operator==(const CutPlan&, const CutPlan&) = default;
};

/// The trim runs of the room; empty for a contour under three points.
std::vector<ProfileRun> profileRuns(const Room& room);
/// The drawable pieces of every run whose article is set and in the catalogue, in run order.
std::vector<ProfilePiece> profilesWithSku(const Room& room, const Catalog& catalog);

/// Whether the article is a profile: its kind is exactly "profile".
bool isProfileSku(const Sku& sku);
/// The profile kind of an article: by its role, else by stems in its name; corner when neither says.
std::int32_t profileKindOf(const Sku& sku);
/// The fixed name of a kind; "corner" for any unknown value.
const char* profileKindName(std::int32_t kind);
/// The translated title of a kind; "Уголок" for any unknown value.
std::string profileKindTitle(std::int32_t kind);
/// Whether an article of one kind fits a run of another: corner and end serve each other.
bool profileKindMatches(std::int32_t articleKind, std::int32_t runKind);
/// The length of one piece of the article, mm; 2500 when it gives none.
double profilePieceLength(const Sku& sku);
/// The visible width of the article, mm; the default of its kind when it gives none.
double profileWidth(const Sku& sku);

/// The first profile article of each slot (edge, threshold, skirting) in ascending id order.
ProfileChoice profilePick(const std::map<std::string, Sku>& skus);
/// Sets the chosen articles on the room's runs (switching butt corners to profile); returns the
/// number of runs given an article.
std::int32_t applyProfileChoice(Room& room, const ProfileChoice& choice);

/// First-fit-decreasing cutting of run lengths (mm) from pieces of length pieceLength, losing kerf
/// at every cut; all zero for a piece length of 0 or less.
CutPlan cutProfiles(const std::vector<double>& lengths, double pieceLength, double kerf);
/// Appends one "profile" line per article set on the project's runs, in ascending article id, with
/// warnings for missing articles and prices.
void addProfileLines(const Project& project, const Catalog& catalog, double kerf, ProjectEstimate& estimate);
/// The estimate's lines of kind "profile", in line order; valid while the estimate lives.
std::vector<const EstimateLine*> profileLines(const ProjectEstimate& estimate);

}  // namespace qor::model
