#pragma once

#include "htmlui/LocalBookService.h"

#include <QByteArray>

#include <memory>
#include <string>

class QProcess;

// Starts the installed local book service when the window needs it and nothing answers: through
// its systemd user unit where one was installed and systemctl --user works, else as a process of
// the window's own, which ends when the window's program ends (whatever ends it).
class LocalServiceStarter : public BookServiceStarter {
public:
    explicit LocalServiceStarter(std::string appDir);
    ~LocalServiceStarter() override;

    std::string EnsureAnswers(const std::string& link) override;

private:
    bool StartedBySystemd(const LocalServiceLaunch& launch);
    std::string StartOwnProcess(const LocalServiceLaunch& launch);

    std::string appDir_;
    std::unique_ptr<QProcess> process_;   // the service this window started, while it runs
    QByteArray said_;                     // the end of what it wrote, for a start that fails
};
