// dx-releases: 17
/** Sealed interfaces and classes with records and final classes as their permitted subtypes. */
public class SealedTypes {
    sealed interface Shape permits Circle, Rectangle, Polygon {
    }

    record Circle(double radius) implements Shape {
    }

    record Rectangle(double width, double height) implements Shape {
    }

    static non-sealed class Polygon implements Shape {
        int sides() {
            return 5;
        }
    }

    static final class Triangle extends Polygon {
        @Override
        int sides() {
            return 3;
        }
    }

    static double area(Shape shape) {
        if (shape instanceof Circle c) {
            return Math.PI * c.radius() * c.radius();
        } else if (shape instanceof Rectangle r) {
            return r.width() * r.height();
        } else if (shape instanceof Polygon p) {
            return p.sides();
        }
        throw new IllegalArgumentException();
    }

    public static void main(String[] args) {
        Shape[] shapes = {new Circle(1), new Rectangle(2, 3), new Triangle(), new Polygon()};
        for (Shape shape : shapes) {
            System.out.println(shape.getClass().getSimpleName() + " " + area(shape));
        }
        System.out.println(new Rectangle(2, 3));
    }
}
