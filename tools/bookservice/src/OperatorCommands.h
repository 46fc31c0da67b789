#pragma once

#include "ServiceOptions.h"

class AccountStore;
class ProgramStore;

// The operator's commands on publishers and their ids (all but serving and issuing); the exit
// code, with messages on standard output and error. Passwords come from standard input, one
// line, never from the command line (which other users of the machine can see).
int RunOperatorCommand(const ServiceOptions& options, ProgramStore& store, AccountStore& accounts);
