package com.marrowfen.tool;

import java.util.Locale;

/**
 * Every text the user can read in error.log, in English, simplified Chinese and traditional
 * Chinese. The desktop program names its interface language in FOLVANE_LANGUAGE ("CN" or "TW");
 * anything else gets English. Each text is one line; "%s" and "%d" take the arguments in order,
 * "%1$s" style where a translation needs another order.
 */
enum Message {
    LINE_FOR_BOOK("Cannot unpack the book file \"%s\": %s", "无法解包书籍文件“%s”：%s", "無法解開書籍檔案「%s」：%s"),
    LINE_FOR_PROGRAM_FILE("Cannot unpack the program file \"%s\": %s", "无法解包程序文件“%s”：%s", "無法解開程式檔案「%s」：%s"),
    LINE_FOR_TOOL("fvmtool: %s", "fvmtool：%s", "fvmtool：%s"),
    USAGE("usage: -UZ1 <program file> <folder> <encoding> <entry> | -UZ <book> <folder> <encoding>"
            + " | -UZ <program file> <folder> <encoding> <appid>/<unpack key> <book encoding> <app name>",
            "用法：-UZ1 <程序文件> <文件夹> <编码> <条目> | -UZ <书籍> <文件夹> <编码>"
            + " | -UZ <程序文件> <文件夹> <编码> <应用ID>/<解包密钥> <书籍编码> <应用名称>",
            "用法：-UZ1 <程式檔案> <資料夾> <編碼> <項目> | -UZ <書籍> <資料夾> <編碼>"
            + " | -UZ <程式檔案> <資料夾> <編碼> <應用程式ID>/<解包金鑰> <書籍編碼> <應用程式名稱>"),
    UNEXPECTED("unexpected error: %s", "意外错误：%s", "意外錯誤：%s"),
    UNEXPRESSIBLE_PATH("a path that this system's locale cannot express: %s (run the tool in a UTF-8 locale)",
            "本系统的区域设置无法表示路径：%s（请在 UTF-8 区域设置下运行本工具）",
            "本系統的地區設定無法表示路徑：%s（請在 UTF-8 地區設定下執行本工具）"),
    BAD_BUDGET("the environment variable FOLVANE_UNPACK_BUDGET is not a decimal number of bytes: \"%s\"",
            "环境变量 FOLVANE_UNPACK_BUDGET 不是十进制的字节数：“%s”",
            "環境變數 FOLVANE_UNPACK_BUDGET 不是十進位的位元組數：「%s」"),

    // Arguments and the files they name
    NOT_APP_ID("\"%s\" is not an application id, \"/\" and an unpack key",
            "“%s”不是“应用ID/解包密钥”的形式", "「%s」不是「應用程式ID/解包金鑰」的形式"),
    ENCODING_LINE_BREAK("the book encoding holds a line break", "书籍编码中含有换行符", "書籍編碼中含有換行字元"),
    UNKNOWN_ENCODING("unknown encoding \"%s\"", "未知的编码“%s”", "未知的編碼「%s」"),
    IS_FOLDER("it is a folder, not a file", "这是文件夹，不是文件", "這是資料夾，不是檔案"),
    NO_SUCH_FILE("no such file", "文件不存在", "檔案不存在"),
    NO_SUCH_FILE_OR_FOLDER("no such file or folder", "文件或文件夹不存在", "檔案或資料夾不存在"),
    PERMISSION_DENIED("permission denied", "权限不足", "權限不足"),
    CANNOT_READ_FILE("cannot read the file: %s", "无法读取文件：%s", "無法讀取檔案：%s"),
    CANNOT_READ_ARCHIVE("cannot read the archive: %s", "无法读取压缩包：%s", "無法讀取壓縮檔：%s"),

