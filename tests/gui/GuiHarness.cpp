/*
 * Runs the real main window in a temporary program folder and lets tests act on its pages through
 * JavaScript. Everything rests on WaitUntil, which keeps the Qt event loop turning: RunInPage uses
 * it to make the browser's asynchronous script call blocking, and the field, click and popup
 * helpers are built on RunInPage. FakeDialogs stands in for the file choosers, with answers queued
 * before the action that asks for them and requests recorded for later checks.
 */
#include "GuiHarness.h"

#include "htmlui/TFormBrowser.h"
#include "foundation/Language.h"
#include "foundation/Text.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QThread>
#include <QTimer>
#include <QWebEnginePage>

#include <filesystem>

namespace {

// Hands out answers in the order they were queued, each once, and the fallback when none is left.
template <typename T>
T Next(std::deque<T>& answers, T fallback)
{
    if (answers.empty())
        return fallback;
    T answer = answers.front();
    answers.pop_front();
    return answer;
}

// Turns text into a quoted script literal, so quotes and backslashes can't break the script. The
// text is wrapped in a one-element array and the brackets are cut off again: ["a\"b"] becomes
// "a\"b".
QString Json(const std::string& text)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray{QString::fromUtf8(text.c_str())}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
}

}

// An empty queue acts as a user who cancels; the request is recorded either way.
std::optional<std::string> FakeDialogs::OpenFile(const OpenFileRequest& request)
{
    openRequests.push_back(request);
    return Next(openAnswers, std::optional<std::string>());
}

std::optional<std::string> FakeDialogs::ChooseFolder(const std::string&, const std::string& initialFolder)
{
    folderStarts.push_back(initialFolder);
    return Next(folderAnswers, std::optional<std::string>());
}

// Unlike the other two choosers, an empty queue here accepts the suggested path; a cancel has to
// be queued as an empty optional.
std::optional<std::string> FakeDialogs::SaveFile(const std::string&, const std::string& suggestedPath)
{
    saveSuggestions.push_back(suggestedPath);
    return Next(saveAnswers, std::optional<std::string>(suggestedPath));
}

// The condition is tested before the clock, so one that already holds succeeds even with a timeout
// of 0. The condition may itself run a script and wait inside this wait, which can carry the total
// past the timeout.
bool WaitUntil(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::sendPostedEvents();
        QThread::msleep(5);
    }
    return true;
}

// A script that throws gives an invalid QVariant, which callers turn into an empty string, false
// or an empty list. The value is that of the script's last expression.
QVariant RunInPage(TMyWebBrowser& browser, const QString& script)
{
    QVariant result;
    bool finished = false;
    browser.page()->runJavaScript(script, [&](const QVariant& value) {
        result = value;
        finished = true;
    });
    WaitUntil([&] { return finished; });
    return result;
}

void InstallPages(const std::filesystem::path& appDir)
{
    std::filesystem::create_directories(appDir / "lang");
    for (const auto& entry : std::filesystem::directory_iterator(FOLVANE_LANG_DIR)) {
        if (entry.path().extension() != ".txt")
            std::filesystem::copy_file(entry.path(), appDir / "lang" / entry.path().filename(),
                                       std::filesystem::copy_options::overwrite_existing);
    }
}

GuiApp::GuiApp(const std::function<void(const std::filesystem::path&)>& prepare)
{
    // The order matters: prepare may change the copied pages, and the window must find both pages
    // and settings in their final state.
    InstallPages(dir_.path());
    if (prepare)
        prepare(dir_.path());
    // No JDK is found on its own: the tests choose what the program knows of Java.
    form_ = std::make_unique<TFormMain>(dir_.dir(), &dialogs, dir_.dir() + "no-jvm");
    // Only addresses with folvanedesk in them count, so other pages shown in the main browser
    // don't pass for a load of the main page.
    QObject::connect(&form_->MainBrowser(), &TMyWebBrowser::DocumentCompleted, [this](const QString& url) {
        if (url.contains(QLatin1String("folvanedesk")))
            ++mainPageLoads_;
    });
    form_->show();
}

GuiApp::~GuiApp()
{
    // The window goes first, while the dialogs and the folder it was given still exist; events
    // left over from closing it are then worked off.
    form_.reset();
    QCoreApplication::processEvents();
}

// The count runs from the start of the program, not from this call: after one reload the caller
// waits for 2.
bool GuiApp::WaitForMainPage(int count)
{
    return WaitUntil([&] { return mainPageLoads_ >= count; });
}

// Setting a value by script fires no input or change event, so page code that listens for those
// does not run.
void GuiApp::Type(const std::string& id, const std::string& value)
{
    RunInPage(Main(), QStringLiteral("(function(){var e=document.getElementById(%1); e.value=%2; return true;})()")
                          .arg(Json(id), Json(value)));
}

void GuiApp::Check(const std::string& id, bool checked)
{
    RunInPage(Main(), QStringLiteral("(function(){document.getElementById(%1).checked=%2; return true;})()")
                          .arg(Json(id), checked ? QStringLiteral("true") : QStringLiteral("false")));
}

// An id that is not on the page gives an empty string, just like an empty field.
std::string GuiApp::FieldValue(const std::string& id)
{
    return RunInPage(Main(), QStringLiteral("document.getElementById(%1).value").arg(Json(id))).toString().toStdString();
}

bool GuiApp::Checked(const std::string& id)
{
    return RunInPage(Main(), QStringLiteral("document.getElementById(%1).checked").arg(Json(id))).toBool();
}

std::string GuiApp::ElementHtml(const std::string& id)
{
    return RunInPage(Main(), QStringLiteral("document.getElementById(%1).innerHTML").arg(Json(id))).toString().toStdString();
}

// Compares the attribute as written in the page, not the resolved address, and clicks the first
// match. A link that is not found goes unreported, so callers wait for the effect of the click.
void GuiApp::Click(const std::string& href)
{
    RunInPage(Main(), QStringLiteral("(function(){var all=document.querySelectorAll('a');"
                                     "for(var i=0;i<all.length;i++){if(all[i].getAttribute('href')===%1){all[i].click();return true;}}"
                                     "return false;})()")
                          .arg(Json(href)));
}

void UseService(const std::filesystem::path& appDir, int port)
{
    for (const char* suffix : kLanguageSuffixes) {
        const auto path = appDir / "lang" / (std::string("folvanedesk_") + suffix + ".html");
        WriteFile(path, ReplaceAll(ReadFile(path), "127.0.0.1:47380", "127.0.0.1:" + std::to_string(port)));
    }
}

// May be polled before the window exists: a null window simply counts as not loaded.
bool Loaded(TFormBrowser* window, const char* part)
{
    return window && window->isVisible() && Contains(window->PopupBrowser().LastCompletedUrl(), part);
}

// The id goes into the script unescaped, so it must not contain a single quote.
void ClickIn(TMyWebBrowser& browser, const char* id)
{
    RunInPage(browser, QStringLiteral("document.getElementById('%1').click(), true").arg(QLatin1String(id)));
}

std::string ValueIn(TMyWebBrowser& browser, const char* id)
{
    return RunInPage(browser, QStringLiteral("document.getElementById('%1').value").arg(QLatin1String(id))).toString().toStdString();
}

// Either window may never have been opened, hence the null check.
void CloseAll(GuiApp& app)
{
    for (TFormBrowser* window : {app.Form().DialogWindow(), app.Form().PageWindow()}) {
        if (window)
            window->close();
    }
}
