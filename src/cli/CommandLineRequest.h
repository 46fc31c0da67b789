#pragma once

struct AppState;
struct BuildArguments;

// folvane --request: signs in to the book service as the publisher (the account named by
// service_account in the project or config.ini, its password from FOLVANE_SERVICE_PASSWORD or
// asked for on a terminal without echo) and requests each project's program file as the window's
// popup does: the service's form filled from the project and sent, the program file saved into
// the project folder, its reference `sn` recorded in the project, and a new application key's
// password kept in config.ini. Progress lines go to standard error, the path of each saved program
// file (or, with --json, one result line per project) to standard output. Exit codes as
// folvane --build has them. `state` holds the application folder's settings and language table.
int RunCommandLineRequest(const BuildArguments& arguments, AppState& state);