    // The archive's structure
    NOT_ZIP("not a ZIP archive or EPUB book (no end of central directory found)",
            "不是有效的 ZIP 或 EPUB 文件（找不到中央目录结尾）", "不是有效的 ZIP 或 EPUB 檔案（找不到中央目錄結尾）"),
    ZIP64("a ZIP64 archive, larger than any book this tool unpacks",
            "这是 ZIP64 压缩包，超出了本工具能解包的书籍大小", "這是 ZIP64 壓縮檔，超出了本工具能解開的書籍大小"),
    DIRECTORY_OUT_OF_BOUNDS("damaged ZIP archive (central directory out of bounds)",
            "ZIP 压缩包已损坏（中央目录超出文件范围）", "ZIP 壓縮檔已損毀（中央目錄超出檔案範圍）"),
    BAD_DIRECTORY_ENTRY("damaged ZIP archive (central directory entry %d is broken)",
            "ZIP 压缩包已损坏（中央目录第 %d 项有误）", "ZIP 壓縮檔已損毀（中央目錄第 %d 項有誤）"),
    TOO_MANY_ENTRIES("holds %d entries, more than the limit of %d", "含有 %d 个条目，超过了上限 %d 个", "含有 %d 個項目，超過了上限 %d 個"),
    COUNT_MISMATCH("damaged ZIP archive (its end record declares %d entries, its central directory holds %d)",
            "ZIP 压缩包已损坏（结尾记录声明有 %d 个条目，中央目录中却有 %d 个）",
            "ZIP 壓縮檔已損毀（結尾記錄宣告有 %d 個項目，中央目錄中卻有 %d 個）"),
    NO_LOCAL_HEADER("damaged ZIP archive (entry \"%s\" has no local header)",
            "ZIP 压缩包已损坏（条目“%s”缺少本地文件头）", "ZIP 壓縮檔已損毀（項目「%s」缺少本機檔頭）"),
    NAME_MISMATCH("entry \"%s\" is named \"%s\" in its local header (a disguised archive?)",
            "条目“%s”在本地文件头中名为“%s”（伪装的压缩包？）", "項目「%s」在本機檔頭中名為「%s」（偽裝的壓縮檔？）"),
    LOCAL_HEADER_DISAGREES("the local header of entry \"%s\" disagrees with the central directory on its %s (a disguised archive?)",
            "条目“%s”的本地文件头与中央目录的%s不一致（伪装的压缩包？）", "項目「%s」的本機檔頭與中央目錄的%s不一致（偽裝的壓縮檔？）"),
    AFTER_DEFLATED_STREAM("entry \"%s\" has data after the end of its compressed stream (a disguised archive?)",
            "条目“%s”的压缩数据结束后还有多余的数据（伪装的压缩包？）", "項目「%s」的壓縮資料結束後還有多餘的資料（偽裝的壓縮檔？）"),
    HEADER_FIELD_METHOD("compression method", "压缩方法", "壓縮方法"),
    HEADER_FIELD_SIZES("sizes", "大小", "大小"),
    HEADER_FIELD_CRC("CRC", "CRC", "CRC"),
    HEADER_FIELD_DESCRIPTOR("data descriptor", "数据描述符", "資料描述元"),
    OVERLAP("entries \"%s\" and \"%s\" overlap (a zip bomb?)",
            "条目“%s”与“%s”相互重叠（压缩炸弹？）", "項目「%s」與「%s」互相重疊（壓縮炸彈？）"),
    RUNS_INTO_DIRECTORY("entry \"%s\" runs into the central directory (a zip bomb?)",
            "条目“%s”的数据延伸到了中央目录中（压缩炸弹？）", "項目「%s」的資料延伸到了中央目錄中（壓縮炸彈？）"),
    SYMBOLIC_LINK("entry \"%s\" is a symbolic link", "条目“%s”是符号链接", "項目「%s」是符號連結"),
    ENCRYPTED("entry \"%s\" is encrypted", "条目“%s”已加密", "項目「%s」已加密"),
    UNSUPPORTED_METHOD("entry \"%s\" is compressed with method %d, which this tool cannot read",
            "条目“%s”使用了本工具无法读取的压缩方法 %d", "項目「%s」使用了本工具無法讀取的壓縮方法 %d"),
    NAME_NOT_IN_ENCODING("the name of entry \"%s\" is not valid %s text (the book's names are in another encoding than the one chosen for it)",
            "条目“%s”的名称不是有效的 %s 文本（书籍的文件名采用了与所选编码不同的编码）",
            "項目「%s」的名稱不是有效的 %s 文字（書籍的檔名採用了與所選編碼不同的編碼）"),

