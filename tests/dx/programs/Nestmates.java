// dx-releases: 8 11 17
import java.util.function.IntSupplier;
import java.util.function.Supplier;

/**
 * Private members used across the classes of one nest: compiled for Java 11 or later there are
 * no access$ methods, the nested classes use the private fields, methods and constructors directly.
 */
public class Nestmates {
    private int count;
    private long total = 10;
    private static String label = "nest";
    private static double ratio = 0.5;
    private final String name;

    private Nestmates(String name) {
        this.name = name;
    }

    private Nestmates() {
        this("default");
    }

    private int bump(int by) {
        count += by;
        return count;
    }

    private static String tag(String text) {
        return "<" + text + ">";
    }

    class Inner {
        private int secret = 42;

        private Inner() {
        }

        String reach() {
            count++;
            total += 5;
            total <<= 1;
            label = label + "!";
            ratio *= 3;
            return name + " " + count + " " + total + " " + label + " " + ratio + " " + bump(2) + " " + tag("inner");
        }
    }

    static class Sibling {
        private static int made;
        private final char letter;

        private Sibling(char letter) {
            this.letter = letter;
            made++;
        }

        private String show() {
            return "sibling " + letter;
        }
    }

    static class Reader {
        String read(Nestmates outer) {
            Inner inner = outer.new Inner();
            inner.secret -= 2;
            Sibling sibling = new Sibling('q');
            return outer.name + " reads " + inner.secret + " " + sibling.show() + " " + sibling.letter + " "
                    + Sibling.made;
        }
    }

    String viaLambdas() {
        IntSupplier bumping = () -> bump(1);
        Supplier<String> tagging = () -> tag(name);
        Supplier<Inner> creating = Inner::new;
        Supplier<Sibling> siblings = () -> new Sibling('z');
        return bumping.getAsInt() + " " + tagging.get() + " " + creating.get().secret + " " + siblings.get().show();
    }

    public static void main(String[] args) {
        Nestmates outer = new Nestmates();
        System.out.println(outer.new Inner().reach());
        System.out.println(new Reader().read(outer));
        System.out.println(outer.viaLambdas());
        Object anonymous = new Object() {
            @Override
            public String toString() {
                return "anonymous sees " + outer.count + " " + tag("anon") + " " + new Nestmates("made here").name;
            }
        };
        System.out.println(anonymous);
        System.out.println("still private: " + java.lang.reflect.Modifier.isPrivate(fieldModifiers("count")));
    }

    private static int fieldModifiers(String field) {
        try {
            return Nestmates.class.getDeclaredField(field).getModifiers();
        } catch (NoSuchFieldException e) {
            return -1;
        }
    }
}
