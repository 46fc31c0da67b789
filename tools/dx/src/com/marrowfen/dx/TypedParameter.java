package com.marrowfen.dx;

import java.util.Set;
import org.jf.dexlib2.iface.Annotation;
import org.jf.dexlib2.immutable.ImmutableMethodParameter;

/**
 * A method parameter whose text is its type descriptor. dexlib2 compares and hashes parameter
 * lists through toString, which for its own parameter class formats the type anew each time:
 * with this one writing a large dex file takes a good part less time.
 */
final class TypedParameter extends ImmutableMethodParameter {
    TypedParameter(String type, Set<? extends Annotation> annotations) {
        super(type, annotations, null);
    }

    @Override
    public String toString() {
        return getType();
    }
}