    // Sizes
    OVER_TOTAL("entry \"%s\" takes the unpacked size over the limit of %d bytes",
            "条目“%s”使解包后的大小超过了上限 %d 字节", "項目「%s」使解開後的大小超過了上限 %d 位元組"),
    OVER_BUDGET("the build's books together are too large: entry \"%s\" takes them over the %d bytes left for this book",
            "本次生成的书籍合计过大：条目“%s”超出了留给本书的 %d 字节",
            "本次建置的書籍合計過大：項目「%s」超出了留給本書的 %d 位元組"),
    EXPANDS_TOO_FAR("entry \"%s\" expands more than %d times (a zip bomb?)",
            "条目“%s”解压后膨胀超过 %d 倍（压缩炸弹？）", "項目「%s」解壓後膨脹超過 %d 倍（壓縮炸彈？）"),

    // Entries' content
    ENTRY_DAMAGED("entry \"%s\" is damaged (%s)", "条目“%s”已损坏（%s）", "項目「%s」已損毀（%s）"),
    ENTRY_CUT_SHORT("entry \"%s\" is damaged (its data is cut short)", "条目“%s”已损坏（数据不完整）", "項目「%s」已損毀（資料不完整）"),
    ENTRY_CHECK_FAILED("entry \"%s\" is damaged (its size or checksum does not match)",
            "条目“%s”已损坏（大小或校验和不符）", "項目「%s」已損毀（大小或檢查碼不符）"),
    ENTRY_NOT_UNPACKED("cannot unpack entry \"%s\": %s", "无法解包条目“%s”：%s", "無法解開項目「%s」：%s"),
    NO_ENTRY("no entry \"%s\" in the archive", "压缩包中没有条目“%s”", "壓縮檔中沒有項目「%s」"),

    // Books
    BOOK_EMPTY("the book holds no files (the archive is empty, or holds only folders or metadata)",
            "书籍中没有任何文件（压缩包为空，或只有文件夹或元数据）",
            "書籍中沒有任何檔案（壓縮檔為空，或只有資料夾或中繼資料）"),
    DUPLICATE_ENTRY("the book holds two entries named \"%s\"; only one of them could reach the app",
            "书中有两个同名条目“%s”，只有其中一个能放进应用", "書中有兩個同名項目「%s」，只有其中一個能放進應用程式"),
    ANDROID_PACKAGE("this is an Android installation package (APK), not a book",
            "这是安卓安装包（APK），不是电子书", "這是 Android 安裝套件（APK），不是電子書"),
    JAVA_PROGRAM("this is a Java program (JAR), not a book", "这是 Java 程序（JAR），不是电子书", "這是 Java 程式（JAR），不是電子書"),
    PICTURE_TOO_LARGE("picture \"%s\" takes %d MB; the reader app shows pictures of up to %d MB",
            "图片“%s”有 %d MB，阅读程序只能显示不超过 %d MB 的图片", "圖片「%s」有 %d MB，閱讀程式只能顯示不超過 %d MB 的圖片"),
    EPUB_NO_CONTAINER("the EPUB book has no readable META-INF/container.xml",
            "EPUB 书籍中没有可读的 META-INF/container.xml", "EPUB 書籍中沒有可讀的 META-INF/container.xml"),
    EPUB_NO_PACKAGE("the EPUB book's container.xml names no readable package document",
            "EPUB 书籍的 container.xml 没有指向可读的包文档", "EPUB 書籍的 container.xml 沒有指向可讀的套件文件"),
    EPUB_NO_CONTENT("the EPUB book has no readable content document (its reading order names none that the book holds)",
            "EPUB 书籍中没有可读的正文文档（阅读顺序列出的文档都不在书中）",
            "EPUB 書籍中沒有可讀的內文文件（閱讀順序列出的文件都不在書中）"),

