import java.util.ArrayList;
import java.util.Collections;
import java.util.Comparator;
import java.util.HashMap;
import java.util.Iterator;
import java.util.List;
import java.util.Map;

/** Bridge methods, covariant returns, varargs, enums with bodies, boxing and assertions. */
public class Generics {
    enum Operation {
        PLUS("+") {
            @Override
            int apply(int a, int b) {
                return a + b;
            }
        },
        TIMES("*") {
            @Override
            int apply(int a, int b) {
                return a * b;
            }
        };

        final String symbol;

        Operation(String symbol) {
            this.symbol = symbol;
        }

        abstract int apply(int a, int b);
    }

    static class Version implements Comparable<Version> {
        final int major;
        final int minor;

        Version(int major, int minor) {
            this.major = major;
            this.minor = minor;
        }

        @Override
        public int compareTo(Version other) {
            return major != other.major ? Integer.compare(major, other.major) : Integer.compare(minor, other.minor);
        }

        Version copy() {
            return new Version(major, minor);
        }

        @Override
        public String toString() {
            return major + "." + minor;
        }
    }

    static class Release extends Version {
        Release(int major) {
            super(major, 0);
        }

        @Override
        Release copy() {
            return new Release(major);
        }
    }

    static final class Box<T extends Comparable<T>> implements Iterable<T> {
        private final List<T> items = new ArrayList<>();

        @SafeVarargs
        Box(T... initial) {
            Collections.addAll(items, initial);
        }

        T max() {
            T best = null;
            for (T item : items) {
                if (best == null || item.compareTo(best) > 0) {
                    best = item;
                }
            }
            return best;
        }

        @Override
        public Iterator<T> iterator() {
            return items.iterator();
        }
    }

    static int sum(int... values) {
        int total = 0;
        for (int v : values) {
            total += v;
        }
        return total;
    }

    static boolean assertionsOn() {
        boolean on = false;
        assert on = true;
        return on;
    }

    public static void main(String[] args) {
        for (Operation op : Operation.values()) {
            System.out.println(op + " " + op.symbol + " " + op.apply(6, 7) + " " + op.getDeclaringClass().getName());
        }
        Box<Version> versions = new Box<>(new Version(1, 2), new Release(3), new Version(2, 9));
        System.out.println(versions.max() + " " + versions.max().copy().getClass().getName());
        List<Version> sorted = new ArrayList<>();
        for (Version v : versions) {
            sorted.add(v);
        }
        Collections.sort(sorted, new Comparator<Version>() {
            @Override
            public int compare(Version a, Version b) {
                return b.compareTo(a);
            }
        });
        System.out.println(sorted);
        Comparable<Version> raw = new Version(0, 1);
        System.out.println(raw.compareTo(new Version(0, 0)) + " " + sum() + " " + sum(1, 2, 3));
        Map<String, Integer> counts = new HashMap<>();
        for (String word : "a b a c b a".split(" ")) {
            Integer old = counts.get(word);
            counts.put(word, old == null ? 1 : old + 1);
        }
        long big = 0;
        for (Map.Entry<String, Integer> e : new java.util.TreeMap<>(counts).entrySet()) {
            big += (long) e.getValue() << 33;
            System.out.print(e.getKey() + "=" + e.getValue() + " ");
        }
        System.out.println(big + " " + assertionsOn());
    }
}
