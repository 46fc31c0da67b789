#pragma once

// Debian's apksigner (antools/lib/apksigner.jar), as the build runs it: "sign" with the v1, v2 and
// v3 schemes for Android 4.4 and later, the password read from an environment variable and never
// from the command line, and no v4 signature file (.idsig) beside the package; "verify" for the
// same levels. Both exit with 0 when they succeeded.
namespace apksigner_tool {
inline constexpr const char* kJar = "lib/apksigner.jar";
inline constexpr const char* kMinimumSdk = "19";
inline constexpr const char* kKeyAlias = "jggyn6194";
inline constexpr const char* kPasswordVariable = "FOLVANE_KEYSTORE_PASSWORD";
}
