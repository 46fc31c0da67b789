/*
 * Sends malformed, oversized, slow and simultaneous requests to a running service, mostly over raw
 * sockets, and checks the answers, the memory used and how often the template script ran. One
 * service, started with small limits, is shared by the whole suite together with its folder and a
 * signed-in cookie. The script appends a line to a file on each run, so a test that submits forms
 * takes the count first and compares against it afterwards. Such a test also collects its answers
 * before it ends, which leaves the single worker free for the next one.
 */
#include "RawConnection.h"
#include "RunningService.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <future>
#include <iostream>
#include <map>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

const std::string kForm = "application/x-www-form-urlencoded";
// Keep this in whole seconds: count() goes to --request-seconds without conversion, so the same
// time in milliseconds would be passed as 2000.
constexpr auto kRequestTime = 2s;

// A service whose reader template only counts its runs, waits and fails: the requests here are
// about the server, not the program files, and an issue takes a known time.
class AbuseTest : public ::testing::Test {
protected:
    // The order matters: the script must be in place and executable before the service starts,
    // because the service runs it during its start.
    static void SetUpTestSuite()
    {
        data_ = new TempDir;
        const fs::path templateFolder = data_->path() / "template";
        fs::create_directories(templateFolder);
        // The script finds its folder through $0, so the two marker files land beside it whatever
        // the working directory. "runs" grows before the sleep and "ended" after it, which tells a
        // started run from a finished one. Exit code 1 makes an issue fail, seen by the client as
        // status 500.
        WriteFile(templateFolder / "assemble-template.sh",
                  "#!/bin/sh\necho run >> \"$(dirname \"$0\")/runs\"\nsleep 3\necho 'no compiler here' >&2\n"
                  "echo ended >> \"$(dirname \"$0\")/ended\"\nexit 1\n");
        fs::permissions(templateFolder / "assemble-template.sh", fs::perms::owner_all);
        // The tests' numbers hang on these values: 64 and 128 connections are opened against 32,
        // and four forms are submitted at once against one worker and one waiting place. Four also
        // stays under the 8 given for one client, so the full queue is what those forms meet.
        service_ = new RunningService(data_->path() / "data",
                                      {"--template", templateFolder.string(), "--connections", "32", "--request-seconds",
                                       std::to_string(kRequestTime.count()), "--workers", "1", "--queue", "1",
                                       "--issues-per-client", "8", "--connections-per-client", "0"});
        cookie_ = new std::string(service_->SignIn("mallory"));
        // The service compiles its template as it starts; the counts below begin after that.
        for (int wait = 0; wait < 300 && !fs::exists(templateFolder / "ended"); ++wait)
            std::this_thread::sleep_for(100ms);
        // The wait gives up after 300 rounds of 100 ms, 30 s, without failing. If the script never
        // ran, the count here is 0 and the first test reports it.
        runsAtStart_ = IssueRuns();
    }
    static void TearDownTestSuite()
    {
        // The service goes before the folder, since its data and template lie inside it.
        delete cookie_;
        delete service_;
        delete data_;
    }

    // Builds the request line and headers up to the blank line; a body is appended by the caller.
    // Each line in `moreHeaders` must bring its own CRLF. The correct Host is already written, so
    // passing another one yields a request with two.
    static std::string Head(const std::string& requestLine, const std::string& moreHeaders = "")
    {
        return requestLine + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(service_->Port()) + "\r\n" + moreHeaders + "\r\n";
    }
    // Uses a fresh connection for each request, so a refused one cannot affect the next. The 5 s
    // for reading exceed the service's 2 s per request, which leaves time for the answer to a
    // request that never completes.
    static std::string Exchange(const std::string& bytes)
    {
        RawConnection connection(service_->Port());
        connection.Send(bytes);
        return connection.ReadAll(5s);
    }
    // Counts line ends, one per run, including the run at service start. A file that does not
    // exist yet reads as empty and gives 0.
    static std::size_t IssueRuns()
    {
        std::ifstream runs(data_->path() / "template/runs");
        return static_cast<std::size_t>(std::count(std::istreambuf_iterator<char>(runs), std::istreambuf_iterator<char>(), '\n'));
    }
    static httplib::Result PostForm(const std::string& body)
    {
        return service_->ClientAs(*cookie_).Post("/perform.jsp", body, kForm);
    }

    // Static because the test framework builds a new fixture object for each test, while these
    // must last for the whole suite.
    static TempDir* data_;
    static RunningService* service_;
    static std::string* cookie_;
    static std::size_t runsAtStart_;
};

