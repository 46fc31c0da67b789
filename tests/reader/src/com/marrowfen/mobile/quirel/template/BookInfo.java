package com.marrowfen.mobile.quirel.template;

/** The book list that the book service would generate, for the tests' packages: book2 has no title. */
public final class BookInfo {
    public static final String APP_NAME = "Tests";
    public static final String[] TITLES = {"First", "", "Third", "Fourth", "", "", "", "", "", "Tenth"};
    public static final String[] AUTHORS = {"A", "", "", "", "", "", "", "", "", ""};
    public static final String[] DATES = {"2024", "", "", "", "", "", "", "", "", ""};

    private BookInfo() {
    }
}
