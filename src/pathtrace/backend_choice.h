#pragma once
// The choice of the photo backend: the factory by backend number, the environment switches of ray
// query, the process-wide ray-query probe, and what the photo window is told the card offers.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "pathtrace/photo_records.h"

namespace qor::pathtrace {

/// 1: OpenGL compute, 2: Vulkan ray query, anything else: automatic.
std::unique_ptr<IPhotoRenderer> makePhotoRenderer(ImageDecoder decoder, FileReader reader, int backend);
/// False when QOR_PHOTO_RT is exactly "0" or a ray-query render has failed in this process.
bool rayQueryAllowed();
/// True when QOR_PHOTO_RT_SOFTWARE is exactly "1": processor-type Vulkan devices count.
bool softwareRayQuery();
/// Remembers that ray query failed in this process.
void markRayQueryFailed();
/// The ray-query device name, or the reason there is none; the probe runs once per process.
bool probeRayQuery(std::string& nameOrReason);
/// Whether the OpenGL 4.3 device comes up, with the reason otherwise. GUI thread only.
bool probeGpuPhoto(std::string& error);
/// The graphics-card line of the photo window's device list; empty without a device. GUI thread only.
std::vector<std::string> photoBackends();

namespace detail {
/// Makes one backend renderer over a decoder and a reader.
using BackendMaker = std::function<std::unique_ptr<IPhotoRenderer>(ImageDecoder, FileReader)>;
/// The automatic renderer over the given ray-query probe and makers (tests give their own).
std::unique_ptr<IPhotoRenderer> makeAutoRenderer(ImageDecoder decoder, FileReader reader,
                                                 std::function<bool(std::string&)> probe, BackendMaker ray, BackendMaker gl);
}  // namespace detail

}  // namespace qor::pathtrace
