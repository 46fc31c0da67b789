#pragma once

// The package signer (antools/lib/packagesigner.jar, tools/packagesigner), as the build runs it:
//   java -jar <antools>/lib/packagesigner.jar --ks KEYSTORE --ks-key-alias ALIAS --ks-pass env:VARIABLE
//        --min-sdk-version 19 --in UNSIGNED --out SIGNED
// It renames the unsigned package to the signed one and adds the v1, v2 and v3 signatures there,
// after the entries, which it neither copies nor compresses again: the APK builder wrote them
// aligned. The password comes from the variable named (the build names kKeystorePasswordVariable)
// and opens the key too. It exits with 0 when the signed package stands at --out; otherwise
// neither package is left.
namespace package_signer_tool {
inline constexpr const char* kJar = "lib/packagesigner.jar";
inline constexpr const char* kKeyAlias = "jggyn6194";
}