TempDir* AbuseTest::data_ = nullptr;
RunningService* AbuseTest::service_ = nullptr;
std::string* AbuseTest::cookie_ = nullptr;
std::size_t AbuseTest::runsAtStart_ = 0;

// The count was taken during setup, so this holds in whatever order the tests run.
TEST_F(AbuseTest, TheTemplateIsCompiledAsTheServiceStartsBeforeAnyIssue)
{
    EXPECT_EQ(runsAtStart_, 1u);
}

TEST_F(AbuseTest, EachAbusiveRequestGetsItsOwnBoundedAnswerAndMemoryReturns)
{
    // Measured before the large requests, so that memory they leave behind counts as growth.
    const long idleKiB = service_->ResidentKiB();
    // Besides showing that the service answers, this page is the reference size for the range
    // check below.
    const std::string page = Exchange(Head("GET /login.jsp"));
    ASSERT_EQ(StatusOf(page), 200) << page;
    const std::string port = std::to_string(service_->Port());
    const std::string formHeaders = "Content-Type: " + kForm + "\r\n";
    const std::string longValue(100 * 1024, 'a');
    struct Case {
        const char* what;
        std::string request;
        int status;  // 0: the connection is closed without an answer
        std::string named;  // what the answer's page must name
    };
    // Sizes sit on or past a limit: chunk size 10000 is hexadecimal for 65536, and 65537 is one
    // byte over 64 KiB. The 300 MB case (300 * 1024 * 1024 = 314572800) sends no body, so the
    // refusal has to come from the header alone. The absurd length exceeds what 64 bits hold. The
    // form body "appid=demo&appname=Reader" is 25 bytes, matching its Content-Length, so only the
    // headers are at fault. A foreign Host together with a foreign Origin expects 421, not 403:
    // Host is judged first.
    const Case cases[] = {
        {"chunked body", Head("POST /perform.jsp", formHeaders + "Transfer-Encoding: chunked\r\n") + "10000\r\n" + std::string(65536, 'x'),
         411, "Content-Length"},
        {"declared 300 MB body", Head("POST /perform.jsp", formHeaders + "Content-Length: 314572800\r\n"), 413, "64 KiB"},
        {"body one byte over", Head("POST /perform.jsp", formHeaders + "Content-Length: 65537\r\n") + std::string(65537, 'x'), 413, "64 KiB"},
        {"absurd length", Head("POST /perform.jsp", formHeaders + "Content-Length: 99999999999999999999\r\n"), 413, "Content-Length"},
        {"body without length", Head("POST /perform.jsp", formHeaders) + "appid=x", 411, "Content-Length"},
        {"multipart body", Head("POST /perform.jsp", "Content-Type: multipart/form-data; boundary=x\r\nContent-Length: 5\r\n") + "--x--",
         415, "multipart/form-data"},
        {"endless request line", "GET /" + std::string(1024 * 1024, 'a'), 414, ""},
        {"header over the limit", Head("GET /bookinfo.jsp?enc=CHT", "X-Long: " + std::string(40 * 1024, 'a') + "\r\n"), 431,
         "請求行和請求標頭太大，上限是 32 KiB"},
        {"endless header", Head("GET /bookinfo.jsp", "X-Long: " + longValue + "\r\n"), 431, ""},
        {"rebinding host", "GET /bookinfo.jsp HTTP/1.1\r\nHost: evil.example:" + port + "\r\n\r\n", 421, "evil.example"},
        {"rebinding host and origin", "POST /perform.jsp HTTP/1.1\r\nHost: evil.example:" + port + "\r\nOrigin: http://evil.example:" + port
             + "\r\n" + formHeaders + "Content-Length: 25\r\n\r\nappid=demo&appname=Reader", 421, "evil.example"},
        {"foreign origin", Head("POST /perform.jsp", "Origin: http://evil.example\r\n" + formHeaders + "Content-Length: 25\r\n")
             + "appid=demo&appname=Reader", 403, "http://evil.example"},
        {"null origin", Head("POST /perform.jsp", "Origin: null\r\n" + formHeaders + "Content-Length: 25\r\n") + "appid=demo&appname=Reader",
         403, "null"},
        {"HTTP/1.1 without Host", "GET /bookinfo.jsp HTTP/1.1\r\n\r\n", 400, "Host"},
        {"two Host headers", Head("GET /bookinfo.jsp", "Host: evil.example\r\n"), 400, "Host"},
        {"two Host headers, the foreign first", "GET /bookinfo.jsp HTTP/1.1\r\nHost: evil.example\r\nHost: 127.0.0.1:" + port + "\r\n\r\n",
         400, "Host"},
        {"two Origin headers", Head("POST /perform.jsp", "Origin: http://127.0.0.1:" + port + "\r\nOrigin: http://evil.example\r\n" + formHeaders
             + "Content-Length: 25\r\n") + "appid=demo&appname=Reader", 400, "Origin"},
        {"origin on another port", Head("POST /perform.jsp", "Origin: http://127.0.0.1:1\r\n" + formHeaders + "Content-Length: 25\r\n")
             + "appid=demo&appname=Reader", 403, "http://127.0.0.1:1"},
        {"HTTP/1.0 without Host", "GET /bookinfo.jsp HTTP/1.0\r\n\r\n", 303, ""},
        {"unknown page", Head("GET /nosuch.jsp?x=<i>"), 404, "/nosuch.jsp"},
        {"form page by GET", Head("GET /perform.jsp"), 405, "GET"},
        {"page by PUT", Head("PUT /bookinfo.jsp", "Content-Length: 0\r\n"), 405, "PUT"},
    };
    for (const Case& c : cases) {
        const std::string answer = Exchange(c.request);
        EXPECT_EQ(StatusOf(answer), c.status) << c.what << ": " << answer.substr(0, 300);
        EXPECT_NE(answer.find(c.named), std::string::npos) << c.what << ": " << answer.substr(0, 2000);
        // The unknown-page request carries this tag in its query; finding it in an answer would
        // mean that request text reached the page unescaped.
        EXPECT_EQ(answer.find("<i>"), std::string::npos) << c.what;
    }

    // Ranges are not served: many small ranges get the whole page once.
    std::string ranges = "Range: bytes=0-0";
    // Starts at 16 characters and adds 4 at a time, so it stops at exactly 8192 with 2045 ranges.
    // That stays below the 32 KiB header limit, where the answer would be 431 instead.
    while (ranges.size() < 8192)
        ranges += ",0-0";
    const std::string ranged = Exchange(Head("GET /login.jsp", ranges + "\r\n"));
    EXPECT_EQ(StatusOf(ranged), 200);
    // Both sizes cover the whole raw answer, headers included, so a partial or multipart answer
    // would show up here.
    EXPECT_EQ(ranged.size(), page.size());

    // Past its time a connection is closed, so idle or trickling clients cannot hold the server.
    std::vector<std::unique_ptr<RawConnection>> slow;
    // Twice the number given to --connections, all opened before the first byte is sent.
    for (int n = 0; n < 64; ++n)
        slow.push_back(std::make_unique<RawConnection>(service_->Port()));
    // Every line sent is complete, but the blank line that ends the headers never comes, so no
    // request can be answered normally.
    for (int line = 0; line < 6; ++line) {
        for (auto& connection : slow)
            connection->Send(line == 0 ? "GET /bookinfo.jsp HTTP/1.1\r\n" : "X-Slow: " + std::to_string(line) + "\r\n");
        std::this_thread::sleep_for(kRequestTime / 4);
    }
    // Each connection is allowed 4 s, twice the request time, to be seen closed.
    for (auto& connection : slow)
        EXPECT_TRUE(connection->ClosedWithin(kRequestTime * 2));
    slow.clear();
    EXPECT_EQ(StatusOf(Exchange(Head("GET /login.jsp"))), 200) << "served again once the slow clients are gone";

    std::this_thread::sleep_for(1s);
    const long afterKiB = service_->ResidentKiB();
    std::cout << "resident memory: " << idleKiB << " KiB idle, " << afterKiB << " KiB after the abusive requests\n";
    // The margin is 16 MiB expressed in KiB, small beside the 300 MB that one request declared.
    EXPECT_LT(afterKiB, idleKiB + 16 * 1024);
}

