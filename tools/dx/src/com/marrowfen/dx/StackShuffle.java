package com.marrowfen.dx;

import static org.objectweb.asm.Opcodes.*;

import java.util.ArrayList;
import java.util.List;
import org.objectweb.asm.tree.analysis.BasicValue;
import org.objectweb.asm.tree.analysis.Frame;

/** The JVM's dup and swap forms, as moves between the registers of stack entries. */
final class StackShuffle {
    private StackShuffle() {
    }

    static boolean handles(int opcode) {
        return opcode >= DUP && opcode <= SWAP;
    }

    static void translate(MethodContext context, int opcode, Frame<BasicValue> frame) {
        int size = frame.getStackSize();
        int[] pattern = pattern(opcode, frame, size);
        int consumed = pattern[0];
        int base = size - consumed;
        Kind[] kinds = new Kind[consumed];
        int[] sources = new int[consumed];
        for (int i = 0; i < consumed; i++) {
            kinds[i] = MethodContext.kindAt(frame, base + i);
            sources[i] = context.stack(base + i, kinds[i]);
        }
        List<int[]> moves = new ArrayList<>();
        for (int j = 1; j < pattern.length; j++) {
            int from = pattern[j];
            int destination = context.stack(base + j - 1, kinds[from]);
            if (destination != sources[from]) {
                moves.add(new int[] {destination, from});
            }
        }
        if (overwritesASource(moves, sources)) {
            for (int i = 0; i < consumed; i++) {
                int copy = context.out.scratch(kinds[i]);
                context.out.move(kinds[i], copy, sources[i]);
                sources[i] = copy;
            }
        }
        for (int[] move : moves) {
            context.out.move(kinds[move[1]], move[0], sources[move[1]]);
        }
    }

    private static boolean overwritesASource(List<int[]> moves, int[] sources) {
        for (int[] move : moves) {
            for (int i = 0; i < sources.length; i++) {
                if (move[0] == sources[i] && move[1] != i) {
                    return true;
                }
            }
        }
        return false;
    }

    /**
     * Element 0: how many top entries the instruction takes; then, bottom to top, which of
     * them (counted from the deepest) each resulting entry copies.
     */
    private static int[] pattern(int opcode, Frame<BasicValue> frame, int size) {
        boolean topWide = isWide(frame, size - 1);
        boolean secondWide = size >= 2 && isWide(frame, size - 2);
        switch (opcode) {
            case DUP:
                return new int[] {1, 0, 0};
            case DUP_X1:
                return new int[] {2, 1, 0, 1};
            case DUP_X2:
                return secondWide ? new int[] {2, 1, 0, 1} : new int[] {3, 2, 0, 1, 2};
            case DUP2:
                return topWide ? new int[] {1, 0, 0} : new int[] {2, 0, 1, 0, 1};
            case DUP2_X1:
                return topWide ? new int[] {2, 1, 0, 1} : new int[] {3, 1, 2, 0, 1, 2};
            case DUP2_X2:
                if (topWide) {
                    return secondWide ? new int[] {2, 1, 0, 1} : new int[] {3, 2, 0, 1, 2};
                }
                return isWide(frame, size - 3) ? new int[] {3, 1, 2, 0, 1, 2} : new int[] {4, 2, 3, 0, 1, 2, 3};
            default:
                return new int[] {2, 1, 0};
        }
    }

    private static boolean isWide(Frame<BasicValue> frame, int entry) {
        return frame.getStack(entry).getSize() == 2;
    }
}
