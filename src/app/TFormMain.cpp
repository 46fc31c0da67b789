/*
 * Runs the main window: it sets up the menu and the main page, loads the language into both, and
 * turns menu clicks and page links into work on the project. A page link goes through
 * commandProtocol_, which calls back the CommandTarget methods here. CollectFields brings what the
 * page shows into state_.Project and FillFields writes the project back, so BuildBook and
 * SwitchEncoding make their changes between the two. While BuildRunning is set, ChooseLanguage,
 * BuildBook, SwitchEncoding and InstallOnPhone decline, and closing the window ends the build with
 * the program.
 */
#include "app/TFormMain.h"

#include "apkbuild/BuildLock.h"
#include "apkbuild/BuildSession.h"
#include "apkbuild/PhoneInstall.h"
#include "app/BuildWarningHtml.h"
#include "app/WindowBuildObserver.h"
#include "dialogs/QtDialogPort.h"
#include "dialogs/TFormAbout.h"
#include "dialogs/TFormProgress.h"
#include "packaging/QtIconRenderer.h"
#include "foundation/AtomicFile.h"
#include "packaging/SealedBookInfo.h"
#include "packaging/StagingFolder.h"
#include "app/WindowGeometry.h"
#include "htmlui/LocalServiceStarter.h"
#include "htmlui/TFormBrowser.h"
#include "htmlui/PageSource.h"
#include "project/KeystorePasswords.h"
#include "project/ProgramFileExchange.h"
#include "toolrun/ToolProcess.h"
#include "project/ProjectFile.h"
#include "project/RecentProjects.h"
#include "foundation/ErrorBox.h"
#include "foundation/Environment.h"
#include "foundation/ErrorReporting.h"
#include "foundation/FileTests.h"
#include "foundation/Language.h"
#include "foundation/MovedUserFiles.h"
#include "foundation/QtText.h"
#include "foundation/StatusText.h"
#include "foundation/TempFiles.h"
#include "foundation/Text.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QLibraryInfo>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QScreen>
#include <QStatusBar>
#include <QStandardPaths>
#include <QTimer>
#include <QTranslator>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>

#include <cctype>
#include <cstdio>
#include <algorithm>
#include <utility>

namespace {

// Menus show their captions exactly: an "&" of the text is no accelerator marker. The mnemonic
// follows the caption in brackets, as Chinese desktop programs write it.
constexpr int kKeepEditsEveryMs = 30'000;

QString MenuCaption(const std::string& text)
{
    // Qt shows a doubled ampersand as one, so "A&B" becomes "A&&B" and gets no mnemonic on the B.
    return ToQt(ReplaceAll(text, "&", "&&"));
}

// A book row's file field ("book1" .. "book10"), whose choice is followed by its encoding's note.
bool IsBookFileKey(const std::string& key)
{
    // The prefix and the last character decide, so "book10" passes by its 0. The cast is needed
    // because isdigit is undefined for negative char values, which UTF-8 bytes can be.
    return key.starts_with("book") && key.size() > 4 && std::isdigit(static_cast<unsigned char>(key.back()));
}

// A Latin caption underlines its mnemonic letter where the word has it ("&Project"); a Chinese
// one, which has no such letter, shows it after the word, as Chinese programs do ("项目(&P)").
QString MenuCaption(const std::string& text, char mnemonic)
{
    // The ampersands are doubled before the marker goes in; the other way round the marker itself
    // would be doubled and show as text.
    QString caption = MenuCaption(text);
    // The first byte stands for the whole caption: a Chinese character in UTF-8 starts with a byte
    // of 0x80 or more, so the search below is skipped and the letter goes in brackets at the end.
    const bool latin = !text.empty() && std::isalpha(static_cast<unsigned char>(text[0])) && static_cast<unsigned char>(text[0]) < 0x80;
    // The letter that starts a word first ("Save project &as"), else its first place anywhere.
    qsizetype letter = -1;
    for (qsizetype at = 0; latin && at < caption.size(); ++at) {
        // A letter right after an ampersand is passed over, so "R&D" with D comes out as
        // "R&&D(&D)".
        if (caption[at].toLower() != QChar(QLatin1Char(mnemonic)).toLower() || (at > 0 && caption[at - 1] == QLatin1Char('&')))
            continue;
        // The first match is held in reserve while the search goes on for a word start. In "Save
        // project as" with A, index 1 is noted first, then index 13 follows a space and wins,
        // which gives "Save project &as".
        if (letter < 0)
            letter = at;
        if (at == 0 || caption[at - 1] == QLatin1Char(' ')) {
            letter = at;
            break;
        }
    }
    if (letter >= 0)
        return caption.insert(letter, QLatin1Char('&'));
    // A Latin caption without the letter ends up here too: "Exit" with Q becomes "Exit(&Q)".
    return caption + QStringLiteral("(&") + QLatin1Char(mnemonic) + QLatin1Char(')');
}

}

