package com.marrowfen.mobile.quirel.template.reading;

import java.util.Locale;

/**
 * The reader's own words, in Chinese (simplified or traditional) or English after the device's
 * language. The template is compiled before its resources get an R class, so they live here.
 */
public final class UiText {
    public final String contents;
    public final String bookmarks;
    public final String addBookmark;
    public final String search;
    public final String find;
    public final String settings;
    public final String books;
    public final String close;
    public final String goThere;
    public final String noBookmarks;
    public final String noResults;
    public final String searching;
    public final String fontSize;
    public final String spacing;
    public final String day;
    public final String sepia;
    public final String night;
    public final String system;
    public final String paged;
    public final String scroll;
    public final String keepScreenOn;
    public final String cannotOpen;
    public final String linkLeadsOut;
    public final String removeBookmark;
    public final String cancel;
    /** Shown while the contents are still being found. */
    public final String indexing;
    public final String outOfMemory;
    public final String indent;
    public final String paragraphSpacing;
    public final String justify;
    public final String compressPunctuation;
    public final String ownForm;
    public final String traditionalForm;
    public final String simplifiedForm;
    public final String vertical;
    public final String serif;
    public final String publisherFonts;
    public final String about;
    public final String publisher;
    public final String booksInApp;
    public final String privacyPolicy;
    public final String collectsNothing;
    public final String openPolicy;

    public final String copy;
    public final String share;
    public final String lookUp;
    public final String highlight;
    public final String note;
    public final String highlights;
    public final String noHighlights;
    public final String export;
    public final String delete;
    public final String copied;
    public final String lost;
    public final String yellow;
    public final String green;
    public final String blue;
    public final String pink;
    public final String save;
    public final String minutesLeft;
    public final String progress;
    public final String brightness;
    public final String warmth;
    public final String volumeKeys;
    public final String tapsForward;
    public final String readAloud;
    public final String stopReading;
    public final String stopAfter;
    public final String speechUnavailable;
    public final String twoPages;
    public final String pauseReading;
    public final String resumeReading;
    public final String tapZones;
    public final String tapBack;
    public final String tapForward;
    public final String tapMenu;
    public final String tapNothing;
    public final String tapsSides;
    public final String more;
    public final String filterContents;
    private UiText(String[] words) {
        int i = 0;
        contents = words[i++];
        bookmarks = words[i++];
        addBookmark = words[i++];
        search = words[i++];
        find = words[i++];
        settings = words[i++];
        books = words[i++];
        close = words[i++];
        goThere = words[i++];
        noBookmarks = words[i++];
        noResults = words[i++];
        searching = words[i++];
        fontSize = words[i++];
        spacing = words[i++];
        day = words[i++];
        sepia = words[i++];
        night = words[i++];
        system = words[i++];
        paged = words[i++];
        scroll = words[i++];
        keepScreenOn = words[i++];
        cannotOpen = words[i++];
        linkLeadsOut = words[i++];
        removeBookmark = words[i++];
        cancel = words[i++];
        indexing = words[i++];
        outOfMemory = words[i++];
        indent = words[i++];
        paragraphSpacing = words[i++];
        justify = words[i++];
        compressPunctuation = words[i++];
        ownForm = words[i++];
        traditionalForm = words[i++];
        simplifiedForm = words[i++];
        vertical = words[i++];
        serif = words[i++];
        publisherFonts = words[i++];
        about = words[i++];
        publisher = words[i++];
        booksInApp = words[i++];
        privacyPolicy = words[i++];
        collectsNothing = words[i++];
        openPolicy = words[i++];
        copy = words[i++];
        share = words[i++];
        lookUp = words[i++];
        highlight = words[i++];
        note = words[i++];
        highlights = words[i++];
        noHighlights = words[i++];
        export = words[i++];
        delete = words[i++];
        copied = words[i++];
        lost = words[i++];
        yellow = words[i++];
        green = words[i++];
        blue = words[i++];
        pink = words[i++];
        save = words[i++];
        minutesLeft = words[i++];
        progress = words[i++];
        brightness = words[i++];
        warmth = words[i++];
        volumeKeys = words[i++];
        tapsForward = words[i++];
        readAloud = words[i++];
        stopReading = words[i++];
        stopAfter = words[i++];
        speechUnavailable = words[i++];
        twoPages = words[i++];
        pauseReading = words[i++];
        resumeReading = words[i++];
        tapZones = words[i++];
        tapBack = words[i++];
        tapForward = words[i++];
        tapMenu = words[i++];
        tapNothing = words[i++];
        tapsSides = words[i++];
        more = words[i++];
        filterContents = words[i++];
    }

