// dx-releases: 11 17
import java.io.Closeable;
import java.util.ArrayList;
import java.util.List;
import java.util.function.BiFunction;
import java.util.function.Function;
import java.util.function.Supplier;

/**
 * Source forms of Java 9 to 11: private interface methods (static and instance, with lambdas
 * inside), var in lambda parameters, try-with-resources on effectively final variables and
 * anonymous classes with diamonds. Compiled for 11, string concatenation is invokedynamic and
 * nested classes use each other's private members directly.
 */
public class Java11Syntax {
    interface Greeter {
        String name();

        default String greet() {
            return decorate("hello " + name());
        }

        default Supplier<String> later() {
            return () -> decorate("later " + name());
        }

        default Supplier<String> viaReference() {
            Function<String, String> decorating = this::decorate;
            return () -> decorating.apply("reference " + name());
        }

        private String decorate(String text) {
            return stars() + text + stars();
        }

        private static String stars() {
            return "**";
        }

        static Greeter of(String name) {
            return () -> name;
        }
    }

    static class Resource implements Closeable {
        private final List<String> log;
        private final String name;

        Resource(List<String> log, String name) {
            this.log = log;
            this.name = name;
        }

        @Override
        public void close() {
            log.add("closed " + name);
        }
    }

    private String secret = "outer secret";

    class Peeker {
        String peek() {
            return secret + " seen from " + getClass().getSimpleName();
        }
    }

    public static void main(String[] args) throws Exception {
        Greeter greeter = Greeter.of("world");
        System.out.println(greeter.greet());
        System.out.println(greeter.later().get());
        System.out.println(greeter.viaReference().get());
        System.out.println(new Greeter() {
            public String name() {
                return "anonymous";
            }
        }.greet());
        BiFunction<Integer, Integer, Integer> add = (var a, var b) -> a + b;
        System.out.println("var lambda " + add.apply(2, 3));
        List<String> log = new ArrayList<>();
        Resource first = new Resource(log, "first");
        Resource second = new Resource(log, "second");
        try (first; second) {
            log.add("body");
        }
        System.out.println(log);
        Function<String, String> diamond = new Function<>() {
            @Override
            public String apply(String s) {
                return "diamond " + s;
            }
        };
        System.out.println(diamond.apply("anonymous"));
        var list = new ArrayList<String>();
        list.add("inferred");
        System.out.println(list + " " + new Java11Syntax().new Peeker().peek());
    }
}
