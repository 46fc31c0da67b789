/** An interface with a default method, which dex format 035 cannot hold: the converter must refuse it. */
public interface DefaultMethod {
    default int twice(int value) {
        return value * 2;
    }
}
