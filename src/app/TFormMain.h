#pragma once

#include "dialogs/FileChoosers.h"
#include "htmlui/CommandProtocol.h"
#include "htmlui/CommandTarget.h"
#include "htmlui/TMyWebBrowser.h"
#include "project/ProjectCommands.h"
#include "foundation/AppState.h"
#include "foundation/MainWindowServices.h"

#include <QMainWindow>

#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

class DialogPort;
class LocalServiceStarter;
struct BuildTools;
class QAction;
class QFrame;
class QLabel;
class QMenu;
class QWebEngineDownloadRequest;
class QTranslator;
class TFormAbout;
class TFormBrowser;
class TFormProgress;

// The main window is the application: it owns the configuration, the language table, the
// project, the main browser control and the popup windows for the whole run.
class TFormMain : public QMainWindow,
                  public MainWindowServices,
                  public BrowserHost,
                  public ProjectWindow,
                  public CommandTarget {
    Q_OBJECT
public:
    // The page-status message that asks for PopupStatus in the page window's status bar.
    static constexpr int kPageStatusMessage = 0xC001;

    // `appDir` ends with "/". Without `dialogs` the window shows Qt's own. `jvmRoot` is where the
    // JDK detection looks for installed JDKs.
    explicit TFormMain(std::string appDir, DialogPort* dialogs = nullptr, std::string jvmRoot = "/usr/lib/jvm");
    ~TFormMain() override;

    AppState& State() { return state_; }
    TMyWebBrowser& MainBrowser() { return *mainBrowser_; }

    std::string GetLangText(const std::string& key) const { return state_.GetLangText(key); }
    void LoadLanguage();
    void SaveConfig() { state_.SaveConfig(); }

    void ShowInfo(const std::string& text) override;
    void ShowFailure(const std::string& text, const std::string& details) override;
    std::optional<std::string> AskPassword(const std::string& prompt) override;
    void ShowStatus(const std::string& text) override;
    void ProcessEvents() override;
    void OnBrowserStatusText(const QString& text);
    std::string StatusText() const;

    void ShowProjectInfo();
    // A project file named on the command line: opened once the main page has loaded.
    void OpenProjectFile(const std::string& path);
    void SetCaption(const std::string& caption) override;
    void ReloadMainPage() override;

    void mnuProjectClick();
    void mnuNewClick();
    void mnuOpenClick();
    void mnuSaveClick();
    void mnuSaveAsClick();
    void mnuRecentClick();
    void mnuExitClick();
    void mnuAboutClick();
    // Switches the interface language at once and keeps the choice (AppCharset) in config.ini.
    void ChooseLanguage(const std::string& appCharset);
    void OpenInNewWindow(const std::string& url);

    // CommandTarget: what the pages' commands start.
    void ChooseJdkHome() override;
    void ChooseFileFor(const std::string& key) override;
    void CheckJdkHome() override;
    void MainPageShown() override;
    void BuildBook(const std::string& options) override;
    void SwitchEncoding(const std::string& encoding) override;
    void OpenPopup(const PopupRequest& request) override;
    void PostPageStatus() override;
    void OpenBookFolder() override;
    void InstallOnPhone() override;

    TFormBrowser* DialogWindow() const { return dialogWindow_; }
    TFormBrowser* PageWindow() const { return pageWindow_; }
    TFormAbout* AboutBox() const { return aboutBox_; }
    TFormProgress* ProgressWindow() const { return progressWindow_; }

    // BrowserHost: the main browser's hosting window.
    void CloseWindow() override;
    bool IsPopupWindow() const override { return false; }
    void SetStatus(const std::string&) override {}

    QMenu* ProjectMenu() const { return mnuProject_; }
    QAction* RecentAction() const { return mnuRecent_; }
    const std::vector<QAction*>& RecentEntries() const { return mnuRecentEntries_; }
    QAction* AboutAction() const { return mnuAbout_; }
    QMenu* LanguageMenu() const { return mnuLanguage_; }

    // A program that must end now (a termination signal): the running build goes with it.
    void EndNow(int exitCode);
    // TERM, HUP or INT (a logout, a shutdown): ends within moments and asks nothing; unsaved
    // edits are kept for the next start to offer, and a running build ends with the program.
    void EndOnSignal(int signal);
    // How the program ends at once; tests that must outlive it put their own ending in.
    void SetImmediateExit(std::function<void(int)> exit) { immediateExit_ = std::move(exit); }

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateMenu();
    void LoadQtTranslation(const std::string& languageSuffix);
    void RestoreGeometry();
    void SaveGeometry();
    void HideProgress();
    void ShowError(const std::string& message);
    // The note under the books on the chosen books' encodings, read from the books now.
    void ShowBookEncodingNote();
    // The main page's link to the book service, as its request button has it.
    std::string BookServiceCommand() const;
    void SaveDownload(QWebEngineDownloadRequest* download);

    AppState state_;
    std::unique_ptr<DialogPort> ownDialogs_;
    DialogPort& dialogs_;
    QFrame* panelBrowser_;
    QLabel* statusPanel_;
    TMyWebBrowser* mainBrowser_;
    std::unique_ptr<ProjectCommands> projectCommands_;
    std::unique_ptr<FileChoosers> fileChoosers_;
    // The builds of this window share one warm tool JVM and the template's dex.
    std::unique_ptr<BuildTools> buildTools_;
    CommandProtocol commandProtocol_;
    std::unique_ptr<LocalServiceStarter> localService_;   // ends the service it started with the window
    TFormBrowser* dialogWindow_ = nullptr;
    TFormBrowser* pageWindow_ = nullptr;
    TFormAbout* aboutBox_ = nullptr;
    TFormProgress* progressWindow_ = nullptr;
    QTranslator* qtTranslator_ = nullptr;
    std::string mainPagePath_;
    std::string lastPackage_;  // the package of the last successful build
    bool phoneInstallRunning_ = false;
    bool startOpened_ = false;          // the start's recovery offer and project have been dealt with
    std::string projectToOpen_;         // named on the command line, opened after the recovery offer
    std::function<void(int)> immediateExit_ = [](int exitCode) { std::_Exit(exitCode); };

    QMenu* mnuProject_ = nullptr;
    QAction* mnuNew_ = nullptr;
    QAction* mnuOpen_ = nullptr;
    QAction* mnuSave_ = nullptr;
    QAction* mnuSaveAs_ = nullptr;
    QAction* mnuReopenLast_ = nullptr;
    QMenu* mnuHelp_ = nullptr;
    QAction* mnuRecent_ = nullptr;
    std::vector<QAction*> mnuRecentEntries_;  // mnuRecent_ first
    QAction* mnuExit_ = nullptr;
    QAction* mnuAbout_ = nullptr;
    QMenu* mnuLanguage_ = nullptr;
    bool refillAfterLoad_ = false;
};
