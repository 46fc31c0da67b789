import java.lang.annotation.ElementType;
import java.lang.annotation.Retention;
import java.lang.annotation.RetentionPolicy;
import java.lang.annotation.Target;

/** A TYPE_USE annotation kept for run time on a field's type: dex has no form for it, so it is refused. */
public class TypeUseAnnotation {
    @Retention(RetentionPolicy.RUNTIME)
    @Target(ElementType.TYPE_USE)
    @interface NonEmpty {
    }

    @NonEmpty String name = "x";
}
