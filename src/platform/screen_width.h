#pragma once
// The width of the primary screen as the operating system reports it, for choices made before any
// window system connection exists (the interface scale is fixed before Qt starts).

#include <string>

namespace qor::platform {

/// The primary screen's width in pixels; 0 when the system names none.
int primaryScreenWidth();
/// The preferred mode width of the first connected display under a DRM folder laid out like
/// "/sys/class/drm" (entries "card*-*" with "status" and "modes"); 0 when none is connected.
int primaryScreenWidth(const std::string& drmRoot);

}  // namespace qor::platform
