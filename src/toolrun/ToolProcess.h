#pragma once

#include "toolrun/ToolResult.h"

#include <string>
#include <sys/types.h>
#include <vector>

// A tool run as its waiter sees it, whether the tool is a process of its own or a step in the tool host.
class RunningTool {
public:
    virtual ~RunningTool() = default;
    // Takes in what the tool said and whether it ended, waiting at most `timeoutMs`.
    // True once the tool has ended and all its output is read.
    virtual bool Poll(int timeoutMs) = 0;
    // Ends the tool and everything it started.
    virtual void Cancel() = 0;
    virtual const ToolResult& Result() const = 0;
    // A descriptor that turns readable when the tool may have news (for an event loop); -1 if none.
    virtual int WakeFd() const = 0;
};

// One external program, started in a process group of its own so that ending it also ends what it
// started, and ended by the kernel when this program dies, however it dies, so that no tool goes on
// writing into the application folder after its build is gone. Standard input is /dev/null;
// standard output and error are kept (only their tail) to explain a failure. The caller decides
// how to wait: Poll() never blocks longer than asked.
class ToolProcess : public RunningTool {
public:
    static constexpr std::size_t kOutputTail = 64 * 1024;

    ToolProcess() = default;
    ~ToolProcess();
    ToolProcess(const ToolProcess&) = delete;
    ToolProcess& operator=(const ToolProcess&) = delete;

    // False when the program could not be started (see Result().startError).
    bool Start(const std::string& program, const std::vector<std::string>& arguments,
               const std::vector<std::string>& environmentAdditions);
    // For a program that converses over its standard input and output: both are one end of a
    // socket whose other end comes back in `channel` (the caller's to close); standard error alone
    // is kept as the output tail.
    bool StartConversing(const std::string& program, const std::vector<std::string>& arguments,
                         const std::vector<std::string>& environmentAdditions, int& channel);
    // Reads what the tool wrote and checks whether it ended, waiting at most `timeoutMs`.
    bool Poll(int timeoutMs) override;
    // Ends the tool's whole process group (TERM, then KILL after a grace time) and reaps it.
    void Cancel() override;
    bool Running() const { return child_ > 0; }
    const ToolResult& Result() const override { return result_; }
    int WakeFd() const override { return outputFd_; }

private:
    bool Spawn(const std::string& program, const std::vector<std::string>& arguments,
               const std::vector<std::string>& environmentAdditions, int conversationFd);
    void NotStarted(int error);
    void ReadAvailableOutput();
    void Reap(int status);

    pid_t child_ = 0;
    int outputFd_ = -1;
    ToolResult result_;
};

// Ends the process group of every tool that is running now. Safe to call from a signal handler.
void EndRunningToolsNow();
