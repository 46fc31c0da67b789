/*
 * Builds the service's HTML pages as strings in three languages. Each public page function picks a
 * text table by language, joins its texts with small form helpers and lets Page add the frame. The
 * tables' texts go into the markup as they stand, while values from outside, such as names, ids,
 * passwords and error details, pass through EscapeHtml on the way. Nearly every form and link
 * carries the charset as enc, from which LanguageOfCharset finds the language again. The functions
 * keep no state and only read constant tables.
 */
#include "Pages.h"

#include "Credentials.h"

#include "foundation/Language.h"
#include "foundation/Text.h"

#include <array>

namespace {

// One language's texts. The tables below fill it by position, so a new member needs its text at
// the same place in all three; two swapped strings still compile and show up only on the page. The
// texts are not escaped, so they must be valid HTML, and those used as button labels, such as
// submit or signOut, must hold no double quote because they stand inside a value attribute.
struct PageTexts {
    const char* htmlLanguage;
    const char* infoTitle;
    const char* infoIntro;
    const char* appId;
    const char* appIdHint;
    const char* appName;
    // Must contain %d, which BookNumber replaces by the number of the book.
    const char* book;
    const char* bookName;
    const char* author;
    const char* pubDate;
    const char* submit;
    const char* close;
    const char* resultTitle;
    const char* reference;
    const char* download;
    const char* downloadHint;
    const char* password;
    const char* sameKey;
    const char* passwordHint;
    const char* errorTitle;
    const char* back;
    // ErrorPage puts its detail straight after the text, which is why many end in a colon or a
    // space; the others are whole sentences. An array given fewer strings than its size still
    // compiles and leaves null pointers at its end, so a new PageError needs a text in each table.
    std::array<const char*, kPageErrorCount> errors;  // in the order of PageError
    const char* signInTitle;
    const char* signInIntro;
    const char* publisherName;
    const char* accountPassword;
    const char* signIn;
    // SignInPage shows the chosen note above the form and leaves the paragraph out when the text
    // is empty.
    std::array<const char*, 4> signInNotes;  // in the order of SignInNote
    const char* signUpLink;
    const char* signUpTitle;
    const char* passwordAgain;
    const char* signUp;
    const char* signUpRules;
    const char* signedInAs;
    const char* signOut;
    const char* showPassword;
    const char* passwordTitle;
    // Fragments, not sentences: AppIdRefusalPage puts them in brackets behind the refused id.
    std::array<const char*, kAppIdProblemCount> appIdProblems;  // in the order of AppIdProblem
    const char* exportTitle;
    const char* exportHint;
    const char* exportPassword;
    const char* exportButton;
};

// The texts state the password rule in words.
static_assert(kMinPasswordLength == 10 && kMaxPasswordLength == 256, "the pages' password rule texts need the new lengths");

// Also the table TextsOf falls back to. The limits of 64 characters for ids and names and of 65535
// bytes for a field are written out in the texts of all three tables, and the assertion above
// watches only the password lengths, so a change to the other limits must be carried into the
// texts by hand.
const PageTexts kSimplified = {
    "zh-CN", "书籍信息", "填写应用和书籍信息，提交后即可下载这个应用的程序文件。",
    "应用标识", "以英文字母开头，只用英文字母、数字和下划线，最多 64 个字符",
    "应用名称", "第 %d 本书", "书名", "作者", "出版日期", "提交申请", "关闭",
    "申请成功", "程序文件编号", "下载程序文件",
    "请把程序文件保存到 Folvane 的 project 文件夹中。",
    "签名密钥库密码（请立即记下并妥善保存：这个应用以后的每次更新都要用它签名）",
    "这个应用的签名密钥库和密码与以前签发的相同。",
    "第一次生成安装包时，Folvane 会询问这个密码，并记在本机的设置中，不必手工填写。",
    "无法处理申请", "返回书籍信息",
    {"缺少必填项：", "应用标识不可用：",
     "内容不是有效的 UTF-8 文本：", "内容太长（每项最多 65535 字节）：", "生成程序文件失败：",
     "提交的内容太大，上限是 ", "请求行和请求头太大，上限是 ", "请求须带有长度（Content-Length），不接受分块传输的提交。",
     "只接受普通表单提交（application/x-www-form-urlencoded），不接受：",
     "文件名无效：", "没有这个程序文件：", "没有这个页面：", "这个页面不接受这种请求方式：",
     "只接受本服务自己页面上的表单，不接受来自这里的提交：", "本服务不以这个名称提供页面：",
     "申请太多，服务正忙，请稍后重试。建议等待的秒数：", "服务正在停止，申请没有处理，请稍后重试。",
     "请先登录发布者账号。", "这个应用标识不能由你申请（它属于另一个发布者或本服务的管理员）：",
     "登录失败次数太多，请稍后再试。建议等待的秒数：", "本服务不开放注册，请向服务管理员申请账号。",
     "账号名称不可用（1 到 64 个英文字母、数字和 . _ @ -，不以符号开头）：", "密码须有 10 到 256 个字符。",
     "两次输入的密码不一致。", "这个账号名称已被使用：",
     "程序文件库暂时不可用，没有签发任何文件；请通知服务管理员。", 
     "这个应用标识以前签发过，但它的签名密钥已不在程序文件库中；为免签出无法更新的应用，没有签发。请通知服务管理员从备份恢复：",
     "你已有申请正在处理，请等它完成后再提交。", "请求不合规范：", "你的应用中没有这个应用标识：",
     "账号库与本服务的记录不符或暂时不可用，现在不能登录或注册；请通知服务管理员。",
     "这个应用标识与以前签发的某个标识只差大小写或字符宽度，不能使用：",
     "今天新申请的应用标识已达上限，请明天再申请。每天上限：", "这一小时内的申请已达上限，请稍后再试。每小时上限：",
     "你的程序文件和密钥已占满分配给你的空间，不能再签发。上限："},
    "发布者登录", "请用发布者账号登录；应用标识归第一次申请它的账号所有。", "账号", "密码", "登录",
    {"", "账号或密码不正确。", "已退出登录。", "账号已建立，请登录。"},
    "注册新账号", "注册发布者账号", "再次输入密码", "注册",
    "账号名称：1 到 64 个英文字母、数字和 . _ @ -，不以符号开头；只差大小写的名称算同一个名称。密码：10 到 256 个字符。", "已登录：", "退出登录", "签名密钥库密码与导出",
    "签名密钥库",
    {"不能为空", "超过 64 个字符", "只能用英文字母、数字和下划线", "不能以数字开头",
     "不能以下划线开头（打包工具会丢掉以下划线开头的包文件夹）", "不能是 Java 关键字", "不能是 CVS 或 SCCS（打包工具会丢掉这些名称的文件夹）"},
    "导出签名密钥（PKCS#12）",
    "供 Google Play 应用签名的“使用自己的密钥”上传：下载的 .p12 文件含有这个应用的签名密钥（别名 jggyn6194），由你在下面设定的密码保护。请像保管密钥库一样保管它。",
    "导出文件的密码", "导出 PKCS#12 文件"};

// Differs from the simplified table in vocabulary and not just in characters, for example 程式檔案
// where that one has 程序文件. Converting the characters of a changed text is therefore not enough.
const PageTexts kTraditional = {
    "zh-TW", "書籍資訊", "填寫應用和書籍資訊，提交後即可下載這個應用的程式檔案。",
    "應用標識", "以英文字母開頭，只用英文字母、數字和底線，最多 64 個字元",
    "應用名稱", "第 %d 本書", "書名", "作者", "出版日期", "提交申請", "關閉",
    "申請成功", "程式檔案編號", "下載程式檔案",
    "請把程式檔案儲存到 Folvane 的 project 資料夾中。",
    "簽名金鑰庫密碼（請立即記下並妥善保存：這個應用以後的每次更新都要用它簽名）",
    "這個應用的簽名金鑰庫和密碼與以前簽發的相同。",
    "第一次產生安裝檔時，Folvane 會詢問這個密碼，並記在本機的設定中，不必手動填寫。",
    "無法處理申請", "返回書籍資訊",
    {"缺少必填項：", "應用標識不可用：",
     "內容不是有效的 UTF-8 文字：", "內容太長（每項最多 65535 位元組）：", "產生程式檔案失敗：",
     "提交的內容太大，上限是 ", "請求行和請求標頭太大，上限是 ", "請求須帶有長度（Content-Length），不接受分塊傳輸的提交。",
     "只接受一般表單提交（application/x-www-form-urlencoded），不接受：",
     "檔案名稱無效：", "沒有這個程式檔案：", "沒有這個頁面：", "這個頁面不接受這種請求方式：",
     "只接受本服務自己頁面上的表單，不接受來自這裡的提交：", "本服務不以這個名稱提供頁面：",
     "申請太多，服務正忙，請稍後重試。建議等待的秒數：", "服務正在停止，申請沒有處理，請稍後重試。",
     "請先登入發布者帳號。", "這個應用標識不能由你申請（它屬於另一個發布者或本服務的管理員）：",
     "登入失敗次數太多，請稍後再試。建議等待的秒數：", "本服務不開放註冊，請向服務管理員申請帳號。",
     "帳號名稱不可用（1 到 64 個英文字母、數字和 . _ @ -，不以符號開頭）：", "密碼須有 10 到 256 個字元。",
     "兩次輸入的密碼不一致。", "這個帳號名稱已被使用：",
     "程式檔案庫暫時無法使用，沒有簽發任何檔案；請通知服務管理員。",
     "這個應用標識以前簽發過，但它的簽名金鑰已不在程式檔案庫中；為免簽出無法更新的應用，沒有簽發。請通知服務管理員從備份還原：",
     "你已有申請正在處理，請等它完成後再提交。", "請求不合規範：", "你的應用中沒有這個應用標識：",
     "帳號庫與本服務的記錄不符或暫時無法使用，現在不能登入或註冊；請通知服務管理員。",
     "這個應用標識與以前簽發的某個標識只差大小寫或字元寬度，不能使用：",
     "今天新申請的應用標識已達上限，請明天再申請。每天上限：", "這一小時內的申請已達上限，請稍後再試。每小時上限：",
     "你的程式檔案和金鑰已佔滿分配給你的空間，不能再簽發。上限："},
    "發布者登入", "請用發布者帳號登入；應用標識歸第一次申請它的帳號所有。", "帳號", "密碼", "登入",
    {"", "帳號或密碼不正確。", "已登出。", "帳號已建立，請登入。"},
    "註冊新帳號", "註冊發布者帳號", "再次輸入密碼", "註冊",
    "帳號名稱：1 到 64 個英文字母、數字和 . _ @ -，不以符號開頭；只差大小寫的名稱算同一個名稱。密碼：10 到 256 個字元。", "已登入：", "登出", "簽名金鑰庫密碼與匯出",
    "簽名金鑰庫",
    {"不能為空", "超過 64 個字元", "只能用英文字母、數字和底線", "不能以數字開頭",
     "不能以底線開頭（打包工具會丟掉以底線開頭的套件資料夾）", "不能是 Java 關鍵字", "不能是 CVS 或 SCCS（打包工具會丟掉這些名稱的資料夾）"},
    "匯出簽名金鑰（PKCS#12）",
    "供 Google Play 應用程式簽署的「使用自己的金鑰」上傳：下載的 .p12 檔案含有這個應用的簽名金鑰（別名 jggyn6194），由你在下面設定的密碼保護。請像保管金鑰庫一樣保管它。",
    "匯出檔案的密碼", "匯出 PKCS#12 檔案"};

// Texts that take a detail end in a space here, because the detail is joined on without one; in
// the Chinese tables the full-width colon makes the gap by itself. Removing a trailing space would
// give "No such page:x".
const PageTexts kEnglish = {
    "en", "Book information", "Fill in the application and its books; once sent, the app's program file can be downloaded.",
    "Application id", "starts with a letter; letters, digits and underscores only; at most 64 characters",
    "App name", "Book %d", "Title", "Author", "Published", "Send request", "Close",
    "Request done", "Program file reference", "Download the program file",
    "Save the program file into Folvane's project folder.",
    "Keystore password (write it down now and keep it safe: every later update of this app is signed with it)",
    "This app's signing keystore and password are the ones issued before.",
    "At the first build Folvane asks for this password and remembers it on this computer; there is nothing to write by hand.",
    "The request cannot be handled", "Back to the book information",
    {"A required field is missing: ", "The application id cannot be used: ",
     "The content is no valid UTF-8 text: ", "The content is too long (at most 65535 bytes a field): ", "Making the program file failed: ",
     "The request is too large; the limit is ", "The request line and headers are too large; the limit is ",
     "A request must state its length (Content-Length); chunked requests are not accepted.",
     "Only plain form posts (application/x-www-form-urlencoded) are accepted, not: ",
     "Invalid file name: ", "No such program file: ", "No such page: ", "This page does not take this kind of request: ",
     "Only forms on this service's own pages are accepted, not a post from: ", "This service does not serve pages under this name: ",
     "Too many requests; the service is busy. Try again later. Seconds to wait: ", "The service is stopping; the request was not handled. Try again later.",
     "Sign in with a publisher account first.", "This application id cannot be requested by you (it belongs to another publisher or to this service's operator): ",
     "Too many failed sign-ins. Try again later. Seconds to wait: ", "This service takes no sign-ups; ask the service's operator for an account.",
     "The account name cannot be used (1 to 64 letters, digits and . _ @ -, not starting with a sign): ", "A password has 10 to 256 characters.",
     "The two passwords differ.", "This account name is taken: ",
     "The program store is unavailable for now; nothing was issued. Tell the service's operator.",
     "This application id was issued before, but its signing key is no longer in the program store; to avoid an app that cannot be updated, nothing was issued. Ask the service's operator to restore from a backup: ",
     "A request of yours is still being handled; send again when it has finished.", "The request is malformed: ", "No such application id among your apps: ",
     "The account store does not match this service's record or is unavailable; nobody can sign in or up now. Tell the service's operator.",
     "This application id differs from one issued before only in case or character width, and cannot be used: ",
     "You have reached today's limit of new application ids; ask again tomorrow. Limit a day: ",
     "You have reached this hour's limit of requests; try again later. Limit an hour: ",
     "Your program files and keys fill the space given to you; nothing more can be issued. Limit: "},
    "Publisher sign-in", "Sign in with your publisher account; an application id belongs to the account that first requested it.", "Account", "Password", "Sign in",
    {"", "Wrong account or password.", "Signed out.", "The account was made; sign in."},
    "Make a new account", "Make a publisher account", "Password again", "Make the account",
    "Account name: 1 to 64 letters, digits and . _ @ -, not starting with a sign; names differing only in case are one name. Password: 10 to 256 characters.",
    "Signed in: ", "Sign out", "Keystore password and export",
    "Signing keystore",
    {"is empty", "is longer than 64 characters", "may hold only letters, digits and underscores", "must not start with a digit",
     "must not start with an underscore (the packing tool drops package folders that start with one)", "must not be a Java keyword",
     "must not be CVS or SCCS (the packing tool drops folders of these names)"},
    "Export the signing key (PKCS#12)",
    "For Google Play App Signing's \"use my own key\" upload: the downloaded .p12 file holds this app's signing key (alias jggyn6194), protected by the password you set below. Keep it as safe as the keystore.",
    "Password of the exported file", "Export the PKCS#12 file"};

// The return after the switch serves Simplified and would also serve a value outside the
// enumeration, so there is a table for whatever comes in. The tables live as long as the program,
// so the reference stays valid.
const PageTexts& TextsOf(PageLanguage language)
{
    switch (language) {
    case PageLanguage::Traditional: return kTraditional;
    case PageLanguage::English: return kEnglish;
    case PageLanguage::Simplified: break;
    }
    return kSimplified;
}

// Puts title and body into the frame unescaped, so callers must have escaped what came from
// outside. The title appears twice, in the head and as the heading. The page declares UTF-8 in
// every language; the charset in enc serves only to name the language.
std::string Page(const PageTexts& texts, const std::string& title, const std::string& body)
{
    return "<!DOCTYPE html>\n<html lang=\"" + std::string(texts.htmlLanguage) + "\"><head><meta charset=\"utf-8\">"
        "<title>" + title + "</title><style>"
        "body{font-family:sans-serif;margin:16px;color:#222}"
        "label{display:inline-block;width:6em}input[type=text]{width:16em}"
        "fieldset{margin:8px 0}.hint{color:#666;font-size:small}.secret{font-family:monospace;font-size:large}"
        "</style></head><body><h1>" + title + "</h1>\n" + body + "</body></html>\n";
}

// The key is used as id, which ties the label to the input, and as name, under which the value is
// posted. It goes in unescaped, so it must be a plain word such as appid or author2.
std::string TextField(const char* label, const std::string& key)
{
    return "<label for=\"" + key + "\">" + label + "</label> <input type=\"text\" id=\"" + key + "\" name=\"" + key + "\">";
}

// The link's address is Browser:close; followed by a page name, for example
// Browser:close;login.jsp. The name is not always that of the page shown: ResultPage and ErrorPage
// both pass perform.jsp.
std::string CloseLink(const PageTexts& texts, const char* page)
{
    return "<p><a href=\"Browser:close;" + std::string(page) + "\">" + texts.close + "</a></p>\n";
}

// Escapes the value but not the name, so callers pass raw values and fixed names. Escaping a value
// before the call would do it twice.
std::string Hidden(const std::string& name, std::string_view value)
{
    return "<input type=\"hidden\" name=\"" + name + "\" value=\"" + EscapeHtml(value) + "\">";
}

// One input of AccountForm. The rules are pasted directly behind the closing quote of the
// autocomplete attribute, so a text that is not empty must begin with a space, as in " required
// maxlength="64"". Fields without rules can leave the member out.
struct AccountField {
    const char* label;
    const char* type;
    const char* name;
    const char* autocomplete;
    std::string rules = "";  // attributes the browser checks before sending
};

// The account pages' inputs are wrapped in their labels and carry no id, so the program's form
// binding never takes them for project fields.
std::string AccountForm(PageLanguage language, std::string_view programVersion, const char* action,
                        std::initializer_list<AccountField> fields, const char* submit)
{
    const std::string charset(CharsetOfLanguage(language));
    // The charset travels twice, in the address and as a hidden field, so the language can be read
    // from either. The program version goes along as ver, since the answer to this form may need
    // it to build the next page.
    std::string form = "<form method=\"post\" action=\"" + std::string(action) + "?enc=" + charset + "\">\n" + Hidden("enc", charset)
        + Hidden("ver", programVersion) + "\n";
    for (const AccountField& field : fields)
        form += "<p><label>" + std::string(field.label) + " <input type=\"" + field.type + "\" name=\"" + field.name
            + "\" autocomplete=\"" + field.autocomplete + "\"" + field.rules + "></label></p>\n";
    return form + "<p><input type=\"submit\" value=\"" + submit + "\"></p>\n</form>\n";
}

// Takes the publisher's name raw and escapes it. The form holds no other input of the user, only
// enc and the button.
std::string SignOutForm(const PageTexts& texts, PageLanguage language, std::string_view publisher)
{
    return "<form method=\"post\" action=\"logout.jsp?enc=" + std::string(CharsetOfLanguage(language)) + "\"><p class=\"hint\">"
        + texts.signedInAs + EscapeHtml(publisher) + " " + Hidden("enc", CharsetOfLanguage(language)) + "<input type=\"submit\" value=\""
        + texts.signOut + "\"></p></form>\n";
}

// A button that asks for the password instead of the password itself: the page holds just the
// application id, and the password appears only in the answer to this post. The id is in the body
// of the request, not in its address.
std::string ShowPasswordForm(const PageTexts& texts, PageLanguage language, std::string_view appId)
{
    return "<form method=\"post\" action=\"password.jsp?enc=" + std::string(CharsetOfLanguage(language)) + "\"><p>"
        + Hidden("enc", CharsetOfLanguage(language)) + Hidden("appid", appId) + "<input type=\"submit\" value=\"" + texts.showPassword
        + "\"></p></form>\n";
}

// Shared by ResultPage, for a key just made, and PasswordPage. The password is escaped, so that a
// character such as < or & is shown as it is and can be copied correctly.
std::string PasswordLines(const PageTexts& texts, std::string_view keystorePassword)
{
    const std::string password = EscapeHtml(keystorePassword);
    return "<p>" + std::string(texts.password) + "</p><p class=\"secret\">" + password + "</p>\n"
        "<p class=\"hint\">" + texts.passwordHint + "</p>\n";
}

// "Book %d" with 3 gives "Book 3". The number stands at another place in the Chinese texts, which
// is why it is replaced and not appended. A text without %d would make replace throw
// std::out_of_range.
std::string BookNumber(const PageTexts& texts, int n)
{
    std::string heading = texts.book;
    heading.replace(heading.find("%d"), 2, std::to_string(n));
    return heading;
}

}

