#include "Pages.h"

#include "foundation/Text.h"

#include <array>

namespace {

struct PageTexts {
    const char* htmlLanguage;
    const char* infoTitle;
    const char* infoIntro;
    const char* appId;
    const char* appIdHint;
    const char* appName;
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
    std::array<const char*, kPageErrorCount> errors;  // in the order of PageError
};

const PageTexts kSimplified = {
    "zh-CN", "书籍信息", "填写应用和书籍信息，提交后即可下载这个应用的程序文件。",
    "应用标识", "英文字母、数字和下划线，不以数字开头，最多 64 个字符",
    "应用名称", "第 %d 本书", "书名", "作者", "出版日期", "提交申请", "关闭",
    "申请成功", "程序文件编号", "下载程序文件",
    "请把程序文件保存到 Folvane 的 project 文件夹中。",
    "签名密钥库密码（请立即记下并妥善保存：这个应用以后的每次更新都要用它签名）",
    "这个应用的签名密钥库和密码与以前签发的相同。",
    "请把下面这一行写进 Folvane 旁边的 config.ini：",
    "无法处理申请", "返回书籍信息",
    {"缺少必填项：", "应用标识不可用（只能用英文字母、数字和下划线，不以数字开头，不能是 Java 关键字，最多 64 个字符）：",
     "内容不是有效的 UTF-8 文本：", "内容太长（每项最多 65535 字节）：", "生成程序文件失败：",
     "提交的内容太大，上限是 ", "请求行和请求头太大，上限是 ", "请求须带有长度（Content-Length），不接受分块传输的提交。",
     "只接受普通表单提交（application/x-www-form-urlencoded），不接受：",
     "文件名无效：", "没有这个程序文件：", "没有这个页面：", "这个页面不接受这种请求方式：",
     "只接受本服务自己页面上的表单，不接受来自这里的提交：", "本服务不以这个名称提供页面：",
     "申请太多，服务正忙，请稍后重试。建议等待的秒数：", "服务正在停止，申请没有处理，请稍后重试。"}};

const PageTexts kTraditional = {
    "zh-TW", "書籍資訊", "填寫應用和書籍資訊，提交後即可下載這個應用的程式檔案。",
    "應用標識", "英文字母、數字和底線，不以數字開頭，最多 64 個字元",
    "應用名稱", "第 %d 本書", "書名", "作者", "出版日期", "提交申請", "關閉",
    "申請成功", "程式檔案編號", "下載程式檔案",
    "請把程式檔案儲存到 Folvane 的 project 資料夾中。",
    "簽名金鑰庫密碼（請立即記下並妥善保存：這個應用以後的每次更新都要用它簽名）",
    "這個應用的簽名金鑰庫和密碼與以前簽發的相同。",
    "請把下面這一行寫進 Folvane 旁邊的 config.ini：",
    "無法處理申請", "返回書籍資訊",
    {"缺少必填項：", "應用標識不可用（只能用英文字母、數字和底線，不以數字開頭，不能是 Java 關鍵字，最多 64 個字元）：",
     "內容不是有效的 UTF-8 文字：", "內容太長（每項最多 65535 位元組）：", "產生程式檔案失敗：",
     "提交的內容太大，上限是 ", "請求行和請求標頭太大，上限是 ", "請求須帶有長度（Content-Length），不接受分塊傳輸的提交。",
     "只接受一般表單提交（application/x-www-form-urlencoded），不接受：",
     "檔案名稱無效：", "沒有這個程式檔案：", "沒有這個頁面：", "這個頁面不接受這種請求方式：",
     "只接受本服務自己頁面上的表單，不接受來自這裡的提交：", "本服務不以這個名稱提供頁面：",
     "申請太多，服務正忙，請稍後重試。建議等待的秒數：", "服務正在停止，申請沒有處理，請稍後重試。"}};

const PageTexts& TextsOf(PageLanguage language)
{
    return language == PageLanguage::Traditional ? kTraditional : kSimplified;
}

std::string Page(const PageTexts& texts, const std::string& title, const std::string& body)
{
    return "<!DOCTYPE html>\n<html lang=\"" + std::string(texts.htmlLanguage) + "\"><head><meta charset=\"utf-8\">"
        "<title>" + title + "</title><style>"
        "body{font-family:sans-serif;margin:16px;color:#222}"
        "label{display:inline-block;width:6em}input[type=text]{width:16em}"
        "fieldset{margin:8px 0}.hint{color:#666;font-size:small}.secret{font-family:monospace;font-size:large}"
        "</style></head><body><h1>" + title + "</h1>\n" + body + "</body></html>\n";
}

std::string TextField(const char* label, const std::string& key)
{
    return "<label for=\"" + key + "\">" + label + "</label> <input type=\"text\" id=\"" + key + "\" name=\"" + key + "\">";
}

std::string CloseLink(const PageTexts& texts, const char* page)
{
    return "<p><a href=\"Browser:close;" + std::string(page) + "\">" + texts.close + "</a></p>\n";
}

std::string BookNumber(const PageTexts& texts, int n)
{
    std::string heading = texts.book;
    heading.replace(heading.find("%d"), 2, std::to_string(n));
    return heading;
}

}