// Members are initialised in the order the class declares them, whatever the order here:
// ownDialogs_ must stay declared before dialogs_, which may bind to it, and state_ before
// commandProtocol_, which takes it.
TFormMain::TFormMain(std::string appDir, DialogPort* dialogs, std::string jvmRoot)
    : QMainWindow(nullptr),
      ownDialogs_(dialogs ? nullptr : std::make_unique<QtDialogPort>(this)),
      dialogs_(dialogs ? *dialogs : *ownDialogs_),
      commandProtocol_(state_, *this)
{
    // Installed before anything that can fail, so that errors during the rest of the start reach
    // ShowError, which needs no more than dialogs_.
    SetErrorReporter([this](const std::string& message) { ShowError(message); });
    setWindowTitle(QStringLiteral("Folvane"));

    state_.AppDir = std::move(appDir);
    // The result is held back until the language is loaded, since the message about it is made
    // from state_ further down.
    const std::vector<MovedUserFiles> movedUserFiles = SettleUserFolders(state_);
    RemoveStaleTempFiles(state_);
    localService_ = std::make_unique<LocalServiceStarter>(state_.AppDir);
    commandProtocol_.SetServiceStarter(localService_.get());
    // A missing configuration file is no error and leaves Config as it was; a file that fails to
    // load is reported and the start goes on.
    RunReportingErrors([this] {
        if (PathExists(state_.ConfigPath()))
            state_.Config.LoadFromFile(state_.ConfigPath());
    });

    panelBrowser_ = new QFrame(this);
    panelBrowser_->setObjectName(QStringLiteral("PanelBrowser"));
    panelBrowser_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* layout = new QVBoxLayout(panelBrowser_);
    layout->setContentsMargins(1, 1, 1, 1);
    mainBrowser_ = new TMyWebBrowser(panelBrowser_, state_, *this);
    // From here on the page's links go to commandProtocol_, which was given this window as the
    // target of its commands.
    mainBrowser_->SetNavigationHandler(&commandProtocol_);
    connect(mainBrowser_->page()->profile(), &QWebEngineProfile::downloadRequested, this, &TFormMain::SaveDownload);
    layout->addWidget(mainBrowser_);
    setCentralWidget(panelBrowser_);
    connect(mainBrowser_, &TMyWebBrowser::StatusTextChange, this, &TFormMain::OnBrowserStatusText);
    connect(mainBrowser_, &TMyWebBrowser::FilesDropped, this, [this](const QString& fieldId, const QStringList& paths) {
        RunReportingErrors([&] {
            const std::string key = ToStd(fieldId);
            // The value from before the drop is kept for comparison, so that the books are read
            // for a new note just when a book field really changed. Of several dropped files the
            // first one is taken.
            const std::string before = state_.Project.GetValue(key);
            fileChoosers_->TakeDroppedFile(key, ToStd(paths.constFirst()));
            if (IsBookFileKey(key) && state_.Project.GetValue(key) != before)
                ShowBookEncodingNote();
        });
    });
    connect(mainBrowser_, &TMyWebBrowser::DocumentCompleted, this, [this] {
        // The flag is taken and cleared in one step, so the refill follows the load that
        // ChooseLanguage asked for, while other page loads leave the fields alone.
        if (!std::exchange(refillAfterLoad_, false))
            return;
        RunReportingErrors([this] {
            mainBrowser_->FillFields();
            ShowProjectInfo();
        });
    });

    statusPanel_ = new QLabel(this);
    // Status text comes from pages as well, so markup in it is shown as it stands and not
    // rendered.
    statusPanel_->setTextFormat(Qt::PlainText);
    statusBar()->addWidget(statusPanel_, 1);
    statusBar()->setFixedHeight(19);
    statusBar()->setSizeGripEnabled(true);

    // The menu has to exist before LoadLanguage, which sets the captions through the action
    // pointers without checking them.
    CreateMenu();
    projectCommands_ = std::make_unique<ProjectCommands>(state_, *this, dialogs_, *mainBrowser_, *this);
    fileChoosers_ = std::make_unique<FileChoosers>(
        state_, dialogs_, *mainBrowser_,
        [] { return ToStd(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)); },
        ProcessEnvironment, std::move(jvmRoot));

    // Comes after the configuration is read and before LoadLanguage, which picks its files by
    // AppCharset.
    ApplyDefaultAppCharset(state_, LocaleAbbrev(ProcessEnvironment));
    RunReportingErrors([this] { LoadLanguage(); });

    // An error.log left in the state folder goes at each start. The result is not looked at, so a
    // missing file does not matter.
    std::remove((state_.StateFolder() + "error.log").c_str());
    // The zero timer puts the box off until the event loop runs, so that it does not hold up the
    // constructor.
    if (const std::string moved = MovedUserFilesText(movedUserFiles, state_); !moved.empty())
        QTimer::singleShot(0, this, [this, moved] { ShowInfo(moved); });
    RunReportingErrors([] { RemoveStaleStagingFolders(PrivateStagingBase()); });
    RestoreGeometry();

    // Unsaved edits are kept every half minute, so that a kill or a crash loses at most that much.
    auto* keepEdits = new QTimer(this);
    // The error guard sits inside the slot, so a failed copy is reported and the timer goes on to
    // try again.
    connect(keepEdits, &QTimer::timeout, this, [this] { RunReportingErrors([this] { projectCommands_->KeepRecoveryCopy(); }); });
    keepEdits->start(kKeepEditsEveryMs);
}