// The label a user sees for a posted field name: in English, appid gives "Application id" and
// bookname3 gives "Book 3 Title". A name it does not know comes back unchanged and unescaped, so
// the caller must escape the result before it goes into a page; ErrorPage does so with its detail.
std::string FieldLabel(PageLanguage language, std::string_view key)
{
    const PageTexts& texts = TextsOf(language);
    if (key == "appid")
        return texts.appId;
    if (key == "appname")
        return texts.appName;
    // The three prefixes start with different letters, so at most one fits a key and their order
    // does not matter.
    for (const auto& [prefix, label] : {std::pair{std::string_view("bookname"), texts.bookName},
                                        std::pair{std::string_view("author"), texts.author},
                                        std::pair{std::string_view("pubdate"), texts.pubDate}}) {
        if (!key.starts_with(prefix))
            continue;
        const std::string_view number = key.substr(prefix.size());
        // One or two digits only, so std::stoi can neither throw nor overflow. A bare "bookname"
        // or a "bookname123" fails the test, fits no other prefix and is returned as it came.
        if (!number.empty() && number.size() <= 2 && number.find_first_not_of("0123456789") == std::string_view::npos)
            return BookNumber(texts, std::stoi(std::string(number))) + " " + label;
    }
    return std::string(key);
}

// Only the suffixes TW and EN are told apart. Whatever else LanguageSuffix returns means
// Simplified, so a page can be built for every enc value, even an odd one.
PageLanguage LanguageOfCharset(std::string_view enc)
{
    const std::string suffix = LanguageSuffix(std::string(enc));
    return suffix == "TW" ? PageLanguage::Traditional : suffix == "EN" ? PageLanguage::English : PageLanguage::Simplified;
}

