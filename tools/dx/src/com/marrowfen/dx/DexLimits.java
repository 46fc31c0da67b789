package com.marrowfen.dx;

import org.jf.dexlib2.writer.pool.DexPool;

/**
 * A dex file numbers its method, field and type references with 16 bits in the instructions
 * that use them, so one file holds at most 65,536 of each, and const-string numbers strings with
 * 16 bits too. This converter writes one dex file (no multidex, no const-string/jumbo): a program
 * past a limit is refused with the counts.
 */
final class DexLimits {
    static final int MAX_REFERENCES = 65536;

    private DexLimits() {
    }

    static void check(DexPool pool) throws ConversionException {
        check("method", pool.methodSection.getItems().size());
        check("field", pool.fieldSection.getItems().size());
        check("type", pool.typeSection.getItems().size());
        int strings = pool.stringSection.getItems().size();
        if (strings > MAX_REFERENCES) {
            throw new ConversionException("the program has " + strings + " strings, more than the " + MAX_REFERENCES
                    + " that const-string can number; this converter does not write const-string/jumbo, so split"
                    + " the program or drop unused libraries");
        }
    }

    static void check(String what, int count) throws ConversionException {
        if (count > MAX_REFERENCES) {
            throw new ConversionException("the program needs " + count + " " + what + " references, more than the "
                    + MAX_REFERENCES + " one dex file can hold; this converter writes a single dex file"
                    + " (no multidex), so split the program or drop unused libraries");
        }
    }
}