    // The destination
    CANNOT_CREATE_DESTINATION("cannot create the destination folder \"%s\": %s", "无法创建目标文件夹“%s”：%s", "無法建立目標資料夾「%s」：%s"),
    CANNOT_CREATE_FOLDER("cannot create the folder \"%s\": %s", "无法创建文件夹“%s”：%s", "無法建立資料夾「%s」：%s"),
    CANNOT_CREATE_FILE("cannot create the file \"%s\": %s", "无法创建文件“%s”：%s", "無法建立檔案「%s」：%s"),
    CANNOT_WRITE("cannot write \"%s\": %s", "无法写入“%s”：%s", "無法寫入「%s」：%s"),
    ENTRY_BACKSLASH("entry \"%s\" holds a backslash", "条目“%s”含有反斜杠", "項目「%s」含有反斜線"),
    ENTRY_NUL("entry \"%s\" holds a NUL character", "条目“%s”含有 NUL 字符", "項目「%s」含有 NUL 字元"),
    ENTRY_ABSOLUTE("entry \"%s\" is an absolute path", "条目“%s”是绝对路径", "項目「%s」是絕對路徑"),
    ENTRY_DRIVE_LETTER("entry \"%s\" starts with a drive letter", "条目“%s”以盘符开头", "項目「%s」以磁碟機代號開頭"),
    ENTRY_LEADS_OUT("entry \"%s\" leads out of the destination folder with \"..\"",
            "条目“%s”通过“..”指向目标文件夹之外", "項目「%s」透過「..」指向目標資料夾之外"),
    ENTRY_NAMES_NO_FILE("entry \"%s\" names no file", "条目“%s”没有指明文件", "項目「%s」沒有指明檔案"),
    OBSTACLE_FOR_FOLDER("the destination holds %1$s at \"%2$s\" where a folder is needed",
            "目标文件夹中“%2$s”处已有%1$s，而此处需要文件夹", "目標資料夾中「%2$s」處已有%1$s，而此處需要資料夾"),
    OBSTACLE_FOR_FILE("the destination holds %1$s at \"%2$s\" where a file is to be written",
            "目标文件夹中“%2$s”处已有%1$s，无法在此写入文件", "目標資料夾中「%2$s」處已有%1$s，無法在此寫入檔案"),
    KIND_LINK("a symbolic link", "符号链接", "符號連結"),
    KIND_FOLDER("a folder", "文件夹", "資料夾"),
    KIND_FILE("a file", "文件", "檔案"),

    // Program files and the app template
    NOT_PROGRAM_FILE("not a program file", "不是程序文件", "不是程式檔案"),
    PROGRAM_FILE_TOO_SHORT("not a program file (too short)", "不是程序文件（文件太短）", "不是程式檔案（檔案太短）"),
    PROGRAM_PARTS_DO_NOT_FIT("damaged program file (its parts do not fit its size)",
            "程序文件已损坏（各部分与文件大小不符）", "程式檔案已損毀（各部分與檔案大小不符）"),
    BAD_ITERATION_COUNT("damaged program file (bad iteration count %s)", "程序文件已损坏（迭代次数 %s 无效）", "程式檔案已損毀（疊代次數 %s 無效）"),
    TEMPLATE_TOO_LARGE("the template is larger than %d bytes", "模板大于 %d 字节", "範本大於 %d 位元組"),
    WRONG_APPLICATION("the program file was not issued for application \"%s\" (wrong application id or unpack key)",
            "该程序文件不是为应用“%s”签发的（应用ID或解包密钥错误）", "該程式檔案不是為應用程式「%s」簽發的（應用程式ID或解包金鑰錯誤）"),
    TEMPLATE_NOT_AUTHENTIC("damaged program file (the template fails authentication)",
            "程序文件已损坏（模板未通过认证）", "程式檔案已損毀（範本未通過驗證）"),
    CANNOT_DECRYPT("cannot decrypt the template: %s", "无法解密模板：%s", "無法解密範本：%s"),
    NO_XML_PARSER("no XML parser: %s", "没有可用的 XML 解析器：%s", "沒有可用的 XML 剖析器：%s"),
    BAD_RESOURCE_FILE("\"%s\" is not a valid resource file: %s", "“%s”不是有效的资源文件：%s", "「%s」不是有效的資源檔：%s");

    private static final int LANGUAGE = languageIndex(System.getenv("FOLVANE_LANGUAGE"));

    private final String[] forms;

    Message(String english, String simplifiedChinese, String traditionalChinese) {
        forms = new String[] {english, simplifiedChinese, traditionalChinese};
    }

    /** The text in the interface language with the arguments filled in. */
    String format(Object... arguments) {
        return String.format(Locale.ROOT, forms[LANGUAGE], arguments);
    }

    private static int languageIndex(String language) {
        return "CN".equalsIgnoreCase(language) ? 1 : "TW".equalsIgnoreCase(language) ? 2 : 0;
    }
}