// Names the charset that pages put into enc. A new language needs a case here, in TextsOf and in
// LanguageOfCharset; without them it would quietly be served in Simplified.
std::string_view CharsetOfLanguage(PageLanguage language)
{
    switch (language) {
    case PageLanguage::Traditional: return kTraditionalCharset;
    case PageLanguage::English: return kEnglishCharset;
    case PageLanguage::Simplified: break;
    }
    return kSimplifiedCharset;
}

// The form for one application and its books. The input names must stay in step with FieldLabel,
// which turns the same names back into labels. The sign-out form stands after this one and not
// within it, since HTML forms cannot be nested.
std::string InfoPage(PageLanguage language, std::string_view programVersion, std::string_view publisher)
{
    const PageTexts& texts = TextsOf(language);
    std::string form = "<p>" + std::string(texts.infoIntro) + "</p>\n<form method=\"post\" action=\"perform.jsp?enc=" + std::string(CharsetOfLanguage(language)) + "\">\n"
        "<input type=\"hidden\" name=\"enc\" value=\"" + std::string(CharsetOfLanguage(language)) + "\">\n"
        "<p>" + TextField(texts.appId, "appid") + " <span class=\"hint\">" + texts.appIdHint + "</span></p>\n"
        "<p>" + TextField(texts.appName, "appname") + "</p>\n";
    // Slots count from 1, so the first group posts bookname1, author1 and pubdate1. FieldLabel
    // reads at most two digits, so more than 99 slots would need a change there.
    for (int n = 1; n <= kBookSlots; ++n) {
        const std::string number = std::to_string(n);
        form += "<fieldset><legend>" + BookNumber(texts, n) + "</legend>" + TextField(texts.bookName, "bookname" + number)
            + "<br>" + TextField(texts.author, "author" + number) + "<br>" + TextField(texts.pubDate, "pubdate" + number)
            + "</fieldset>\n";
    }
    form += "<p><input type=\"submit\" value=\"" + std::string(texts.submit) + "\"></p>\n</form>\n";
    // After the project's form, so that its button stays the page's first.
    form += SignOutForm(texts, language, publisher);
    form += CloseLink(texts, "bookinfo.jsp");
    // Without a known version the line is left out, as "Folvane" alone would tell nothing.
    if (!programVersion.empty())
        form += "<p class=\"hint\">Folvane " + EscapeHtml(programVersion) + "</p>\n";
    return Page(texts, texts.infoTitle, form);
}

