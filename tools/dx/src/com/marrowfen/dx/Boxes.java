package com.marrowfen.dx;

/** The wrapper class whose TYPE field holds the class object of a primitive type. */
final class Boxes {
    private Boxes() {
    }

    static String boxOf(char primitive) {
        switch (primitive) {
            case 'Z': return "java/lang/Boolean";
            case 'B': return "java/lang/Byte";
            case 'C': return "java/lang/Character";
            case 'S': return "java/lang/Short";
            case 'I': return "java/lang/Integer";
            case 'J': return "java/lang/Long";
            case 'F': return "java/lang/Float";
            default: return "java/lang/Double";
        }
    }
}
