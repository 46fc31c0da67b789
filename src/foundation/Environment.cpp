/*
 * Reads environment variables through a replaceable lookup; a variable set to empty text is passed
 * over like an unset one.
 */
#include "foundation/Environment.h"

#include <cstdlib>

const char* ProcessEnvironment(const char* name)
{
    return std::getenv(name);
}

std::string FirstSetVariable(std::initializer_list<const char*> names, const Environment& getEnvironment)
{
    for (const char* name : names) {
        const char* value = getEnvironment(name);
        if (value && *value)
            return value;
    }
    return {};
}
