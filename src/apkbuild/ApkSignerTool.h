#pragma once

// Debian's apksigner (antools/lib/apksigner.jar), as the build runs it: "verify" of the v1, v2 and
// v3 signatures for Android 4.4 and later, a check independent of the signer that made them. It
// exits with 0 when the package verified.
namespace apksigner_tool {
inline constexpr const char* kJar = "lib/apksigner.jar";
inline constexpr const char* kMinimumSdk = "19";
}
