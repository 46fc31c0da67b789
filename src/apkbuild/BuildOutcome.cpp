/*
 * Maps each build cause to a fixed word that scripts may compare, so a changed word breaks them
 * even though the enumerator stays the same.
 */
#include "apkbuild/BuildOutcome.h"

const char* BuildCauseName(BuildCause cause)
{
    // Without a default label, compilers can warn when a new cause has no name here.
    switch (cause) {
    case BuildCause::None: return "";
    case BuildCause::Refused: return "refused";
    case BuildCause::Cancelled: return "cancelled";
    case BuildCause::NoPassword: return "no_password";
    case BuildCause::WrongPassword: return "wrong_password";
    case BuildCause::NotAJdk: return "not_a_jdk";
    case BuildCause::ToolMissing: return "tool_missing";
    case BuildCause::DiskFull: return "disk_full";
    case BuildCause::ReadOnly: return "read_only";
    case BuildCause::OutOfMemory: return "out_of_memory";
    case BuildCause::ToolKilled: return "killed";
    case BuildCause::BookRefused: return "book_refused";
    case BuildCause::ImageRefused: return "image_refused";
    case BuildCause::BookNotPacked: return "book_not_packed";
    case BuildCause::BookChanged: return "book_changed";
    case BuildCause::ToolFailed: return "tool_failed";
    }
    // Reached only by a value that is no enumerator; it then reads like None.
    return "";
}
