package android.os;

public class Build {
    public static final String BOARD;
    public static final String BRAND;
    public static final String DEVICE;
    public static final String MANUFACTURER;
    public static final String MODEL;
    public static final String PRODUCT;

    static {
        BOARD = null;
        BRAND = null;
        DEVICE = null;
        MANUFACTURER = null;
        MODEL = null;
        PRODUCT = null;
    }

    /** Values known only on the device: not compile-time constants, so never inlined. */
    public static class VERSION {
        public static final String RELEASE;
        public static final int SDK_INT;

        static {
            RELEASE = null;
            SDK_INT = 0;
        }

        public VERSION() {
            throw new RuntimeException("Stub!");
        }
    }

    public static class VERSION_CODES {
        public static final int BASE = 1;
        public static final int CUPCAKE = 3;
        public static final int DONUT = 4;
        public static final int ECLAIR = 5;
        public static final int FROYO = 8;
        public static final int GINGERBREAD = 9;
        public static final int HONEYCOMB = 11;
        public static final int ICE_CREAM_SANDWICH = 14;
        public static final int JELLY_BEAN = 16;
        public static final int KITKAT = 19;
        public static final int LOLLIPOP = 21;
        public static final int M = 23;
        public static final int N = 24;
        public static final int O = 26;
        public static final int P = 28;
        public static final int Q = 29;

        public VERSION_CODES() {
            throw new RuntimeException("Stub!");
        }
    }

    public Build() {
        throw new RuntimeException("Stub!");
    }
}
