package com.marrowfen.dx;

import java.util.ArrayList;
import java.util.Collections;
import java.util.List;
import java.util.Objects;
import org.jf.dexlib2.builder.Label;
import org.objectweb.asm.tree.InsnList;
import org.objectweb.asm.tree.LabelNode;
import org.objectweb.asm.tree.MethodNode;
import org.objectweb.asm.tree.TryCatchBlockNode;

/**
 * Dalvik try blocks: the code is cut wherever the list of JVM handlers that cover an
 * instruction changes, and each piece gets that list in the JVM's order of precedence
 * (a type already caught earlier in the list, or anything after a catch-all, can never be
 * reached and is dropped). The pieces never overlap, so nothing needs merging afterwards.
 */
final class TryRanges {
    private static final class Handler {
        final String type;
        final LabelNode target;

        Handler(String type, LabelNode target) {
            this.type = type;
            this.target = target;
        }

        @Override
        public boolean equals(Object other) {
            return other instanceof Handler && Objects.equals(type, ((Handler) other).type)
                    && target == ((Handler) other).target;
        }

        @Override
        public int hashCode() {
            return Objects.hashCode(type);
        }
    }

    private final List<TryCatchBlockNode> blocks;
    private final int[] starts;
    private final int[] ends;
    private final CodeEmitter out;
    private List<Handler> current = Collections.emptyList();
    private Label currentStart;
    private int emittedAtStart;

    TryRanges(MethodNode method, CodeEmitter out) {
        this.blocks = method.tryCatchBlocks;
        this.out = out;
        InsnList instructions = method.instructions;
        starts = new int[blocks.size()];
        ends = new int[blocks.size()];
        for (int i = 0; i < blocks.size(); i++) {
            starts[i] = instructions.indexOf(blocks.get(i).start);
            ends[i] = instructions.indexOf(blocks.get(i).end);
        }
    }

    /** Call before emitting the instruction at this index of the method's instruction list. */
    void enter(int index) {
        List<Handler> handlers = handlersAt(index);
        if (handlers.equals(current)) {
            return;
        }
        close();
        current = handlers;
        if (!handlers.isEmpty()) {
            currentStart = out.newLabel();
            out.place(currentStart);
            emittedAtStart = out.emittedCount();
        }
    }

    void close() {
        if (!current.isEmpty() && out.emittedCount() > emittedAtStart) {
            Label end = out.newLabel();
            out.place(end);
            for (Handler handler : current) {
                if (handler.type == null) {
                    out.builder().addCatch(currentStart, end, out.label(handler.target));
                } else {
                    out.builder().addCatch(References.descriptorOf(handler.type), currentStart, end,
                            out.label(handler.target));
                }
            }
        }
        current = Collections.emptyList();
    }

    private List<Handler> handlersAt(int index) {
        List<Handler> handlers = new ArrayList<>();
        List<String> caught = new ArrayList<>();
        for (int i = 0; i < blocks.size(); i++) {
            if (index < starts[i] || index >= ends[i]) {
                continue;
            }
            String type = blocks.get(i).type;
            if (caught.contains(type)) {
                continue;
            }
            caught.add(type);
            handlers.add(new Handler(type, blocks.get(i).handler));
            if (type == null) {
                break;
            }
        }
        return handlers;
    }
}
