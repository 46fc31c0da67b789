#pragma once

#include "ProgramIssuer.h"

#include <optional>
#include <string>
#include <string_view>

// The reader app's class com.marrowfen.mobile.quirel.<appid>.BookInfo, written straight as a
// Java 8 class file (what javac makes of it) so that an issue needs no compiler run:
//   public static final String APP_NAME;  String[] TITLES, AUTHORS, DATES (kBookSlots each).
// Throws IssueRefused when a field is not UTF-8 or too long for a class-file constant.
std::string BookInfoClass(const std::string& appId, const FormFields& fields);
// The same refusal, in the same order of fields, without writing the class: a form's check.
void CheckBookInfoFields(const FormFields& fields);

// Text in the class file's modified UTF-8 (NUL as two bytes, characters beyond the BMP as
// surrogate pairs); nothing when the input is not valid UTF-8.
std::optional<std::string> ModifiedUtf8(std::string_view utf8);
