#pragma once

#include "ProgramIssuer.h"

#include <string_view>

// The fields of an application/x-www-form-urlencoded body: '+' is a space, %XX a byte; the
// first value of a name wins. A malformed escape is kept as it stands.
FormFields ParseFormBody(std::string_view body);