// The answer to a successful request: the reference, the download link and the key's password. For
// a key made just now the password is printed; for one issued before, only the note that it is the
// same. Both cases get the button that asks for the password page.
std::string ResultPage(PageLanguage language, const IssuedProgram& issued)
{
    const PageTexts& texts = TextsOf(language);
    const std::string name = EscapeHtml(issued.programName);
    // Shown once: later issues offer it on the owner's explicit request only.
    const std::string key = (issued.keyIssuedBefore ? "<p>" + std::string(texts.sameKey) + "</p>\n"
                                                    : PasswordLines(texts, issued.keystorePassword))
        + ShowPasswordForm(texts, language, issued.appId);
    // The reference is an input with an id, like the project's fields, and read-only so that it
    // cannot be changed by accident. The download address carries the program name without .fvm,
    // while the text of the link shows it with the ending.
    const std::string body = "<p><label for=\"sn\">" + std::string(texts.reference) + "</label> "
        "<input type=\"text\" id=\"sn\" name=\"sn\" readonly value=\"" + EscapeHtml(issued.Reference()) + "\"></p>\n"
        "<p><a href=\"download?file=" + name + "\">" + texts.download + " (" + name + ".fvm)</a><br>"
        "<span class=\"hint\">" + texts.downloadHint + "</span></p>\n" + key + CloseLink(texts, "perform.jsp");
    return Page(texts, texts.resultTitle, body);
}

