#pragma once

// Debian's apksigner (antools/lib/apksigner.jar), as the build runs it: "sign" with the v1, v2 and
// v3 schemes for Android 4.4 and later, the password read from the environment variable that the
// command names (the build names the unpack tool's, kKeystorePasswordVariable) and never from the
// command line, and no v4 signature file (.idsig) beside the package; "verify" for the
// same levels. Both exit with 0 when they succeeded.
namespace apksigner_tool {
inline constexpr const char* kJar = "lib/apksigner.jar";
inline constexpr const char* kMinimumSdk = "19";
inline constexpr const char* kKeyAlias = "jggyn6194";
}
