import java.io.Closeable;

/** Loops, labelled jumps, short-circuit conditions, try-with-resources and nested monitors. */
public class ControlFlow {
    static final StringBuilder LOG = new StringBuilder();

    static final class Resource implements Closeable {
        private final String name;
        private final boolean failOnClose;

        Resource(String name, boolean failOnClose) {
            this.name = name;
            this.failOnClose = failOnClose;
            LOG.append("open ").append(name).append(';');
        }

        @Override
        public void close() {
            LOG.append("close ").append(name).append(';');
            if (failOnClose) {
                throw new IllegalStateException("close " + name);
            }
        }
    }

    static int primes(int limit) {
        int found = 0;
        outer:
        for (int n = 2; n < limit; n++) {
            for (int d = 2; d * d <= n; d++) {
                if (n % d == 0) {
                    continue outer;
                }
            }
            found++;
        }
        return found;
    }

    static String resources(boolean failBody, boolean failClose) {
        LOG.setLength(0);
        try (Resource a = new Resource("a", false); Resource b = new Resource("b", failClose)) {
            if (failBody) {
                throw new IllegalArgumentException("body");
            }
            LOG.append("body;");
        } catch (RuntimeException e) {
            LOG.append("caught ").append(e.getMessage()).append(" suppressed ").append(e.getSuppressed().length);
        }
        return LOG.toString();
    }

    static int nestedLocks(Object first, Object second, int depth) {
        synchronized (first) {
            synchronized (second) {
                if (depth > 0) {
                    return nestedLocks(second, first, depth - 1) + 1;
                }
                return 0;
            }
        }
    }

    static String conditions(int a, int b, String s) {
        StringBuilder out = new StringBuilder();
        if (a > 0 && b > 0 || s != null && s.isEmpty()) {
            out.append('A');
        }
        if (!(a < b) ^ (s == null)) {
            out.append('B');
        }
        boolean flag = a == b || a > 10 && b < -10;
        out.append(flag ? 'T' : 'F');
        int k = 0;
        do {
            k += a;
        } while (k < 20 && a > 0);
        out.append(k);
        char grade = a > 5 ? 'x' : 'y';
        switch (grade) {
            case 'x': out.append("ex"); break;
            case 'y': out.append("why"); break;
            default: out.append('?');
        }
        while (true) {
            if (++k > 25) {
                break;
            }
        }
        return out.append(k).toString();
    }

    public static void main(String[] args) {
        System.out.println(primes(100) + " " + primes(2));
        System.out.println(resources(false, false));
        System.out.println(resources(true, false));
        System.out.println(resources(false, true));
        System.out.println(resources(true, true));
        System.out.println(nestedLocks(new Object(), "lock", 3));
        int[][] cases = {{1, 2}, {0, 0}, {7, 3}, {20, -20}, {-1, 5}};
        String[] texts = {"", null, "x"};
        for (int[] c : cases) {
            for (String t : texts) {
                System.out.print(conditions(c[0], c[1], t) + " ");
            }
            System.out.println();
        }
    }
}
