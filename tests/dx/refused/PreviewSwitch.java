/** Pattern matching in switch is a preview feature of Java 17: the converter must refuse preview class files. */
public class PreviewSwitch {
    static String kind(Object o) {
        return switch (o) {
            case String s -> "string " + s;
            default -> "other";
        };
    }
}
