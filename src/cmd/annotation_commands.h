#pragma once
// Commands that change the project's drawing annotations. Each runs its edit once and keeps the
// whole annotation list from before and after it; an edit that found no target is not applied.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cmd/command.h"
#include "geom/geometry.h"
#include "model/annotation.h"
#include "surface/auto_dim_context.h"

namespace qor::model {
struct Catalog;
}

namespace qor::cmd {

/// Adds the annotation, normalised now; its messages, and during the first apply the anchors that
/// no longer resolve, go to *warnings when given, which must outlive that apply.
std::unique_ptr<Command> addAnnotation(model::Annotation annotation, std::vector<std::string>* warnings);
/// Replaces the annotation with this id as a whole; the new one keeps the id.
std::unique_ptr<Command> editAnnotation(const std::string& id, model::Annotation annotation);
/// Runs the change on the annotation with this id, keeping its id, under the caller's label.
std::unique_ptr<Command> editAnnotation(const std::string& id, std::string label,
                                        std::function<void(model::Annotation&)> change);
/// Moves the free points of the annotation by delta and its dimension line by offset.
std::unique_ptr<Command> moveAnnotation(const std::string& id, geom::Vec2 delta, double offset);
/// Stores the automatic dimensions of the view not yet pinned as pinned annotations.
std::unique_ptr<Command> pinAutoDimensions(const std::string& view, const model::Catalog* catalog,
                                           model::AutoDimOptions options);
/// Removes every annotation with this id.
std::unique_ptr<Command> removeAnnotation(const std::string& id);

}  // namespace qor::cmd
