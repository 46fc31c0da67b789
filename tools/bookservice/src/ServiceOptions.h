#pragma once

#include "BookService.h"
#include "ProgramIssuer.h"
#include "ProgramStore.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The command line of folvane-bookservice.
struct ServiceOptions {
    std::string address = "127.0.0.1";
    int port = 47380;
    std::vector<std::string> hostNames;  // besides the loopback names
    std::filesystem::path dataFolder;
    std::string database;  // a PostgreSQL connection; empty for SQLite in the data folder
    std::filesystem::path keyFile;  // the service key that seals keys in the store; else FOLVANE_BOOKSERVICE_KEY
    std::filesystem::path appDir;
    std::filesystem::path packerJar;
    std::filesystem::path renamerJar;
    std::filesystem::path templateSources;
    std::filesystem::path jdkBin;
    ServiceLimits limits;
    ProgramRetention retention;
    PublisherQuotas quotas;
    AccessSettings access;
    std::string accessLog;  // a file, "-" for standard output, "" for none
    // What the run does: serve, or one of the operator's commands.
    enum class Command { Serve, Issue, AddPublisher, SetPassword, ListIds, Transfer, ExportIds, NewServiceKey, AcceptStore };
    Command command = Command::Serve;
    std::string subject;  // the application id or publisher the command is about
    std::string owner;    // --owner: the publisher a command issues for, lists or transfers to
    // Command-line issue: --issue APPID with its fields and output folder (also --export-ids's folder).
    FormFields issueFields;
    std::filesystem::path output;
    bool help = false;
};

extern const char* const kServiceUsage;

// Throws std::invalid_argument with a message for the user on a bad command line.
ServiceOptions ParseServiceOptions(const std::vector<std::string>& arguments);

IssuerLocations LocationsOf(const ServiceOptions& options);

// What a run needs and lacks, one line each with a hint.
std::vector<std::string> MissingParts(const IssuerLocations& locations);
