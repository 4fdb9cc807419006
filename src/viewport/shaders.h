#pragma once
// The GLSL sources of the backend, embedded at build time from src/viewport/shaders/*.glsl. Vertex
// and stand-alone fragment sources begin with their version line; the shared pieces and the bodies
// that programs assemble with a header do not.

namespace qor::viewport {

extern const char* const kFullscreenVs;  ///< the full-screen triangle from the vertex index
extern const char* const kMainVs;        ///< mesh stage of the main, main-eq and prez programs
extern const char* const kDepthVs;       ///< mesh stage of the depth-normal pass
extern const char* const kShadowVs;      ///< position only, for the sun shadow map
extern const char* const kEmptyFs;
extern const char* const kPreZFs;
extern const char* const kDepthFs;
extern const char* const kMainFs;        ///< body; header, kEnvCommon, the BRDF prelude and kAnisoCommon go first
extern const char* const kLumFs;
extern const char* const kSsaoFs;
extern const char* const kBlurFs;
extern const char* const kTonemapFs;
extern const char* const kEnvCommon;     ///< procedural room, sample sequences, microfacet lobes
extern const char* const kAnisoCommon;   ///< anisotropic highlight and sheen lobe
extern const char* const kEnvFs;         ///< bodies of the image-based light programs
extern const char* const kPrefilterFs;
extern const char* const kIrradianceFs;
extern const char* const kBrdfFs;
extern const char* const kIdFs;          ///< selection: the id buffer, over kDepthVs
extern const char* const kOutlineFs;     ///< selection outline and ghost layer over the frame
extern const char* const kGhostVs;       ///< overlay lines into the ghost layer
extern const char* const kGhostFs;
extern const char* const kLampDistVs;    ///< distance cubes of the shadowed lamps
extern const char* const kLampDistFs;
extern const char* const kAirFs;         ///< light scattered in the room air, quarter size
extern const char* const kAirBlurFs;
extern const char* const kExposureCommon;  ///< the frame's exposure, for bright and post-mix bodies
extern const char* const kBrightFs;      ///< body: the bright parts of the frame for the glow
extern const char* const kPostMixFs;     ///< body: air and glow summed at half size
extern const char* const kMipFs;          ///< a 2D target's mipmap level from the level above
extern const char* const kMipCubeFs;      ///< body: a cube face's mipmap level, after kEnvCommon
extern const char* const kResolveFs;      ///< the multisampled scene's mean of samples
extern const char* const kStretchFs;      ///< a lower-scale frame stretched over the view

}  // namespace qor::viewport
