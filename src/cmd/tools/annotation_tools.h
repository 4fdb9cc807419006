#pragma once
// The tools that edit the drawing annotations of the project's views: add, move, retext and remove
// one annotation, and pin the automatic dimensions of a view as ordinary annotations. They change
// only the project's annotation list, never the plan or the rooms.

namespace qor::cmd::api {
struct Registry;
}

namespace qor::cmd::api::detail::builtin_tools {

/// Adds "annotation.add", "annotation.move", "annotation.setText", "annotation.remove" and
/// "annotation.pinAuto", in this order.
void registerAnnotationTools(Registry& registry);

/// Adds "annotation.add": one annotation in its file form.
void addAnnotationAdd(Registry& registry);
/// Adds "annotation.move": free points by a view offset, the dimension line by paper millimetres.
void addAnnotationMove(Registry& registry);
/// Adds "annotation.setText".
void addAnnotationSetText(Registry& registry);
/// Adds "annotation.remove".
void addAnnotationRemove(Registry& registry);
/// Adds "annotation.pinAuto": the automatic dimensions of a view become annotations.
void addAnnotationPinAuto(Registry& registry);

}  // namespace qor::cmd::api::detail::builtin_tools
