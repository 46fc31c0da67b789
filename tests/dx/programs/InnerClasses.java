import java.util.ArrayList;
import java.util.Iterator;
import java.util.List;

/** Static nested, inner, local and anonymous classes, interfaces and private access across them. */
public class InnerClasses {
    interface Shape {
        int SIDES_UNKNOWN = -1;

        double area();

        int sides();
    }

    abstract static class Base implements Shape {
        private final String label;

        Base(String label) {
            this.label = label;
        }

        public int sides() {
            return SIDES_UNKNOWN;
        }

        @Override
        public String toString() {
            return label + " area=" + area() + " sides=" + sides();
        }
    }

    static final class Square extends Base {
        private final double side;

        Square(double side) {
            super(side > 1 ? "big square" : "small square");
            this.side = side;
        }

        public double area() {
            return side * side;
        }

        @Override
        public int sides() {
            return 4;
        }
    }

    private int secret = 7;
    private static int created;

    class Counter {
        int next() {
            return ++secret;
        }
    }

    private String hidden(String prefix) {
        return prefix + secret;
    }

    Iterable<Integer> range(final int from, final int to) {
        return new Iterable<Integer>() {
            public Iterator<Integer> iterator() {
                return new Iterator<Integer>() {
                    private int current = from;

                    public boolean hasNext() {
                        return current < to;
                    }

                    public Integer next() {
                        return current++;
                    }
                };
            }
        };
    }

    InnerClasses() {
        created++;
    }

    public static void main(String[] args) {
        InnerClasses outer = new InnerClasses();
        InnerClasses.Counter counter = outer.new Counter();
        counter.next();
        counter.next();
        System.out.println(outer.secret + " " + outer.hidden("s=") + " " + created);
        class Circle extends Base {
            final double r;

            Circle(double r) {
                super("circle");
                this.r = r;
            }

            public double area() {
                return Math.round(Math.PI * r * r * 100) / 100.0;
            }
        }
        List<Shape> shapes = new ArrayList<>();
        shapes.add(new Square(2));
        shapes.add(new Square(0.5));
        shapes.add(new Circle(1));
        shapes.add(new Shape() {
            public double area() {
                return 0;
            }

            public int sides() {
                return 0;
            }

            @Override
            public String toString() {
                return "point";
            }
        });
        for (Shape shape : shapes) {
            System.out.println(shape + " " + (shape instanceof Base) + " " + (shape instanceof Square));
        }
        int sum = 0;
        for (int i : outer.range(3, 8)) {
            sum += i;
        }
        Runnable r = new Runnable() {
            public void run() {
                System.out.println("run sees " + outer.secret);
            }
        };
        r.run();
        System.out.println("sum " + sum + " " + Shape.SIDES_UNKNOWN);
    }
}