TEST_F(AbuseTest, AFullQueueAnswersBusyAtOnceWhilePagesStayServed)
{
    const std::size_t runsBefore = IssueRuns();
    // One worker and one waiting place: the repeat of the first form joins its issue and takes
    // the waiting place, so the two other forms are turned away at once.
    std::vector<std::future<httplib::Result>> issues;
    // The 300 ms gaps fix the order of arrival, and the last form leaves at about 0.9 s, while the
    // first is still inside the script's 3 s sleep.
    for (const char* form : {"appid=queued&appname=App0", "appid=queued&appname=App0", "appid=queued&appname=App1", "appid=queued&appname=App2"}) {
        // Each post blocks until its answer, so it needs a thread of its own. With a deferred
        // launch the wait_for below would never report ready and its loop would not end.
        issues.push_back(std::async(std::launch::async, [form] { return PostForm(form); }));
        std::this_thread::sleep_for(300ms);
    }
    int pagesServed = 0;
    std::chrono::milliseconds slowestPage{0};
    // The wait both paces the page requests and ends the loop at the first form's answer. About
    // 1.2 s have passed by now, leaving some 1.8 s of the script's sleep, room for more than the
    // five pages required below unless pages wait for the worker.
    while (issues[0].wait_for(100ms) != std::future_status::ready) {
        const auto started = std::chrono::steady_clock::now();
        auto page = service_->Client().Get("/login.jsp");
        ASSERT_TRUE(page);
        EXPECT_EQ(page->status, 200);
        ++pagesServed;
        slowestPage = std::max(slowestPage, std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started));
    }
    std::cout << pagesServed << " pages served during an issue, the slowest in " << slowestPage.count() << " ms\n";
    EXPECT_GT(pagesServed, 5);

    std::vector<int> statuses;
    // Answers are taken in the order the forms were sent, not the order they finished, so the
    // statuses can be compared position by position.
    for (auto& issue : issues) {
        auto answer = issue.get();
        ASSERT_TRUE(answer);
        statuses.push_back(answer->status);
        if (answer->status == 503) {
            EXPECT_FALSE(answer->get_header_value("Retry-After").empty());
            EXPECT_NE(answer->body.find("服务正忙"), std::string::npos);
        }
    }
    EXPECT_EQ(statuses, (std::vector<int>{500, 500, 503, 503})) << "the tool fails, after its time, for the first and its repeat";
    EXPECT_EQ(IssueRuns(), runsBefore + 1) << "the repeated submission shared the first one's issue";
}

