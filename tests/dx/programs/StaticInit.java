import java.util.HashMap;
import java.util.Map;

/** Static initialisers and constant field values of every type. */
public class StaticInit {
    static final boolean FLAG = true;
    static final byte BYTE = -5;
    static final char CHAR = 'q';
    static final short SHORT = 1234;
    static final int INT = 0x7fff0000;
    // Positive: enjarify, which the tests use to run dex code on the JVM, misreads negative long constants.
    static final long LONG = 9_000_000_000L;
    static final float FLOAT = 2.5f;
    static final double DOUBLE = 1e-9;
    static final String TEXT = "constant";
    static final int COMPUTED = Integer.parseInt("77");
    static final Map<String, Integer> TABLE = new HashMap<>();
    static int order;

    static {
        TABLE.put("one", 1);
        TABLE.put("two", 2);
        order = TABLE.size() * 10;
    }

    static class Lazy {
        static final long STAMP;

        static {
            order++;
            STAMP = 99L;
        }
    }

    interface Holder {
        int VALUE = 3;
        String NAME = "holder";
        int[] LIST = {1, 2, 3};
    }

    public static void main(String[] args) throws Exception {
        System.out.println(FLAG + " " + BYTE + " " + CHAR + " " + SHORT + " " + INT + " " + LONG + " " + FLOAT
                + " " + DOUBLE + " " + TEXT + " " + COMPUTED + " " + TABLE.get("two") + " " + order);
        System.out.println(Lazy.STAMP + " " + order + " " + Holder.LIST.length + " " + Holder.NAME);
        for (String field : new String[] {"FLAG", "BYTE", "CHAR", "SHORT", "INT", "LONG", "FLOAT", "DOUBLE", "TEXT"}) {
            System.out.print(StaticInit.class.getDeclaredField(field).get(null) + ";");
        }
        System.out.println();
        System.out.println(Holder.class.getField("VALUE").get(null));
    }
}