// Shows the keystore password of one application and, below it, the form for exporting the key.
// The password the user types there is a different one: it protects the exported file and leaves
// the keystore's own password as it is.
std::string PasswordPage(PageLanguage language, std::string_view appId, std::string_view password)
{
    const PageTexts& texts = TextsOf(language);
    const std::string charset(CharsetOfLanguage(language));
    // The application id goes along as a hidden field, because the export is a request of its own.
    // The new password is asked for twice, under the names password and again that the sign-up
    // form uses too. As in AccountForm, the inputs carry no id.
    const std::string exportForm = "<h2>" + std::string(texts.exportTitle) + "</h2>\n<p>" + texts.exportHint + "</p>\n"
        "<form method=\"post\" action=\"export.jsp?enc=" + charset + "\">\n" + Hidden("enc", charset) + Hidden("appid", appId) + "\n"
        "<p><label>" + texts.exportPassword + " <input type=\"password\" name=\"password\" autocomplete=\"new-password\"></label></p>\n"
        "<p><label>" + texts.passwordAgain + " <input type=\"password\" name=\"again\" autocomplete=\"new-password\"></label></p>\n"
        "<p><input type=\"submit\" value=\"" + texts.exportButton + "\"></p>\n</form>\n";
    const std::string body = "<p>" + EscapeHtml(appId) + "</p>\n" + PasswordLines(texts, password) + exportForm + CloseLink(texts, "password.jsp");
    return Page(texts, texts.passwordTitle, body);
}

