#pragma once
// How a project read from its file joins the session: its own articles beside the loaded catalogue
// and its wall heights settled. The opening and the layout warm-up before it both use these, so that
// they lay the same rooms against the same articles.

namespace qor::model {
struct Catalog;
struct Project;
}  // namespace qor::model

namespace qor::desktop {

/// The articles and materials of the file's stored catalogue that the loaded catalogue lacks.
model::Catalog ownArticles(const model::Catalog& loaded, const model::Catalog& stored);
/// The loaded catalogue with the project's own articles and materials added.
model::Catalog catalogWithOwn(const model::Catalog& loaded, const model::Catalog& own);
/// Settles an opened project's wall heights: normalised, with the rooms following the plan's height.
void settleOpenedHeights(model::Project& project);

}  // namespace qor::desktop