TFormMain::~TFormMain()
{
    // The reporter installed by the constructor captures this window, so it must not outlive it.
    SetErrorReporter(nullptr);
}

// Builds the menus with plain English captions, which LoadLanguage replaces; shortcuts,
// connections and check marks are set up here once and stay through a change of language.
void TFormMain::CreateMenu()
{
    menuBar()->setObjectName(QStringLiteral("MainMenu1"));
    mnuProject_ = menuBar()->addMenu(QStringLiteral("Project"));
    mnuNew_ = mnuProject_->addAction(QStringLiteral("New"), this, &TFormMain::mnuNewClick);
    mnuNew_->setShortcut(QKeySequence::New);
    mnuOpen_ = mnuProject_->addAction(QStringLiteral("Open"), this, &TFormMain::mnuOpenClick);
    mnuOpen_->setShortcut(QKeySequence::Open);
    mnuSave_ = mnuProject_->addAction(QStringLiteral("Save"), this, &TFormMain::mnuSaveClick);
    mnuSave_->setShortcut(QKeySequence::Save);
    mnuSaveAs_ = mnuProject_->addAction(QStringLiteral("Save As"), this, &TFormMain::mnuSaveAsClick);
    mnuSaveAs_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    mnuProject_->addSeparator();
    // The entries are made once, hidden and empty, and mnuProjectClick fills and shows as many as
    // there are recent projects. The front() below needs at least one of them.
    for (std::size_t i = 0; i < kRecentProjectsShown; ++i) {
        QAction* entry = mnuProject_->addAction(QString(), this, &TFormMain::mnuRecentClick);
        entry->setVisible(false);
        mnuRecentEntries_.push_back(entry);
    }
    mnuRecent_ = mnuRecentEntries_.front();
    mnuProject_->addSeparator();
    mnuReopenLast_ = mnuProject_->addAction(QStringLiteral("Reopen"));
    mnuReopenLast_->setCheckable(true);
    // Fires on a change by the user. LoadLanguage sets the same tick from the configuration with
    // signals blocked, so that loading does not save.
    connect(mnuReopenLast_, &QAction::toggled, this, [this](bool reopen) {
        state_.Config.SetValue("ReopenLastProject", reopen ? "1" : "");
        RunReportingErrors([this] { state_.SaveConfig(); });
    });
    mnuProject_->addSeparator();
    mnuExit_ = mnuProject_->addAction(QStringLiteral("Exit"), this, &TFormMain::mnuExitClick);
    mnuExit_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    // Each language is named in its own words, so that a user lost in another one finds theirs.
    mnuLanguage_ = menuBar()->addMenu(QStringLiteral("Language"));
    // An action group is exclusive by default, so ticking one language unticks the others.
    auto* languages = new QActionGroup(mnuLanguage_);
    for (const auto& [code, name] : {std::pair{kEnglishCharset, "English"}, std::pair{kSimplifiedCharset, "简体中文"},
                                     std::pair{kTraditionalCharset, "繁體中文"}}) {
        // The lambda keeps its own string of the code, because it runs long after this loop. The
        // same code goes into the action's data, where LoadLanguage reads it to find the entry to
        // tick.
        QAction* choice = mnuLanguage_->addAction(QString::fromUtf8(name), this,
                                                  [this, code = std::string(code)] { ChooseLanguage(code); });
        choice->setCheckable(true);
        choice->setData(QString::fromUtf8(code));
        languages->addAction(choice);
    }
    mnuHelp_ = menuBar()->addMenu(QStringLiteral("Help"));
    mnuAbout_ = mnuHelp_->addAction(QStringLiteral("About"), this, &TFormMain::mnuAboutClick);
    mnuAbout_->setShortcut(QKeySequence(Qt::Key_F1));
    // The recent projects are looked up when the menu is about to open, so changes since the last
    // time need no update elsewhere.
    connect(mnuProject_, &QMenu::aboutToShow, this, &TFormMain::mnuProjectClick);
}

