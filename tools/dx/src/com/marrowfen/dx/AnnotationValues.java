package com.marrowfen.dx;

import java.util.ArrayList;
import java.util.List;
import org.jf.dexlib2.iface.value.EncodedValue;
import org.jf.dexlib2.immutable.ImmutableAnnotationElement;
import org.jf.dexlib2.immutable.reference.ImmutableFieldReference;
import org.jf.dexlib2.immutable.value.ImmutableAnnotationEncodedValue;
import org.jf.dexlib2.immutable.value.ImmutableArrayEncodedValue;
import org.jf.dexlib2.immutable.value.ImmutableBooleanEncodedValue;
import org.jf.dexlib2.immutable.value.ImmutableByteEncodedValue;
import org.jf.dexlib2.immutable.value.ImmutableCharEncodedValue;
import org.jf.dexlib2.immutable.value.ImmutableDoubleEncodedValue;
import org.jf.dexlib2.immutable.value.ImmutableEnumEncodedValue;
import org.jf.dexlib2.immutable.value.ImmutableFloatEncodedValue;
import org.jf.dexlib2.immutable.value.ImmutableIntEncodedValue;
import org.jf.dexlib2.immutable.value.ImmutableLongEncodedValue;
import org.jf.dexlib2.immutable.value.ImmutableShortEncodedValue;
import org.jf.dexlib2.immutable.value.ImmutableStringEncodedValue;
import org.jf.dexlib2.immutable.value.ImmutableTypeEncodedValue;
import org.objectweb.asm.Type;
import org.objectweb.asm.tree.AnnotationNode;

/** Annotation element values as ASM reads them, as dex encoded values. */
final class AnnotationValues {
    private AnnotationValues() {
    }

    /** The elements of an annotation: ASM keeps them as a flat list of name, value, name, value. */
    static List<ImmutableAnnotationElement> elements(AnnotationNode annotation) {
        List<ImmutableAnnotationElement> elements = new ArrayList<>();
        if (annotation.values != null) {
            for (int i = 0; i < annotation.values.size(); i += 2) {
                elements.add(new ImmutableAnnotationElement((String) annotation.values.get(i),
                        of(annotation.values.get(i + 1))));
            }
        }
        return elements;
    }

    static EncodedValue of(Object value) {
        if (value instanceof Byte) {
            return new ImmutableByteEncodedValue((Byte) value);
        } else if (value instanceof Boolean) {
            return ImmutableBooleanEncodedValue.forBoolean((Boolean) value);
        } else if (value instanceof Character) {
            return new ImmutableCharEncodedValue((Character) value);
        } else if (value instanceof Short) {
            return new ImmutableShortEncodedValue((Short) value);
        } else if (value instanceof Integer) {
            return new ImmutableIntEncodedValue((Integer) value);
        } else if (value instanceof Long) {
            return new ImmutableLongEncodedValue((Long) value);
        } else if (value instanceof Float) {
            return new ImmutableFloatEncodedValue((Float) value);
        } else if (value instanceof Double) {
            return new ImmutableDoubleEncodedValue((Double) value);
        } else if (value instanceof String) {
            return new ImmutableStringEncodedValue((String) value);
        } else if (value instanceof Type) {
            return new ImmutableTypeEncodedValue(((Type) value).getDescriptor());
        } else if (value instanceof String[]) {
            String[] enumValue = (String[]) value;
            return new ImmutableEnumEncodedValue(new ImmutableFieldReference(enumValue[0], enumValue[1], enumValue[0]));
        } else if (value instanceof AnnotationNode) {
            AnnotationNode nested = (AnnotationNode) value;
            return new ImmutableAnnotationEncodedValue(nested.desc, elements(nested));
        } else if (value instanceof List) {
            List<EncodedValue> items = new ArrayList<>();
            for (Object item : (List<?>) value) {
                items.add(of(item));
            }
            return new ImmutableArrayEncodedValue(items);
        }
        throw new IllegalArgumentException("annotation value of " + value.getClass() + " has no dex form");
    }
}
