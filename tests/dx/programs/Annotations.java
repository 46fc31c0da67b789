// dx-releases: 8 11 17
// dx-javac: -parameters
import java.lang.annotation.ElementType;
import java.lang.annotation.Inherited;
import java.lang.annotation.Repeatable;
import java.lang.annotation.Retention;
import java.lang.annotation.RetentionPolicy;
import java.lang.annotation.Target;
import java.lang.reflect.AnnotatedElement;
import java.lang.reflect.Constructor;
import java.lang.reflect.Field;
import java.lang.reflect.Method;
import java.lang.reflect.Parameter;
import java.lang.reflect.ParameterizedType;
import java.lang.reflect.Type;
import java.lang.reflect.TypeVariable;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.Map;

/**
 * Reflection on what the converter must carry: runtime annotations of every element type on
 * classes, fields, methods, constructors and parameters, annotation defaults, repeatable and
 * inherited annotations, generic signatures (the TypeToken pattern included), throws clauses,
 * parameter names (-parameters) and nesting. Build-time annotations must stay invisible.
 */
public class Annotations {
    enum Colour { RED, GREEN }

    @Retention(RetentionPolicy.RUNTIME)
    @interface Inner {
        String value();
    }

    @Retention(RetentionPolicy.RUNTIME)
    @Inherited
    @interface Everything {
        boolean z() default true;
        byte b() default 1;
        short s() default 2;
        char c() default 'c';
        int i() default 4;
        long l() default 5L;
        float f() default 6.5f;
        double d() default 7.25;
        String text() default "default text";
        Class<?> type() default List.class;
        Class<?> primitive() default int.class;
        Colour colour() default Colour.GREEN;
        Inner inner() default @Inner("default inner");
        int[] numbers() default {1, 2};
        String[] words() default {};
        Colour[] colours() default {Colour.RED};
        Class<?>[] types() default {String.class, int[].class};
        Inner[] inners() default {};
    }

    @Retention(RetentionPolicy.RUNTIME)
    @Repeatable(Tags.class)
    @interface Tag {
        String value();
    }

    @Retention(RetentionPolicy.RUNTIME)
    @interface Tags {
        Tag[] value();
    }

    @Retention(RetentionPolicy.CLASS)
    @interface BuildOnly {
    }

    @Retention(RetentionPolicy.RUNTIME)
    @Target(ElementType.PARAMETER)
    @interface Param {
        String value();
    }

    @Everything(z = false, b = -1, s = -2, c = 'x', i = -4, l = -5L, f = -6.5f, d = -7.25, text = "given",
            type = Map.class, primitive = void.class, colour = Colour.RED, inner = @Inner("given inner"),
            numbers = {3, 4, 5}, words = {"a", "b"}, colours = {Colour.GREEN, Colour.RED},
            types = {Long.class}, inners = {@Inner("first"), @Inner("second")})
    @Tag("one")
    @Tag("two")
    @BuildOnly
    static class Annotated<T extends Comparable<T>> {
        @Everything
        @Deprecated
        public List<Map<String, T>> field;

        @BuildOnly
        public int plain;

        @Tag("constructor")
        public Annotated(@Param("first") String first, int second) {
        }

        @Everything(text = "method")
        public <E extends Exception> Map<String, List<? super T>> method(@Param("a") List<T> a, int b,
                @Param("c") @Deprecated String c) throws E, java.io.IOException {
            return null;
        }

        public void throwing() throws IllegalStateException, InterruptedException {
        }

        class Member {
            Member(@Param("inner parameter") String text) {
            }
        }
    }

    static class Subclass extends Annotated<String> {
        Subclass() {
            super("x", 1);
        }
    }

    abstract static class TypeToken<T> {
        Type type() {
            return ((ParameterizedType) getClass().getGenericSuperclass()).getActualTypeArguments()[0];
        }
    }

    static String show(Object value) {
        if (value instanceof Object[]) {
            List<String> items = new ArrayList<>();
            for (Object item : (Object[]) value) {
                items.add(show(item));
            }
            return items.toString();
        }
        if (value instanceof int[]) {
            return Arrays.toString((int[]) value);
        }
        if (value instanceof Class) {
            return ((Class<?>) value).getName();
        }
        if (value instanceof Inner) {
            return "@Inner(" + ((Inner) value).value() + ")";
        }
        if (value instanceof Param) {
            return "@Param(" + ((Param) value).value() + ")";
        }
        if (value instanceof Tag) {
            return "@Tag(" + ((Tag) value).value() + ")";
        }
        return String.valueOf(value);
    }

