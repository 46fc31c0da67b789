#pragma once

#include <string>

// Milliseconds since local midnight, 0 to 86399999.
int LocalMillisecondsOfDay();

// A number as general format with 15 significant digits writes it: fixed notation without
// trailing zeros (0.541666666666667, 0) unless the decimal exponent is below -4 or above 14,
// then scientific (1.15740740740741E-8). The decimal separator is ".".
std::string FormatGeneral15(double value);

// The staging folder's name suffix: the time of day as a fraction of a day in general format,
// without its first four characters when it is longer than four ("0" at midnight,
// "1666666666667" at 13:00:00.000).
std::string StagingSuffix(int millisecondsOfDay);

// The private folder that holds staging folders: $XDG_CACHE_HOME/folvane, or ~/.cache/folvane,
// created with mode 0700 when missing. Fails with "Cannot create <folder>".
std::string PrivateStagingBase();

// Where windows keep their conversions of the template for later ones: the folder
// PrivateStagingBase() makes, + "/dex". Creates nothing.
std::string KeptConversionsFolder();

// PrivateStagingBase() + "/mffvmtool" + suffix.
std::string StagingFolderPath(int millisecondsOfDay);

// A running build's hold on its staging folder: a lock on the file folder + ".lock" beside it,
// taken before the folder exists and released (the file removed) when the build ends. The kernel
// drops the lock of a killed program, so a folder whose lock can be taken belongs to nobody.
class StagingClaim {
public:
    explicit StagingClaim(const std::string& stagingFolder);
    ~StagingClaim();
    StagingClaim(const StagingClaim&) = delete;
    StagingClaim& operator=(const StagingClaim&) = delete;

private:
    std::string lockPath_;
    int fd_ = -1;
};

// Removes the staging folders (and their lock files) in `base` that no running program claims:
// what builds that were killed left behind.
void RemoveStaleStagingFolders(const std::string& base);
