package android.os;

/** The platform level a test pretends to run on: the system property android.sdk. */
public class Build {
    public static class VERSION {
        public static final int SDK_INT = Integer.getInteger("android.sdk", 19);
    }
}
