#include "BookService.h"

#include "Pages.h"

#include <fstream>
#include <iostream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

const char* const kHtml = "text/html; charset=utf-8";

PageLanguage LanguageOf(const httplib::Request& request)
{
    return LanguageOfCharset(request.get_param_value("enc"));
}

void SendError(httplib::Response& response, int status, PageLanguage language, PageError error, std::string_view detail)
{
    response.status = status;
    response.set_content(ErrorPage(language, error, detail), kHtml);
}

PageError PageErrorOf(RefusalKind kind)
{
    switch (kind) {
    case RefusalKind::MissingField: return PageError::MissingField;
    case RefusalKind::BadAppId: return PageError::BadAppId;
    case RefusalKind::NotUtf8: return PageError::NotUtf8;
    }
    return PageError::MissingField;
}

// A browser names the page a form came from in Origin: a form on another site must not make
// this service issue programs. Clients that send no Origin (scripts, the command line) pass.
bool ComesFromOwnPages(const httplib::Request& request)
{
    return !request.has_header("Origin") || request.get_header_value("Origin") == "http://" + request.get_header_value("Host");
}

FormFields FieldsOf(const httplib::Request& request)
{
    FormFields fields;
    for (const auto& [name, value] : request.params)
        fields.emplace(name, value);  // the first value of a name wins
    return fields;
}

}

BookService::BookService(IssuerLocations locations, fs::path programFolder)
    : locations_(std::move(locations)), programFolder_(std::move(programFolder))
{
    server_.set_payload_max_length(kMaxRequestBody);
    server_.Get("/bookinfo.jsp", [this](const httplib::Request& request, httplib::Response& response) { ShowInfo(request, response); });
    server_.Post("/perform.jsp", [this](const httplib::Request& request, httplib::Response& response) { Perform(request, response); });
    server_.Get("/perform.jsp", [](const httplib::Request& request, httplib::Response& response) {
        SendError(response, 405, LanguageOf(request), PageError::WrongMethod, "");
    });
    server_.Get("/download", [this](const httplib::Request& request, httplib::Response& response) { Download(request, response); });
    // Answers without a page of their own (unknown paths, bodies over the limit) get one here.
    server_.set_error_handler(httplib::Server::HandlerWithResponse([](const httplib::Request& request, httplib::Response& response) {
        if (!response.body.empty())
            return httplib::Server::HandlerResponse::Unhandled;
        const PageError error = response.status == 413 ? PageError::TooLarge : PageError::NoSuchPage;
        response.set_content(ErrorPage(LanguageOf(request), error, error == PageError::NoSuchPage ? request.path : ""), kHtml);
        return httplib::Server::HandlerResponse::Handled;
    }));
}

int BookService::Bind(const std::string& host, int port)
{
    if (port == 0)
        return server_.bind_to_any_port(host);
    return server_.bind_to_port(host, port) ? port : -1;
}

void BookService::Listen()
{
    server_.listen_after_bind();
}

void BookService::Stop()
{
    server_.stop();
}

void BookService::ShowInfo(const httplib::Request& request, httplib::Response& response)
{
    response.set_content(InfoPage(LanguageOf(request), request.get_param_value("ver")), kHtml);
}

void BookService::Perform(const httplib::Request& request, httplib::Response& response)
{
    const PageLanguage language = LanguageOf(request);
    if (!ComesFromOwnPages(request))
        return SendError(response, 403, language, PageError::ForeignOrigin, request.get_header_value("Origin"));
    try {
        std::lock_guard lock(issuing_);
        const IssuedProgram issued = IssueProgram(locations_, FieldsOf(request), programFolder_);
        response.set_header("Cache-Control", "no-store");  // the page shows the keystore password
        response.set_content(ResultPage(language, issued), kHtml);
    } catch (const IssueRefused& refused) {
        SendError(response, 400, language, PageErrorOf(refused.kind), refused.shown);
    } catch (const std::exception& failure) {
        std::cerr << "folvane-bookservice: " << failure.what() << std::endl;
        SendError(response, 500, language, PageError::ToolFailed, failure.what());
    }
}

void BookService::Download(const httplib::Request& request, httplib::Response& response)
{
    const PageLanguage language = LanguageOf(request);
    const std::string name = request.get_param_value("file");
    if (!IsProgramName(name))
        return SendError(response, 400, language, PageError::BadFileName, name);
    const fs::path file = programFolder_ / (name + ".fvm");
    std::error_code error;
    if (!fs::is_regular_file(fs::symlink_status(file, error)))
        return SendError(response, 404, language, PageError::NoSuchFile, name);
    std::ifstream in(file, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in.good() && !in.eof())
        return SendError(response, 500, language, PageError::ToolFailed, name);
    response.set_header("Content-Disposition", "attachment; filename=\"" + name + ".fvm\"");
    response.set_content(std::move(bytes), "application/octet-stream");
}
