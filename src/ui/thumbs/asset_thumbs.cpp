#include "ui/thumbs/asset_thumbs.h"

#include <map>

namespace qor::ui {
namespace {

struct PauseState {
    unsigned mask = 0;
    int nextId = 1;
    std::map<int, std::function<void()>> hooks;
};

PauseState& state()
{
    static PauseState s;
    return s;
}

}  // namespace

void AssetThumbs::setPaused(int reason, bool on)
{
    PauseState& s = state();
    const unsigned before = s.mask;
    const unsigned bit = 1u << (static_cast<unsigned>(reason) & 31u);
    s.mask = on ? s.mask | bit : s.mask & ~bit;
    if (before == 0 || s.mask != 0) return;
    // A hook may remove itself while it runs, so the walk goes over a copy.
    const auto hooks = s.hooks;
    for (const auto& [id, resume] : hooks) resume();
}

bool AssetThumbs::paused() { return state().mask != 0; }

int AssetThumbs::addResumeHook(std::function<void()> resume)
{
    PauseState& s = state();
    s.hooks.emplace(s.nextId, std::move(resume));
    return s.nextId++;
}

void AssetThumbs::removeResumeHook(int id) { state().hooks.erase(id); }

}  // namespace qor::ui
