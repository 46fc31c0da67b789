package com.marrowfen.mobile.quirel.template;

import com.marrowfen.mobile.quirel.template.book.PackageConfig;
import com.marrowfen.mobile.quirel.template.reading.UiText;
import java.util.List;
import java.util.Locale;

/**
 * What the "About this app" entry shows: the app, its publisher, its books and the privacy
 * policy, which app stores require inside every app. The policy is a web address to open, or its
 * own text; an app built without one states that it collects nothing, which is what it does.
 */
final class AboutApp {
    /** The publisher's name; empty when the project named none. */
    final String publisher;
    /** The policy's web address to open; null when the policy is text. */
    final String privacyUrl;
    /** The policy's text; null when it is a web address. */
    final String privacyText;

    private AboutApp(String publisher, String privacyUrl, String privacyText) {
        this.publisher = publisher;
        this.privacyUrl = privacyUrl;
        this.privacyText = privacyText;
    }

    static AboutApp of(PackageConfig config, String collectsNothing) {
        String privacy = config.text("privacy_url");
        if (isWebAddress(privacy)) {
            return new AboutApp(config.text("publisher"), privacy, null);
        }
        return new AboutApp(config.text("publisher"), null, privacy.isEmpty() ? collectsNothing : privacy);
    }

    /** Only web pages are opened: any other scheme (javascript:, file:, intent:) is shown as text. */
    static boolean isWebAddress(String text) {
        String lower = text.toLowerCase(Locale.ROOT);
        return (lower.startsWith("https://") || lower.startsWith("http://")) && lower.indexOf(' ') < 0
                && text.length() > lower.indexOf("//") + 2;
    }

    /** The dialog's text: the app's name, the publisher, the books and the policy's text. */
    String describe(UiText words, String appName, List<Shelf.Entry> books) {
        StringBuilder text = new StringBuilder(appName);
        if (!publisher.isEmpty()) {
            text.append('\n').append(words.publisher).append(publisher);
        }
        text.append("\n\n").append(words.booksInApp);
        for (Shelf.Entry book : books) {
            text.append("\n\u2022 ").append(book.title);
            if (!book.author.isEmpty()) {
                text.append(" \u2014 ").append(book.author);
            }
        }
        text.append("\n\n").append(words.privacyPolicy).append('\n')
                .append(privacyText != null ? privacyText : privacyUrl);
        return text.toString();
    }
}
