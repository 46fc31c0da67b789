package com.marrowfen.tool.host;

import java.io.InputStream;
import java.io.PrintStream;
import java.util.HashMap;
import java.util.Locale;
import java.util.Map;
import java.util.Properties;
import java.util.TimeZone;

/** The JVM-wide settings a tool may change, to be put back when its step ends. */
final class JvmState {
    private final Properties properties = System.getProperties();
    private final Map<Object, Object> propertyValues = new HashMap<>(properties);
    private final Locale locale = Locale.getDefault();
    private final Locale displayLocale = Locale.getDefault(Locale.Category.DISPLAY);
    private final Locale formatLocale = Locale.getDefault(Locale.Category.FORMAT);
    private final TimeZone timeZone = TimeZone.getDefault();
    private final InputStream in = System.in;
    private final PrintStream out = System.out;
    private final PrintStream err = System.err;
    private final Thread.UncaughtExceptionHandler uncaughtExceptionHandler = Thread.getDefaultUncaughtExceptionHandler();

    void restore() {
        if (System.getProperties() != properties) {
            System.setProperties(properties);
        }
        properties.keySet().retainAll(propertyValues.keySet());
        propertyValues.forEach((key, value) -> {
            if (!value.equals(properties.get(key))) {
                properties.put(key, value);
            }
        });
        Locale.setDefault(locale);
        Locale.setDefault(Locale.Category.DISPLAY, displayLocale);
        Locale.setDefault(Locale.Category.FORMAT, formatLocale);
        TimeZone.setDefault(timeZone);
        System.setIn(in);
        System.setOut(out);
        System.setErr(err);
        Thread.setDefaultUncaughtExceptionHandler(uncaughtExceptionHandler);
    }
}