// The sign-in form with an optional note above it, such as the one after signing out. The
// programVersion is passed on in the form and not shown.
std::string SignInPage(PageLanguage language, std::string_view programVersion, SignInNote note, bool openSignUp)
{
    const PageTexts& texts = TextsOf(language);
    // The note's number is the index into the texts, so the order of SignInNote and of the texts
    // must stay the same.
    const std::string notice = texts.signInNotes[static_cast<std::size_t>(note)];
    std::string body = (notice.empty() ? std::string() : "<p class=\"notice\">" + notice + "</p>\n") + "<p>" + texts.signInIntro + "</p>\n"
        + AccountForm(language, programVersion, "login.jsp",
                      {{texts.publisherName, "text", "name", "username"}, {texts.accountPassword, "password", "password", "current-password"}},
                      texts.signIn);
    // Only the link depends on openSignUp. SignUpPage does not know the setting, so whoever serves
    // it must check it separately.
    if (openSignUp)
        body += "<p><a href=\"signup.jsp?enc=" + std::string(CharsetOfLanguage(language)) + "\">" + texts.signUpLink + "</a></p>\n";
    return Page(texts, texts.signInTitle, body + CloseLink(texts, "login.jsp"));
}

// The form for a new account, with the rules in words above it. The password is entered twice, and
// the comparison is left to the receiver of the form.
std::string SignUpPage(PageLanguage language, std::string_view programVersion)
{
    const PageTexts& texts = TextsOf(language);
    // Gives " required minlength="10" maxlength="256"" with the present lengths, starting with the
    // space AccountForm needs. The browser applies these only as a help to the user; a request can
    // be sent without the page, so the receiver must check the lengths itself.
    const std::string password = " required minlength=\"" + std::to_string(kMinPasswordLength) + "\" maxlength=\""
        + std::to_string(kMaxPasswordLength) + "\"";
    const std::string body = "<p class=\"hint\">" + std::string(texts.signUpRules) + "</p>\n"
        + AccountForm(language, programVersion, "signup.jsp",
                      {{texts.publisherName, "text", "name", "username", " required maxlength=\"64\""},
                       {texts.accountPassword, "password", "password", "new-password", password},
                       {texts.passwordAgain, "password", "again", "new-password", password}},
                      texts.signUp)
        + CloseLink(texts, "signup.jsp");
    return Page(texts, texts.signUpTitle, body);
}

