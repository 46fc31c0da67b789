// dx-releases: 17
import java.io.Closeable;
import java.util.ArrayList;
import java.util.List;
import java.util.function.BiFunction;
import java.util.function.Function;
import java.util.function.Supplier;

/**
 * What javac 17 makes of newer source: switch expressions, instanceof patterns and text blocks,
 * beside the Java 9-11 forms (private interface methods, var in lambdas, try-with-resources on
 * effectively final variables, anonymous classes with diamonds) that Java11Syntax checks for 11 too.
 */
public class ModernSyntax {
    interface Greeter {
        String name();

        default String greet() {
            return decorate("hello " + name());
        }

        default Supplier<String> later() {
            return () -> decorate("later " + name());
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

    enum Planet {
        MERCURY { int order() { return 1; } },
        VENUS { int order() { return 2; } };

        abstract int order();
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

    static String classify(Object o) {
        if (o instanceof String s && !s.isEmpty()) {
            return "string of " + s.length();
        } else if (o instanceof Integer i) {
            return "integer " + (i + 1);
        }
        return "other " + o;
    }

    static int score(String word) {
        return switch (word) {
            case "one", "uno" -> 1;
            case "two" -> 2;
            default -> {
                int length = word.length();
                yield length * 10;
            }
        };
    }

    static String planet(Planet planet) {
        return switch (planet) {
            case MERCURY -> "closest";
            case VENUS -> "second";
        };
    }

    public static void main(String[] args) throws Exception {
        Greeter greeter = Greeter.of("world");
        System.out.println(greeter.greet());
        System.out.println(greeter.later().get());
        System.out.println(new Greeter() {
            public String name() {
                return "anonymous";
            }
        }.greet());
        System.out.println(classify("abc") + ", " + classify(41) + ", " + classify(2.5));
        System.out.println(score("uno") + " " + score("two") + " " + score("three"));
        for (Planet p : Planet.values()) {
            System.out.println(p + " " + p.order() + " " + planet(p));
        }
        String block = """
                a text block
                  with "quotes" and \
                a joined line
                """;
        System.out.print(block);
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
        System.out.println(list);
    }
}
