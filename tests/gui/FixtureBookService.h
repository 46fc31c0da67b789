#pragma once

#include <QObject>
#include <QString>
#include <QTcpServer>

#include <string>
#include <vector>

// A small book service on 127.0.0.1 for the exchange: bookinfo.jsp shows a form whose fields are
// project keys and posts to perform.jsp, which answers with a field sn, a program-file download
// and a close command.
class FixtureBookService : public QObject {
    Q_OBJECT
public:
    FixtureBookService();
    quint16 Port() const { return server_.serverPort(); }

    std::string reference = "svc/newkey";
    std::vector<std::string> requests;     // request lines, in order
    std::vector<std::string> postedBodies;

private:
    void Answer(class QTcpSocket* socket);

    QTcpServer server_;
};
