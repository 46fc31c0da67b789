#pragma once

#include "ProgramIssuer.h"

#include <string_view>

// The fields of an application/x-www-form-urlencoded body: '+' is a space, %XX a byte; the
// first value of a name wins. A malformed escape is kept as it stands.
FormFields ParseFormBody(std::string_view body);

// A value for a query string: every byte but ASCII letters, digits and -._~ as %XX.
std::string EncodeQueryValue(std::string_view value);