TEST_F(AbuseTest, AJoinFloodFromManyAddressesLeavesPagesAnswering)
{
    const std::size_t runsBefore = IssueRuns();
    const std::string body = "appid=flood&appname=Flood";
    const std::string request = Head("POST /perform.jsp", "Cookie: " + *cookie_ + "\r\nContent-Type: " + kForm + "\r\nContent-Length: "
                                                              + std::to_string(body.size()) + "\r\n") + body;
    // One new-id form and 127 identical ones, each from an address of its own.
    std::vector<std::unique_ptr<RawConnection>> flood;
    for (int n = 0; n < 128; ++n) {
        const std::string source = "127.0.0." + std::to_string(2 + n);
        try {
            flood.push_back(std::make_unique<RawConnection>(service_->Port(), source.c_str()));
        } catch (const std::exception&) {
            // A skipped connection makes `flood` shorter than 128, which is why the sums below use
            // its size.
            continue;  // past the connection limit the service may close at once
        }
        flood.back()->Send(request);
    }
    std::vector<double> latencies;
    for (int probe = 0; probe < 16; ++probe) {
        // The clock starts before connecting, so time spent waiting to be accepted counts too.
        // Latency is only printed; the status is what the test checks.
        const auto started = std::chrono::steady_clock::now();
        const std::string page = Exchange(Head("GET /login.jsp"));
        latencies.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
        EXPECT_EQ(StatusOf(page), 200) << "probe " << probe;
        std::this_thread::sleep_for(100ms);
    }
    std::map<int, int> statuses;
    // 30 s is ample for the held requests, which wait for the 3 s script. Key 0 collects
    // connections closed without an answer.
    for (auto& connection : flood)
        ++statuses[StatusOf(connection->ReadAll(30s))];
    std::sort(latencies.begin(), latencies.end());
    std::cout << "join flood: " << flood.size() << " forms; page latency median " << latencies[latencies.size() / 2] << " ms, max "
              << latencies.back() << " ms; answers:";
    for (const auto& [status, count] : statuses)
        std::cout << " " << count << "x" << status;
    std::cout << "\n";
    // One worker and one waiting place: the issue and one joined request are held, the rest turned away.
    EXPECT_LE(flood.size() - statuses[503] - statuses[0], 2u);
    // Whatever was neither turned away nor closed must have shared the failing issue: with 128
    // forms and 126 of those, exactly 2 answers are 500.
    EXPECT_EQ(statuses[500], static_cast<int>(flood.size()) - statuses[503] - statuses[0]);
    // Exactly one run also shows that a form got through; the two checks above would hold even if
    // the whole flood were refused.
    EXPECT_EQ(IssueRuns(), runsBefore + 1);
}

}