// Loads the string table and the main page for the AppCharset in the configuration, then sets the
// captions anew. The suffix names both files: "EN" gives lang/strings_EN.lng and
// lang/folvanedesk_EN.html. The table must be loaded before the first GetLangText below.
void TFormMain::LoadLanguage()
{
    // Emptied first, so that a key missing from the new file cannot keep its text in the old
    // language.
    state_.LangTable.Clear();
    const std::string suffix = LanguageSuffix(state_.Config.GetValue("AppCharset"));
    state_.LangTable.LoadFromFile(state_.AppDir + "lang/strings_" + suffix + ".lng");
    mainPagePath_ = state_.AppDir + "lang/folvanedesk_" + suffix + ".html";
    mainBrowser_->Navigate(mainPagePath_);
    mnuProject_->setTitle(MenuCaption(GetLangText("menu_project"), 'P'));
    mnuNew_->setText(MenuCaption(GetLangText("menu_new"), 'N'));
    mnuOpen_->setText(MenuCaption(GetLangText("menu_open"), 'O'));
    mnuSave_->setText(MenuCaption(GetLangText("menu_save"), 'S'));
    mnuSaveAs_->setText(MenuCaption(GetLangText("menu_save_as"), 'A'));
    mnuReopenLast_->setText(MenuCaption(GetLangText("menu_reopen_last"), 'R'));
    {
        // Without the blocker, setChecked would run the toggled handler, which writes the value
        // back and saves the configuration.
        const QSignalBlocker quiet(mnuReopenLast_);
        mnuReopenLast_->setChecked(state_.Config.GetValue("ReopenLastProject") == "1");
    }
    mnuExit_->setText(MenuCaption(GetLangText("menu_exit"), 'Q'));
    mnuHelp_->setTitle(MenuCaption(GetLangText("menu_help"), 'H'));
    mnuAbout_->setText(MenuCaption(GetLangText("about"), 'A'));
    mnuLanguage_->setTitle(MenuCaption(GetLangText("menu_language"), 'L'));
    // With a dialog port passed in, ownDialogs_ is null; the cast then gives null as well and the
    // label is left out.
    if (auto* qtDialogs = dynamic_cast<QtDialogPort*>(ownDialogs_.get()))
        qtDialogs->SetShowPasswordLabel(GetLangText("show_password"));
    // Compared by suffix and not by code, so an AppCharset spelled differently still ticks its
    // language when it leads to the same files.
    for (QAction* choice : mnuLanguage_->actions())
        choice->setChecked(LanguageSuffix(ToStd(choice->data().toString())) == suffix);
    LoadQtTranslation(suffix);
}

// Qt's own dialogs (file chooser, message box buttons) speak the interface language too.
void TFormMain::LoadQtTranslation(const std::string& languageSuffix)
{
    // The old translator is taken out before it is deleted, and the pointer is cleared because the
    // English case returns without making a new one.
    if (qtTranslator_) {
        QCoreApplication::removeTranslator(qtTranslator_);
        delete qtTranslator_;
        qtTranslator_ = nullptr;
    }
    // Qt's built-in texts are English already, so no translator is needed.
    if (languageSuffix == "EN")
        return;
    qtTranslator_ = new QTranslator(this);
    const QString name = languageSuffix == "TW" ? QStringLiteral("qt_zh_TW") : QStringLiteral("qt_zh_CN");
    // When Qt's translation file is not found nothing is installed, and Qt's dialogs stay in
    // English.
    if (qtTranslator_->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qtTranslator_);
}

