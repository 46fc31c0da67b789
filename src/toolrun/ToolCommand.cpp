/*
 * Maps each build step to its language key; a value outside the enumeration falls past the switch
 * and gives an empty key.
 */
#include "toolrun/ToolCommand.h"

const char* BuildStepKey(BuildStep step)
{
    switch (step) {
    case BuildStep::Unpack: return "step_unpack";
    case BuildStep::CompileResources: return "step_compile_resources";
    case BuildStep::ConvertCode: return "step_convert_code";
    case BuildStep::Package: return "step_package";
    case BuildStep::Align: return "step_align";
    case BuildStep::Sign: return "step_sign";
    case BuildStep::Verify: return "step_verify";
    }
    return "";
}
