#pragma once
// The one pause of every thumbnail cache: reasons (bits) set by whoever needs the processor for
// something more urgent, such as a catalogue install, and the caches' restart hooks.

#include <functional>

namespace qor::ui {

/// The process-wide pause of thumbnail rendering. GUI thread only.
class AssetThumbs {
public:
    /// Sets or clears the reason bit; when the last reason goes, every registered cache restarts
    /// its batch timer.
    static void setPaused(int reason, bool on);
    /// Whether any reason holds rendering back.
    static bool paused();
    /// Registers a cache's restart of its 400 ms batch timer; the returned id removes it again.
    static int addResumeHook(std::function<void()> resume);
    static void removeResumeHook(int id);
};

}  // namespace qor::ui
