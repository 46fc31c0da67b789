#pragma once

#include "foundation/FormPage.h"
#include "foundation/MainWindowServices.h"

#include <chrono>
#include <optional>
#include <ostream>
#include <string>

// The progress lines of one project's build without a window: every line is led by the book's
// name and the seconds since its build began ("[quirelsample 12.3 s] 签名").
class ProgressLines {
public:
    ProgressLines(std::ostream& out, std::string book);
    void SetBook(std::string book) { book_ = std::move(book); }
    // Each line of `text` (broken at CR, LF or CR LF) on a line of its own; blank lines are left out.
    void Print(const std::string& text, const std::string& indent = "");
    double Seconds() const;

private:
    std::ostream& out_;
    std::string book_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// The window's part in a build without one: boxes become progress lines, nobody is asked for a
// password (the hint tells where it is read from) and the first failure is kept for the result.
class ConsoleWindow : public MainWindowServices {
public:
    ConsoleWindow(ProgressLines& lines, std::string passwordHint) : lines_(lines), passwordHint_(std::move(passwordHint)) {}

    void ShowInfo(const std::string& text) override;
    // The tool's own words follow the message, indented.
    void ShowFailure(const std::string& text, const std::string& details) override;
    void ShowStatus(const std::string&) override {}
    std::optional<std::string> AskPassword(const std::string& prompt) override;
    void ProcessEvents() override {}

    const std::optional<std::string>& Failure() const { return failure_; }

private:
    ProgressLines& lines_;
    std::string passwordHint_;
    std::optional<std::string> failure_;
};

// The main page of a build without a window: the values come from the project alone, so fields
// are neither read nor filled; the build message becomes a progress line as plain text.
class ConsolePage : public FormPage {
public:
    explicit ConsolePage(ProgressLines& lines) : lines_(lines) {}

    void CollectFields() override {}
    void FillFields() override {}
    std::string GetFieldValue(const std::string&) override { return {}; }
    void SetElementHtml(const std::string& id, const std::string& html) override;

    // The last build message as plain text; empty while none was shown.
    const std::string& LastMessage() const { return lastMessage_; }

private:
    ProgressLines& lines_;
    std::string lastMessage_;
};

// The text that a browser shows for the build messages' markup: tags dropped, <br> a line break,
// the character references that escaping writes read back.
std::string PlainTextOfHtml(const std::string& html);
