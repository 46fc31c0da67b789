package android.net;

import java.io.File;
import java.util.List;

public abstract class Uri implements Comparable<Uri> {
    public static final Uri EMPTY = null;

    Uri() {
    }

    public abstract String getScheme();

    public abstract String getPath();

    public abstract String getHost();

    public abstract List<String> getPathSegments();

    public abstract String getLastPathSegment();

    public abstract String getQuery();

    public abstract String getFragment();

    @Override
    public abstract String toString();

    public static Uri parse(String uriString) {
        throw new RuntimeException("Stub!");
    }

    public static Uri fromFile(File file) {
        throw new RuntimeException("Stub!");
    }

    public static String encode(String s) {
        throw new RuntimeException("Stub!");
    }

    public static String decode(String s) {
        throw new RuntimeException("Stub!");
    }

    public String getQueryParameter(String key) {
        throw new RuntimeException("Stub!");
    }

    @Override public int compareTo(Uri other) {
        throw new RuntimeException("Stub!");
    }
}
