package lib;

/** The base entry of a multi-release jar. */
public class Util {
    public static String version() {
        return "base entry";
    }

    public static int twice(int n) {
        java.util.function.IntUnaryOperator doubler = x -> x * 2;
        return doubler.applyAsInt(n);
    }
}
