// dx-releases: 17
import java.util.HashSet;
import java.util.Objects;
import java.util.Set;

/** Records: generated toString, equals and hashCode over every component type, and what they may declare. */
public class Records {
    record Point(int x, int y) {
    }

    record Everything(boolean z, byte b, short s, char c, int i, long l, float f, double d, String text,
                      Point point) {
    }

    record Range(int low, int high) {
        Range {
            if (low > high) {
                throw new IllegalArgumentException("low " + low + " > high " + high);
            }
        }

        Range(int only) {
            this(only, only);
        }

        int length() {
            return high - low;
        }

        static Range empty() {
            return new Range(0);
        }
    }

    interface Shape {
        double area();
    }

    record Square(double side) implements Shape {
        public double area() {
            return side * side;
        }
    }

    record Named(String name) {
        @Override
        public String toString() {
            return "Named " + name;
        }
    }

    record Pair<A, B>(A first, B second) {
    }

    record Empty() {
    }

    record Floats(float f, double d) {
    }

    record WithArray(int[] values) {
    }

    public static void main(String[] args) {
        Point p = new Point(3, 4);
        System.out.println(p + " " + p.x() + " " + p.y());
        System.out.println(p.equals(new Point(3, 4)) + " " + p.equals(new Point(4, 3)) + " " + p.equals(null)
                + " " + p.equals("Point[x=3, y=4]"));
        System.out.println("hash " + p.hashCode() + " " + new Point(3, 4).hashCode());
        Everything all = new Everything(true, (byte) 1, (short) 2, 'c', 4, 5L, 6.5f, 7.25, "eight", p);
        System.out.println(all);
        System.out.println("hash " + all.hashCode());
        System.out.println(all.equals(new Everything(true, (byte) 1, (short) 2, 'c', 4, 5L, 6.5f, 7.25, "eight",
                new Point(3, 4))));
        System.out.println(all.equals(new Everything(true, (byte) 1, (short) 2, 'c', 4, 5L, 6.5f, 7.25, null, p)));
        Everything nulls = new Everything(false, (byte) 0, (short) 0, '\0', 0, 0, 0, 0, null, null);
        System.out.println(nulls.hashCode() + " " + nulls.equals(new Everything(false, (byte) 0, (short) 0, '\0', 0, 0,
                0, 0, null, null)));
        Range range = new Range(2, 9);
        System.out.println(range + " length " + range.length() + " " + Range.empty());
        try {
            new Range(5, 1);
        } catch (IllegalArgumentException e) {
            System.out.println("compact constructor: " + e.getMessage());
        }
        Shape square = new Square(1.5);
        System.out.println(square + " area " + square.area());
        System.out.println(new Named("own toString") + " " + new Named("x").equals(new Named("x")));
        Pair<String, Integer> pair = new Pair<>("one", 1);
        System.out.println(pair + " " + pair.first().length() + " hash " + pair.hashCode());
        System.out.println(new Empty() + " " + new Empty().equals(new Empty()) + " " + new Empty().hashCode());
        System.out.println(new Floats(Float.NaN, Double.NaN).equals(new Floats(Float.NaN, Double.NaN)) + " "
                + new Floats(0.0f, 0.0).equals(new Floats(-0.0f, 0.0)) + " " + new Floats(1.5f, -2.5).hashCode());
        int[] values = {1, 2};
        System.out.println(new WithArray(values).equals(new WithArray(values)) + " "
                + new WithArray(values).equals(new WithArray(new int[] {1, 2})) + " "
                + (new WithArray(values).hashCode() == Objects.hashCode(values)));
        record Local(String word, int times) {
            String repeated() {
                return word.repeat(times);
            }
        }
        Local local = new Local("ab", 3);
        System.out.println(local + " " + local.repeated());
        Set<Point> points = new HashSet<>();
        points.add(new Point(1, 1));
        points.add(new Point(1, 1));
        points.add(new Point(2, 1));
        System.out.println("distinct points " + points.size());
        System.out.println("superclass is a record tag: " + (Point.class.getSuperclass().getSimpleName().startsWith("Record")));
    }
}
