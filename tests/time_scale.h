#pragma once
// Time limits of tests stretch in builds with AddressSanitizer, whose code runs several times slower.

#if defined(__SANITIZE_ADDRESS__)
inline constexpr int kTestTimeScale = 5;
#else
inline constexpr int kTestTimeScale = 1;
#endif
