// dx-releases: 8 11 17
import java.io.ByteArrayInputStream;
import java.io.ByteArrayOutputStream;
import java.io.ObjectInputStream;
import java.io.ObjectOutputStream;
import java.io.Serializable;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Comparator;
import java.util.List;
import java.util.concurrent.Callable;
import java.util.function.BiFunction;
import java.util.function.Function;
import java.util.function.IntBinaryOperator;
import java.util.function.IntFunction;
import java.util.function.LongSupplier;
import java.util.function.Supplier;
import java.util.function.ToDoubleFunction;

/** Lambdas and method references of every kind LambdaMetafactory makes, serializable ones too. */
public class Lambdas {
    interface Shouter {
        String shout(String text);
    }

    interface Generic<T extends Comparable<T>> {
        T pick(T a, T b);
    }

    interface Counter {
        long count(int a, short b, char c, byte d, boolean e, float f, double g, long h);
    }

    interface SerialMaker extends Serializable {
        String make(int n);
    }

    static class Base {
        String greet() {
            return "base greets";
        }
    }

    static class Derived extends Base {
        private final String name;
        private int calls;

        Derived(String name) {
            this.name = name;
        }

        Derived(int number) {
            this("number " + number);
        }

        @Override
        String greet() {
            return "derived greets";
        }

        Supplier<String> superGreeting() {
            return super::greet;
        }

        Supplier<String> ownGreeting() {
            return this::greet;
        }

        Runnable counting() {
            return () -> calls++;
        }

        private String secret(int n) {
            return name + " secret " + n;
        }

        Function<Integer, String> secrets() {
            return this::secret;
        }

        static String twice(String s) {
            return s + s;
        }

        static String joinAll(String... parts) {
            return String.join("+", parts);
        }
    }

    static final Supplier<String> STATIC_FIELD = () -> "from a static initialiser";

    static int sum(int... values) {
        int total = 0;
        for (int v : values) {
            total += v;
        }
        return total;
    }

    @SuppressWarnings("unchecked")
    static <T> T roundTrip(T value) throws Exception {
        ByteArrayOutputStream bytes = new ByteArrayOutputStream();
        try (ObjectOutputStream out = new ObjectOutputStream(bytes)) {
            out.writeObject(value);
        }
        try (ObjectInputStream in = new ObjectInputStream(new ByteArrayInputStream(bytes.toByteArray()))) {
            return (T) in.readObject();
        }
    }

    public static void main(String[] args) throws Exception {
        Runnable plain = () -> System.out.println("plain lambda");
        plain.run();
        System.out.println("same instance when nothing is captured: " + (noCapture() == noCapture()));

        int i = 7;
        long l = 1L << 40;
        double d = 2.5;
        String s = "text";
        Callable<String> captures = () -> s + " " + i + " " + l + " " + d;
        System.out.println(captures.call());

        Shouter upper = String::toUpperCase;
        System.out.println(upper.shout("unbound method reference"));
        Function<String, String> bound = "prefix-"::concat;
        System.out.println(bound.apply("bound"));
        Function<String, String> twice = Derived::twice;
        System.out.println(twice.apply("static "));
        Function<String, Derived> make = Derived::new;
        System.out.println(make.apply("made").secret(1));
        IntFunction<Derived> makeFromInt = Derived::new;
        System.out.println(makeFromInt.apply(5).secret(2));
        IntFunction<int[]> newArray = int[]::new;
        System.out.println("array length " + newArray.apply(4).length);
        Function<Integer, String[]> newStrings = String[]::new;
        System.out.println("string array length " + newStrings.apply(3).length);
        BiFunction<String, String, String> varargs = Derived::joinAll;
        System.out.println(varargs.apply("a", "b"));
        IntBinaryOperator summing = Lambdas::sum;
        System.out.println("varargs sum " + summing.applyAsInt(3, 4));

        Derived derived = new Derived("derived");
        System.out.println(derived.superGreeting().get() + " / " + derived.ownGreeting().get());
        Runnable counting = derived.counting();
        counting.run();
        counting.run();
        System.out.println("calls " + derived.calls);
        System.out.println(derived.secrets().apply(3));

        Function<Integer, Integer> boxed = x -> x * 2;
        System.out.println("boxing " + boxed.apply(21));
        ToDoubleFunction<Integer> widened = x -> x;
        System.out.println("unboxed and widened " + widened.applyAsDouble(3));
        LongSupplier widening = () -> i;
        System.out.println("int widened to long " + widening.getAsLong());
        Counter counter = (a, b, c, e, f, g, h, k) -> a + b + c + e + (f ? 1 : 0) + (long) g + (long) h + k;
        System.out.println("every primitive " + counter.count(1, (short) 2, 'c', (byte) 4, true, 5.5f, 6.5, 7L));
        Generic<String> longer = (a, b) -> a.length() >= b.length() ? a : b;
        System.out.println("generic with bridge " + longer.pick("short", "longer"));
        @SuppressWarnings({"rawtypes", "unchecked"})
        Generic raw = longer;
        try {
            raw.pick(1, 2);
        } catch (ClassCastException e) {
            System.out.println("bridge casts its arguments");
        }

        List<String> words = new ArrayList<>(Arrays.asList("pear", "fig", "banana", "kiwi"));
        Comparator<String> byLength = (a, b) -> a.length() - b.length();
        words.sort(byLength.thenComparing(String::compareTo));
        System.out.println(words);
        words.removeIf(w -> w.startsWith("k"));
        words.replaceAll(w -> w.substring(0, 1));
        System.out.println(words);
        Supplier<Supplier<String>> nested = () -> () -> "nested " + s;
        System.out.println(nested.get().get());
        System.out.println(STATIC_FIELD.get());

        Runnable intersection = (Runnable & Serializable) () -> System.out.println("intersection cast runs");
        intersection.run();
        System.out.println("intersection is serializable: " + (intersection instanceof Serializable));
        SerialMaker maker = n -> s + " x" + n;
        SerialMaker copy = roundTrip(maker);
        System.out.println("serialized and read back: " + copy.make(3));
        Comparator<String> serialComparator = (Comparator<String> & Serializable) (a, b) -> b.compareTo(a);
        System.out.println("serializable comparator " + roundTrip(serialComparator).compare("a", "b"));
        try {
            Supplier<String> failing = () -> {
                throw new IllegalStateException("thrown in a lambda");
            };
            failing.get();
        } catch (IllegalStateException e) {
            System.out.println(e.getMessage());
        }
    }

    static Runnable noCapture() {
        return () -> { };
    }
}
