#pragma once

// The unpack tool, fvmtool.jar (tools/fvmtool), as the build runs it:
//   java -classpath <AppDir>fvmtool.jar com.marrowfen.tool.Unzipper MODE ...
// Its exit code is 1 when it succeeded and 0 when it failed; a failure also leaves one line in
// error.log beside the jar as named on the class path, in the language FOLVANE_LANGUAGE names
// (CN or TW). The keystore check writes no error.log.
namespace unpack_tool {
inline constexpr const char* kJar = "fvmtool.jar";
inline constexpr const char* kMainClass = "com.marrowfen.tool.Unzipper";
// -UZ1 programFile dest namesEncoding entry: the program file's public entry into dest.
inline constexpr const char* kPublicEntryMode = "-UZ1";
// -UZ book dest namesEncoding: one book; -UZ programFile dest namesEncoding appid/key bookEncoding
// appName: the app template, then the app name and the book encoding into it.
inline constexpr const char* kUnpackMode = "-UZ";
// -UZN namesEncoding book1 dest1 [book2 dest2 ...]: several books, within one allowance.
inline constexpr const char* kBooksMode = "-UZN";
// -KS keystore: whether the keystore opens with the password in kPasswordVariable.
inline constexpr const char* kKeystoreMode = "-KS";

inline constexpr const char* kLanguageVariable = "FOLVANE_LANGUAGE";
inline constexpr const char* kBudgetVariable = "FOLVANE_UNPACK_BUDGET";  // bytes the run may still unpack to
inline constexpr const char* kPasswordVariable = "FOLVANE_KEYSTORE_PASSWORD";

inline constexpr int kSucceeded = 1;
inline constexpr const char* kReportFile = "error.log";
}
