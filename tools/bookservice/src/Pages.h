#pragma once

#include "AppIdRule.h"
#include "ProgramIssuer.h"

#include <string>
#include <string_view>

// The service's pages, in simplified or traditional Chinese or in English. Every value from outside is
// HTML-escaped. Input elements with an id are bound to the desktop program's project, so only
// project keys carry ids; buttons and hidden fields have none.
enum class PageLanguage { Simplified, Traditional, English };

// The desktop program passes its language code as "enc" and the pages follow its rule: CHT, ZHH
// and ZHM read traditional Chinese, CHS, ZHI and no code simplified, any other code English.
PageLanguage LanguageOfCharset(std::string_view enc);
std::string_view CharsetOfLanguage(PageLanguage language);

// A form field's label as the information page shows it ("第 2 本书 书名" for bookname2); the
// key itself for a field the page does not have.
std::string FieldLabel(PageLanguage language, std::string_view key);

// bookinfo.jsp for a signed-in publisher: the form that posts the project's fields to
// perform.jsp (its button the page's first), then a button to sign out.
std::string InfoPage(PageLanguage language, std::string_view programVersion, std::string_view publisher);

// Why the sign-in page is shown again.
enum class SignInNote { None, Failed, SignedOut, Created };

// login.jsp: the publisher's name and password, posted to login.jsp, which goes on to
// bookinfo.jsp with the same ver and enc. Its inputs have no ids: the program exchanges none of
// them with the project. With openSignUp, a link to signup.jsp.
std::string SignInPage(PageLanguage language, std::string_view programVersion, SignInNote note, bool openSignUp);
// signup.jsp: a new account's name and password (twice), after the rules they must follow.
std::string SignUpPage(PageLanguage language, std::string_view programVersion);

// perform.jsp after success: field sn and the download link; the keystore password at the
// first issue of the id only; a button to password.jsp, which shows it when the owner asks.
std::string ResultPage(PageLanguage language, const IssuedProgram& issued);
// password.jsp: an application's keystore password and the form that exports its key as
// PKCS#12 (export.jsp), for its owner.
std::string PasswordPage(PageLanguage language, std::string_view appId, std::string_view password);

// Why a request was refused or failed; errorPage says it in the page's language.
enum class PageError {
    MissingField, BadAppId, NotUtf8, TooLong, ToolFailed, TooLarge, HeadTooLarge, LengthRequired, UnsupportedType,
    BadFileName, NoSuchFile, NoSuchPage, WrongMethod, ForeignOrigin, HostNotServed, Busy, Stopping,
    SignInNeeded, NotYours, TooManySignIns, SignUpClosed, BadPublisherName, WeakPassword, PasswordsDiffer, NameTaken,
    StoreUnavailable, KeyMissing, ClientBusy, BadRequest, NoSuchApp, AccountsUnavailable, SimilarId, NewIdQuota, IssueQuota,
    DiskQuota
};
inline constexpr std::size_t kPageErrorCount = 35;
std::string ErrorPage(PageLanguage language, PageError error, std::string_view detail);
// The refusal of an application id with the reason in the page's language.
std::string AppIdRefusalPage(PageLanguage language, AppIdProblem problem, std::string_view appId);
