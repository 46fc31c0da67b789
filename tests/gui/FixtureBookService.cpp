/*
 * Answers a few fixed paths over plain HTTP, one request per connection, and records what was
 * asked and posted for the tests to inspect. Each new socket feeds Answer whenever data arrives;
 * Answer keeps incomplete requests on the socket itself and replies once headers and body are
 * complete. All of it runs on the event loop of the thread that owns the object, so a test has to
 * keep that loop running to get a reply.
 */
#include "FixtureBookService.h"

#include <QTcpSocket>

namespace {

// Each field carries the same word as id and name: scripts find it by id, while the browser posts
// it by name.
const char* const kInfoPage = R"(<html><body><form id="f" method="post" action="perform.jsp">
<input id="appid" name="appid"><input id="appname" name="appname"><input id="bookname1" name="bookname1">
<input type="submit" name="go" value="Apply"></form>
<a id="close" href="Browser:close;bookinfo.jsp">close</a></body></html>)";

// Each extra header must bring its own line end, because the blank line that closes the headers
// follows directly.
QByteArray Response(const QByteArray& type, const QByteArray& body, const QByteArray& extraHeaders = {})
{
    return "HTTP/1.0 200 OK\r\nContent-Type: " + type + "\r\nContent-Length: " + QByteArray::number(body.size())
        + "\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body;
}

}

FixtureBookService::FixtureBookService()
{
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        // One signal can stand for several waiting connections, so all of them are fetched.
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Answer(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
    // Port 0 lets the system choose a free port, which Port() then reports.
    server_.listen(QHostAddress::LocalHost, 0);
}

void FixtureBookService::Answer(QTcpSocket* socket)
{
    // A request may arrive in pieces. What came before is put in front of the new bytes, and the
    // whole is examined afresh each time.
    QByteArray request = socket->property("buffer").toByteArray() + socket->readAll();
    const qsizetype headerEnd = request.indexOf("\r\n\r\n");
    if (headerEnd < 0) {
        socket->setProperty("buffer", request);
        return;
    }
    const QByteArray head = request.left(headerEnd);
    // Stays 0 without a Content-Length header, so a GET is complete at its blank line.
    qsizetype length = 0;
    for (const QByteArray& line : head.split('\n')) {
        // The name is compared in lower case because header names ignore case; 15 is the length of
        // "content-length:".
        if (line.toLower().startsWith("content-length:"))
            length = line.mid(15).trimmed().toLongLong();
    }
    const QByteArray body = request.mid(headerEnd + 4);
    if (body.size() < length) {
        socket->setProperty("buffer", request);
        return;
    }
    const QByteArray requestLine = head.left(head.indexOf('\r'));
    requests.push_back(requestLine.toStdString());
    // "GET /bookinfo.jsp HTTP/1.1" gives /bookinfo.jsp. A line without a second word gives an
    // empty path, which ends in the 404 below.
    const QByteArray path = requestLine.split(' ').value(1);
    QByteArray answer;
    if (path.startsWith("/bookinfo.jsp")) {
        answer = Response("text/html", kInfoPage);
    } else if (path.startsWith("/perform.jsp")) {
        postedBodies.push_back(body.toStdString());
        answer = Response("text/html", "<html><body><input id=\"sn\" value=\"" + QByteArray::fromStdString(reference)
                                           + "\"><a id=\"download\" href=\"/program.fvm\">program file</a>"
                                             "<a id=\"close\" href=\"Browser:close;perform.jsp\">close</a></body></html>");
    } else if (path.startsWith("/program.fvm")) {
        // The attachment header makes the browser download the file instead of showing it. Its
        // name fits the default reference, svc/newkey.
        answer = Response("application/octet-stream", "FVMDATA", "Content-Disposition: attachment; filename=\"newkey.fvm\"\r\n");
    } else {
        answer = "HTTP/1.0 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    }
    socket->write(answer);
    // Qt closes the connection only after the written bytes have gone out, so the answer is not
    // cut short.
    socket->disconnectFromHost();
}