    static void showEverything(String where, Everything e) {
        if (e == null) {
            System.out.println(where + ": no @Everything");
            return;
        }
        System.out.println(where + ": " + e.z() + " " + e.b() + " " + e.s() + " " + e.c() + " " + e.i() + " " + e.l()
                + " " + e.f() + " " + e.d() + " " + e.text() + " " + show(e.type()) + " " + show(e.primitive()) + " "
                + e.colour() + " " + show(e.inner()) + " " + show(e.numbers()) + " " + show(e.words()) + " "
                + show(e.colours()) + " " + show(e.types()) + " " + show(e.inners()));
    }

    static String annotationTypes(AnnotatedElement element) {
        List<String> names = new ArrayList<>();
        for (java.lang.annotation.Annotation annotation : element.getAnnotations()) {
            names.add(annotation.annotationType().getSimpleName());
        }
        java.util.Collections.sort(names);
        return names.toString();
    }

    public static void main(String[] args) throws Exception {
        Class<?> annotated = Annotated.class;
        showEverything("class", annotated.getAnnotation(Everything.class));
        System.out.println("class annotations " + annotationTypes(annotated));
        System.out.println("repeated " + show(annotated.getAnnotationsByType(Tag.class)));
        System.out.println("inherited " + annotationTypes(Subclass.class));
        Field field = annotated.getField("field");
        showEverything("field", field.getAnnotation(Everything.class));
        System.out.println("field annotations " + annotationTypes(field));
        System.out.println("field generic type " + field.getGenericType());
        System.out.println("build-only annotations stay out " + annotationTypes(annotated.getField("plain")));
        Method method = null;
        for (Method candidate : annotated.getDeclaredMethods()) {
            if (candidate.getName().equals("method")) {
                method = candidate;
            }
        }
        showEverything("method", method.getAnnotation(Everything.class));
        System.out.println("method generic return " + method.getGenericReturnType());
        System.out.println("method generic parameters " + Arrays.toString(method.getGenericParameterTypes()));
        System.out.println("method type parameters " + Arrays.toString(method.getTypeParameters()) + " bound "
                + Arrays.toString(method.getTypeParameters()[0].getBounds()));
        System.out.println("method generic exceptions " + Arrays.toString(method.getGenericExceptionTypes()));
        System.out.println("exceptions " + Arrays.toString(annotated.getMethod("throwing").getExceptionTypes()));
        for (Parameter parameter : method.getParameters()) {
            Param param = parameter.getAnnotation(Param.class);
            System.out.println("parameter " + parameter.getName() + " " + (param == null ? "-" : param.value()) + " "
                    + annotationTypes(parameter));
        }
        Constructor<?> constructor = annotated.getConstructor(String.class, int.class);
        System.out.println("constructor " + annotationTypes(constructor) + " "
                + show(constructor.getParameterAnnotations()[0]) + " " + constructor.getParameters()[0].getName());
        Constructor<?> member = Annotated.Member.class.getDeclaredConstructors()[0];
        java.lang.annotation.Annotation[][] memberAnnotations = member.getParameterAnnotations();
        System.out.println("inner class constructor parameters " + memberAnnotations.length + " "
                + ((Param) memberAnnotations[memberAnnotations.length - 1][0]).value());
        TypeVariable<?> classVariable = annotated.getTypeParameters()[0];
        System.out.println("class type parameter " + classVariable + " bound " + classVariable.getBounds()[0]);
        System.out.println("generic superclass " + Subclass.class.getGenericSuperclass());
        System.out.println("type token " + new TypeToken<Map<String, List<Integer>>>() { }.type());
        System.out.println("default of text " + Everything.class.getMethod("text").getDefaultValue());
        System.out.println("default of numbers " + show(Everything.class.getMethod("numbers").getDefaultValue()));
        System.out.println("default of inner " + show(Everything.class.getMethod("inner").getDefaultValue()));
        System.out.println("no default " + Inner.class.getMethod("value").getDefaultValue());
        System.out.println("nesting " + Annotated.Member.class.getSimpleName() + " in "
                + Annotated.Member.class.getDeclaringClass().getSimpleName() + ", anonymous "
                + new Object() { }.getClass().isAnonymousClass());
        System.out.println("deprecated field " + field.isAnnotationPresent(Deprecated.class));
        Runnable lambda = () -> { };
        System.out.println("retention " + Everything.class.getAnnotation(Retention.class).value());
        lambda.run();
    }
}
