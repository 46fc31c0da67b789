#pragma once

#include <stdexcept>
#include <string>

// An error that ends the running command; the main window shows its text in the error box.
class FolvaneError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The system's text for the last failed call (errno), as the error messages quote it.
std::string SystemErrorText(int errorNumber);

FolvaneError CannotOpenFile(const std::string& path, int errorNumber);
FolvaneError CannotOpenFile(const std::string& path, const std::string& reason);
FolvaneError CannotCreateFile(const std::string& path, int errorNumber);
FolvaneError CannotCreateFolder(const std::string& path);