// Hands the remembered placement and the present screens to PlaceWindow and applies its answer.
// Available geometry leaves out panels and docks, so the frame is judged against usable space.
void TFormMain::RestoreGeometry()
{
    const auto toRect = [](const QRect& r) { return WindowRect{r.x(), r.y(), r.width(), r.height()}; };
    std::vector<WindowRect> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens.push_back(toRect(screen->availableGeometry()));
    const QScreen* primaryScreen = QGuiApplication::primaryScreen();
    // Without a primary screen a default-sized rectangle at 0,0 stands in, so PlaceWindow has one
    // to work with.
    const WindowRect primary = primaryScreen ? toRect(primaryScreen->availableGeometry())
                                             : WindowRect{0, 0, kDefaultWindowWidth, kDefaultWindowHeight};
    const WindowPlacement placement = PlaceWindow(state_.Config, screens, primary);
    setGeometry(placement.frame.x, placement.frame.y, placement.frame.width, placement.frame.height);
    // The frame is set before the maximized state, so that the window has a normal size to return
    // to.
    if (placement.maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
}

void TFormMain::SaveGeometry()
{
    // normalGeometry is the frame without maximizing. With plain geometry a maximized window would
    // be remembered at full-screen size, and restoring it down after the next start would change
    // nothing.
    const QRect normal = normalGeometry();
    RememberWindowPlacement(state_.Config, {{normal.x(), normal.y(), normal.width(), normal.height()}, isMaximized()});
    state_.SaveConfig();
}

void TFormMain::closeEvent(QCloseEvent* event)
{
    // The return matters when SetImmediateExit has put in an ending that comes back: the questions
    // and saving below must not follow an aborted build.
    if (state_.BuildRunning) {
        // The window goes, so the program goes: nothing of the build may go on or stay behind.
        EndNow(0);
        return;
    }
    bool mayClose = true;
    RunReportingErrors([&] { mayClose = projectCommands_->ConfirmUnsavedChanges(); });
    if (!mayClose) {
        event->ignore();
        return;
    }
    // The user has answered for the unsaved edits by now, so the recovery copy goes; left behind,
    // it would be offered at the next start.
    RunReportingErrors([this] {
        projectCommands_->DropRecoveryCopy();
        SaveGeometry();
    });
    QMainWindow::closeEvent(event);
}

// Ends without going through closeEvent, which could ask a question. During a build the exit code
// follows the shell's convention of 128 plus the signal, so TERM, signal 15, gives 143; otherwise
// it is 0.
void TFormMain::EndOnSignal(int signal)
{
    if (state_.BuildRunning)
        return EndNow(128 + signal);
    try {
        projectCommands_->KeepRecoveryCopy();
        SaveGeometry();
    } catch (const std::exception&) {
        // Nobody is there to read a box: the copy kept every 30 seconds is what remains.
    }
    immediateExit_(0);
}

void TFormMain::EndNow(int exitCode)
{
    // Must come before the exit: the default ending is std::_Exit, which runs no destructors, so
    // nothing could clean up after the build later.
    BuildSession::AbortRunning();
    immediateExit_(exitCode);
}

void TFormMain::HideProgress()
{
    // The pointer is set only while BuildBook runs; at other times there is nothing to hide.
    if (progressWindow_)
        progressWindow_->hide();
}

void TFormMain::ShowInfo(const std::string& text)
{
    // The progress window is taken away before the box opens, so that the two do not stand in each
    // other's way.
    HideProgress();
    dialogs_.Information(GetLangText("info_title"), text);
}

std::optional<std::string> TFormMain::AskPassword(const std::string& prompt)
{
    HideProgress();
    return dialogs_.Password(GetLangText("info_title"), prompt);
}

void TFormMain::ShowFailure(const std::string& text, const std::string& details)
{
    // Details need the Qt message box with its expandable part. Without details, or with a dialog
    // port passed in, the plain information box is used and the details are left out.
    if (details.empty() || !ownDialogs_)
        return ShowInfo(text);
    HideProgress();
    QMessageBox box(QMessageBox::Information, ToQt(GetLangText("info_title")), ToQt(text), QMessageBox::Ok, this);
    box.setDetailedText(ToQt(details));
    box.exec();
}

void TFormMain::ShowError(const std::string& message)
{
    // Caption and text come from the program path and the message, not from the language table, so
    // this works before a language is loaded.
    dialogs_.Error(ErrorBoxCaption(QCoreApplication::applicationFilePath().toStdString()), ErrorBoxText(message));
}

void TFormMain::ShowStatus(const std::string& text)
{
    statusPanel_->setText(ToQt(StatusPanelText(text)));
}

std::string TFormMain::StatusText() const
{
    // Gives the text as the panel holds it, after StatusPanelText, which need not equal what
    // ShowStatus was given.
    return ToStd(statusPanel_->text());
}

void TFormMain::ProcessEvents()
{
    // Handlers can run inside this call, including a second click on a command already at work;
    // that is why long commands set a flag and check it on entry.
    QCoreApplication::processEvents();
}

void TFormMain::OnBrowserStatusText(const QString& text)
{
    ShowStatus(ToStd(text));
}

void TFormMain::ShowProjectInfo()
{
    projectCommands_->ShowProjectInfo();
}

void TFormMain::SetCaption(const std::string& caption)
{
    setWindowTitle(ToQt(caption));
}

void TFormMain::ReloadMainPage()
{
    // The path is empty until LoadLanguage has set it.
    if (!mainPagePath_.empty())
        mainBrowser_->Navigate(mainPagePath_);
}

void TFormMain::mnuProjectClick()
{
    // The first entry is the recent project the menu has always shown; the list follows it.
    const std::vector<std::string> recent = projectCommands_->RecentEntries();
    // Entries beyond the list get an empty path and are hidden: with two recent projects the first
    // two show and the rest disappear.
    for (std::size_t i = 0; i < mnuRecentEntries_.size(); ++i) {
        QAction* entry = mnuRecentEntries_[i];
        const std::string path = i < recent.size() ? recent[i] : std::string();
        entry->setVisible(!path.empty());
        entry->setText(MenuCaption(path));
        // The data holds the real path, while the caption may have doubled ampersands;
        // mnuRecentClick opens the project from the data.
        entry->setData(ToQt(path));
    }
}

void TFormMain::mnuNewClick()
{
    RunReportingErrors([this] { projectCommands_->New(); });
}

void TFormMain::mnuOpenClick()
{
    RunReportingErrors([this] { projectCommands_->Open(); });
}

void TFormMain::mnuSaveClick()
{
    RunReportingErrors([this] { projectCommands_->Save(); });
}

void TFormMain::mnuSaveAsClick()
{
    RunReportingErrors([this] { projectCommands_->SaveAs(); });
}

void TFormMain::mnuRecentClick()
{
    // The path is taken from the entry that was chosen, as its caption shows it.
    auto* entry = qobject_cast<QAction*>(sender());
    // A direct call has no sender, and then the first recent entry counts.
    const std::string path = ToStd((entry ? entry : mnuRecent_)->data().toString());
    RunReportingErrors([this, path] { projectCommands_->OpenRecent(path); });
}

void TFormMain::mnuExitClick()
{
    // Goes through close and so through closeEvent, which asks about unsaved changes.
    close();
}

void TFormMain::CloseWindow()
{
    close();
}

void TFormMain::mnuAboutClick()
{
    // The box of the last call is kept after it closes, so that AboutBox can still return it, and
    // is deleted when the next one is made.
    delete aboutBox_;
    aboutBox_ = new TFormAbout(this, GetLangText("about"), CopyrightLine(GetLangText("marrowfen"), GetLangText("copyright")),
                               [this](const std::string& url) { OpenInNewWindow(url); });
    aboutBox_->exec();
}

void TFormMain::ChooseLanguage(const std::string& appCharset)
{
    if (state_.BuildRunning)
        return ShowInfo(GetLangText("build_in_progress"));
    // The page is loaded anew in the other language: what the user typed goes back into it.
    mainBrowser_->CollectFields();
    state_.Config.SetValue("AppCharset", appCharset);
    RunReportingErrors([this] {
        state_.SaveConfig();
        // Set before LoadLanguage starts the navigation, so that the DocumentCompleted handler
        // finds it. If saving the configuration throws, the flag stays off and the old page stays.
        refillAfterLoad_ = true;
        LoadLanguage();
    });
}

void TFormMain::OpenInNewWindow(const std::string& url)
{
    mainBrowser_->OpenInNewWindow(url);
}

void TFormMain::ChooseJdkHome()
{
    fileChoosers_->ChooseJdkHome();
}

void TFormMain::ChooseFileFor(const std::string& key)
{
    // Compared afterwards, so a choice that leaves the value as it was brings no new note.
    const std::string before = state_.Project.GetValue(key);
    fileChoosers_->ChooseFileFor(key);
    // A book's encoding is told as soon as it is chosen.
    if (IsBookFileKey(key) && state_.Project.GetValue(key) != before)
        ShowBookEncodingNote();
}

void TFormMain::CheckJdkHome()
{
    fileChoosers_->CheckJdkHome();
}

void TFormMain::MainPageShown()
{
    projectCommands_->MainPageShown();
    // The page can be shown many times, after a change of language for one; the flag lets the
    // start's work through the first time.
    if (std::exchange(startOpened_, true))
        return;
    // Once, at start: kept edits first, then the project the command line names, or the last one.
    QTimer::singleShot(0, this, [this] {
        // A project named on the command line is opened even after a recovery. The last project is
        // reopened only if nothing was recovered, as it would take the place of the recovered
        // edits.
        RunReportingErrors([this] {
            const bool recovered = projectCommands_->OfferRecoveredEdits();
            if (!projectToOpen_.empty())
                projectCommands_->OpenFile(std::exchange(projectToOpen_, {}));
            else if (!recovered)
                projectCommands_->ReopenLastProject();
        });
    });
}

void TFormMain::OpenProjectFile(const std::string& path)
{
    // Before the first page is shown the path is just remembered, and a second call in that time
    // replaces it.
    if (!startOpened_) {
        projectToOpen_ = path;
        return;
    }
    RunReportingErrors([this, path] { projectCommands_->OpenFile(path); });
}

// Applies the user's choices to the project, saves it, and either shows the open warnings or runs
// the build to its end. A warning's offer is a link that comes back here: the first call may stop
// over an encoding, and the link then calls again with "encoding:UTF-8" among its options, so that
// the warning is settled.
void TFormMain::BuildBook(const std::string& options)
{
    if (state_.BuildRunning)
        return ShowInfo(GetLangText("build_in_progress"));
    const BuildChoices choices = BuildChoices::Parse(options);
    // The build takes the project as the page shows it now, with what the user chose about the
    // warnings, and keeps it.
    mainBrowser_->CollectFields();
    // Comes after CollectFields, which would otherwise overwrite the new encoding with the boxes
    // as the page still shows them.
    if (!choices.encoding.empty())
        SetBookEncoding(state_.Project, choices.encoding);
    if (choices.sealedValues) {
        // The page says what the app will show: the program file's titles, authors and dates.
        if (const std::optional<SealedValues> sealed = SealedValuesOfProgramFile(state_))
            TakeSealedValues(state_.Project, ChosenBooksSealedDifferences(*sealed, state_.Project));
    }
    // The page gets the changed values back; otherwise the next CollectFields would bring the old
    // ones into the project again.
    if (!choices.encoding.empty() || choices.sealedValues)
        mainBrowser_->FillFields();
    SaveProjectIfChanged(state_);
    ShowProjectInfo();
    // What would make the app other than the page says is said before the build, never after it.
    std::vector<BuildWarning> open;
    RunReportingErrors([&] { open = OpenWarnings(WarningsBeforeBuild(state_), choices); });
    if (const std::string message = PreBuildMessage(open, choices, BookServiceCommand(), state_); !message.empty()) {
        // The note under the books is emptied, so that the encodings are not spoken of in two
        // places at once.
        mainBrowser_->SetElementHtml("bookmsg", "");
        return mainBrowser_->SetElementHtml("buildmsg", message);
    }
    // The lock lives until this method returns and covers the whole build. If it is not held, the
    // user is told the folder and nothing is built.
    const BuildLock folderLock(state_.StateFolder());
    if (!folderLock.Held())
        return ShowInfo(GetLangText("build_locked") + "\r\n" + state_.DocumentsFolder());
    TFormProgress progress(this, state_);
    progressWindow_ = &progress;
    state_.BuildRunning = true;
    // Declared after progress and so run before it is destroyed: progressWindow_ never points to a
    // dead window, and BuildRunning is cleared even when the build throws.
    const auto forget = qScopeGuard([this] {
        progressWindow_ = nullptr;
        state_.BuildRunning = false;
    });
    WindowBuildObserver observer(state_, *this, *mainBrowser_, progress);
    BuildDependencies dependencies;
    dependencies.renderIcon = RenderIconWithQt;
    // Made at the first build and then kept, so later builds of this window find the tools and the
    // dex cache ready.
    if (!buildTools_) {
        buildTools_ = std::make_unique<BuildTools>();
        buildTools_->dex = DexCache(KeptConversionsFolder());
    }
    // Each application signs with its own password; the one config.ini keeps for it.
    AppState request = state_;
    // request is a copy of state_, so the password for this appid is in place for this build alone
    // and a later SaveConfig does not write it.
    request.Config.SetValue("keystore_password", KeystorePasswordFor(state_.Config, state_.Project.GetValue("appid")));
    BuildSession session(observer, dependencies, buildTools_.get());
    const BuildOutcome outcome = session.Build(request);
    // A failed build leaves the earlier package in place, and the folder and phone commands go on
    // using that one.
    if (outcome.Succeeded())
        lastPackage_ = outcome.package;
    // progressWindow_ is still set here, so a box shown for the outcome can hide the progress
    // window first.
    observer.Show(outcome);
}

void TFormMain::SwitchEncoding(const std::string& encoding)
{
    if (state_.BuildRunning)
        return ShowInfo(GetLangText("build_in_progress"));
    // Collect, change, fill: the user's typing is taken in first, then the encoding boxes are
    // changed in the project, then the page shows the result.
    mainBrowser_->CollectFields();
    SetBookEncoding(state_.Project, encoding);
    mainBrowser_->FillFields();
    SaveProjectIfChanged(state_);
    ShowProjectInfo();
    ShowBookEncodingNote();
}

void TFormMain::ShowBookEncodingNote()
{
    mainBrowser_->CollectFields();
    // BookEncodingNote gives an empty text when the books fit, and that clears an earlier note.
    mainBrowser_->SetElementHtml("bookmsg", BookEncodingNote(EncodingWarnings(state_.Project), state_));
}

std::string TFormMain::BookServiceCommand() const
{
    // Read from the page file at each call, so it follows the language now loaded; an unreadable
    // file counts as empty text. The leading :: reaches the free function, which the member of the
    // same name hides.
    return ::BookServiceCommand(ReadWholeFileOrNothing(mainPagePath_).value_or(""));
}

void TFormMain::OpenBookFolder()
{
    // Empty until a build of this run has succeeded.
    if (lastPackage_.empty())
        return;
    // xdg-open says whether a file manager took the folder, which QDesktopServices does not: where
    // none did, the user is told the path to open by hand.
    const std::string folder = ToStd(QFileInfo(ToQt(lastPackage_)).absolutePath());
    auto* opener = new QProcess(this);
    const auto notOpened = [this, folder] { ShowInfo(GetLangText("folder_not_opened") + " " + folder); };
    connect(opener, &QProcess::finished, this, [opener, notOpened](int exitCode, QProcess::ExitStatus status) {
        // deleteLater, because the process object is still sending this signal.
        opener->deleteLater();
        if (status != QProcess::NormalExit || exitCode != 0)
            notOpened();
    });
    connect(opener, &QProcess::errorOccurred, this, [opener, notOpened](QProcess::ProcessError error) {
        // A program that never started sends no finished signal, so that case is handled here. A
        // crash sends both signals and is left to the finished handler, so the user gets one
        // message.
        if (error != QProcess::FailedToStart)
            return;
        opener->deleteLater();
        notOpened();
    });
    opener->start(QStringLiteral("xdg-open"), {ToQt(folder)});
}

void TFormMain::InstallOnPhone()
{
    // The install flag is needed because ProcessEvents below can deliver another click while adb
    // is still running.
    if (lastPackage_.empty() || state_.BuildRunning || phoneInstallRunning_)
        return;
    phoneInstallRunning_ = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Override cursors are stacked, so the one set above must be taken off again, also when the
    // install throws.
    const auto restore = qScopeGuard([this] {
        QApplication::restoreOverrideCursor();
        phoneInstallRunning_ = false;
    });
    // adb may wait for a phone's answer: the window keeps painting meanwhile.
    const auto runAdb = [this](const std::string& adb, const std::vector<std::string>& arguments) {
        ToolProcess process;
        // If adb cannot be started the loop is skipped and the result is returned as it stands.
        if (process.Start(adb, arguments, {}))
            while (!process.Poll(50))
                ProcessEvents();
        return process.Result();
    };
    const PhoneInstallOutcome outcome = InstallOnPhones(lastPackage_, ProcessEnvironment, runAdb);
    mainBrowser_->SetElementHtml("phonemsg", PhoneInstallHtml(outcome, state_));
}

void TFormMain::OpenPopup(const PopupRequest& request)
{
    // A reference to the member pointer: the window made at first use is stored there and used
    // again for later requests of its kind.
    TFormBrowser*& window = request.kind == PopupKind::Dialog ? dialogWindow_ : pageWindow_;
    if (!window)
        window = new TFormBrowser(this, state_, commandProtocol_);
    if (request.kind == PopupKind::Dialog) {
        window->ShowDialogPage(request.link, request.title, request.width, request.height);
    } else {
        window->ShowPage(request.link, request.title, request.width, request.height);
        // Set before ShowModal, since what stands after that call waits for it to return.
        if (request.connecting)
            window->SetStatus(GetLangText("connecting"));
    }
    window->ShowModal();
    // A page that re-navigates its own window returns here while the window still shows.
    if (request.kind != PopupKind::Page || window->isVisible())
        return;
    if (ProgramFileAwaited(state_))
        ShowInfo(GetLangText("old_program_file_kept"));
    projectCommands_->ShowExchangedProject();
}

void TFormMain::PostPageStatus()
{
    // Posted and not sent, so the caller goes on at once; Qt's queue owns the event and deletes
    // it. The number 0xC001 is 49153, within the range from 1000 to 65535 that Qt leaves to
    // applications.
    QCoreApplication::postEvent(this, new QEvent(static_cast<QEvent::Type>(kPageStatusMessage)));
}

// The book service offers the program file as a download; it belongs in the project folder.
void TFormMain::SaveDownload(QWebEngineDownloadRequest* download)
{
    RunReportingErrors([&] {
        // The folder has to exist before the dialog opens, because the suggested path points into
        // it.
        EnsureProjectFolder(state_);
        const std::string suggested = state_.ProjectFolder() + "/" + ToStd(download->downloadFileName());
        const auto target = dialogs_.SaveFile(ToStd(download->downloadFileName()), suggested);
        if (!target) {
            download->cancel();
            return;
        }
        const QFileInfo file(ToQt(*target));
        // Qt takes folder and name separately and before accept: "/books/a.txt" becomes "/books"
        // and "a.txt".
        download->setDownloadDirectory(file.absolutePath());
        download->setDownloadFileName(file.fileName());
        // A re-issued program file replaces the working one only once it is really saved.
        // Adopted from the main loop: the page is read and written in nested loops, which must not
        // run inside the download's own signal.
        connect(download, &QWebEngineDownloadRequest::isFinishedChanged, this, [this, download, path = *target] {
            // The signal also comes for a cancelled or interrupted download, which must not be
            // adopted.
            if (download->state() != QWebEngineDownloadRequest::DownloadCompleted)
                return;
            QTimer::singleShot(0, this, [this, path] {
                RunReportingErrors([&] {
                    if (AdoptSavedProgramFile(state_, path))
                        ShowProjectInfo();
                });
            });
        });
        download->accept();
    });
}

bool TFormMain::event(QEvent* event)
{
    if (event->type() == static_cast<QEvent::Type>(kPageStatusMessage)) {
        // The text is read from state_ when the event arrives, so several posts in a row show the
        // latest one. Without a page window the event is used up with no effect.
        if (pageWindow_)
            pageWindow_->SetStatus(state_.PopupStatus);
        return true;
    }
    return QMainWindow::event(event);
}
