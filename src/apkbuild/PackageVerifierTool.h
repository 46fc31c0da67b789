#pragma once

// The package verifier (antools/lib/packageverifier.jar, tools/packageverifier), as the build runs it:
//   java -jar <antools>/lib/packageverifier.jar --min-sdk-version 19 SIGNED
// It checks the package's ZIP layout and its v1, v2 and v3 signatures for Android 4.4 and later,
// with the JDK alone: a check independent of the signer, which uses apksig. It exits with 0 when
// the package verified, otherwise with 1 and the reason on its standard error.
namespace package_verifier_tool {
inline constexpr const char* kJar = "lib/packageverifier.jar";
}
