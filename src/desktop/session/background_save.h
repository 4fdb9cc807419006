#pragma once
// The body of the background save: everything it needs is copied into the job when the save
// starts, so the task shares nothing mutable with the session.

#include <memory>
#include <string>
#include <vector>

#include "model/catalog.h"
#include "model/project.h"
#include "store/offer_shots.h"
#include "store/project_textures.h"

namespace qor::desktop {

/// What one background save works on, owned by its task.
struct SaveJob {
    std::string path;
    std::shared_ptr<const model::Project> project;
    std::shared_ptr<const model::Catalog> catalog;
    std::string skuStamp;
    std::vector<store::TextureSource> textures;
    std::vector<store::OfferShotRow> shots;
};

/// Saves the job's project into its file, or writes the file anew where that loses nothing, then
/// embeds the textures and the offer's pictures; empty on success, else the error text.
std::string saveTask(SaveJob job);

}  // namespace qor::desktop
