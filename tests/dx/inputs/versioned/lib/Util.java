package lib;

/** The Java 11 entry of a multi-release jar (META-INF/versions/11): a converter must skip it. */
public class Util {
    public static String version() {
        return "versioned entry";
    }

    public static int twice(int n) {
        return n + n;
    }
}
