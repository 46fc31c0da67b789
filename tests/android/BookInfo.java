package com.marrowfen.mobile.quirel.quirelsample;

/** The book list that the book service would generate for the test app's two books. */
public final class BookInfo {
    public static final String APP_NAME = "山居与港灣";
    public static final String[] TITLES = {"山居", "港灣", "", "", "", "", "", "", "", ""};
    public static final String[] AUTHORS = {"陈远", "林海", "", "", "", "", "", "", "", ""};
    public static final String[] DATES = {"2023-05-01", "2024-02-15", "", "", "", "", "", "", "", ""};

    private BookInfo() {
    }
}