PageLanguage LanguageOfCharset(std::string_view enc)
{
    return enc == "CHT" || enc == "ZHH" || enc == "ZHM" ? PageLanguage::Traditional : PageLanguage::Simplified;
}

std::string_view CharsetOfLanguage(PageLanguage language)
{
    return language == PageLanguage::Traditional ? "CHT" : "CHS";
}

std::string InfoPage(PageLanguage language, std::string_view programVersion)
{
    const PageTexts& texts = TextsOf(language);
    std::string form = "<p>" + std::string(texts.infoIntro) + "</p>\n<form method=\"post\" action=\"perform.jsp?enc=" + std::string(CharsetOfLanguage(language)) + "\">\n"
        "<input type=\"hidden\" name=\"enc\" value=\"" + std::string(CharsetOfLanguage(language)) + "\">\n"
        "<p>" + TextField(texts.appId, "appid") + " <span class=\"hint\">" + texts.appIdHint + "</span></p>\n"
        "<p>" + TextField(texts.appName, "appname") + "</p>\n";
    for (int n = 1; n <= kBookSlots; ++n) {
        const std::string number = std::to_string(n);
        form += "<fieldset><legend>" + BookNumber(texts, n) + "</legend>" + TextField(texts.bookName, "bookname" + number)
            + "<br>" + TextField(texts.author, "author" + number) + "<br>" + TextField(texts.pubDate, "pubdate" + number)
            + "</fieldset>\n";
    }
    form += "<p><input type=\"submit\" value=\"" + std::string(texts.submit) + "\"></p>\n</form>\n";
    form += CloseLink(texts, "bookinfo.jsp");
    if (!programVersion.empty())
        form += "<p class=\"hint\">Folvane " + EscapeHtml(programVersion) + "</p>\n";
    return Page(texts, texts.infoTitle, form);
}

std::string ResultPage(PageLanguage language, const IssuedProgram& issued)
{
    const PageTexts& texts = TextsOf(language);
    const std::string name = EscapeHtml(issued.programName);
    const std::string password = EscapeHtml(issued.keystorePassword);
    const std::string body = "<p><label for=\"sn\">" + std::string(texts.reference) + "</label> "
        "<input type=\"text\" id=\"sn\" name=\"sn\" readonly value=\"" + EscapeHtml(issued.Reference()) + "\"></p>\n"
        "<p><a href=\"download?file=" + name + "\">" + texts.download + " (" + name + ".fvm)</a><br>"
        "<span class=\"hint\">" + texts.downloadHint + "</span></p>\n"
        + (issued.keyIssuedBefore ? "<p>" + std::string(texts.sameKey) + "</p>\n" : std::string())
        + "<p>" + texts.password + "</p><p class=\"secret\">" + password + "</p>\n"
        "<p>" + texts.passwordHint + "</p><p class=\"secret\">keystore_password=" + password + "</p>\n"
        + CloseLink(texts, "perform.jsp");
    return Page(texts, texts.resultTitle, body);
}

std::string ErrorPage(PageLanguage language, PageError error, std::string_view detail)
{
    const PageTexts& texts = TextsOf(language);
    const std::string body = "<p>" + std::string(texts.errors[static_cast<std::size_t>(error)]) + EscapeHtml(detail) + "</p>\n"
        "<p><a href=\"bookinfo.jsp?enc=" + std::string(CharsetOfLanguage(language)) + "\">" + texts.back + "</a></p>\n"
        + CloseLink(texts, "perform.jsp");
    return Page(texts, texts.errorTitle, body);
}
