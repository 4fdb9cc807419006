#pragma once
// Drawing annotations placed on a view of the project (dimensions, level marks, texts, leaders,
// tags and section marks) with points that may follow model geometry, and their JSON form.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "geom/geometry.h"

namespace qor::model {

/// What an annotation is. Fallback in both directions: linear.
enum class AnnotationKind : std::int32_t {
    Linear = 0,
    Chain = 1,
    Baseline = 2,
    Angular = 3,
    Radius = 4,
    Diameter = 5,
    Level = 6,
    Text = 7,
    Leader = 8,
    Mark = 9,
    Section = 10,
};

/// The direction a dimension measures in. Fallback: aligned.
enum class DimOrient : std::int32_t { Aligned = 0, Horizontal = 1, Vertical = 2 };

/// Alignment of a text annotation's lines. Fallback: left.
enum class TextAlign : std::int32_t { Left = 0, Center = 1, Right = 2 };

/// The symbol at the pointing end of a leader or tag. Fallback: arrow.
enum class LeaderEnd : std::int32_t { Arrow = 0, Dot = 1, None = 2 };

/// The kind of model feature an annotation point follows. Fallback: none (a free point).
enum class RefKind : std::int32_t { None = 0, Corner = 1, Opening = 2, Niche = 3, Solid = 4, Object = 5 };

/// The model feature a point is tied to; a point whose reference no longer resolves keeps its place.
struct AnnotationRef {
    RefKind kind = RefKind::None;
    std::string target;  ///< id of the opening, niche, solid or object
    int index = 0;       ///< corner or vertex number, from 0
    int part = 0;        ///< which characteristic point of the target

    friend bool operator==(const AnnotationRef&, const AnnotationRef&) = default;
};

/// One point of an annotation in the coordinates of its view, mm.
struct AnnotationPoint {
    geom::Vec2 at;
    AnnotationRef ref;
    /// On a room's plan, the wall whose face a free point was drawn on: it goes with that face when
    /// the wall moves. -1: none, as in files older than the binding.
    int wall = -1;

    friend bool operator==(const AnnotationPoint&, const AnnotationPoint&) = default;
};

/// A dimension, level mark, text, leader, tag or section mark on one view of the project.
struct Annotation {
    std::string id;
    AnnotationKind kind = AnnotationKind::Linear;
    std::string view;  ///< "plan:<room>", "wall:<room>:<i>", "surface:<room>:<key>" or "sheet:<n>"
    std::vector<AnnotationPoint> points;
    DimOrient orient = DimOrient::Aligned;
    double offset = 10.0;      ///< dimension line distance, mm of paper
    double offsetModel = 0.0;  ///< further distance in model mm, scaled with the drawing
    double spacing = 8.0;      ///< step of stacked baseline dimensions, mm of paper
    std::string text;
    std::string prefix;
    std::string suffix;
    double textHeight = 3.5;  ///< mm of paper
    TextAlign align = TextAlign::Left;
    double angle = 0.0;  ///< degrees
    LeaderEnd leaderEnd = LeaderEnd::Arrow;
    std::optional<double> level;  ///< elevation a level mark shows; unset: measured
    double levelBase = 0.0;
    bool below = false;
    std::string autoKey;  ///< key of the automatic dimension this one was made from
    bool pinned = false;

    friend bool operator==(const Annotation&, const Annotation&) = default;
};

/// Reads an annotation, replacing all of it; a wrongly typed key (except "level") throws the JSON
/// library's type error.
void from_json(const nlohmann::json& j, Annotation& a);
/// Writes an annotation; keys other than id, kind, view and points only when not at their defaults.
void to_json(nlohmann::json& j, const Annotation& a);

}  // namespace qor::model