    public static UiText forLocale(Locale locale) {
        if (!locale.getLanguage().equals("zh")) {
            return new UiText(new String[] {"Contents", "Bookmarks", "Add bookmark", "Search", "Find", "Aa",
                "Books", "Close", "Go there", "No bookmarks yet", "Not found", "Searching\u2026", "Font size",
                "Line spacing", "Day", "Sepia", "Night", "System", "Pages", "Scroll", "Keep screen on",
                "Cannot open: ", "Links outside the book are not opened",
                "Remove bookmark?", "Cancel", "Still indexing\u2026",
                "The phone gives the app too little memory for this book", "First-line indent (text books)",
                "Paragraph spacing", "Justify lines", "Half-width adjacent punctuation", "As written", "Traditional",
                "Simplified", "Vertical writing", "Serif font", "The book's own fonts", "About", "Publisher: ", "Books in this app:", "Privacy policy", "This app collects no personal information and sends nothing anywhere: your reading places, bookmarks, highlights and notes stay on this phone.", "Open the policy", "Copy", "Share", "Look up", "Highlight", "Note", "Highlights and notes", "No highlights yet", "Export", "Delete", "Copied", "(words no longer in the book) ", "Yellow", "Green", "Blue", "Pink", "Save", "%d min left in chapter", "Progress", "Brightness", "Warm night filter", "Volume keys turn pages", "Taps on both sides turn forward", "Read aloud", "Stop reading", "Stop in %d minutes", "This phone has no working text-to-speech engine", "Two pages side by side in landscape", "Pause", "Resume reading", "Tap zones", "Previous page", "Next page", "Menu", "Nothing", "Left turns back, right forward", "More", "Filter the chapters"});
        }
        String country = locale.getCountry();
        boolean traditional = country.equals("TW") || country.equals("HK") || country.equals("MO")
                || locale.toString().contains("Hant");
        return traditional
                ? new UiText(new String[] {"目錄", "書籤", "加書籤", "搜尋", "搜尋", "Aa", "書架", "關閉", "跳至該處",
                    "尚無書籤", "未找到", "搜尋中\u2026", "字號", "行距", "白天", "護眼", "夜間", "跟隨系統", "翻頁",
                    "捲動", "保持螢幕常亮", "無法開啟：", "不開啟書外的連結", "刪除書籤？",
                    "取消", "仍在索引\u2026", "手機分給本程式的記憶體不足以開啟此書",
                    "首行縮排（純文字書）", "段距", "兩端對齊", "標點擠壓", "原文", "繁體", "简体", "直排", "襯線字體（明體）",
                    "使用書籍自帶字體", "關於本應用", "發行者：", "本應用收錄的書籍：", "隱私權政策", "本應用不蒐集任何個人資料，也不向任何地方傳送資料：閱讀位置、書籤、畫線和筆記只保存在本機。", "查看隱私權政策", "複製", "分享", "查詢", "畫線", "筆記", "畫線與筆記", "尚無畫線", "匯出", "刪除", "已複製", "（書中已無此段）", "黃", "綠", "藍", "粉", "儲存", "本章約剩 %d 分鐘", "進度", "亮度", "暖色護眼濾鏡", "音量鍵翻頁", "點按左右兩側都翻到下一頁", "朗讀", "停止朗讀", "%d 分鐘後停止", "手機上沒有可用的語音朗讀引擎", "橫向時雙頁並排", "暫停朗讀", "繼續朗讀", "點按區域", "上一頁", "下一頁", "選單", "無動作", "左側上一頁，右側下一頁", "更多", "篩選章節"})
                : new UiText(new String[] {"目录", "书签", "加书签", "搜索", "搜索", "Aa", "书架", "关闭", "跳至该处",
                    "尚无书签", "未找到", "搜索中\u2026", "字号", "行距", "白天", "护眼", "夜间", "跟随系统", "翻页",
                    "滚动", "保持屏幕常亮", "无法打开：", "不打开书外的链接", "删除书签？",
                    "取消", "仍在索引\u2026", "手机分给本程序的内存不足以打开此书",
                    "首行缩进（纯文本书）", "段距", "两端对齐", "标点挤压", "原文", "繁體", "简体", "竖排", "衬线字体（宋体）",
                    "使用书籍自带字体", "关于本应用", "发行者：", "本应用收录的书籍：", "隐私政策", "本应用不收集任何个人信息，也不向任何地方发送数据：阅读位置、书签、划线和笔记只保存在本机。", "查看隐私政策", "复制", "分享", "查词", "划线", "笔记", "划线与笔记", "尚无划线", "导出", "删除", "已复制", "（书中已无此段）", "黄", "绿", "蓝", "粉", "保存", "本章约剩 %d 分钟", "进度", "亮度", "暖色护眼滤镜", "音量键翻页", "点按左右两侧都翻到下一页", "朗读", "停止朗读", "%d 分钟后停止", "手机上没有可用的语音朗读引擎", "横屏时双页并排", "暂停朗读", "继续朗读", "点按区域", "上一页", "下一页", "菜单", "无动作", "左侧上一页，右侧下一页", "更多", "筛选章节"});
    }

    /** The highlight colours' names, in the order of Highlights.Colour. */
    public String[] colours() {
        return new String[] {yellow, green, blue, pink};
    }
}
