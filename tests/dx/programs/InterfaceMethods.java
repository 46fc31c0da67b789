// dx-releases: 8 11 17
import java.util.ArrayList;
import java.util.List;
import java.util.function.Supplier;

/** Default and static interface methods: inheritance, diamonds, super calls, overriding, lambdas in them. */
public class InterfaceMethods {
    interface Named {
        String name();

        default String describe() {
            return "named " + name();
        }

        default String shout() {
            return describe().toUpperCase();
        }

        static Named of(String name) {
            return () -> name;
        }
    }

    interface Tagged extends Named {
        @Override
        default String describe() {
            return "tagged " + Named.super.describe();
        }
    }

    interface Labelled extends Named {
        default String label() {
            return "[" + name() + "]";
        }
    }

    /** Inherits describe from Tagged (more specific than Named) and label from Labelled. */
    static class Item implements Tagged, Labelled {
        public String name() {
            return "item";
        }
    }

    /** Overrides a default and calls the interface's version. */
    static class Custom implements Tagged {
        public String name() {
            return "custom";
        }

        @Override
        public String describe() {
            return "custom then " + Tagged.super.describe();
        }
    }

    abstract static class AbstractBase implements Labelled {
        public String name() {
            return "abstract base";
        }
    }

    static class Concrete extends AbstractBase {
    }

    /** A superclass method wins over an interface default. */
    static class FromSuper {
        public String label() {
            return "label of the superclass";
        }
    }

    static class SuperWins extends FromSuper implements Labelled {
        public String name() {
            return "super wins";
        }
    }

    interface Sized<T> {
        List<T> items();

        default int size() {
            return items().size();
        }

        default T first() {
            return items().isEmpty() ? null : items().get(0);
        }

        static <T> int total(List<? extends Sized<T>> all) {
            int total = 0;
            for (Sized<T> sized : all) {
                total += sized.size();
            }
            return total;
        }
    }

    static class Bag implements Sized<String> {
        private final List<String> items = new ArrayList<>();

        Bag(String... values) {
            for (String value : values) {
                items.add(value);
            }
        }

        public List<String> items() {
            return items;
        }
    }

    interface WithConstants {
        List<String> LOG = new ArrayList<>();
        Supplier<String> GREETING = () -> "constant " + LOG.size();

        static void log(String line) {
            LOG.add(line);
        }

        default Supplier<String> later(String text) {
            return () -> text + " from " + getClass().getSimpleName();
        }
    }

    static class Logger implements WithConstants {
    }

    interface Counting {
        default int next(int[] state) {
            synchronized (this) {
                return ++state[0];
            }
        }
    }

    /** javac adds a default bridge compareTo(Object) to this interface. */
    interface Ranked extends Comparable<Ranked> {
        int rank();

        @Override
        default int compareTo(Ranked other) {
            return Integer.compare(rank(), other.rank());
        }
    }

    static class Player implements Ranked {
        private final int rank;

        Player(int rank) {
            this.rank = rank;
        }

        public int rank() {
            return rank;
        }

        @Override
        public String toString() {
            return "player " + rank;
        }
    }

    public static void main(String[] args) {
        Item item = new Item();
        System.out.println(item.describe());
        System.out.println(item.label());
        System.out.println(item.shout());
        Custom custom = new Custom();
        System.out.println(custom.describe());
        System.out.println(custom.shout());
        Named anonymous = new Named() {
            public String name() {
                return "anonymous";
            }
        };
        System.out.println(anonymous.describe());
        System.out.println(Named.of("from a static method").shout());
        System.out.println(new Concrete().label() + " " + new Concrete().describe());
        System.out.println(new SuperWins().label());
        Bag bag = new Bag("x", "y");
        System.out.println(bag.size() + " " + bag.first() + " " + new Bag().first());
        List<Bag> bags = new ArrayList<>();
        bags.add(bag);
        bags.add(new Bag("z"));
        System.out.println("total " + Sized.total(bags));
        WithConstants.log("one");
        System.out.println(WithConstants.GREETING.get());
        System.out.println(new Logger().later("later").get());
        Counting counting = new Counting() { };
        int[] state = {0};
        counting.next(state);
        System.out.println("counted " + counting.next(state));
        List<Player> players = new ArrayList<>();
        players.add(new Player(3));
        players.add(new Player(1));
        players.add(new Player(2));
        java.util.Collections.sort(players);
        System.out.println("sorted through the bridge " + players);
        Labelled lambda = () -> "lambda";
        System.out.println(lambda.label() + " " + lambda.describe());
    }
}
