/*
 * Reads the words of the command line. Two quick scans tell whether they ask for information or
 * for a run without a window, and ParseBuildArguments reads them in full. In all three, "--" ends
 * the options. Parsing goes on after a problem and keeps the first one found, so that the
 * remaining arguments are still filled in.
 */
#include "cli/BuildArguments.h"

#include <algorithm>

namespace {

const char* const kBuildFlag = "--build";
const char* const kRequestFlag = "--request";

// The value of `--name VALUE` or `--name=VALUE` at words[index] (which advances past it); nothing
// when the word is another option. A missing or empty value is a problem.
std::optional<std::string> OptionValue(const std::vector<std::string>& words, std::size_t& index, const std::string& name,
                                       std::optional<ArgumentProblem>& problem)
{
    const std::string& word = words[index];
    std::string value;
    // The "=" belongs to the test, so a longer option that merely begins with the same letters
    // does not match.
    if (word.starts_with(name + "="))
        value = word.substr(name.size() + 1);
    else if (word != name)
        return std::nullopt;
    else if (index + 1 < words.size())
        value = words[++index];
    // Reached with an empty value by "--out=" and by "--out" as the last word. An earlier problem
    // is not replaced.
    if (value.empty() && !problem)
        problem = ArgumentProblem{"cli_missing_value", name};
    // An empty value is still returned rather than nullopt, which tells the caller that the word
    // was recognised and ends its chain of tries.
    return value;
}

}

InformationRequest AsksForInformation(const std::vector<std::string>& words)
{
    // The first matching word decides: "--version --help" gives Version.
    for (const std::string& word : words) {
        if (word == "--")
            break;
        if (word == "--help" || word == "-h")
            return InformationRequest::Help;
        if (word == "--version")
            return InformationRequest::Version;
    }
    return InformationRequest::None;
}

bool AsksForCommandLineBuild(const std::vector<std::string>& words)
{
    // The search stops at "--", so a project named "--build" after it does not count as the flag.
    const auto end = std::find(words.begin(), words.end(), "--");
    return std::find(words.begin(), end, kBuildFlag) != end || std::find(words.begin(), end, kRequestFlag) != end;
}

ParsedBuildArguments ParseBuildArguments(const std::vector<std::string>& words)
{
    ParsedBuildArguments parsed;
    BuildArguments& arguments = parsed.arguments;
    std::optional<ArgumentProblem> problem;
    bool onlyProjects = false;
    // Needed only to detect both modes at once; a build is what the arguments mean when `request`
    // is false.
    bool build = false;
    for (std::size_t index = 0; index < words.size(); ++index) {
        const std::string& word = words[index];
        // A lone "-" counts as a project, not as an option.
        if (onlyProjects || word == "-" || !word.starts_with("-")) {
            arguments.projects.push_back(word);
        } else if (word == "--") {
            onlyProjects = true;
        } else if (word == kBuildFlag) {
            build = true;
        } else if (word == kRequestFlag) {
            arguments.request = true;
        } else if (word == "--json") {
            arguments.json = true;
        } else if (word == "--strict") {
            // Each try moves `index` only when its name matches, so the names can be tested one
            // after another on the same word.
            arguments.strict = true;
        } else if (auto service = OptionValue(words, index, "--service", problem)) {
            arguments.service = *service;
        } else if (auto appDir = OptionValue(words, index, "--app-dir", problem)) {
            arguments.appDir = *appDir;
        } else if (auto outDir = OptionValue(words, index, "--out", problem)) {
            arguments.outDir = *outDir;
        } else if (!problem) {
            problem = ArgumentProblem{"cli_unknown_option", word};
        }
    }
    // Checks on the whole line come last, so a faulty word is reported before a conflict or a
    // missing project.
    if (!problem && build && arguments.request)
        problem = ArgumentProblem{"cli_two_modes", ""};
    if (!problem && arguments.projects.empty())
        problem = ArgumentProblem{"cli_no_project", ""};
    parsed.problem = problem;
    return parsed;
}