// Joins the error's text and the detail into one paragraph and offers the way back in the same
// language. The detail must come in raw, because it is escaped here: an & escaped before the call
// would show as &amp; on the page. For errors whose text is a whole sentence the detail can be
// empty.
std::string ErrorPage(PageLanguage language, PageError error, std::string_view detail)
{
    const PageTexts& texts = TextsOf(language);
    const std::string body = "<p>" + std::string(texts.errors[static_cast<std::size_t>(error)]) + EscapeHtml(detail) + "</p>\n"
        "<p><a href=\"bookinfo.jsp?enc=" + std::string(CharsetOfLanguage(language)) + "\">" + texts.back + "</a></p>\n"
        + CloseLink(texts, "perform.jsp");
    return Page(texts, texts.errorTitle, body);
}

// Refuses an application id with its reason, as an ErrorPage whose detail is the id and the
// problem in full-width brackets. In English, 9abc gives "The application id cannot be used:
// 9abc（must not start with a digit）". The id is passed on raw, since ErrorPage does the escaping.
std::string AppIdRefusalPage(PageLanguage language, AppIdProblem problem, std::string_view appId)
{
    const PageTexts& texts = TextsOf(language);
    return ErrorPage(language, PageError::BadAppId, std::string(appId) + "（" + texts.appIdProblems[static_cast<std::size_t>(problem)] + "）");
}
